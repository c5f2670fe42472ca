#include "decision/justification_strategy.h"

#include "expr/node_algorithm.h"
#include "options/options.h"
#include "prop/cnf_stream.h"
#include "smt/env.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::decision {

JustifyStatistics::JustifyStatistics(StatisticsRegistry& sr)
    : d_numStatusNoDecision(
        sr.registerInt("JustifyStrategy::StatusNoDecision", true)),
      d_numStatusDecision(
          sr.registerInt("JustifyStrategy::StatusDecision", true)),
      d_numStatusBacktrack(
          sr.registerInt("JustifyStrategy::StatusBacktrack", true)),
      d_maxStackSize(sr.registerInt("JustifyStrategy::MaxStackSize", true)),
      d_maxAssertionsSize(
          sr.registerInt("JustifyStrategy::MaxAssertionsSize", true)),
      d_maxSkolemDefsSize(
          sr.registerInt("JustifyStrategy::MaxSkolemDefsSize", true)),
      d_timer(sr.registerTimer("JustifyStrategy::getNextTime", true))
{
}

JustificationStrategy::JustificationStrategy(Env& env,
                                             prop::CDCLTSatSolver* ss,
                                             prop::CnfStream* cs)
    : DecisionEngine(env, ss, cs),
      d_jcache(context(), ss, cs),
      d_stack(context()),
      d_assertions(userContext(), context(), options().decision.jhRlvOrder),
      d_skolemAssertions(context(), context()),
      d_lastDecisionLit(context()),
      d_currStatusDec(false),
      d_decisionStopOnly(options().decision.decision
                         == options::DecisionMode::Stoponly),
      d_jhSkMode(options().decision.jhSkolem),
      d_stats(statisticsRegistry())
{
}

void JustificationStrategy::presolve()
{
  d_lastDecisionLit = TNode::null();
  d_currUnderStatus = Node::null();
  d_currStatusDec = false;
  d_assertions.presolve();
  d_skolemAssertions.presolve();
  d_stack.clear();
}

prop::SatLiteral JustificationStrategy::getNextInternal(bool& stopSearch)
{
  CodeTimer timer(d_stats.d_timer);
  if (!refreshCurrentAssertion())
  {
    stopSearch = true;
    return prop::undefSatLiteral;
  }
  prop::SatValue lastChildVal = prop::SAT_VALUE_UNKNOWN;
  TNode lastDecision = d_lastDecisionLit.get();
  if (!lastDecision.isNull())
  {
    lastChildVal = d_jcache.lookupValue(lastDecision);
    if (lastChildVal == prop::SAT_VALUE_UNKNOWN)
    {
      // The decision was undone: walk the same formula again from its root.
      TNode curr = d_stack.getCurrentAssertion();
      d_stack.clear();
      d_stack.reset(curr);
    }
  }
  d_lastDecisionLit = TNode::null();
  do
  {
    while (JustifyInfo* ji = d_stack.getCurrent())
    {
      JustifyNode next = getNextJustifyNode(ji, lastChildVal);
      if (next.first.isNull())
      {
        // Settled: go on with the parent, lastChildVal holds the value.
        d_stack.popStack();
        continue;
      }
      lastChildVal = d_jcache.lookupValue(next.first);
      if (lastChildVal != prop::SAT_VALUE_UNKNOWN)
      {
        continue;
      }
      if (isTheoryLiteral(next.first))
      {
        bool negated = next.first.getKind() == kind::NOT;
        TNode atom = negated ? next.first[0] : next.first;
        prop::SatValue desired
            = negated ? invertValue(next.second) : next.second;
        d_lastDecisionLit = next.first;
        d_currStatusDec = true;
        if (d_decisionStopOnly)
        {
          return prop::undefSatLiteral;
        }
        prop::SatLiteral lit = d_cnfStream->getLiteral(atom);
        return desired == prop::SAT_VALUE_FALSE ? ~lit : lit;
      }
      d_stack.pushToStack(next.first, next.second);
      d_stats.d_maxStackSize.maxAssign(static_cast<int64_t>(d_stack.size()));
    }
    // The current formula is justified.
    if (!d_currUnderStatus.isNull())
    {
      if (d_currStatusDec)
      {
        ++d_stats.d_numStatusDecision;
        d_assertions.notifyStatus(d_currUnderStatus, DecisionStatus::DECISION);
      }
      else
      {
        ++d_stats.d_numStatusNoDecision;
        d_assertions.notifyStatus(d_currUnderStatus,
                                  DecisionStatus::NO_DECISION);
      }
    }
    d_stack.clear();
    refreshCurrentAssertion();
    lastChildVal = prop::SAT_VALUE_UNKNOWN;
  } while (d_stack.hasCurrentAssertion());
  stopSearch = true;
  return prop::undefSatLiteral;
}

