#include "theory/quantifiers/ematching/inst_match_generator_multi_linear.h"

#include <algorithm>

#include "options/options.h"
#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory::quantifiers::inst {

InstMatchGeneratorMultiLinear::InstMatchGeneratorMultiLinear(
    Env& env, Trigger* tparent, Node q, std::vector<Node>& pats)
    : InstMatchGenerator(env, tparent, Node::null())
{
  std::map<Node, std::vector<Node>> patVars;
  std::map<Node, std::vector<Node>> varPats;
  for (const Node& p : pats)
  {
    if (patVars.find(p) == patVars.end())
    {
      TermUtil::computeInstConstContainsForQuant(q, p, patVars[p]);
    }
  }
  for (const std::pair<const Node, std::vector<Node>>& pv : patVars)
  {
    for (const Node& v : pv.second)
    {
      varPats[v].push_back(pv.first);
    }
  }
  // greedy order: most bound variables, then most unbound shared ones
  std::vector<Node> pord;
  std::vector<bool> taken(pats.size(), false);
  std::map<Node, bool> bound;
  while (pord.size() < pats.size())
  {
    int best = -1;
    size_t bestScore1 = 0;
    size_t bestScore2 = 0;
    for (size_t i = 0, np = pats.size(); i < np; i++)
    {
      if (taken[i])
      {
        continue;
      }
      size_t score1 = 0;
      size_t score2 = 0;
      for (const Node& v : patVars[pats[i]])
      {
        if (bound.find(v) != bound.end())
        {
          score1++;
        }
        else if (varPats[v].size() > 1)
        {
          score2++;
        }
      }
      if (best == -1 || score1 > bestScore1
          || (score1 == bestScore1 && score2 > bestScore2))
      {
        best = static_cast<int>(i);
        bestScore1 = score1;
        bestScore2 = score2;
      }
    }
    size_t pick = best < 0 ? 0 : static_cast<size_t>(best);
    taken[pick] = true;
    for (const Node& v : patVars[pats[pick]])
    {
      bound[v] = true;
    }
    pord.push_back(pats[pick]);
  }
  for (const Node& p : pord)
  {
    d_childGens.push_back(getInstMatchGenerator(env, tparent, q, p));
  }
  d_childGens[0]->markIndependent();
}

int InstMatchGeneratorMultiLinear::resetChildren()
{
  for (InstMatchGenerator* c : d_childGens)
  {
    if (!c->reset(Node::null()))
    {
      return -2;
    }
  }
  return 1;
}

bool InstMatchGeneratorMultiLinear::reset(Node eqc)
{
  if (options().quantifiers.multiTriggerLinear)
  {
    return true;
  }
  return resetChildren() > 0;
}

int InstMatchGeneratorMultiLinear::getNextMatch(InstMatch& m)
{
  bool linear = options().quantifiers.multiTriggerLinear;
  if (linear)
  {
    int rc = resetChildren();
    if (rc < 0)
    {
      return rc;
    }
  }
  int ret = continueNextMatch(m);
  if (ret > 0 && linear)
  {
    for (InstMatchGenerator* c : d_childGens)
    {
      c->excludeLastMatched();
    }
  }
  return ret;
}

InferenceId InstMatchGeneratorMultiLinear::getInferenceId()
{
  return InferenceId::QUANTIFIERS_INST_E_MATCHING_MTL;
}

}  // namespace tovra::internal::theory::quantifiers::inst
