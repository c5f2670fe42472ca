#include "theory/quantifiers/term_util.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "expr/array_store_all.h"
#include "expr/function_array_const.h"
#include "expr/metakind.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/quantifiers_attributes.h"
#include "expr/sequence.h"
#include "expr/skolem_manager.h"
#include "theory/strings/word.h"
#include "util/bitvector.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers {

namespace {

template <class Attr>
bool getCached(TNode n, typename Attr::value_type& v)
{
  return n.getNodeManager()->getAttributeManager()->hasAttribute(
      n.getNodeValue(), Attr(), &v);
}

/**
 * Computes the attribute Attr of n bottom-up with an explicit stack:
 * deps(t, out) lists the terms whose values t's value needs, combine(t)
 * computes t's value once they are all cached.
 */
template <class Attr, class Deps, class Combine>
typename Attr::value_type computeCached(Node n, Deps deps, Combine combine)
{
  using V = typename Attr::value_type;
  V v;
  if (getCached<Attr>(n, v))
  {
    return v;
  }
  NodeManager* nm = n.getNodeManager();
  std::vector<std::pair<Node, bool>> stack{{n, false}};
  std::vector<Node> ds;
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    stack.pop_back();
    if (getCached<Attr>(cur, v))
    {
      continue;
    }
    if (expanded)
    {
      nm->setAttribute(cur, Attr(), combine(cur));
      continue;
    }
    stack.emplace_back(cur, true);
    ds.clear();
    deps(cur, ds);
    for (const Node& d : ds)
    {
      if (!getCached<Attr>(d, v))
      {
        stack.emplace_back(d, false);
      }
    }
  }
  getCached<Attr>(n, v);
  return v;
}

template <class Attr>
typename Attr::value_type cachedValue(TNode n)
{
  typename Attr::value_type v{};
  getCached<Attr>(n, v);
  return v;
}

void instConstDeps(const Node& n, std::vector<Node>& out)
{
  if (n.getMetaKind() == kind::metakind::VARIABLE)
  {
    // A purification skolem stands for the term it purifies.
    Node u = SkolemManager::getUnpurifiedForm(n);
    if (!u.isNull() && u != n)
    {
      out.push_back(u);
    }
    return;
  }
  out.insert(out.end(), n.begin(), n.end());
  if (NodeManager::hasOperator(n.getKind()))
  {
    out.push_back(n.getOperator());
  }
}

void uconstDeps(const Node& n, std::vector<Node>& out)
{
  switch (n.getKind())
  {
    case kind::FUNCTION_ARRAY_CONST:
      out.push_back(n.getConst<FunctionArrayConst>().getArrayValue());
      break;
    case kind::STORE_ALL:
      out.push_back(n.getConst<ArrayStoreAll>().getValue());
      break;
    case kind::CONST_SEQUENCE:
    {
      const std::vector<Node>& elems = n.getConst<Sequence>().getVec();
      out.insert(out.end(), elems.begin(), elems.end());
      break;
    }
    default: out.insert(out.end(), n.begin(), n.end()); break;
  }
}

/** Which special constant of its own type n is: 0 zero, 1 one, 2 max. */
int specialConstant(const Node& n)
{
  TypeNode tn = n.getType();
  if (n == TermUtil::mkTypeValue(tn, 0))
  {
    return 0;
  }
  if (n == TermUtil::mkTypeValue(tn, 1))
  {
    return 1;
  }
  if (n == TermUtil::mkTypeMaxValue(tn))
  {
    return 2;
  }
  return -1;
}

}  // namespace

Node TermUtil::getInstConstAttr(Node n)
{
  return computeCached<InstConstantAttribute>(
      n, instConstDeps, [](const Node& cur) {
        std::vector<Node> ds;
        instConstDeps(cur, ds);
        for (const Node& d : ds)
        {
          Node q = cachedValue<InstConstantAttribute>(d);
          if (!q.isNull())
          {
            return q;
          }
        }
        return Node::null();
      });
}

bool TermUtil::hasInstConstAttr(Node n)
{
  return !getInstConstAttr(n).isNull();
}

void TermUtil::computeInstConstContainsForQuant(Node q,
                                                Node n,
                                                std::vector<Node>& vars)
{
  std::unordered_set<Node> ics;
  expr::getSubtermsKind(kind::INST_CONSTANT, n, ics);
  for (const Node& v : ics)
  {
    if (v.getAttribute(InstConstantAttribute()) == q
        && std::find(vars.begin(), vars.end(), v) == vars.end())
    {
      vars.push_back(v);
    }
  }
}

