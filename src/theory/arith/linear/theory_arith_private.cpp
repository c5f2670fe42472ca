// The solver core's construction, statistics and callbacks.
#include "theory/arith/linear/theory_arith_private.h"

#include <sstream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "theory/arith/linear/linear_solver.h"
#include "theory/theory_state.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

namespace {

std::string modelExceptionMessage(TNode n, const char* msg)
{
  std::stringstream ss;
  ss << "Cannot construct a model for " << n << " as " << std::endl << msg;
  return ss.str();
}

}  // namespace

TheoryArithPrivate::ModelException::ModelException(TNode n, const char* msg)
    : Exception(modelExceptionMessage(n, msg))
{
}

TheoryArithPrivate::Statistics::Statistics(StatisticsRegistry& sr,
                                           const std::string& prefix)
    : d_statAssertUpperConflicts(
        sr.registerInt(prefix + "AssertUpperConflicts", true)),
      d_statAssertLowerConflicts(
          sr.registerInt(prefix + "AssertLowerConflicts", true)),
      d_statUserVariables(sr.registerInt(prefix + "UserVariables", true)),
      d_statAuxiliaryVariables(
          sr.registerInt(prefix + "AuxiliaryVariables", true)),
      d_statDisequalitySplits(sr.registerInt(prefix + "DisequalitySplits", true)),
      d_statDisequalityConflicts(
          sr.registerInt(prefix + "DisequalityConflicts", true)),
      d_simplifyTimer(sr.registerTimer(prefix + "simplifyTimer", true)),
      d_staticLearningTimer(
          sr.registerTimer(prefix + "staticLearningTimer", true)),
      d_presolveTime(sr.registerTimer(prefix + "presolveTime", true)),
      d_newPropTime(sr.registerTimer(prefix + "newPropTimer", true)),
      d_externalBranchAndBounds(
          sr.registerInt(prefix + "externalBranchAndBounds", true)),
      d_initialTableauSize(sr.registerInt(prefix + "initialTableauSize", true)),
      d_currSetToSmaller(sr.registerInt(prefix + "currSetToSmaller", true)),
      d_smallerSetToCurr(sr.registerInt(prefix + "smallerSetToCurr", true)),
      d_restartTimer(sr.registerTimer(prefix + "restartTimer", true)),
      d_boundComputationTime(sr.registerTimer(prefix + "bound::time", true)),
      d_boundComputations(
          sr.registerInt(prefix + "bound::boundComputations", true)),
      d_boundPropagations(
          sr.registerInt(prefix + "bound::boundPropagations", true)),
      d_unknownChecks(sr.registerInt(prefix + "status::unknowns", true)),
      d_maxUnknownsInARow(
          sr.registerInt(prefix + "status::maxUnknownsInARow", true)),
      d_avgUnknownsInARow(
          sr.registerAverage(prefix + "status::avgUnknownsInARow", true)),
      d_revertsOnConflicts(
          sr.registerInt(prefix + "status::revertsOnConflicts", true)),
      d_commitsOnConflicts(
          sr.registerInt(prefix + "status::commitsOnConflicts", true)),
      d_nontrivialSatChecks(
          sr.registerInt(prefix + "status::nontrivialSatChecks", true)),
      d_replayLogRecCount(sr.registerInt(prefix + "z::approx::replay::rec", true)),
      d_replayLogRecConflictEscalation(
          sr.registerInt(prefix + "z::approx::replay::rec::escalation", true)),
      d_replayLogRecEarlyExit(
          sr.registerInt(prefix + "z::approx::replay::rec::earlyexit", true)),
      d_replayBranchCloseFailures(sr.registerInt(
          prefix + "z::approx::replay::rec::branch::closefailures", true)),
      d_replayLeafCloseFailures(sr.registerInt(
          prefix + "z::approx::replay::rec::leaf::closefailures", true)),
      d_replayBranchSkips(
          sr.registerInt(prefix + "z::approx::replay::rec::branch::skips", true)),
      d_mirCutsAttempted(
          sr.registerInt(prefix + "z::approx::cuts::mir::attempted", true)),
      d_gmiCutsAttempted(
          sr.registerInt(prefix + "z::approx::cuts::gmi::attempted", true)),
      d_branchCutsAttempted(
          sr.registerInt(prefix + "z::approx::cuts::branch::attempted", true)),
      d_cutsReconstructed(
          sr.registerInt(prefix + "z::approx::cuts::reconstructed", true)),
      d_cutsReconstructionFailed(sr.registerInt(
          prefix + "z::approx::cuts::reconstructed::failed", true)),
      d_cutsProven(sr.registerInt(prefix + "z::approx::cuts::proofs", true)),
      d_cutsProofFailed(
          sr.registerInt(prefix + "z::approx::cuts::proofs::failed", true)),
      d_mipReplayLemmaCalls(
          sr.registerInt(prefix + "z::approx::external::calls", true)),
      d_mipExternalCuts(
          sr.registerInt(prefix + "z::approx::external::cuts", true)),
      d_mipExternalBranch(
          sr.registerInt(prefix + "z::approx::external::branches", true)),
      d_inSolveInteger(
          sr.registerInt(prefix + "z::approx::inSolverInteger", true)),
      d_branchesExhausted(
          sr.registerInt(prefix + "z::approx::exhausted::branches", true)),
      d_execExhausted(sr.registerInt(prefix + "z::approx::exhausted::exec", true)),
      d_pivotsExhausted(
          sr.registerInt(prefix + "z::approx::exhausted::pivots", true)),
      d_panicBranches(sr.registerInt(prefix + "z::arith::paniclemmas", true)),
      d_relaxCalls(sr.registerInt(prefix + "z::arith::relax::calls", true)),
      d_relaxLinFeas(
          sr.registerInt(prefix + "z::arith::relax::feasible::res", true)),
      d_relaxLinFeasFailures(
          sr.registerInt(prefix + "z::arith::relax::feasible::failures", true)),
      d_relaxLinInfeas(
          sr.registerInt(prefix + "z::arith::relax::infeasible", true)),
      d_relaxLinInfeasFailures(
          sr.registerInt(prefix + "z::arith::relax::infeasible::failures", true)),
      d_relaxLinExhausted(
          sr.registerInt(prefix + "z::arith::relax::exhausted", true)),
      d_relaxOthers(sr.registerInt(prefix + "z::arith::relax::other", true)),
      d_applyRowsDeleted(
          sr.registerInt(prefix + "z::arith::cuts::applyRowsDeleted", true)),
      d_replaySimplexTimer(
          sr.registerTimer(prefix + "z::approx::replay::simplex::timer", true)),
      d_replayLogTimer(
          sr.registerTimer(prefix + "z::approx::replay::log::timer", true)),
      d_solveIntTimer(sr.registerTimer(prefix + "z::solveInt::timer", true)),
      d_solveRealRelaxTimer(
          sr.registerTimer(prefix + "z::solveRealRelax::timer", true)),
      d_solveIntCalls(sr.registerInt(prefix + "z::solveInt::calls", true)),
      d_solveStandardEffort(
          sr.registerInt(prefix + "z::solveInt::calls::standardEffort", true)),
      d_approxDisabled(sr.registerInt(prefix + "z::approxDisabled", true)),
      d_replayAttemptFailed(
          sr.registerInt(prefix + "z::replayAttemptFailed", true)),
      d_cutsRejectedDuringReplay(
          sr.registerInt(prefix + "z::approx::replay::cuts::rejected", true)),
      d_cutsRejectedDuringLemmas(
          sr.registerInt(prefix + "z::approx::external::cuts::rejected", true)),
      d_satPivots(sr.registerStat<HistogramStat<uint32_t>>(
          prefix + "pivots::sat", true)),
      d_unsatPivots(sr.registerStat<HistogramStat<uint32_t>>(
          prefix + "pivots::unsat", true)),
      d_unknownPivots(sr.registerStat<HistogramStat<uint32_t>>(
          prefix + "pivots::unknown", true)),
      d_solveIntModelsAttempts(
          sr.registerInt(prefix + "z::solveInt::models::attempts", true)),
      d_solveIntModelsSuccessful(
          sr.registerInt(prefix + "zzz::solveInt::models::successful", true)),
      d_mipTimer(sr.registerTimer(prefix + "z::approx::mip::timer", true)),
      d_lpTimer(sr.registerTimer(prefix + "z::approx::lp::timer", true)),
      d_mipProofsAttempted(
          sr.registerInt(prefix + "z::mip::proofs::attempted", true)),
      d_mipProofsSuccessful(
          sr.registerInt(prefix + "z::mip::proofs::successful", true)),
      d_numBranchesFailed(
          sr.registerInt(prefix + "z::mip::branch::proof::failed", true))
{
}