JustifyNode JustificationStrategy::getNextJustifyNode(
    JustifyInfo* ji, prop::SatValue& lastChildVal)
{
  JustifyNode jc = ji->getNode();
  TNode curr = jc.first;
  prop::SatValue desiredVal = jc.second;
  bool currPol = curr.getKind() != kind::NOT;
  TNode node = currPol ? curr : curr[0];
  if (!currPol)
  {
    desiredVal = invertValue(desiredVal);
  }
  size_t i = ji->getNextChildIndex();
  Kind k = node.getKind();
  auto settle = [&](prop::SatValue v) {
    d_jcache.setValue(node, v);
    lastChildVal = currPol ? v : invertValue(v);
    return JustifyNode(TNode::null(), prop::SAT_VALUE_UNKNOWN);
  };
  auto child = [&](size_t ci, prop::SatValue v) {
    return JustifyNode(node[ci], v);
  };
  switch (k)
  {
    case kind::AND:
    case kind::OR:
    {
      prop::SatValue ctrl
          = k == kind::AND ? prop::SAT_VALUE_FALSE : prop::SAT_VALUE_TRUE;
      if (i == 0)
      {
        bool forcing = (k == kind::AND && desiredVal != prop::SAT_VALUE_FALSE)
                       || (k == kind::OR && desiredVal == prop::SAT_VALUE_FALSE);
        if (!forcing && desiredVal != prop::SAT_VALUE_UNKNOWN)
        {
          for (TNode c : node)
          {
            if (d_jcache.lookupValue(c) == desiredVal)
            {
              return settle(desiredVal);
            }
          }
        }
        return child(0, desiredVal);
      }
      if (lastChildVal == ctrl)
      {
        return settle(ctrl);
      }
      if (i == node.getNumChildren())
      {
        return settle(lastChildVal);
      }
      return child(i, desiredVal);
    }
    case kind::IMPLIES:
      if (i == 0)
      {
        if (d_jcache.lookupValue(node[1]) == prop::SAT_VALUE_TRUE)
        {
          return settle(prop::SAT_VALUE_TRUE);
        }
        return child(0, invertValue(desiredVal));
      }
      if (i == 1)
      {
        if (lastChildVal == prop::SAT_VALUE_FALSE)
        {
          return settle(prop::SAT_VALUE_TRUE);
        }
        return child(1, desiredVal);
      }
      return settle(lastChildVal);
    case kind::ITE:
      if (i == 0)
      {
        prop::SatValue val1 = d_jcache.lookupValue(node[1]);
        prop::SatValue val2 = d_jcache.lookupValue(node[2]);
        if (val1 == val2 && val1 != prop::SAT_VALUE_UNKNOWN)
        {
          return settle(val1);
        }
        bool wantFalse
            = val1 == invertValue(desiredVal) || val2 == desiredVal;
        return child(
            0, wantFalse ? prop::SAT_VALUE_FALSE : prop::SAT_VALUE_TRUE);
      }
      if (i == 1)
      {
        if (lastChildVal == prop::SAT_VALUE_FALSE)
        {
          ji->getNextChildIndex();
          return child(2, desiredVal);
        }
        return child(1, desiredVal);
      }
      return settle(lastChildVal);
    default:
    {
      AlwaysAssert(k == kind::XOR || k == kind::EQUAL)
          << "justification of a formula of kind " << k;
      bool sameWanted = k == kind::EQUAL
                            ? desiredVal == prop::SAT_VALUE_TRUE
                            : desiredVal != prop::SAT_VALUE_TRUE;
      if (i == 0)
      {
        prop::SatValue val1 = d_jcache.lookupValue(node[1]);
        if (val1 == prop::SAT_VALUE_UNKNOWN)
        {
          return child(0, prop::SAT_VALUE_TRUE);
        }
        return child(0, sameWanted ? val1 : invertValue(val1));
      }
      if (i == 1)
      {
        return child(1, sameWanted ? lastChildVal : invertValue(lastChildVal));
      }
      prop::SatValue val0 = d_jcache.lookupValue(node[0]);
      bool same = val0 == lastChildVal;
      return settle((k == kind::EQUAL) == same ? prop::SAT_VALUE_TRUE
                                               : prop::SAT_VALUE_FALSE);
    }
  }
}