size_t TermUtil::getInstVarNum(Node ic)
{
  return static_cast<size_t>(ic.getAttribute(InstVarNumAttribute()));
}

size_t TermUtil::getVariableNum(Node q, Node v)
{
  Node bvl = q[0];
  size_t i = 0;
  while (i < bvl.getNumChildren() && bvl[i] != v)
  {
    ++i;
  }
  return i;
}

Node TermUtil::getRemoveQuantifiers(Node n)
{
  std::map<Node, Node> visited;
  return getRemoveQuantifiers2(n, visited);
}

Node TermUtil::getRemoveQuantifiers2(Node n, std::map<Node, Node>& visited)
{
  NodeManager* nm = n.getNodeManager();
  std::vector<std::pair<Node, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    stack.pop_back();
    if (visited.find(cur) != visited.end())
    {
      continue;
    }
    if (cur.getKind() == kind::FORALL)
    {
      auto it = visited.find(cur[1]);
      if (it != visited.end())
      {
        visited[cur] = it->second;
        continue;
      }
      stack.emplace_back(cur, true);
      stack.emplace_back(cur[1], false);
      continue;
    }
    if (!expanded && cur.getNumChildren() > 0)
    {
      stack.emplace_back(cur, true);
      for (const Node& c : cur)
      {
        stack.emplace_back(c, false);
      }
      continue;
    }
    std::vector<Node> children;
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      children.push_back(cur.getOperator());
    }
    bool changed = false;
    for (const Node& c : cur)
    {
      children.push_back(visited[c]);
      changed = changed || children.back() != c;
    }
    visited[cur] = changed ? nm->mkNode(cur.getKind(), children) : cur;
  }
  return visited[n];
}

int64_t TermUtil::getTermDepth(Node n)
{
  uint64_t d = computeCached<TermDepthAttribute>(
      n,
      [](const Node& cur, std::vector<Node>& out) {
        out.insert(out.end(), cur.begin(), cur.end());
      },
      [](const Node& cur) {
        uint64_t depth = 0;
        for (const Node& c : cur)
        {
          depth = std::max(depth, cachedValue<TermDepthAttribute>(c) + 1);
        }
        return depth;
      });
  return static_cast<int64_t>(d);
}

bool TermUtil::containsUninterpretedConstant(Node n)
{
  return computeCached<ContainsUConstAttribute>(
             n, uconstDeps, [](const Node& cur) -> uint64_t {
               if (cur.getKind() == kind::UNINTERPRETED_SORT_VALUE)
               {
                 return 1;
               }
               std::vector<Node> ds;
               uconstDeps(cur, ds);
               for (const Node& d : ds)
               {
                 if (cachedValue<ContainsUConstAttribute>(d) != 0)
                 {
                   return 1;
                 }
               }
               return 0;
             })
         != 0;
}

Node TermUtil::simpleNegate(Node n)
{
  // Post-order over the AND/OR skeleton, with an explicit stack.
  std::map<Node, Node> negated;
  std::vector<std::pair<Node, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    stack.pop_back();
    if (negated.find(cur) != negated.end())
    {
      continue;
    }
    Kind k = cur.getKind();
    if (k != kind::AND && k != kind::OR)
    {
      negated[cur] = cur.isConst()
                         ? cur.getNodeManager()->mkConst(!cur.getConst<bool>())
                         : cur.negate();
      continue;
    }
    if (!expanded)
    {
      stack.emplace_back(cur, true);
      for (const Node& c : cur)
      {
        stack.emplace_back(c, false);
      }
      continue;
    }
    std::vector<Node> children;
    for (const Node& c : cur)
    {
      children.push_back(negated[c]);
    }
    negated[cur] = cur.getNodeManager()->mkNode(
        k == kind::AND ? kind::OR : kind::AND, children);
  }
  return negated[n];
}

Node TermUtil::mkNegate(Kind k, Node n)
{
  if (n.getKind() == k)
  {
    return n[0];
  }
  return NodeManager::mkNode(k, n);
}

bool TermUtil::isNegate(Kind k)
{
  return k == kind::NOT || k == kind::NEG || k == kind::BITVECTOR_NOT
         || k == kind::BITVECTOR_NEG;
}

