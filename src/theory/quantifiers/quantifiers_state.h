// The theory state of quantifier reasoning: the round counters behind the
// option "inst-when", the conflicting-instance flag and the statistics.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_STATE_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_STATE_H

#include <cstdint>

#include "context/cdo.h"
#include "theory/logic_info.h"
#include "theory/quantifiers/quantifiers_statistics.h"
#include "theory/theory.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersState : public TheoryState
{
 public:
  QuantifiersState(Env& env, Valuation val, const LogicInfo& logicInfo);

  /** Counts the round of a check at effort e. */
  void incrementInstRoundCounters(Theory::Effort e);
  /** Whether instantiation runs at effort e under "inst-when". */
  bool getInstWhenNeedsCheck(Theory::Effort e) const;
  /** The full-effort rounds counted in the current context. */
  uint64_t getInstRoundDepth() const { return d_ierCounterc.get(); }
  /** The full-effort rounds counted over the solver's life. */
  uint64_t getInstRounds() const { return d_ierCounter; }
  void notifyConflictingInst() { d_conflictingInst = true; }
  bool isConflictingInst() const { return d_conflictingInst.get(); }
  const LogicInfo& getLogicInfo() const { return d_logicInfo; }
  QuantifiersStatistics& getStats() { return d_statistics; }
  void debugPrintEqualityEngine(const char*) const {}

 private:
  context::CDO<uint64_t> d_ierCounterc;
  context::CDO<bool> d_conflictingInst;
  uint64_t d_ierCounter;
  uint64_t d_ierCounterLc;
  uint64_t d_ierCounterLastLc;
  /** The period of the full-last-call modes. */
  uint64_t d_instWhenPhase;
  const LogicInfo& d_logicInfo;
  QuantifiersStatistics d_statistics;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
