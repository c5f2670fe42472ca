// The linear arithmetic solver proper: atoms become constraints on
// arithmetic variables and tableau rows, asserted literals become bounds,
// the chosen simplex procedure finds a delta-rational model or a Farkas
// conflict, integers get branches, Diophantine conflicts and cuts, implied
// bounds are propagated and explained, and the model gets rational values.
#ifndef TOVRA__THEORY__ARITH__LINEAR__THEORY_ARITH_PRIVATE_H
#define TOVRA__THEORY__ARITH__LINEAR__THEORY_ARITH_PRIVATE_H

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "context/cdhashset.h"
#include "context/cdinsert_hashmap.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/cdqueue.h"
#include "context/dense_map.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/arith_static_learner.h"
#include "theory/arith/linear/arith_variables.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/congruence_manager.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/dio_solver.h"
#include "theory/arith/linear/dual_simplex.h"
#include "theory/arith/linear/error_set.h"
#include "theory/arith/linear/fc_simplex.h"
#include "theory/arith/linear/linear_equality.h"
#include "theory/arith/linear/soi_simplex.h"
#include "theory/arith/linear/tableau.h"
#include "theory/equality_status.h"
#include "theory/theory.h"
#include "theory/valuation.h"
#include "util/result.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class EagerProofGenerator;
class ProofNodeManager;

namespace theory {

class TheoryState;
class TrustSubstitutionMap;

namespace eq {
class EqualityEngine;
}

namespace arith {

class BranchAndBound;

namespace linear {

class LinearSolver;
class Polynomial;
class VarList;
class Variable;

class TheoryArithPrivate : protected EnvObj
{
 public:
  /** A term without a value in the current model. */
  class ModelException : public Exception
  {
   public:
    ModelException(TNode n, const char* msg);
  };

  TheoryArithPrivate(Env& env,
                     LinearSolver& containing,
                     TheoryState& ts,
                     BranchAndBound& bab);
  ~TheoryArithPrivate() override;

  void finishInit(eq::EqualityEngine* ee);

  // Registration.
  void preRegisterTerm(TNode n);
  void notifySharedTerm(TNode n);

  // Checks.
  bool preCheck(bool newFacts);
  bool preNotifyFact(TNode fact);
  bool postCheck(Theory::Effort level);
  void presolve();
  void notifyRestart();
  bool foundNonlinear() const { return d_nonlinearSeen; }

  // Propagation.
  void propagate();
  TrustNode explain(TNode n);

  // Model.
  void collectModelValues(const std::set<Node>& termSet,
                          std::map<Node, Node>& arithModel,
                          std::map<Node, Node>& arithModelIllTyped);
  EqualityStatus getEqualityStatus(TNode a, TNode b);
  Node getCandidateModelValue(TNode term);
  Rational deltaValueForTotalOrder() const;

  std::pair<bool, Node> entailmentCheck(TNode lit);

  // Preprocessing.
  PreprocessAssertStatus ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubstitutions);
  void ppStaticLearn(TNode in, std::vector<TrustNode>& learned);

  ArithCongruenceManager* getCongruenceManager();

  // Called back by owned components.
  void raiseConflict(ConstraintCP conflicting, InferenceId id);
  void raiseBlackBoxConflict(Node bb, std::shared_ptr<ProofNode> pf = nullptr);
  void signal(ArithVar v) { d_violations.pushSignal(v); }
  void setupAtom(TNode atom);
  ArithVar requestArithVar(TNode x, bool aux);
  void releaseArithVar(ArithVar v);
  const BoundsInfo& boundsInfo(ArithVar basic) const;

  // Diagnostics.
  bool entireStateIsConsistent(const std::string& s);
  bool unenqueuedVariablesAreConsistent();
  /**
   * Whether the assignment is a model of the asserted literals: bounds,
   * rows, integrality and every asserted constraint hold.
   */
  bool satModelIsSound();
  void debugPrintAssertions(std::ostream& out) const;
  void debugPrintModel(std::ostream& out) const;

 private:
  friend class SetupLiteralCallBack;
  friend class TempVarMalloc;

  /** Debug builds: the tracked row bound counts match a recount. */
  void checkRowBoundCounts() const;

  // Registration (setup).
  void setupPolynomial(const Polynomial& poly);
  void cautiousSetupPolynomial(const Polynomial& p);
  void setupVariableList(const VarList& vl);
  void setupVariable(const Variable& x);
  void setupBasicValue(ArithVar x);
  void asVectors(const Polynomial& p,
                 std::vector<Rational>& coeffs,
                 std::vector<ArithVar>& variables);
  ArithVar determineArithVar(const Polynomial& p) const;
  ArithVar determineArithVar(TNode assertion) const;
  bool canSafelyAvoidEqualitySetup(TNode equality);
  ArithVar findShortestBasicRow(ArithVar variable) const;