bool TermUtil::isAssoc(Kind k, bool reqNAry)
{
  if (reqNAry && (k == kind::SET_UNION || k == kind::SET_INTER))
  {
    return false;
  }
  switch (k)
  {
    case kind::AND:
    case kind::OR:
    case kind::XOR:
    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::BITVECTOR_CONCAT:
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_XOR:
    case kind::BITVECTOR_XNOR:
    case kind::BITVECTOR_MULT:
    case kind::BITVECTOR_ADD:
    case kind::SEP_STAR:
    case kind::SET_UNION:
    case kind::SET_INTER:
    case kind::RELATION_JOIN:
    case kind::RELATION_PRODUCT:
    case kind::RELATION_TABLE_JOIN:
    case kind::STRING_CONCAT: return true;
    default: return false;
  }
}

bool TermUtil::isComm(Kind k, bool reqNAry)
{
  if (reqNAry && (k == kind::SET_UNION || k == kind::SET_INTER))
  {
    return false;
  }
  switch (k)
  {
    case kind::EQUAL:
    case kind::AND:
    case kind::OR:
    case kind::XOR:
    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_XOR:
    case kind::BITVECTOR_XNOR:
    case kind::BITVECTOR_MULT:
    case kind::BITVECTOR_ADD:
    case kind::SEP_STAR:
    case kind::SET_UNION:
    case kind::SET_INTER: return true;
    default: return false;
  }
}

bool TermUtil::isNonAdditive(Kind k)
{
  return k == kind::AND || k == kind::OR || k == kind::BITVECTOR_AND
         || k == kind::BITVECTOR_OR;
}

bool TermUtil::isBoolConnective(Kind k)
{
  return k == kind::EQUAL || k == kind::NOT || k == kind::AND
         || k == kind::OR || k == kind::ITE || k == kind::SEP_STAR
         || k == kind::FORALL;
}

bool TermUtil::isBoolConnectiveTerm(TNode n)
{
  Kind k = n.getKind();
  if (!isBoolConnective(k))
  {
    return false;
  }
  if (k == kind::EQUAL)
  {
    return n[0].getType().isBoolean();
  }
  if (k == kind::ITE)
  {
    return n.getType().isBoolean();
  }
  return true;
}

bool TermUtil::isAntisymmetric(Kind k, Kind& dk)
{
  switch (k)
  {
    case kind::GT: dk = kind::LT; return true;
    case kind::GEQ: dk = kind::LEQ; return true;
    case kind::BITVECTOR_UGT: dk = kind::BITVECTOR_ULT; return true;
    case kind::BITVECTOR_UGE: dk = kind::BITVECTOR_ULE; return true;
    case kind::BITVECTOR_SGT: dk = kind::BITVECTOR_SLT; return true;
    case kind::BITVECTOR_SGE: dk = kind::BITVECTOR_SLE; return true;
    default: return false;
  }
}

bool TermUtil::hasOffsetArg(Kind ik, int arg, int& offset, Kind& ok)
{
  switch (ik)
  {
    case kind::LT: ok = kind::LEQ; break;
    case kind::BITVECTOR_ULT: ok = kind::BITVECTOR_ULE; break;
    case kind::BITVECTOR_SLT: ok = kind::BITVECTOR_SLE; break;
    default: return false;
  }
  // x < y is x + 1 <= y, and x <= y - 1.
  offset = arg == 0 ? 1 : -1;
  return true;
}

Node TermUtil::mkTypeValue(TypeNode tn, int32_t val)
{
  NodeManager* nm = tn.getNodeManager();
  if (tn.isRealOrInt())
  {
    return NodeManager::mkConstRealOrInt(tn, Rational(val));
  }
  if (tn.isBitVector())
  {
    return nm->mkConst(
        BitVector(tn.getBitVectorSize(), static_cast<uint32_t>(val)));
  }
  if (tn.isBoolean())
  {
    return val == 0 ? nm->mkConst(false) : Node::null();
  }
  if (tn.isStringLike())
  {
    return val == 0 ? strings::Word::mkEmptyWord(tn) : Node::null();
  }
  return Node::null();
}

Node TermUtil::mkTypeMaxValue(TypeNode tn)
{
  NodeManager* nm = tn.getNodeManager();
  if (tn.isBitVector())
  {
    return nm->mkConst(BitVector::mkOnes(tn.getBitVectorSize()));
  }
  if (tn.isBoolean())
  {
    return nm->mkConst(true);
  }
  return Node::null();
}

Node TermUtil::mkTypeConst(TypeNode tn, bool isMax)
{
  return isMax ? mkTypeMaxValue(tn) : mkTypeValue(tn, 0);
}

