#include "theory/quantifiers/relevant_domain.h"

#include <algorithm>
#include <set>
#include <utility>

#include "expr/node_manager.h"
#include "expr/quantifiers_attributes.h"
#include "theory/arith/arith_msum.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/term_util.h"
#include "theory/tctx_stack.h"
#include "theory/term_context.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers {

namespace {

uint64_t varNum(const Node& ic)
{
  return ic.getAttribute(InstVarNumAttribute());
}

}  // namespace

RelevantDomain::RDomain* RelevantDomain::RDomain::getParent()
{
  if (d_parent == nullptr)
  {
    return this;
  }
  RDomain* root = d_parent->getParent();
  d_parent = root;
  return root;
}

void RelevantDomain::RDomain::addTerm(Node t)
{
  if (std::find(d_terms.begin(), d_terms.end(), t) == d_terms.end())
  {
    d_terms.push_back(t);
  }
}

void RelevantDomain::RDomain::merge(RDomain* r)
{
  d_parent = r;
  for (const Node& t : d_terms)
  {
    r->addTerm(t);
  }
  d_terms.clear();
}

void RelevantDomain::RDomain::removeRedundantTerms(QuantifiersState& qs)
{
  std::map<Node, Node> rterms;
  for (const Node& t : d_terms)
  {
    Node key = TermUtil::hasInstConstAttr(t) ? t : qs.getRepresentative(t);
    rterms.emplace(key, t);
  }
  d_terms.clear();
  for (const std::pair<const Node, Node>& r : rterms)
  {
    d_terms.push_back(r.second);
  }
}

void RelevantDomain::RDomain::reset()
{
  d_parent = nullptr;
  d_terms.clear();
}

RelevantDomain::RelevantDomain(Env& env,
                               QuantifiersState& qs,
                               QuantifiersRegistry& qr,
                               TermRegistry& tr)
    : QuantifiersUtil(env),
      d_qs(qs),
      d_qreg(qr),
      d_treg(tr),
      d_is_computed(false)
{
}

bool RelevantDomain::reset(Theory::Effort)
{
  d_is_computed = false;
  return true;
}

RelevantDomain::RDomain* RelevantDomain::getRDomain(Node n,
                                                    uint64_t i,
                                                    bool getRoot)
{
  std::unique_ptr<RDomain>& rd = d_rel_doms[n][i];
  if (rd == nullptr)
  {
    rd = std::make_unique<RDomain>();
  }
  return getRoot ? rd->getParent() : rd.get();
}

void RelevantDomain::compute()
{
  if (d_is_computed)
  {
    return;
  }
  d_is_computed = true;
  for (auto& entry : d_rel_doms)
  {
    for (auto& d : entry.second)
    {
      d.second->reset();
    }
  }
  FirstOrderModel* fm = d_treg.getModel();
  for (size_t i = 0; i < fm->getNumAssertedQuantifiers(); ++i)
  {
    computeRelevantDomain(fm->getAssertedQuantifier(i, false));
  }
  TermDb* db = d_treg.getTermDatabase();
  for (size_t k = 0, nops = db->getNumOperators(); k < nops; ++k)
  {
    Node op = db->getOperator(k);
    for (size_t i = 0, n = db->getNumGroundTerms(op); i < n; ++i)
    {
      Node t = db->getGroundTerm(op, i);
      if (!db->isTermActive(t))
      {
        continue;
      }
      for (size_t j = 0, nc = t.getNumChildren(); j < nc; ++j)
      {
        getRDomain(op, j)->addTerm(t[j]);
      }
    }
  }
  NodeManager* nm = nodeManager();
  for (auto& entry : d_rel_doms)
  {
    Node n = entry.first;
    for (auto& d : entry.second)
    {
      RDomain* rd = d.second.get();
      if (rd->getParent() == rd)
      {
        rd->removeRedundantTerms(d_qs);
      }
      if (n.getKind() != kind::FORALL)
      {
        continue;
      }
      TypeNode vt = n[0][d.first].getType();
      for (Node& t : rd->d_terms)
      {
        if (vt.isReal() && t.getType().isInteger())
        {
          t = nm->mkNode(kind::TO_REAL, t);
        }
      }
    }
  }
}

void RelevantDomain::computeRelevantDomain(Node q)
{
  Node body = d_qreg.getInstConstantBody(q);
  PolarityTermContext tc;
  TCtxStack ctx(&tc);
  ctx.pushInitial(body);
  std::set<std::pair<Node, uint32_t>> visited;
  while (!ctx.empty())
  {
    std::pair<Node, uint32_t> curr = ctx.getCurrent();
    ctx.pop();
    if (!visited.insert(curr).second || curr.first.isClosure())
    {
      continue;
    }
    bool hasPol;
    bool pol;
    PolarityTermContext::getFlags(curr.second, hasPol, pol);
    computeRelevantDomainNode(q, curr.first, hasPol, pol);
    ctx.pushChildren(curr.first, curr.second);
  }
}