  // Fact intake.
  ConstraintP constraintFromFactQueue(TNode assertion);
  bool assertionCases(ConstraintP c);
  bool AssertLower(ConstraintP constraint);
  bool AssertUpper(ConstraintP constraint);
  bool AssertEquality(ConstraintP constraint);
  bool AssertDisequality(ConstraintP constraint);
  void zeroDifferenceDetected(ArithVar x);
  bool anyConflict() const
  {
    return !d_pendingConflicts.empty() || !d_externalConflict.get().isNull();
  }
  void revertOutOfConflict();
  void clearUpdates() { d_boundChangedVars.removeAll(); }
  bool isProofEnabled() const { return d_proofManager != nullptr; }

  // Full check.
  bool solveRealRelaxation(Theory::Effort effortLevel);
  bool solveRelaxationOrPanic(Theory::Effort effortLevel);
  SimplexDecisionProcedure& selectSimplex(bool pass1);
  void outputConflicts();
  void outputTrustedConflict(TrustNode conf, InferenceId id);
  void outputConflict(TNode lit, InferenceId id);
  bool outputTrustedLemma(TrustNode lem, InferenceId id);
  bool outputLemma(TNode lem, InferenceId id);
  void outputPropagate(TNode lit);
  void outputRestart();
  bool hasFreshArithLiteral(Node n) const;
  bool splitDisequalities();
  bool isSatLiteral(TNode l) const;
  Node getSatValue(TNode n) const;
  bool isLeaf(TNode x) const;
  TheoryId theoryOf(TNode x) const;
  bool attemptSolveInteger(Theory::Effort effortLevel, bool emmmittedLemmaOrSplit);
  bool safeToCallApprox() const;

  // Integer reasoning.
  bool isIntegerInput(ArithVar x) const;
  ArithVar nextIntegerViolation(bool assumeBounds) const;
  bool hasIntegerModel();
  std::vector<TrustNode> roundRobinBranch();
  std::vector<TrustNode> branchIntegerVariable(ArithVar x) const;
  Comparison mkIntegerEqualityFromAssignment(ArithVar v);
  Node callDioSolver();
  TrustNode dioCutting();
  bool getDioCuttingResource();
  bool getSolveIntegerResource();
  std::vector<ArithVar> cutAllBounded() const;

  // Model values.
  DeltaRational getDeltaValue(TNode term) const;

  // Propagation.
  void propagateCandidates();
  void propagateCandidatesNew();
  void dumpUpdatedBoundsToRows();
  bool propagateCandidate(ArithVar basic);
  bool propagateCandidateBound(ArithVar basic, bool upperBound);
  bool propagateCandidateRow(RowIndex rid);
  bool attemptSingleton(RowIndex ridx, bool rowUp);
  bool attemptFull(RowIndex ridx, bool rowUp);
  bool propagateMightSucceed(ArithVar v, bool ub) const;
  bool tryToPropagate(RowIndex ridx,
                      bool rowUp,
                      ArithVar v,
                      bool vUpper,
                      const DeltaRational& bound);
  bool rowImplicationCanBeApplied(RowIndex ridx, bool rowUp, ConstraintP bestImplied);

  // Entailment.
  bool decomposeTerm(Node t, Rational& m, Node& p, Rational& c);
  bool decomposeLiteral(Node lit,
                        Kind& k,
                        int& dir,
                        Rational& lm,
                        Node& lp,
                        Rational& rm,
                        Node& rp,
                        Rational& dm,
                        Node& dp,
                        DeltaRational& sep);
  using BoundPair = std::pair<Node, DeltaRational>;
  void entailmentCheckBoundLookup(BoundPair& tmp, int sgn, TNode tp) const;
  void entailmentCheckRowSum(BoundPair& tmp, int sgn, TNode tp) const;
  static void setToMin(int sgn, BoundPair& min, const BoundPair& e);

