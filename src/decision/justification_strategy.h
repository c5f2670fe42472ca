// The justification heuristic: walks each asserted formula from the root
// towards the atoms, choosing at every connective the child whose value
// would give the connective the value its parent wants, and proposes the
// first unassigned atom it reaches. A formula already true needs no
// decision; when every formula is justified the search may stop.
#ifndef TOVRA__DECISION__JUSTIFICATION_STRATEGY_H
#define TOVRA__DECISION__JUSTIFICATION_STRATEGY_H

#include <vector>

#include "context/cdo.h"
#include "decision/assertion_list.h"
#include "decision/decision_engine.h"
#include "decision/justify_cache.h"
#include "decision/justify_info.h"
#include "decision/justify_stack.h"
#include "expr/node.h"
#include "options/jutification_skolem_mode.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class StatisticsRegistry;

namespace decision {

struct JustifyStatistics
{
  explicit JustifyStatistics(StatisticsRegistry& sr);
  IntStat d_numStatusNoDecision;
  IntStat d_numStatusDecision;
  IntStat d_numStatusBacktrack;
  IntStat d_maxStackSize;
  IntStat d_maxAssertionsSize;
  IntStat d_maxSkolemDefsSize;
  TimerStat d_timer;
};

class JustificationStrategy : public DecisionEngine
{
 public:
  JustificationStrategy(Env& env,
                        prop::CDCLTSatSolver* ss,
                        prop::CnfStream* cs);

  void presolve() override;
  bool isDone() override;
  void addAssertions(const std::vector<TNode>& lems) override;
  void addLocalAssertions(const std::vector<TNode>& lems) override;

 protected:
  prop::SatLiteral getNextInternal(bool& stopSearch) override;

 private:
  /** Files the formulas, split along AND and negated OR. */
  void insertToAssertionList(const std::vector<TNode>& toProcess, bool useSkolemList);
  /** Keeps the current formula or takes the next; false when none. */
  bool refreshCurrentAssertion();
  bool refreshCurrentAssertionFromList(bool useSkolemList);
  /** The rule of one stack record: a child to visit, or null (settled). */
  JustifyNode getNextJustifyNode(JustifyInfo* ji, prop::SatValue& lastChildVal);

  JustifyCache d_jcache;
  JustifyStack d_stack;
  AssertionList d_assertions;
  AssertionList d_skolemAssertions;
  context::CDO<TNode> d_lastDecisionLit;
  Node d_currUnderStatus;
  bool d_currStatusDec;
  bool d_decisionStopOnly;
  options::JutificationSkolemMode d_jhSkMode;
  JustifyStatistics d_stats;
};

}  // namespace decision
}  // namespace tovra::internal

#endif
