// The base of the simplex procedures: processing the error set's signals
// with the conflict test of each violated row, building and raising Farkas
// conflicts, infeasibility functions (temporary rows summing violations),
// and the sign table of the sum-of-infeasibilities conflict search.
#ifndef TOVRA__THEORY__ARITH__LINEAR__SIMPLEX_H
#define TOVRA__THEORY__ARITH__LINEAR__SIMPLEX_H

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/dense_map.h"
#include "options/error_selection_rule.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/error_set.h"
#include "theory/arith/linear/linear_equality.h"
#include "theory/arith/linear/update_info.h"
#include "util/result.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::arith::linear {

class SimplexDecisionProcedure : protected EnvObj
{
 public:
  SimplexDecisionProcedure(Env& env,
                           LinearEqualityModule& linEq,
                           ErrorSet& errors,
                           RaiseConflict conflictChannel,
                           TempVarMalloc tvmalloc);
  ~SimplexDecisionProcedure() override;

  /** SAT, UNSAT after raising a conflict, or UNKNOWN. */
  virtual Result::Status findModel(bool exactResult) = 0;

  void increaseMax() { ++d_variableCount; }
  uint32_t getPivots() const { return d_pivots; }
  void setVarOrderPivotLimit(int64_t value) { d_varOrderPivotLimit = value; }

 protected:
  using ArithVarIntPair = std::pair<ArithVar, int>;
  struct ArithVarIntPairHashFunc
  {
    size_t operator()(const ArithVarIntPair& p) const
    {
      return static_cast<size_t>(p.first + 3389u * static_cast<uint32_t>(p.second));
    }
  };
  using sgn_table =
      std::unordered_map<ArithVarIntPair, ArithVarVec, ArithVarIntPairHashFunc>;

  bool standardProcessSignals(TimerStat& timer, IntStat& conflictStat);
  bool checkBasicForConflict(ArithVar b) const;
  void reportConflict(ArithVar basic);
  ConstraintCP generateConflictForBasic(ArithVar basic) const;
  bool maybeGenerateConflictForBasic(ArithVar basic) const;

  ArithVar constructInfeasiblityFunction(TimerStat& timer,
                                         const ArithVarVec& set);
  ArithVar constructInfeasiblityFunction(TimerStat& timer);
  ArithVar constructInfeasiblityFunction(TimerStat& timer, ArithVar e);
  void tearDownInfeasiblityFunction(TimerStat& timer, ArithVar tmp);
  void adjustInfeasFunc(TimerStat& timer,
                        ArithVar inf,
                        const std::vector<ArithVarIntPair>& focusChanges);
  void shrinkInfeasFunc(TimerStat& timer, ArithVar inf, const ArithVarVec& dropped);
  void addToInfeasFunc(TimerStat& timer, ArithVar inf, ArithVar e);
  void removeFromInfeasFunc(TimerStat& timer, ArithVar inf, ArithVar e);

  static void addSgn(sgn_table& sgns, ArithVar col, int sgn, ArithVar basic);
  void addRowSgns(sgn_table& sgns, ArithVar basic, int norm);
  static const ArithVarVec* find_sgns(const sgn_table& sgns,
                                      ArithVar col,
                                      int sgn);
  static ArithVar find_basic_in_sgns(const sgn_table& sgns,
                                     ArithVar col,
                                     int sgn,
                                     const DenseSet& m,
                                     bool inside);

  /**
   * Makes the update and processes the signals it raised: conflicts of
   * basic variables are reported; the changes of focus signs are returned.
   */
  std::vector<ArithVarIntPair> updateAndSignal(const UpdateInfo& selected);
  /** Records the pivot's improvement; a strong one resets leaving counts. */
  void logPivot(WitnessImprovement w);
  /** The length of the current run of degenerate pivots. */
  uint32_t degeneratePivotsInARow() const;

  /** Whether the focus sign of v is its error sign: +1 below, -1 above. */
  int focusSgn(ArithVar v) const { return d_errorSet.focusSgn(v); }

  uint32_t d_pivots;
  DenseSet d_conflictVariables;
  options::ErrorSelectionRule d_selectionRule;
  LinearEqualityModule& d_linearEquality;
  ArithVariables& d_variables;
  Tableau& d_tableau;
  ErrorSet& d_errorSet;
  uint32_t d_variableCount;
  RaiseConflict d_conflictRaiser;
  std::unique_ptr<FarkasConflictBuilder> d_conflictBuilder;
  TempVarMalloc d_tempVarAllocator;
  uint32_t d_errorCount;
  Rational d_zero;
  Rational d_one;
  Rational d_minusOne;
  int64_t d_varOrderPivotLimit;
  /** Pivots left before giving up; negative for no limit. */
  int32_t d_pivotBudget;
  WitnessImprovement d_prevWitnessImprovement;
  uint32_t d_witnessImprovementInARow;
  /** Per nonbasic variable, how often it left since the last improvement. */
  DenseMap<uint32_t> d_leavingCountSinceImprovement;
};

bool debugIsASet(const ArithVarVec& variables);

}  // namespace tovra::internal::theory::arith::linear

#endif