  LinearSolver& d_linearSolver;
  bool d_nonlinearSeen;
  DenseMap<BoundsInfo> d_rowBoundCounts;
  BranchAndBound& d_branchAndBound;
  TheoryState& d_theoryState;
  Valuation d_valuationView;
  ProofNodeManager* d_proofManager;
  std::unique_ptr<EagerProofGenerator> d_eagerProofs;
  ConstraintDatabase d_constraintDb;
  Result::Status d_qflraStatus;
  int d_unknownStreak;
  bool d_freshFacts;
  ArithStaticLearner d_staticLearner;
  std::unordered_set<Node> d_setUpTerms;
  context::CDInsertHashMap<Node, ConstraintP> d_assertionsWithOtherLiteral;
  ArithVar d_integerScanStart;
  context::CDQueue<ArithVar> d_fixedIntegerVars;
  context::CDQueue<ConstraintP> d_pendingDisequalities;
  std::deque<ConstraintP> d_recentBoundConstraints;
  context::CDQueue<ConstraintP> d_impliedBoundQueue;
  DeltaComputeCallback d_deltaComputeCallback;
  ArithVariables d_varTable;
  ErrorSet d_violations;
  Tableau d_simplexTableau;
  BasicVarModelUpdateCallBack d_modelUpdateCallback;
  LinearEqualityModule d_equalityModule;
  DioSolver d_diophantine;
  context::CDList<std::pair<ConstraintCP, InferenceId>> d_pendingConflicts;
  context::CDO<Node> d_externalConflict;
  context::CDO<std::shared_ptr<ProofNode>> d_externalConflictProof;
  ArithCongruenceManager d_congruence;
  context::CDO<bool> d_congruenceInUse;
  DualSimplexDecisionProcedure d_dualProcedure;
  FCSimplexDecisionProcedure d_focusProcedure;
  SumOfInfeasibilitiesSPD d_soiProcedure;
  SimplexDecisionProcedure* d_firstPassProcedure;
  SimplexDecisionProcedure* d_laterPassProcedure;
  DenseSet d_boundChangedVars;
  DenseSet d_pendingBasics;
  DenseSet d_pendingRows;
  context::CDQueue<TrustNode> d_approxLemmaQueue;
  context::CDO<uint32_t> d_cutsThisContext;
  context::CDHashSet<ArithVar> d_boundedCutExclusions;
  context::CDO<int> d_approxBudget;
  int d_dioCuttingCountdown;
  /**
   * The longest coefficient, in bits, of the rows set up before the first
   * Diophantine cut: the measure a cut's coefficients may not outgrow much.
   */
  uint64_t d_inputCoefficientBits;
  bool d_cutMade;
  RationalVector d_farkasScratch;
  /** The pivots of every simplex run of the current check. */
  uint32_t d_pivotsThisCheck;
  bool d_preCheckNewFacts;
  Result::Status d_statusBeforeCheck;

  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, const std::string& prefix);
    IntStat d_statAssertUpperConflicts;
    IntStat d_statAssertLowerConflicts;
    IntStat d_statUserVariables;
    IntStat d_statAuxiliaryVariables;
    IntStat d_statDisequalitySplits;
    IntStat d_statDisequalityConflicts;
    TimerStat d_simplifyTimer;
    TimerStat d_staticLearningTimer;
    TimerStat d_presolveTime;
    TimerStat d_newPropTime;
    IntStat d_externalBranchAndBounds;
    IntStat d_initialTableauSize;
    IntStat d_currSetToSmaller;
    IntStat d_smallerSetToCurr;
    TimerStat d_restartTimer;
    TimerStat d_boundComputationTime;
    IntStat d_boundComputations;
    IntStat d_boundPropagations;
    IntStat d_unknownChecks;
    IntStat d_maxUnknownsInARow;
    AverageStat d_avgUnknownsInARow;
    IntStat d_revertsOnConflicts;
    IntStat d_commitsOnConflicts;
    IntStat d_nontrivialSatChecks;
    IntStat d_replayLogRecCount;
    IntStat d_replayLogRecConflictEscalation;
    IntStat d_replayLogRecEarlyExit;
    IntStat d_replayBranchCloseFailures;
    IntStat d_replayLeafCloseFailures;
    IntStat d_replayBranchSkips;
    IntStat d_mirCutsAttempted;
    IntStat d_gmiCutsAttempted;
    IntStat d_branchCutsAttempted;
    IntStat d_cutsReconstructed;
    IntStat d_cutsReconstructionFailed;
    IntStat d_cutsProven;
    IntStat d_cutsProofFailed;
    IntStat d_mipReplayLemmaCalls;
    IntStat d_mipExternalCuts;
    IntStat d_mipExternalBranch;
    IntStat d_inSolveInteger;
    IntStat d_branchesExhausted;
    IntStat d_execExhausted;
    IntStat d_pivotsExhausted;
    IntStat d_panicBranches;
    IntStat d_relaxCalls;
    IntStat d_relaxLinFeas;
    IntStat d_relaxLinFeasFailures;
    IntStat d_relaxLinInfeas;
    IntStat d_relaxLinInfeasFailures;
    IntStat d_relaxLinExhausted;
    IntStat d_relaxOthers;
    IntStat d_applyRowsDeleted;
    TimerStat d_replaySimplexTimer;
    TimerStat d_replayLogTimer;
    TimerStat d_solveIntTimer;
    TimerStat d_solveRealRelaxTimer;
    IntStat d_solveIntCalls;
    IntStat d_solveStandardEffort;
    IntStat d_approxDisabled;
    IntStat d_replayAttemptFailed;
    IntStat d_cutsRejectedDuringReplay;
    IntStat d_cutsRejectedDuringLemmas;
    HistogramStat<uint32_t> d_satPivots;
    HistogramStat<uint32_t> d_unsatPivots;
    HistogramStat<uint32_t> d_unknownPivots;
    IntStat d_solveIntModelsAttempts;
    IntStat d_solveIntModelsSuccessful;
    TimerStat d_mipTimer;
    TimerStat d_lpTimer;
    IntStat d_mipProofsAttempted;
    IntStat d_mipProofsSuccessful;
    IntStat d_numBranchesFailed;
  } d_statistics;
};

}  // namespace linear
}  // namespace arith
}  // namespace theory
}  // namespace tovra::internal

#endif
