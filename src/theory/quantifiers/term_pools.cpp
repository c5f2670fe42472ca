#include "theory/quantifiers/term_pools.h"

#include <algorithm>
#include <unordered_set>

#include "theory/quantifiers/quantifiers_state.h"

namespace tovra::internal::theory::quantifiers {

void TermPoolDomain::add(Node n)
{
  if (std::find(d_terms.begin(), d_terms.end(), n) == d_terms.end())
  {
    d_terms.push_back(n);
  }
}

TermPools::TermPools(Env& env, QuantifiersState& qs)
    : QuantifiersUtil(env), d_qs(qs)
{
}

bool TermPools::reset(Theory::Effort)
{
  for (std::pair<const Node, TermPoolDomain>& p : d_pools)
  {
    p.second.d_currTerms.clear();
  }
  return true;
}

void TermPools::registerQuantifier(Node q)
{
  if (q.getNumChildren() < 3)
  {
    return;
  }
  TermPoolQuantInfo& qi = d_qinfo[q];
  qi = TermPoolQuantInfo();
  for (const Node& a : q[2])
  {
    if (a.getKind() == kind::SKOLEM_ADD_TO_POOL)
    {
      qi.d_skolemAddToPool.push_back(a);
    }
    else if (a.getKind() == kind::INST_ADD_TO_POOL)
    {
      qi.d_instAddToPool.push_back(a);
    }
  }
  if (qi.d_instAddToPool.empty() && qi.d_skolemAddToPool.empty())
  {
    d_qinfo.erase(q);
  }
}

void TermPools::registerPool(Node p, const std::vector<Node>& init)
{
  TermPoolDomain& d = d_pools[p];
  d.initialize();
  for (const Node& t : init)
  {
    d.add(t);
  }
}

void TermPools::getTermsForPool(Node p, std::vector<Node>& terms)
{
  TermPoolDomain& d = d_pools[p];
  if (d.d_terms.empty())
  {
    return;
  }
  if (d.d_currTerms.empty())
  {
    std::unordered_set<Node> reps;
    for (const Node& t : d.d_terms)
    {
      if (reps.insert(d_qs.getRepresentative(t)).second)
      {
        d.d_currTerms.push_back(t);
      }
    }
  }
  terms.insert(terms.end(), d.d_currTerms.begin(), d.d_currTerms.end());
}

void TermPools::processInstantiation(Node q, const std::vector<Node>& terms)
{
  processInternal(q, terms, true);
}

void TermPools::processSkolemization(Node q, const std::vector<Node>& skolems)
{
  processInternal(q, skolems, false);
}

void TermPools::processInternal(Node q,
                                const std::vector<Node>& ts,
                                bool isInst)
{
  auto it = d_qinfo.find(q);
  if (it == d_qinfo.end())
  {
    return;
  }
  std::vector<Node> vars(q[0].begin(), q[0].end());
  const std::vector<Node>& anns =
      isInst ? it->second.d_instAddToPool : it->second.d_skolemAddToPool;
  for (const Node& a : anns)
  {
    Node t = a[0].substitute(vars.begin(), vars.end(), ts.begin(), ts.end());
    d_pools[a[1]].add(t);
  }
}

}  // namespace tovra::internal::theory::quantifiers
