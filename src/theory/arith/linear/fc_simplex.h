// The focus-based simplex procedure: keeps an infeasibility function over a
// focus of error variables and picks each update by speculating candidates
// and ranking them by their witness; when the focus makes no progress it is
// shrunk (to one variable, to its first half, or by dropping the rows that
// pull against the chosen error variable).
#ifndef TOVRA__THEORY__ARITH__LINEAR__FC_SIMPLEX_H
#define TOVRA__THEORY__ARITH__LINEAR__FC_SIMPLEX_H

#include <vector>

#include "theory/arith/linear/simplex.h"
#include "theory/arith/linear/update_info.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::arith::linear {

/** A candidate for entering with its penalty, sign and focus coefficient. */
struct Cand
{
  Cand(ArithVar nb, uint32_t penalty, int s, const Rational* c)
      : d_nb(nb), d_penalty(penalty), d_sgn(s), d_coeff(c)
  {
  }
  ArithVar d_nb;
  uint32_t d_penalty;
  int d_sgn;
  const Rational* d_coeff;
};

/** Orders candidates so that the preferred one comes out of a heap first. */
class CompPenaltyColLength
{
 public:
  CompPenaltyColLength(LinearEqualityModule* mod, bool havePenalties)
      : d_mod(mod), d_havePenalties(havePenalties)
  {
  }
  bool operator()(const Cand& x, const Cand& y) const;

 private:
  LinearEqualityModule* d_mod;
  bool d_havePenalties;
};

class FCSimplexDecisionProcedure : public SimplexDecisionProcedure
{
 public:
  FCSimplexDecisionProcedure(Env& env,
                             LinearEqualityModule& linEq,
                             ErrorSet& errors,
                             RaiseConflict conflictChannel,
                             TempVarMalloc tvmalloc);
  ~FCSimplexDecisionProcedure() override;

  Result::Status findModel(bool exactResult) override;

 private:
  Result::Status dualLike();
  WitnessImprovement primalImproveError(ArithVar errorVar);
  WitnessImprovement dualLikeImproveError(ArithVar errorVar);
  WitnessImprovement selectFocusImproving();
  WitnessImprovement focusUsingSignDisagreements(ArithVar basic);
  WitnessImprovement focusDownToLastHalf();
  WitnessImprovement focusDownToJust(ArithVar v);
  WitnessImprovement adjustFocusShrank(const ArithVarVec& drop);
  UpdateInfo selectPrimalUpdate(
      ArithVar basic, LinearEqualityModule::UpdatePreferenceFunction pref);
  void adjustFocusAndError(const std::vector<ArithVarIntPair>& focusChanges);
  void loadFocusSigns();
  void unloadFocusSigns();
  const Rational& focusCoefficient(ArithVar nb) const;
  /** Removes the focus function, if any. */
  void tearDownFocusFunction();
  /** A new focus function over the focus. */
  void rebuildFocusFunction();

  DenseMultiset d_penalties;
  uint32_t d_focusSize;
  ArithVar d_focusErrorVar;
  DenseMap<const Rational*> d_focusCoefficients;
  ArithVarVec d_sgnDisagreements;

  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, const std::string& name, uint32_t& pivots);
    TimerStat d_initialSignalsTime;
    IntStat d_initialConflicts;
    IntStat d_fcFoundUnsat;
    IntStat d_fcFoundSat;
    IntStat d_fcMissed;
    TimerStat d_fcTimer;
    TimerStat d_fcFocusConstructionTimer;
    TimerStat d_selectUpdateForDualLike;
    TimerStat d_selectUpdateForPrimal;
    ReferenceStat<uint32_t> d_finalCheckPivotCounter;
  } d_statistics;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
