#include "theory/quantifiers/ematching/trigger_database.h"

#include <algorithm>
#include <map>
#include <set>

#include "theory/quantifiers/ematching/trigger.h"
#include "theory/quantifiers/term_util.h"
#include "util/exception.h"

namespace tovra::internal::theory::quantifiers::inst {

namespace {

/** Whether n applies a function-typed variable (a higher-order trigger). */
bool hasHoVarApply(const Node& n)
{
  std::vector<TNode> stack{n};
  std::set<TNode> visited;
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    Kind k = cur.getKind();
    if ((k == kind::HO_APPLY && cur[0].getKind() == kind::INST_CONSTANT)
        || (k == kind::APPLY_UF
            && cur.getOperator().getKind() == kind::INST_CONSTANT))
    {
      return true;
    }
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  return false;
}

}  // namespace

TriggerDatabase::TriggerDatabase(Env& env,
                                 QuantifiersState& qs,
                                 QuantifiersInferenceManager& qim,
                                 QuantifiersRegistry& qr,
                                 TermRegistry& tr)
    : EnvObj(env), d_qs(qs), d_qim(qim), d_qreg(qr), d_treg(tr)
{
}

TriggerDatabase::~TriggerDatabase() {}

Trigger* TriggerDatabase::mkTrigger(Node q,
                                    const std::vector<Node>& nodes,
                                    bool keepAll,
                                    int trOption,
                                    size_t useNVars,
                                    bool isUser)
{
  std::vector<Node> trNodes;
  if (keepAll)
  {
    trNodes = nodes;
  }
  else
  {
    size_t nvars = useNVars == 0 ? q[0].getNumChildren() : useNVars;
    if (!mkTriggerTerms(q, nodes, nvars, trNodes))
    {
      return nullptr;
    }
  }
  if (trOption != REUSE_NONE)
  {
    Trigger* t = d_trie.getTrigger(trNodes);
    if (t != nullptr)
    {
      return trOption == REUSE_EXISTING ? t : nullptr;
    }
  }
  for (const Node& n : trNodes)
  {
    if (hasHoVarApply(n))
    {
      throwNotYetSupported("higher-order triggers");
    }
  }
  Trigger* t = new Trigger(d_env, d_qs, d_qim, d_qreg, d_treg, q, trNodes, isUser);
  d_trie.addTrigger(trNodes, t);
  return t;
}

Trigger* TriggerDatabase::mkTrigger(Node q,
                                    Node n,
                                    bool keepAll,
                                    int trOption,
                                    size_t useNVars,
                                    bool isUser)
{
  std::vector<Node> nodes{n};
  return mkTrigger(q, nodes, keepAll, trOption, useNVars, isUser);
}

bool TriggerDatabase::mkTriggerTerms(Node q,
                                     const std::vector<Node>& nodes,
                                     size_t nvars,
                                     std::vector<Node>& trNodes)
{
  std::map<Node, std::vector<Node>> varContains;
  for (const Node& n : nodes)
  {
    if (varContains.find(n) == varContains.end())
    {
      TermUtil::computeInstConstContainsForQuant(q, n, varContains[n]);
    }
  }
  std::set<Node> vars;
  std::map<Node, std::vector<Node>> patterns;
  size_t varCount = 0;
  for (const Node& n : nodes)
  {
    bool foundVar = false;
    for (const Node& v : varContains[n])
    {
      if (vars.insert(v).second)
      {
        varCount++;
        foundVar = true;
      }
    }
    if (foundVar)
    {
      trNodes.push_back(n);
      for (const Node& v : varContains[n])
      {
        patterns[v].push_back(n);
      }
    }
    if (varCount == nvars)
    {
      break;
    }
  }
  if (varCount < nvars)
  {
    return false;
  }
  // drop the terms whose every variable another chosen term provides
  for (size_t i = 0; i < trNodes.size();)
  {
    Node t = trNodes[i];
    const std::vector<Node>& vcs = varContains[t];
    bool keep = false;
    for (const Node& v : vcs)
    {
      if (patterns[v].size() == 1)
      {
        keep = true;
        break;
      }
    }
    if (keep)
    {
      i++;
      continue;
    }
    for (const Node& v : vcs)
    {
      std::vector<Node>& pv = patterns[v];
      pv.erase(std::find(pv.begin(), pv.end(), t));
    }
    trNodes.erase(trNodes.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return true;
}

}  // namespace tovra::internal::theory::quantifiers::inst