void RelevantDomain::computeRelevantDomainNode(Node q,
                                               Node n,
                                               bool hasPol,
                                               bool pol)
{
  TermDb* db = d_treg.getTermDatabase();
  Node op = db->getMatchOperator(n);
  if (!op.isNull() && NodeManager::hasOperator(n.getKind())
      && op == n.getOperator())
  {
    for (size_t i = 0, nc = n.getNumChildren(); i < nc; ++i)
    {
      RDomain* rf = getRDomain(op, i);
      if (n[i].getKind() == kind::ITE)
      {
        computeRelevantDomainOpCh(rf, n[i][1]);
        computeRelevantDomainOpCh(rf, n[i][2]);
      }
      else
      {
        computeRelevantDomainOpCh(rf, n[i]);
      }
    }
  }
  bool arithLit = (n.getKind() == kind::EQUAL && !n[0].getType().isBoolean())
                  || n.getKind() == kind::GEQ;
  if (!arithLit || !TermUtil::hasInstConstAttr(n))
  {
    return;
  }
  computeRelevantDomainLit(q, hasPol, pol, n);
  RDomainLit& rdl = d_rel_dom_lit[hasPol][pol][n];
  if (rdl.d_merge)
  {
    RDomain* r1 = rdl.d_rd[0]->getParent();
    RDomain* r2 = rdl.d_rd[1]->getParent();
    if (r1 != r2)
    {
      r1->merge(r2);
    }
  }
  else if (rdl.d_rd[0] != nullptr)
  {
    RDomain* r = rdl.d_rd[0]->getParent();
    for (const Node& v : rdl.d_val)
    {
      r->addTerm(v);
    }
  }
}

void RelevantDomain::computeRelevantDomainOpCh(RDomain* rf, Node n)
{
  if (n.getKind() == kind::INST_CONSTANT)
  {
    RDomain* rq = getRDomain(TermUtil::getInstConstAttr(n), varNum(n));
    if (rq != rf)
    {
      rq->merge(rf);
    }
  }
  else if (!TermUtil::hasInstConstAttr(n))
  {
    rf->addTerm(n);
  }
}

void RelevantDomain::computeRelevantDomainLit(Node q,
                                              bool hasPol,
                                              bool pol,
                                              Node n)
{
  std::map<Node, RDomainLit>& lits = d_rel_dom_lit[hasPol][pol];
  if (lits.find(n) != lits.end())
  {
    return;
  }
  RDomainLit& rdl = lits[n];
  NodeManager* nm = nodeManager();
  Node var;
  Node rAdd;
  bool varLhs = true;
  size_t varCount = 0;
  size_t varCh = 0;
  for (size_t i = 0; i < 2; ++i)
  {
    if (n[i].getKind() == kind::INST_CONSTANT)
    {
      rdl.d_rd[i] =
          getRDomain(TermUtil::getInstConstAttr(n[i]), varNum(n[i]), false);
      ++varCount;
      varCh = i;
    }
  }
  if (varCount == 2)
  {
    rdl.d_merge = n[0].getType() == n[1].getType();
  }
  else if (varCount == 1)
  {
    var = n[varCh];
    rAdd = n[1 - varCh];
    varLhs = varCh == 0;
    rdl.d_rd[0] = rdl.d_rd[varCh];
    rdl.d_rd[1] = nullptr;
  }
  else if (n[0].getType().isRealOrInt())
  {
    std::map<Node, Node> msum;
    if (ArithMSum::getMonomialSumLit(n, msum))
    {
      Node x;
      Node y;
      bool other = false;
      for (const std::pair<const Node, Node>& m : msum)
      {
        Node v = m.first;
        if (!v.isNull() && v.getKind() == kind::INST_CONSTANT
            && TermUtil::getInstConstAttr(v) == q && y.isNull())
        {
          (x.isNull() ? x : y) = v;
        }
        else
        {
          other = true;
        }
      }
      if (!x.isNull() && y.isNull())
      {
        Node veqc;
        Node val;
        int ires = ArithMSum::isolate(x, msum, veqc, val, n.getKind());
        if (ires != 0 && veqc.isNull())
        {
          var = x;
          rAdd = val;
          varLhs = ires == 1;
          rdl.d_rd[0] = getRDomain(q, varNum(x), false);
          rdl.d_rd[1] = nullptr;
        }
      }
      else if (!x.isNull() && !other && x.getType() == y.getType())
      {
        rdl.d_rd[0] = getRDomain(q, varNum(x), false);
        rdl.d_rd[1] = getRDomain(q, varNum(y), false);
        rdl.d_merge = true;
      }
    }
  }
  if (rdl.d_merge)
  {
    // A false equality between two variables merges nothing.
    if (hasPol && !pol)
    {
      rdl.d_merge = false;
    }
    return;
  }
  if (rAdd.isNull())
  {
    rdl.d_rd[0] = nullptr;
    rdl.d_rd[1] = nullptr;
    return;
  }
  rAdd = TermUtil::ensureType(rAdd, var.getType());
  if (rAdd.isNull() || TermUtil::hasInstConstAttr(rAdd))
  {
    rdl.d_rd[0] = nullptr;
    rdl.d_rd[1] = nullptr;
    return;
  }
  if (!hasPol || !pol)
  {
    rdl.d_val.push_back(rAdd);
  }
  if ((!hasPol || pol) && n[0].getType().isInteger())
  {
    Node one = nm->mkConstInt(Rational(1));
    Node minusOne = nm->mkConstInt(Rational(-1));
    if (n.getKind() == kind::EQUAL)
    {
      rdl.d_val.push_back(nm->mkNode(kind::ADD, rAdd, one));
      rdl.d_val.push_back(nm->mkNode(kind::ADD, rAdd, minusOne));
    }
    else
    {
      rdl.d_val.push_back(nm->mkNode(kind::ADD, rAdd, varLhs ? one : minusOne));
    }
  }
}

}  // namespace tovra::internal::theory::quantifiers