Node TermUtil::mkTypeValueOffset(TypeNode tn,
                                 Node val,
                                 int32_t offset,
                                 int32_t& status)
{
  status = -1;
  if (tn.isRealOrInt())
  {
    status = 0;
    return NodeManager::mkConstRealOrInt(
        tn, val.getConst<Rational>() + Rational(offset));
  }
  if (tn.isBitVector())
  {
    BitVector off(tn.getBitVectorSize(), static_cast<uint32_t>(offset));
    return tn.getNodeManager()->mkConst(val.getConst<BitVector>() + off);
  }
  return Node::null();
}

bool TermUtil::isIdempotentArg(Node n, Kind ik, int arg)
{
  switch (specialConstant(n))
  {
    case 0:
      switch (ik)
      {
        case kind::OR:
        case kind::XOR:
        case kind::ADD:
        case kind::BITVECTOR_OR:
        case kind::BITVECTOR_XOR:
        case kind::BITVECTOR_ADD:
        case kind::STRING_CONCAT: return true;
        case kind::SUB:
        case kind::BITVECTOR_SUB:
        case kind::BITVECTOR_UREM:
        case kind::BITVECTOR_ASHR:
        case kind::BITVECTOR_LSHR:
        case kind::BITVECTOR_SHL: return arg == 1;
        default: return false;
      }
    case 1:
      switch (ik)
      {
        case kind::MULT:
        case kind::BITVECTOR_MULT: return true;
        case kind::DIVISION:
        case kind::DIVISION_TOTAL:
        case kind::INTS_DIVISION:
        case kind::INTS_DIVISION_TOTAL:
        case kind::BITVECTOR_UDIV:
        case kind::BITVECTOR_SDIV: return arg == 1;
        default: return false;
      }
    case 2:
      return ik == kind::EQUAL || ik == kind::BITVECTOR_AND
             || ik == kind::BITVECTOR_XNOR;
    default: return false;
  }
}

Node TermUtil::isSingularArg(Node n, Kind ik, unsigned arg)
{
  NodeManager* nm = n.getNodeManager();
  TypeNode tn = n.getType();
  // Only rows that hold for every value of the other arguments, division
  // by zero included: 0 / 0 is not 0 in the partial arithmetic operators,
  // bvudiv and bvsdiv of 0 by 0 are all ones, bvsdiv of a negative value
  // by 0 is 1, and "" occurs in "" at position 0.
  switch (specialConstant(n))
  {
    case 0:
      switch (ik)
      {
        case kind::AND:
        case kind::MULT:
        case kind::BITVECTOR_AND:
        case kind::BITVECTOR_MULT: return n;
        case kind::BITVECTOR_UDIV:
          return arg == 1 ? mkTypeMaxValue(tn) : Node::null();
        case kind::BITVECTOR_UREM:
        case kind::BITVECTOR_ASHR:
        case kind::BITVECTOR_LSHR:
        case kind::BITVECTOR_SHL:
        case kind::DIVISION_TOTAL:
        case kind::INTS_DIVISION_TOTAL:
        case kind::INTS_MODULUS_TOTAL: return arg == 0 ? n : Node::null();
        case kind::STRING_SUBSTR:
          if (arg == 0)
          {
            return n;
          }
          if (arg == 2 && tn.isInteger())
          {
            return strings::Word::mkEmptyWord(nm->stringType());
          }
          return Node::null();
        default: return Node::null();
      }
    case 1:
      return ik == kind::BITVECTOR_UREM && arg == 1 ? mkTypeValue(tn, 0)
                                                      : Node::null();
    case 2:
      return ik == kind::OR || ik == kind::BITVECTOR_OR ? n : Node::null();
    default: break;
  }
  if (tn.isInteger() && n.getConst<Rational>().sgn() < 0)
  {
    if (ik == kind::STRING_SUBSTR || ik == kind::STRING_CHARAT)
    {
      return strings::Word::mkEmptyWord(nm->stringType());
    }
    if (ik == kind::STRING_INDEXOF)
    {
      return nm->mkConstInt(Rational(-1));
    }
  }
  return Node::null();
}

Node TermUtil::ensureType(Node n, TypeNode tn)
{
  TypeNode ntn = n.getType();
  if (ntn == tn)
  {
    return n;
  }
  if (tn.isInteger())
  {
    return NodeManager::mkNode(kind::TO_INTEGER, n);
  }
  if (tn.isReal())
  {
    return NodeManager::mkNode(kind::TO_REAL, n);
  }
  return Node::null();
}

}  // namespace tovra::internal::theory::quantifiers
