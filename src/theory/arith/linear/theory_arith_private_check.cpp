// The full check: implied bounds, the real relaxation, conflicts, unate
// propagation, disequality splits and integrality; the output operations.
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "theory/arith/linear/linear_solver.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "theory/theory_state.h"
#include "util/fatal_stream.h"
#include "util/resource_manager.h"

namespace tovra::internal::theory::arith::linear {

using options::ArithPropagationMode;
using options::ArithUnateLemmaMode;

bool TheoryArithPrivate::preCheck(bool newFacts)
{
  d_preCheckNewFacts = newFacts;
  d_statusBeforeCheck = d_qflraStatus;
  if (newFacts)
  {
    d_qflraStatus = Result::UNKNOWN;
    d_freshFacts = true;
  }
  return false;
}

bool TheoryArithPrivate::postCheck(Theory::Effort effortLevel)
{
  d_pivotsThisCheck = 0;
  if (!anyConflict())
  {
    while (!d_impliedBoundQueue.empty())
    {
      ConstraintP curr = d_impliedBoundQueue.front();
      d_impliedBoundQueue.pop();
      assertionCases(curr);
      if (anyConflict())
      {
        break;
      }
    }
  }
  if (anyConflict())
  {
    d_qflraStatus = Result::UNSAT;
    if (options().arith.revertArithModelsOnUnsat
        && d_statusBeforeCheck == Result::SAT)
    {
      ++d_statistics.d_revertsOnConflicts;
      revertOutOfConflict();
      d_violations.clear();
    }
    else
    {
      ++d_statistics.d_commitsOnConflicts;
      d_varTable.commitAssignmentChanges();
      revertOutOfConflict();
    }
    outputConflicts();
    return true;
  }

  bool useSimplex = d_qflraStatus != Result::SAT;
  bool emittedConflictOrSplit =
      useSimplex ? solveRealRelaxation(effortLevel) : false;

  if (attemptSolveInteger(effortLevel, emittedConflictOrSplit))
  {
    // No approximate solver exists in this configuration.
  }

  switch (d_qflraStatus)
  {
    case Result::SAT:
      if (d_preCheckNewFacts)
      {
        ++d_statistics.d_nontrivialSatChecks;
      }
      d_varTable.commitAssignmentChanges();
      d_unknownStreak = 0;
      if (useSimplex && options().arith.collectPivotStats)
      {
        d_statistics.d_satPivots << d_pivotsThisCheck;
      }
      break;
    case Result::UNKNOWN:
      ++d_unknownStreak;
      ++d_statistics.d_unknownChecks;
      d_varTable.commitAssignmentChanges();
      d_statistics.d_maxUnknownsInARow.maxAssign(d_unknownStreak);
      if (useSimplex && options().arith.collectPivotStats)
      {
        d_statistics.d_unknownPivots << d_pivotsThisCheck;
      }
      break;
    case Result::UNSAT:
      d_unknownStreak = 0;
      ++d_statistics.d_commitsOnConflicts;
      d_varTable.commitAssignmentChanges();
      revertOutOfConflict();
      if (anyConflict())
      {
        outputConflicts();
        emittedConflictOrSplit = true;
      }
      else
      {
        // A procedure that answers unsat without a conflict has proved
        // nothing: the relaxation stays undecided.
        d_qflraStatus = Result::UNKNOWN;
      }
      if (useSimplex && options().arith.collectPivotStats)
      {
        d_statistics.d_unsatPivots << d_pivotsThisCheck;
      }
      break;
    default: Unimplemented();
  }
  d_statistics.d_avgUnknownsInARow << d_unknownStreak;
  for (uint32_t i = 0; i < d_pivotsThisCheck; ++i)
  {
    d_linearSolver.spendResource(Resource::ArithPivotStep);
  }

  if (!d_approxLemmaQueue.empty())
  {
    bool anyFresh = false;
    while (!d_approxLemmaQueue.empty())
    {
      TrustNode lem = d_approxLemmaQueue.front();
      d_approxLemmaQueue.pop();
      anyFresh = anyFresh || hasFreshArithLiteral(lem.getNode());
      outputTrustedLemma(lem, InferenceId::ARITH_APPROX_CUT);
    }
    if (anyFresh)
    {
      emittedConflictOrSplit = true;
    }
  }

  {
    CodeTimer timer(d_statistics.d_newPropTime);
    ArithPropagationMode mode = options().arith.arithProp;
    if (!emittedConflictOrSplit
        && (mode == ArithPropagationMode::Unate
            || mode == ArithPropagationMode::Both))
    {
      while (!d_recentBoundConstraints.empty() && !anyConflict())
      {
        ConstraintP curr = d_recentBoundConstraints.front();
        d_recentBoundConstraints.pop_front();
        switch (curr->getType())
        {
          case LowerBound:
          {
            ConstraintP prev = d_recentBoundConstraints.front();
            d_recentBoundConstraints.pop_front();
            d_constraintDb.unatePropLowerBound(curr, prev);
            break;
          }
          case UpperBound:
          {
            ConstraintP prev = d_recentBoundConstraints.front();
            d_recentBoundConstraints.pop_front();
            d_constraintDb.unatePropUpperBound(curr, prev);
            break;
          }
          case Equality:
          {
            ConstraintP prevLB = d_recentBoundConstraints.front();
            d_recentBoundConstraints.pop_front();
            ConstraintP prevUB = d_recentBoundConstraints.front();
            d_recentBoundConstraints.pop_front();
            d_constraintDb.unatePropEquality(curr, prevLB, prevUB);
            break;
          }
          default: Unhandled() << curr->getType();
        }
      }
      if (anyConflict())
      {
        revertOutOfConflict();
        d_qflraStatus = Result::UNSAT;
        outputConflicts();
        emittedConflictOrSplit = true;
      }
    }
    else
    {
      d_recentBoundConstraints.clear();
    }
  }

  if (effortLevel != Theory::EFFORT_FULL)
  {
    return emittedConflictOrSplit;
  }
  if (emittedConflictOrSplit)
  {
    return true;
  }
  if (splitDisequalities())
  {
    return true;
  }
  if (!hasIntegerModel())
  {
    bool emitted = false;
    if (options().arith.dioSolver)
    {
      Node possibleConflict = callDioSolver();
      if (!possibleConflict.isNull())
      {
        revertOutOfConflict();
        raiseBlackBoxConflict(possibleConflict, nullptr);
        outputConflicts();
        emitted = true;
      }
    }
    if (!emitted && d_freshFacts && options().arith.dioSolver
        && getDioCuttingResource())
    {
      TrustNode possibleLemma = dioCutting();
      if (!possibleLemma.isNull())
      {
        d_freshFacts = false;
        d_cutsThisContext = d_cutsThisContext + 1;
        if (outputTrustedLemma(possibleLemma, InferenceId::ARITH_DIO_CUT))
        {
          emitted = true;
        }
      }
    }
    if (!emitted)
    {
      std::unordered_set<Node> proven;
      bool anyNew;
      do
      {
        std::vector<TrustNode> lemmas = roundRobinBranch();
        ++d_statistics.d_externalBranchAndBounds;
        d_cutsThisContext = d_cutsThisContext + 1;
        anyNew = false;
        for (const TrustNode& lem : lemmas)
        {
          if (proven.insert(lem.getProven()).second)
          {
            if (outputTrustedLemma(lem, InferenceId::ARITH_BB_LEMMA))
            {
              emitted = true;
            }
            anyNew = true;
          }
        }
        if (!emitted)
        {
          ArithVar n = d_varTable.getNumberOfVariables();
          d_integerScanStart = n == 0 ? 0 : (d_integerScanStart + 1) % n;
        }
      } while (anyNew && !emitted);
    }
    if (d_cutsThisContext >= options().arith.maxCutsInContext)
    {
      if (d_diophantine.hasQueuedDecompositionLemma())
      {
        while (d_diophantine.hasQueuedDecompositionLemma())
        {
          Node decompositionLemma = d_diophantine.popDecompositionLemma();
          outputLemma(decompositionLemma, InferenceId::ARITH_DIO_DECOMPOSITION);
        }
      }
      else
      {
        outputRestart();
      }
    }
    return emitted;
  }
  if (s_selfChecking && d_qflraStatus == Result::SAT)
  {
    AlwaysAssert(satModelIsSound());
  }
  return false;
}

bool TheoryArithPrivate::solveRealRelaxation(Theory::Effort effortLevel)
{
  CodeTimer timer(d_statistics.d_solveRealRelaxTimer);
  d_varTable.stopQueueingBoundCounts();
  UpdateTrackingCallback utcb(&d_equalityModule);
  d_varTable.processBoundsQueue(utcb);
  d_equalityModule.startTrackingBoundCounts();
  bool noPivotLimit =
      effortLevel == Theory::EFFORT_FULL || !options().arith.restrictPivots;
  SimplexDecisionProcedure& simplex = selectSimplex(true);
  d_qflraStatus = simplex.findModel(noPivotLimit);
  d_pivotsThisCheck += simplex.getPivots();
  checkRowBoundCounts();
  bool result = solveRelaxationOrPanic(effortLevel);
  d_equalityModule.stopTrackingBoundCounts();
  d_varTable.startQueueingBoundCounts();
  return result;
}

bool TheoryArithPrivate::solveRelaxationOrPanic(Theory::Effort effortLevel)
{
  if (d_qflraStatus != Result::UNKNOWN)
  {
    return false;
  }
  SimplexDecisionProcedure& first = selectSimplex(true);
  d_qflraStatus = first.findModel(false);
  checkRowBoundCounts();
  d_pivotsThisCheck += first.getPivots();
  if (effortLevel != Theory::EFFORT_FULL || d_qflraStatus != Result::UNKNOWN)
  {
    return false;
  }
  ArithVar toBranch = nextIntegerViolation(false);
  if (toBranch != ARITHVAR_SENTINEL)
  {
    ++d_statistics.d_panicBranches;
    std::vector<TrustNode> lemmas = branchIntegerVariable(toBranch);
    TrustNode last = lemmas.back();
    Node lit = rewrite(last.getNode()[0]);
    if (!isSatLiteral(lit))
    {
      d_approxLemmaQueue.push(last);
      return true;
    }
  }
  SimplexDecisionProcedure& later = selectSimplex(false);
  d_qflraStatus = later.findModel(true);
  checkRowBoundCounts();
  d_pivotsThisCheck += later.getPivots();
  return false;
}

SimplexDecisionProcedure& TheoryArithPrivate::selectSimplex(bool pass1)
{
  if (pass1)
  {
    if (d_firstPassProcedure == nullptr)
    {
      if (options().arith.useFcsimplex)
      {
        d_firstPassProcedure = &d_focusProcedure;
      }
      else if (options().arith.useSoi)
      {
        d_firstPassProcedure = &d_soiProcedure;
      }
      else
      {
        d_firstPassProcedure = &d_dualProcedure;
      }
    }
    return *d_firstPassProcedure;
  }
  if (d_laterPassProcedure == nullptr)
  {
    if (options().arith.useFcsimplex)
    {
      d_laterPassProcedure = &d_focusProcedure;
    }
    else
    {
      d_laterPassProcedure = &d_soiProcedure;
    }
  }
  return *d_laterPassProcedure;
}

bool TheoryArithPrivate::attemptSolveInteger(Theory::Effort, bool)
{
  // The approximate integer solver is not available in this configuration.
  return false;
}

bool TheoryArithPrivate::safeToCallApprox() const { return false; }

void TheoryArithPrivate::outputConflicts()
{
  for (const auto& [confConstraint, id] : d_pendingConflicts)
  {
    TrustNode trustedConflict = confConstraint->externalExplainConflict();
    if (isProofEnabled())
    {
      outputTrustedConflict(trustedConflict, id);
    }
    else
    {
      outputConflict(trustedConflict.getNode(), id);
    }
  }
  Node bb = d_externalConflict.get();
  if (!bb.isNull())
  {
    std::shared_ptr<ProofNode> pf = d_externalConflictProof.get();
    if (isProofEnabled() && pf != nullptr)
    {
      outputTrustedConflict(d_eagerProofs->mkTrustNode(bb, pf, true),
                            InferenceId::ARITH_BLACK_BOX);
    }
    else
    {
      outputConflict(bb, InferenceId::ARITH_BLACK_BOX);
    }
  }
}

void TheoryArithPrivate::outputTrustedConflict(TrustNode conf, InferenceId id)
{
  d_linearSolver.outputTrustedConflict(conf, id);
}

void TheoryArithPrivate::outputConflict(TNode lit, InferenceId id)
{
  outputTrustedConflict(TrustNode::mkTrustConflict(Node(lit)), id);
}

bool TheoryArithPrivate::outputTrustedLemma(TrustNode lem, InferenceId id)
{
  return d_linearSolver.outputTrustedLemma(lem, id);
}

bool TheoryArithPrivate::outputLemma(TNode lem, InferenceId id)
{
  return outputTrustedLemma(TrustNode::mkTrustLemma(Node(lem)), id);
}

void TheoryArithPrivate::outputPropagate(TNode lit)
{
  d_linearSolver.outputPropagate(lit);
}

void TheoryArithPrivate::outputRestart()
{
  Node restartVar = NodeManager::mkDummySkolem(
      "restartVar", nodeManager()->booleanType());
  outputLemma(restartVar, InferenceId::ARITH_DEMAND_RESTART);
}

bool TheoryArithPrivate::hasFreshArithLiteral(Node n) const
{
  switch (n.getKind())
  {
    case kind::LEQ:
    case kind::GEQ:
    case kind::GT:
    case kind::LT: return !isSatLiteral(n);
    case kind::EQUAL:
      if (n[0].getType().isRealOrInt())
      {
        return !isSatLiteral(n);
      }
      if (n[0].getType().isBoolean())
      {
        return hasFreshArithLiteral(n[0]) || hasFreshArithLiteral(n[1]);
      }
      return false;
    case kind::IMPLIES:
      return hasFreshArithLiteral(n[1]) || hasFreshArithLiteral(n[0]);
    default:
      if (n.getType().isBoolean())
      {
        for (const Node& child : n)
        {
          if (hasFreshArithLiteral(child))
          {
            return true;
          }
        }
      }
      return false;
  }
}

bool TheoryArithPrivate::splitDisequalities()
{
  bool splitSomething = false;
  std::vector<ConstraintP> save;
  while (!d_pendingDisequalities.empty())
  {
    ConstraintP front = d_pendingDisequalities.front();
    d_pendingDisequalities.pop();
    if (front->isSplit())
    {
      continue;
    }
    ArithVar lhsVar = front->getVariable();
    const DeltaRational& lhsValue = d_varTable.getAssignment(lhsVar);
    const DeltaRational& rhsValue = front->getValue();
    if (lhsValue == rhsValue)
    {
      TrustNode lemma = front->split();
      ++d_statistics.d_statDisequalitySplits;
      outputTrustedLemma(lemma, InferenceId::ARITH_SPLIT_DEQ);
      splitSomething = true;
    }
    else if (d_varTable.cmpToLowerBound(lhsVar, rhsValue) >= 0
             && d_varTable.cmpToUpperBound(lhsVar, rhsValue) <= 0)
    {
      save.push_back(front);
    }
  }
  for (ConstraintP c : save)
  {
    d_pendingDisequalities.push(c);
  }
  return splitSomething;
}

void TheoryArithPrivate::presolve()
{
  CodeTimer timer(d_statistics.d_presolveTime);
  d_statistics.d_initialTableauSize = d_simplexTableau.getNumBasics();
  if (options().base.incremental)
  {
    return;
  }
  std::vector<TrustNode> lemmas;
  switch (options().arith.unateLemmas)
  {
    case ArithUnateLemmaMode::None: break;
    case ArithUnateLemmaMode::Ineqs:
      d_constraintDb.outputUnateInequalityLemmas(lemmas);
      break;
    case ArithUnateLemmaMode::Eqs:
      d_constraintDb.outputUnateEqualityLemmas(lemmas);
      break;
    case ArithUnateLemmaMode::All:
      d_constraintDb.outputUnateInequalityLemmas(lemmas);
      d_constraintDb.outputUnateEqualityLemmas(lemmas);
      break;
    default: Unhandled() << options().arith.unateLemmas;
  }
  for (const TrustNode& lem : lemmas)
  {
    outputTrustedLemma(lem, InferenceId::ARITH_UNATE);
  }
}

void TheoryArithPrivate::notifyRestart()
{
  CodeTimer timer(d_statistics.d_restartTimer);
}

bool TheoryArithPrivate::isSatLiteral(TNode l) const
{
  return d_valuationView.isSatLiteral(l);
}

Node TheoryArithPrivate::getSatValue(TNode n) const
{
  return d_valuationView.getSatValue(n);
}

bool TheoryArithPrivate::isLeaf(TNode x) const
{
  return x.getNumChildren() == 0
         || Theory::theoryOf(x, options().theory.theoryofMode, THEORY_UF)
                != THEORY_ARITH;
}

TheoryId TheoryArithPrivate::theoryOf(TNode x) const
{
  return Theory::theoryOf(x, options::TheoryOfMode::Type, THEORY_UF);
}

}  // namespace tovra::internal::theory::arith::linear