TheoryArithPrivate::TheoryArithPrivate(Env& env,
                                       LinearSolver& containing,
                                       TheoryState& ts,
                                       BranchAndBound& bab)
    : EnvObj(env),
      d_linearSolver(containing),
      d_nonlinearSeen(false),
      d_branchAndBound(bab),
      d_theoryState(ts),
      d_valuationView(ts.getValuation()),
      d_proofManager(env.isTheoryProofProducing() ? env.getProofNodeManager()
                                                  : nullptr),
      d_eagerProofs(std::make_unique<EagerProofGenerator>(
          env, userContext(), "EagerProofGenerator")),
      d_constraintDb(env,
                     d_varTable,
                     RaiseConflict(this),
                     d_eagerProofs.get()),
      d_qflraStatus(Result::UNKNOWN),
      d_unknownStreak(0),
      d_freshFacts(false),
      d_staticLearner(env),
      d_assertionsWithOtherLiteral(context()),
      d_integerScanStart(0),
      d_fixedIntegerVars(context()),
      d_pendingDisequalities(context()),
      d_impliedBoundQueue(context()),
      d_deltaComputeCallback(*this),
      d_varTable(context(), d_deltaComputeCallback),
      d_violations(statisticsRegistry(),
                   d_varTable,
                   TableauSizes(&d_simplexTableau),
                   BoundCountingLookup(d_rowBoundCounts, d_simplexTableau)),
      d_modelUpdateCallback(*this),
      d_equalityModule(statisticsRegistry(),
                       d_varTable,
                       d_simplexTableau,
                       d_rowBoundCounts,
                       d_modelUpdateCallback),
      d_diophantine(env),
      d_pendingConflicts(context()),
      d_externalConflict(context(), Node::null()),
      d_externalConflictProof(context(), nullptr),
      d_congruence(env,
                   d_constraintDb,
                   SetupLiteralCallBack(*this),
                   d_varTable,
                   RaiseEqualityEngineConflict(*this)),
      d_congruenceInUse(context(), !options().arith.arithEqSolver),
      d_dualProcedure(env,
                      d_equalityModule,
                      d_violations,
                      RaiseConflict(this),
                      TempVarMalloc(*this)),
      d_focusProcedure(env,
                       d_equalityModule,
                       d_violations,
                       RaiseConflict(this),
                       TempVarMalloc(*this)),
      d_soiProcedure(env,
                     d_equalityModule,
                     d_violations,
                     RaiseConflict(this),
                     TempVarMalloc(*this)),
      d_firstPassProcedure(nullptr),
      d_laterPassProcedure(nullptr),
      d_approxLemmaQueue(context()),
      d_cutsThisContext(context(), 0),
      d_boundedCutExclusions(context()),
      d_approxBudget(userContext(), 0),
      d_dioCuttingCountdown(0),
      d_inputCoefficientBits(0),
      d_cutMade(false),
      d_pivotsThisCheck(0),
      d_preCheckNewFacts(false),
      d_statusBeforeCheck(Result::UNKNOWN),
      d_statistics(statisticsRegistry(), "theory::arith::")
{
}