bool JustificationStrategy::isDone() { return !refreshCurrentAssertion(); }

void JustificationStrategy::addAssertions(const std::vector<TNode>& lems)
{
  insertToAssertionList(lems, false);
}

void JustificationStrategy::addLocalAssertions(const std::vector<TNode>& lems)
{
  insertToAssertionList(lems, true);
}

void JustificationStrategy::insertToAssertionList(
    const std::vector<TNode>& toProcess, bool useSkolemList)
{
  AssertionList& al = useSkolemList ? d_skolemAssertions : d_assertions;
  IntStat& sizeStat =
      useSkolemList ? d_stats.d_maxSkolemDefsSize : d_stats.d_maxAssertionsSize;
  // A formula's parts are filed right after it, in order: a stack read
  // from the top, children pushed last first. The new negations stay
  // referenced until filing ends.
  std::vector<Node> work(toProcess.rbegin(), toProcess.rend());
  while (!work.empty())
  {
    Node f = work.back();
    work.pop_back();
    Kind k = f.getKind();
    if (k == kind::NOT && f[0].getKind() == kind::OR)
    {
      for (size_t j = f[0].getNumChildren(); j > 0; --j)
      {
        TNode c = f[0][j - 1];
        work.push_back(c.getKind() == kind::NOT ? Node(c[0]) : c.notNode());
      }
      continue;
    }
    if (k == kind::AND)
    {
      for (size_t j = f.getNumChildren(); j > 0; --j)
      {
        work.push_back(f[j - 1]);
      }
      continue;
    }
    if (expr::isTheoryAtom(k == kind::NOT ? f[0] : f))
    {
      // Literals are unit clauses of the SAT solver.
      continue;
    }
    al.addAssertion(f);
    sizeStat.maxAssign(static_cast<int64_t>(al.size()));
  }
}

bool JustificationStrategy::refreshCurrentAssertion()
{
  if (d_stack.hasCurrentAssertion())
  {
    TNode curr = d_stack.getCurrentAssertion();
    if (d_currUnderStatus.isNull() || curr == d_currUnderStatus)
    {
      return true;
    }
    // The search backtracked to before the formula under status was taken.
    ++d_stats.d_numStatusBacktrack;
    d_assertions.notifyStatus(d_currUnderStatus, DecisionStatus::BACKTRACK);
    d_currUnderStatus = Node::null();
    return true;
  }
  bool skFirst = d_jhSkMode != options::JutificationSkolemMode::Last;
  if (refreshCurrentAssertionFromList(skFirst))
  {
    return true;
  }
  return refreshCurrentAssertionFromList(!skFirst);
}

bool JustificationStrategy::refreshCurrentAssertionFromList(bool useSkolemList)
{
  d_currUnderStatus = Node::null();
  AssertionList& al = useSkolemList ? d_skolemAssertions : d_assertions;
  TNode curr = al.getNextAssertion();
  while (!curr.isNull())
  {
    if (d_jcache.lookupValue(curr) == prop::SAT_VALUE_UNKNOWN)
    {
      d_stack.reset(curr);
      d_lastDecisionLit = TNode::null();
      if (!useSkolemList)
      {
        d_currUnderStatus = curr;
        d_currStatusDec = false;
      }
      return true;
    }
    if (!useSkolemList)
    {
      ++d_stats.d_numStatusNoDecision;
      d_assertions.notifyStatus(curr, DecisionStatus::NO_DECISION);
    }
    curr = al.getNextAssertion();
  }
  return false;
}

}  // namespace tovra::internal::decision
