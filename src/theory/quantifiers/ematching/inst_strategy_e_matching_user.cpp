#include "theory/quantifiers/ematching/inst_strategy_e_matching_user.h"

#include <algorithm>

#include "options/options.h"
#include "theory/quantifiers/ematching/pattern_term_selector.h"
#include "theory/quantifiers/ematching/trigger.h"
#include "theory/quantifiers/ematching/trigger_database.h"
#include "theory/quantifiers/quantifiers_state.h"

namespace tovra::internal::theory::quantifiers {

InstStrategyUserPatterns::InstStrategyUserPatterns(
    Env& env,
    inst::TriggerDatabase& td,
    QuantifiersState& qs,
    QuantifiersInferenceManager& qim,
    QuantifiersRegistry& qr,
    TermRegistry& tr)
    : InstStrategy(env, td, qs, qim, qr, tr)
{
}

void InstStrategyUserPatterns::addUserPattern(Node q, Node pat)
{
  inst::PatternTermSelector pts(
      options(), q, options::TriggerSelMode::All, {}, true);
  std::vector<Node> nodes;
  for (const Node& p : pat)
  {
    if (std::find(nodes.begin(), nodes.end(), p) != nodes.end())
    {
      continue;
    }
    Node u = pts.getIsUsableTrigger(p, q);
    if (u.isNull())
    {
      return;
    }
    nodes.push_back(u);
  }
  if (getInstUserPatMode() == options::UserPatMode::Resort)
  {
    d_ugenWait[q].push_back(nodes);
    return;
  }
  inst::Trigger* t = d_td.mkTrigger(
      q, nodes, true, inst::TriggerDatabase::REUSE_NONE, 0, true);
  if (t != nullptr)
  {
    d_ugen[q].push_back(t);
  }
}

void InstStrategyUserPatterns::processResetInstantiationRound(
    Theory::Effort effort)
{
  for (std::pair<const Node, std::vector<inst::Trigger*>>& u : d_ugen)
  {
    for (inst::Trigger* t : u.second)
    {
      t->resetInstantiationRound();
      t->reset(Node::null());
    }
  }
}

InstProcessStatus InstStrategyUserPatterns::process(Node q,
                                                    Theory::Effort effort,
                                                    int e)
{
  if (e == 0)
  {
    return PROCESS_UNFINISHED;
  }
  options::UserPatMode upm = getInstUserPatMode();
  int peffort = upm == options::UserPatMode::Resort ? 2 : 1;
  if (e < peffort)
  {
    return PROCESS_UNFINISHED;
  }
  if (e > peffort)
  {
    return PROCESS_DONE;
  }
  if (upm == options::UserPatMode::Resort)
  {
    auto it = d_ugenWait.find(q);
    if (it != d_ugenWait.end())
    {
      for (const std::vector<Node>& nodes : it->second)
      {
        inst::Trigger* t = d_td.mkTrigger(
            q, nodes, true, inst::TriggerDatabase::REJECT_EXISTING, 0, true);
        if (t != nullptr)
        {
          d_ugen[q].push_back(t);
        }
      }
      it->second.clear();
    }
  }
  auto it = d_ugen.find(q);
  if (it != d_ugen.end())
  {
    for (inst::Trigger* t : it->second)
    {
      t->addInstantiations();
      if (d_qstate.isInConflict())
      {
        break;
      }
    }
  }
  return PROCESS_DONE;
}

}  // namespace tovra::internal::theory::quantifiers
