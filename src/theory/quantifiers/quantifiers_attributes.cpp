#include "theory/quantifiers/quantifiers_attributes.h"

#include <sstream>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/theory_attributes.h"
#include "theory/arith/arith_msum.h"
#include "theory/quantifiers/fmf/bounded_integers.h"
#include "util/exception.h"
#include "util/output.h"
#include "util/rational.h"
#include "util/string.h"
#include "util/tovraostream.h"

namespace tovra::internal::theory::quantifiers {

bool QAttributes::isStandard() const
{
  return !d_sygus && !d_preserveStructure && !d_isQuantBounded && !d_hasPool
         && d_fundef.isNull() && d_oracle.isNull();
}

QuantAttributes::QuantAttributes(context::Context* userContext)
    : d_fun_defs(userContext)
{
}

void QuantAttributes::setUserAttribute(const std::string& attr,
                                       Node n,
                                       const std::vector<Node>& values)
{
  NodeManager* nm = n.getNodeManager();
  if (attr == "fun-def")
  {
    nm->setAttribute(n, FunDefAttribute(), true);
  }
  else if (attr == "qid")
  {
    nm->setAttribute(n, QuantNameAttribute(), true);
  }
  else if (attr == "quant-inst-max-level")
  {
    int64_t lvl = values[0].getConst<Rational>().getNumerator().getLong();
    nm->setAttribute(n, QuantInstLevelAttribute(), static_cast<uint64_t>(lvl));
  }
  else if (attr == "quant-elim")
  {
    nm->setAttribute(n, QuantElimAttribute(), true);
  }
  else if (attr == "quant-elim-partial")
  {
    nm->setAttribute(n, QuantElimPartialAttribute(), true);
  }
}

void QuantAttributes::computeQuantAttributes(Node q, QAttributes& qa)
{
  if (q.getNumChildren() != 3)
  {
    return;
  }
  NodeManager* nm = q.getNodeManager();
  qa.d_ipl = q[2];
  for (const Node& c : q[2])
  {
    Kind k = c.getKind();
    if (k == kind::INST_PATTERN || k == kind::INST_NO_PATTERN)
    {
      qa.d_hasPattern = true;
      continue;
    }
    if (k == kind::INST_POOL || k == kind::INST_ADD_TO_POOL
        || k == kind::SKOLEM_ADD_TO_POOL)
    {
      qa.d_hasPool = true;
      continue;
    }
    if (k != kind::INST_ATTRIBUTE)
    {
      continue;
    }
    Node m = c[0];
    bool keyword = m.getKind() == kind::CONST_STRING;
    if (keyword)
    {
      m = NodeManager::mkBoundVar(nm->booleanType());
      std::vector<Node> values(c.begin() + 1, c.end());
      setUserAttribute(c[0].getConst<String>().toString(), m, values);
    }
    // A keyword-form "fun-def" names no head application: its formula is
    // not taken as a definition.
    if (m.getAttribute(FunDefAttribute()) && !keyword)
    {
      qa.d_fundef = c[0].getOperator();
    }
    if (m.getAttribute(SygusAttribute()))
    {
      qa.d_sygus = true;
    }
    if (m.getKind() == kind::ORACLE)
    {
      qa.d_oracle = m;
    }
    Node sideCondition = m.getAttribute(SygusSideConditionAttribute());
    if (!sideCondition.isNull())
    {
      qa.d_sygusSideCondition = sideCondition;
    }
    if (m.getAttribute(QuantNameAttribute()))
    {
      if (c.getNumChildren() < 2)
      {
        Tovraostream(&WarningChannel.getStream())
            << "Missing name for qid attribute";
      }
      else
      {
        qa.d_name = NodeManager::mkBoundVar(c[1].getName(), nm->booleanType());
        nm->setAttribute(c[1], smt::BenchmarkNoPrintAttribute(), true);
      }
    }
    uint64_t level;
    if (nm->getAttributeManager()->hasAttribute(
            m.getNodeValue(), QuantInstLevelAttribute(), &level))
    {
      qa.d_qinstLevel = static_cast<int64_t>(level);
    }
    if (m.getAttribute(PreserveStructureAttribute()))
    {
      qa.d_preserveStructure = true;
    }
    if (m.getAttribute(QuantElimAttribute()))
    {
      qa.d_preserveStructure = true;
      qa.d_quantElim = true;
    }
    if (m.getAttribute(QuantElimPartialAttribute()))
    {
      qa.d_preserveStructure = true;
      qa.d_quantElim = true;
      qa.d_quantElimPartial = true;
    }
    if (BoundedIntegers::isBoundedForallAttribute(m))
    {
      qa.d_isQuantBounded = true;
    }
    uint64_t idNum;
    if (nm->getAttributeManager()->hasAttribute(
            m.getNodeValue(), QuantIdNumAttribute(), &idNum))
    {
      qa.d_qid_num = m;
    }
  }
}

void QuantAttributes::computeAttributes(Node q)
{
  QAttributes& qa = d_qattr[q];
  computeQuantAttributes(q, qa);
  Node f = qa.d_fundef;
  if (f.isNull())
  {
    return;
  }
  if (d_fun_defs.find(f) != d_fun_defs.end())
  {
    std::stringstream ss;
    ss << "Cannot define function " << f << " more than once.";
    throw RecoverableModalException(ss.str());
  }
  d_fun_defs[f] = true;
}

const QAttributes* QuantAttributes::find(Node q) const
{
  auto it = d_qattr.find(q);
  return it == d_qattr.end() ? nullptr : &it->second;
}

bool QuantAttributes::isFunDef(Node q) const
{
  const QAttributes* qa = find(q);
  return qa != nullptr && !qa->d_fundef.isNull();
}

bool QuantAttributes::isSygus(Node q) const
{
  const QAttributes* qa = find(q);
  return qa != nullptr && qa->d_sygus;
}

bool QuantAttributes::isOracleInterface(Node q) const
{
  const QAttributes* qa = find(q);
  return qa != nullptr && !qa->d_oracle.isNull();
}

int64_t QuantAttributes::getQuantInstLevel(Node q) const
{
  const QAttributes* qa = find(q);
  return qa == nullptr ? -1 : qa->d_qinstLevel;
}

bool QuantAttributes::isQuantElim(Node q) const
{
  const QAttributes* qa = find(q);
  return qa != nullptr && qa->d_quantElim;
}

bool QuantAttributes::isQuantElimPartial(Node q) const
{
  const QAttributes* qa = find(q);
  return qa != nullptr && qa->d_quantElimPartial;
}

bool QuantAttributes::isQuantBounded(Node q) const
{
  const QAttributes* qa = find(q);
  return qa != nullptr && qa->d_isQuantBounded;
}

Node QuantAttributes::getQuantName(Node q) const
{
  const QAttributes* qa = find(q);
  return qa == nullptr ? Node::null() : qa->d_name;
}

Node QuantAttributes::getQuantIdNumNode(Node q) const
{
  const QAttributes* qa = find(q);
  return qa == nullptr ? Node::null() : qa->d_qid_num;
}

std::string QuantAttributes::quantToString(Node q) const
{
  Node name = getQuantName(q);
  std::stringstream ss;
  ss << (name.isNull() ? q : name);
  return ss.str();
}

int32_t QuantAttributes::getQuantIdNum(Node q) const
{
  Node idNode = getQuantIdNumNode(q);
  if (idNode.isNull())
  {
    return -1;
  }
  return static_cast<int32_t>(idNode.getAttribute(QuantIdNumAttribute()));
}

Node QuantAttributes::getFunDefHead(Node q)
{
  if (q.getKind() != kind::FORALL || q.getNumChildren() != 3)
  {
    return Node::null();
  }
  for (const Node& c : q[2])
  {
    if (c.getKind() == kind::INST_ATTRIBUTE
        && c[0].getAttribute(FunDefAttribute()))
    {
      return c[0];
    }
  }
  return Node::null();
}

Node QuantAttributes::getFunDefBody(Node q)
{
  Node h = getFunDefHead(q);
  if (h.isNull())
  {
    return Node::null();
  }
  Node b = q[1];
  if (b.getKind() == kind::EQUAL)
  {
    if (b[0] == h)
    {
      return b[1];
    }
    if (b[1] == h)
    {
      return b[0];
    }
    std::map<Node, Node> msum;
    if (!b[0].getType().isRealOrInt() || !ArithMSum::getMonomialSumLit(b, msum))
    {
      return Node::null();
    }
    Node veq;
    switch (ArithMSum::isolate(h, msum, veq, kind::EQUAL))
    {
      case 1: return veq[1];
      case -1: return veq[0];
      default: return Node::null();
    }
  }
  bool neg = b.getKind() == kind::NOT;
  Node lit = neg ? b[0] : b;
  if (lit == h)
  {
    return q.getNodeManager()->mkConst(!neg);
  }
  return Node::null();
}

bool QuantAttributes::checkSygusConjecture(Node q)
{
  return q.getKind() == kind::FORALL && q.getNumChildren() == 3
         && checkSygusConjectureAnnotation(q[2]);
}

bool QuantAttributes::checkSygusConjectureAnnotation(Node ipl)
{
  if (ipl.isNull())
  {
    return false;
  }
  for (const Node& c : ipl)
  {
    if (c.getKind() == kind::INST_ATTRIBUTE
        && c[0].getAttribute(SygusAttribute()))
    {
      return true;
    }
  }
  return false;
}

bool QuantAttributes::hasPattern(Node q)
{
  if (q.getNumChildren() != 3)
  {
    return false;
  }
  for (const Node& c : q[2])
  {
    if (c.getKind() == kind::INST_PATTERN
        || c.getKind() == kind::INST_NO_PATTERN)
    {
      return true;
    }
  }
  return false;
}

Node QuantAttributes::mkAttrPreserveStructure(NodeManager* nm)
{
  Node a = mkAttrInternal(nm, ATTR_PRESERVE_STRUCTURE);
  nm->setAttribute(a[0], PreserveStructureAttribute(), true);
  return a;
}

Node QuantAttributes::mkAttrQuantifierElimination(NodeManager* nm)
{
  Node a = mkAttrInternal(nm, ATTR_QUANT_ELIM);
  nm->setAttribute(a[0], QuantElimAttribute(), true);
  return a;
}

Node QuantAttributes::mkAttrInternal(NodeManager* nm, AttrType a)
{
  Node m = nm->getSkolemManager()->mkInternalSkolemFunction(
      InternalSkolemId::QUANTIFIERS_ATTRIBUTE_INTERNAL,
      nm->booleanType(),
      {nm->mkConstInt(Rational(static_cast<int32_t>(a)))});
  return NodeManager::mkNode(kind::INST_ATTRIBUTE, m);
}

void QuantAttributes::setInstantiationLevelAttr(Node n, uint64_t level)
{
  NodeManager* nm = n.getNodeManager();
  std::vector<Node> stack{n};
  uint64_t old;
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (nm->getAttributeManager()->hasAttribute(
            cur.getNodeValue(), InstLevelAttribute(), &old))
    {
      continue;
    }
    nm->setAttribute(cur, InstLevelAttribute(), level);
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
}

bool QuantAttributes::getInstantiationLevel(Node n, uint64_t& level)
{
  return n.getNodeManager()->getAttributeManager()->hasAttribute(
      n.getNodeValue(), InstLevelAttribute(), &level);
}

Node mkNamedQuant(Kind k, Node bvl, Node body, const std::string& name)
{
  NodeManager* nm = bvl.getNodeManager();
  Node v = NodeManager::mkDummySkolem(
      name, nm->booleanType(), SkolemFlags::NAME_AS_GIVEN);
  Node attr = nm->mkNode(kind::INST_ATTRIBUTE, nm->mkConst(String("qid")), v);
  return nm->mkNode(
      k, bvl, body, nm->mkNode(kind::INST_PATTERN_LIST, attr));
}

}  // namespace tovra::internal::theory::quantifiers
