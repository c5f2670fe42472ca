#include "theory/quantifiers/equality_query.h"

#include <algorithm>

#include "options/options.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_util.h"
#include "theory/rep_set.h"
#include "theory/theory_model.h"

namespace tovra::internal::theory::quantifiers {

using options::QuantRepMode;

EqualityQuery::EqualityQuery(Env& env, QuantifiersState& qs, FirstOrderModel* m)
    : QuantifiersUtil(env), d_qstate(qs), d_model(m), d_reset_count(0)
{
}

bool EqualityQuery::reset(Theory::Effort)
{
  d_int_rep.clear();
  ++d_reset_count;
  return true;
}

Node EqualityQuery::getInternalRepresentative(Node a, Node q, size_t index)
{
  Node r = d_qstate.getRepresentative(a);
  if (options().quantifiers.finiteModelFind && r.isConst()
      && TermUtil::containsUninterpretedConstant(r) && d_model != nullptr
      && d_model->getTheoryModel() != nullptr)
  {
    Node tr = d_model->getRepSet()->getTermForRepresentative(r);
    if (!tr.isNull())
    {
      r = d_qstate.getRepresentative(tr);
    }
  }
  TypeNode tn = q.isNull() ? a.getType() : q[0][index].getType();
  if (options().quantifiers.quantRepMode == QuantRepMode::Ee
      && getRepScore(r, tn) >= 0)
  {
    return r;
  }
  std::map<Node, Node>& reps = d_int_rep[tn];
  auto it = reps.find(r);
  if (it != reps.end())
  {
    return it->second;
  }
  std::vector<Node> eqc;
  d_qstate.getEquivalenceClass(r, eqc);
  Node best;
  uint32_t bestScore = UINT32_MAX;
  for (const Node& n : eqc)
  {
    int32_t s = getRepScore(n, tn);
    if (s == -2)
    {
      continue;
    }
    if (best.isNull() || (s >= 0 && static_cast<uint32_t>(s) < bestScore))
    {
      best = n;
      bestScore = static_cast<uint32_t>(s);
    }
  }
  if (best.isNull())
  {
    return best;
  }
  std::unordered_map<TNode, Node> cache;
  best = getInstance(best, eqc, cache);
  d_rep_score.emplace(best, static_cast<int32_t>(d_reset_count));
  reps[r] = best;
  return best;
}

int32_t EqualityQuery::getRepScore(Node n, TypeNode tn)
{
  if (TermUtil::hasInstConstAttr(n) || n.getType() != tn)
  {
    return -2;
  }
  if (options().quantifiers.instMaxLevel != -1)
  {
    uint64_t level;
    return QuantAttributes::getInstantiationLevel(n, level)
               ? static_cast<int32_t>(level)
               : -1;
  }
  switch (options().quantifiers.quantRepMode)
  {
    case QuantRepMode::First:
    {
      auto it = d_rep_score.find(n);
      return it == d_rep_score.end() ? -1 : it->second;
    }
    case QuantRepMode::Depth:
      return static_cast<int32_t>(TermUtil::getTermDepth(n));
    default: return 0;
  }
}

Node EqualityQuery::getInstance(Node n,
                                const std::vector<Node>& eqc,
                                std::unordered_map<TNode, Node>& cache)
{
  // Post-order with an explicit stack: children before the term itself.
  std::vector<std::pair<Node, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    stack.pop_back();
    if (cache.find(cur) != cache.end())
    {
      continue;
    }
    if (!expanded)
    {
      stack.emplace_back(cur, true);
      for (size_t i = cur.getNumChildren(); i > 0; --i)
      {
        stack.emplace_back(cur[i - 1], false);
      }
      continue;
    }
    Node res;
    for (const Node& c : cur)
    {
      res = cache[c];
      if (!res.isNull())
      {
        break;
      }
    }
    if (res.isNull() && std::find(eqc.begin(), eqc.end(), cur) != eqc.end())
    {
      res = cur;
    }
    cache[cur] = res;
  }
  return cache[n];
}

}  // namespace tovra::internal::theory::quantifiers