TheoryArithPrivate::~TheoryArithPrivate() {}

void TheoryArithPrivate::finishInit(eq::EqualityEngine* ee)
{
  if (d_congruenceInUse)
  {
    d_congruence.finishInit(ee);
  }
}

ArithCongruenceManager* TheoryArithPrivate::getCongruenceManager()
{
  return d_congruenceInUse ? &d_congruence : nullptr;
}

const BoundsInfo& TheoryArithPrivate::boundsInfo(ArithVar basic) const
{
  return d_rowBoundCounts.get(d_simplexTableau.basicToRowIndex(basic));
}

void TheoryArithPrivate::raiseConflict(ConstraintCP conflicting, InferenceId id)
{
  if (s_selfChecking)
  {
    ConstraintCP sides[] = {conflicting, conflicting->getNegation()};
    for (ConstraintCP c : sides)
    {
      if (c->hasProof() && c->hasFarkasProof())
      {
        AlwaysAssert(c->wellFormedFarkasProof(nodeManager()))
            << "ill-formed Farkas conflict " << c;
      }
    }
  }
  d_pendingConflicts.push_back({conflicting, id});
  d_theoryState.notifyInConflict();
}

void TheoryArithPrivate::raiseBlackBoxConflict(Node bb,
                                               std::shared_ptr<ProofNode> pf)
{
  if (!d_externalConflict.get().isNull())
  {
    return;
  }
  if (isProofEnabled())
  {
    d_externalConflictProof = pf;
  }
  d_externalConflict = bb;
  d_theoryState.notifyInConflict();
}

// Callbacks of the owned components.

void SetupLiteralCallBack::operator()(TNode lit)
{
  TNode atom = lit.getKind() == kind::NOT ? TNode(lit[0]) : lit;
  if (d_owner.d_setUpTerms.find(atom) == d_owner.d_setUpTerms.end())
  {
    d_owner.setupAtom(atom);
  }
}

Rational DeltaComputeCallback::operator()() const
{
  return d_owner.deltaValueForTotalOrder();
}

ArithVar TempVarMalloc::request()
{
  Node skolem = NodeManager::mkDummySkolem(
      "tmpVar", d_owner.nodeManager()->realType());
  return d_owner.requestArithVar(skolem, false);
}

void TempVarMalloc::release(ArithVar v) { d_owner.releaseArithVar(v); }

void BasicVarModelUpdateCallBack::operator()(ArithVar x) { d_owner.signal(x); }

void RaiseConflict::raiseConflict(ConstraintCP c, InferenceId id) const
{
  d_owner->raiseConflict(c, id);
}

void RaiseEqualityEngineConflict::raiseEEConflict(
    Node n, std::shared_ptr<ProofNode> pf) const
{
  d_owner.raiseBlackBoxConflict(n, pf);
}

}  // namespace tovra::internal::theory::arith::linear
