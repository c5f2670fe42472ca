#include "theory/quantifiers/quantifiers_state.h"

#include "options/options.h"
#include "smt/env.h"

namespace tovra::internal::theory::quantifiers {

using options::InstWhenMode;

QuantifiersState::QuantifiersState(Env& env,
                                   Valuation val,
                                   const LogicInfo& logicInfo)
    : TheoryState(env, val),
      d_ierCounterc(env.getContext(), 0),
      d_conflictingInst(env.getContext(), false),
      d_ierCounter(0),
      d_ierCounterLc(0),
      d_ierCounterLastLc(0),
      d_instWhenPhase(options().quantifiers.instWhenPhase > 0
                          ? options().quantifiers.instWhenPhase + 1
                          : 2),
      d_logicInfo(logicInfo),
      d_statistics(statisticsRegistry())
{
}

void QuantifiersState::incrementInstRoundCounters(Theory::Effort e)
{
  if (e >= Theory::EFFORT_LAST_CALL)
  {
    ++d_ierCounterLc;
    return;
  }
  if (e == Theory::EFFORT_FULL
      && (d_ierCounterLc != d_ierCounterLastLc
          || d_ierCounter % d_instWhenPhase != 0))
  {
    ++d_ierCounter;
    d_ierCounterLastLc = d_ierCounterLc;
    d_ierCounterc = d_ierCounterc.get() + 1;
  }
}

bool QuantifiersState::getInstWhenNeedsCheck(Theory::Effort e) const
{
  if (e < Theory::EFFORT_FULL)
  {
    return false;
  }
  bool lastCall = e >= Theory::EFFORT_LAST_CALL;
  bool phase = d_ierCounter % d_instWhenPhase != 0;
  switch (options().quantifiers.instWhen)
  {
    case InstWhenMode::Full: return true;
    case InstWhenMode::FullDelay: return !d_valuation.needCheck();
    case InstWhenMode::FullLastCall: return lastCall || phase;
    case InstWhenMode::FullDelayLastCall:
      return lastCall || (!d_valuation.needCheck() && phase);
    case InstWhenMode::LastCall: return lastCall;
    default: return true;
  }
}

}  // namespace tovra::internal::theory::quantifiers
