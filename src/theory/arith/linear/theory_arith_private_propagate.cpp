// Propagation: bounds implied by tableau rows, the constraint database's
// queue and the congruence manager's queue; explanations of propagated
// literals.
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_node_manager.h"
#include "theory/arith/arith_proof_utilities.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "util/random.h"

namespace tovra::internal::theory::arith::linear {

using options::ArithPropagationMode;

namespace {

/** The clause of an implication: negated conjuncts, then the disjuncts. */
Node flattenImplication(Node imp)
{
  NodeBuilder nb(imp.getNodeManager(), kind::OR);
  std::unordered_set<Node> included;
  Node left = imp[0];
  Node right = imp[1];
  auto addLiteral = [&](const Node& lit) {
    if (included.insert(lit).second)
    {
      nb << lit;
    }
  };
  if (left.getKind() == kind::AND)
  {
    for (const Node& n : left)
    {
      addLiteral(n.negate());
    }
  }
  else
  {
    addLiteral(left.negate());
  }
  if (right.getKind() == kind::OR)
  {
    for (const Node& n : right)
    {
      addLiteral(n);
    }
  }
  else
  {
    addLiteral(right);
  }
  return nb.constructNode();
}

}  // namespace

void TheoryArithPrivate::propagate()
{
  ArithPropagationMode mode = options().arith.arithProp;
  if (d_qflraStatus == Result::SAT
      && (mode == ArithPropagationMode::Bi || mode == ArithPropagationMode::Both)
      && !d_boundChangedVars.empty())
  {
    if (options().arith.newProp)
    {
      propagateCandidatesNew();
    }
    else
    {
      propagateCandidates();
    }
  }
  else
  {
    clearUpdates();
  }
  while (d_constraintDb.hasMorePropagations())
  {
    ConstraintCP c = d_constraintDb.nextPropagation();
    if (!c->assertedToTheTheory())
    {
      outputPropagate(c->getLiteral());
    }
  }
  while (d_congruenceInUse && d_congruence.hasMorePropagations())
  {
    Node toProp = d_congruence.getNextPropagation();
    Node normalized = rewrite(toProp);
    ConstraintP constraint = d_constraintDb.lookup(normalized);
    if (constraint == NullConstraint || !constraint->getNegation()->hasProof())
    {
      outputPropagate(toProp);
      continue;
    }
    TrustNode exp = d_congruence.explain(toProp);
    Node notNormalized = normalized.negate();
    // The negation of the rewritten literal may only have been derived: it
    // is explained by the asserted literals it rests on.
    Node negExplanation = Constraint::externalExplainByAssertions(
        nodeManager(), {constraint->getNegation()});
    std::vector<Node> ants;
    NodeManager* nm = nodeManager();
    for (const Node& lit : andComponents(nm, exp.getNode()))
    {
      ants.push_back(lit);
    }
    for (const Node& lit : andComponents(nm, negExplanation))
    {
      ants.push_back(lit);
    }
    Node lp = nm->mkAnd(ants);
    std::shared_ptr<ProofNode> pf;
    if (isProofEnabled())
    {
      pf = d_proofManager->mkTrustedNode(
          TrustId::THEORY_INFERENCE_ARITH, {}, {}, lp.negate());
    }
    raiseBlackBoxConflict(lp, pf);
    outputConflicts();
    return;
  }
}

TrustNode TheoryArithPrivate::explain(TNode n)
{
  ConstraintP c = d_constraintDb.lookup(n);
  if (c != NullConstraint)
  {
    return c->externalExplainForPropagation(n);
  }
  auto it = d_assertionsWithOtherLiteral.find(Node(n));
  if (it != d_assertionsWithOtherLiteral.end())
  {
    c = it->second;
    if (!c->isAssumption())
    {
      return c->externalExplainForPropagation(n);
    }
    return TrustNode::null();
  }
  return d_congruence.explain(n);
}

void TheoryArithPrivate::propagateCandidates()
{
  CodeTimer timer(d_statistics.d_boundComputationTime);
  if (d_boundChangedVars.empty())
  {
    return;
  }
  uint64_t rowLength = options().arith.propRowLength;
  for (ArithVar v : d_boundChangedVars)
  {
    if (d_simplexTableau.isBasic(v)
        && d_simplexTableau.basicRowLength(v) <= rowLength)
    {
      d_pendingBasics.add(v);
    }
    else
    {
      for (auto i = d_simplexTableau.getColumn(v).begin(); !i.atEnd(); ++i)
      {
        RowIndex ridx = i->getRowIndex();
        if (d_simplexTableau.getRowLength(ridx) <= rowLength)
        {
          d_pendingBasics.add(d_simplexTableau.rowIndexToBasic(ridx));
        }
      }
    }
  }
  d_boundChangedVars.removeAll();
  while (!d_pendingBasics.empty())
  {
    ArithVar candidate = d_pendingBasics.back();
    d_pendingBasics.pop_back();
    propagateCandidate(candidate);
  }
}

bool TheoryArithPrivate::propagateCandidate(ArithVar basic)
{
  RowIndex ridx = d_simplexTableau.basicToRowIndex(basic);
  bool tryLowerBound = d_varTable.strictlyAboveLowerBound(basic)
                       && d_equalityModule.rowLacksBound(ridx, false, basic)
                              == nullptr;
  bool tryUpperBound = d_varTable.strictlyBelowUpperBound(basic)
                       && d_equalityModule.rowLacksBound(ridx, true, basic)
                              == nullptr;
  bool success = false;
  if (tryLowerBound)
  {
    success = propagateCandidateBound(basic, false) || success;
  }
  if (tryUpperBound)
  {
    success = propagateCandidateBound(basic, true) || success;
  }
  if (success)
  {
    ++d_statistics.d_boundPropagations;
  }
  return success;
}

bool TheoryArithPrivate::propagateCandidateBound(ArithVar basic, bool upperBound)
{
  ++d_statistics.d_boundComputations;
  RowIndex ridx = d_simplexTableau.basicToRowIndex(basic);
  DeltaRational bound = d_equalityModule.computeRowBound(ridx, upperBound, basic);
  if ((upperBound && d_varTable.cmpToUpperBound(basic, bound) < 0)
      || (!upperBound && d_varTable.cmpToLowerBound(basic, bound) > 0))
  {
    ConstraintType t = upperBound ? UpperBound : LowerBound;
    ConstraintP bestImplied = d_constraintDb.getBestImpliedBound(basic, t, bound);
    if (bestImplied == NullConstraint)
    {
      return false;
    }
    ConstraintP negation = bestImplied->getNegation();
    if (negation->hasProof())
    {
      warning() << "the negation of " << bestImplied << " : " << std::endl
                << "has proof " << negation << std::endl
                << negation->externalExplainByAssertions() << std::endl;
    }
    if (!bestImplied->assertedToTheTheory() && bestImplied->canBePropagated()
        && !bestImplied->hasProof())
    {
      d_equalityModule.propagateBasicFromRow(
          nodeManager(),
          bestImplied,
          keepFarkasCoefficients(options().smt.produceProofs));
      return true;
    }
  }
  return false;
}

void TheoryArithPrivate::dumpUpdatedBoundsToRows()
{
  for (ArithVar var : d_boundChangedVars)
  {
    if (d_simplexTableau.isBasic(var))
    {
      d_pendingRows.add(d_simplexTableau.basicToRowIndex(var));
    }
    else
    {
      for (auto i = d_simplexTableau.getColumn(var).begin(); !i.atEnd(); ++i)
      {
        d_pendingRows.add(i->getRowIndex());
      }
    }
  }
  d_boundChangedVars.removeAll();
}

void TheoryArithPrivate::propagateCandidatesNew()
{
  CodeTimer timer(d_statistics.d_boundComputationTime);
  if (d_boundChangedVars.empty())
  {
    return;
  }
  dumpUpdatedBoundsToRows();
  if (!d_pendingRows.empty())
  {
    UpdateTrackingCallback utcb(&d_equalityModule);
    d_varTable.processBoundsQueue(utcb);
  }
  while (!d_pendingRows.empty())
  {
    RowIndex candidate = d_pendingRows.back();
    d_pendingRows.pop_back();
    propagateCandidateRow(candidate);
  }
}

bool TheoryArithPrivate::propagateCandidateRow(RowIndex ridx)
{
  BoundCounts hasCount = d_rowBoundCounts.get(ridx).hasBounds();
  uint32_t rowLength = d_simplexTableau.getRowLength(ridx);
  uint64_t maxLength = options().arith.propRowLength;
  if (rowLength >= maxLength)
  {
    double p = 1.0 - static_cast<double>(maxLength) / rowLength;
    if (Random::getRandom().pickWithProb(p))
    {
      return false;
    }
  }
  bool success = false;
  if (hasCount.lowerBoundCount() == rowLength)
  {
    success |= attemptFull(ridx, false);
  }
  else if (hasCount.lowerBoundCount() + 1 == rowLength)
  {
    success |= attemptSingleton(ridx, false);
  }
  if (hasCount.upperBoundCount() == rowLength)
  {
    success |= attemptFull(ridx, true);
  }
  else if (hasCount.upperBoundCount() + 1 == rowLength)
  {
    success |= attemptSingleton(ridx, true);
  }
  return success;
}

bool TheoryArithPrivate::propagateMightSucceed(ArithVar v, bool ub) const
{
  int cmp = ub ? d_varTable.cmpAssignmentUpperBound(v)
               : d_varTable.cmpAssignmentLowerBound(v);
  bool hasSlack = ub ? cmp < 0 : cmp > 0;
  if (!hasSlack)
  {
    return false;
  }
  const DeltaRational& a = d_varTable.getAssignment(v);
  if (d_varTable.isInteger(v) && !a.isIntegral())
  {
    return true;
  }
  ConstraintType t = ub ? UpperBound : LowerBound;
  ConstraintP strongestPossible = d_constraintDb.getBestImpliedBound(v, t, a);
  if (strongestPossible == NullConstraint)
  {
    return false;
  }
  return !strongestPossible->assertedToTheTheory()
         && strongestPossible->canBePropagated()
         && !strongestPossible->hasProof();
}

bool TheoryArithPrivate::attemptSingleton(RowIndex ridx, bool rowUp)
{
  const Tableau::Entry* e =
      d_equalityModule.rowLacksBound(ridx, rowUp, ARITHVAR_SENTINEL);
  if (e == nullptr)
  {
    return false;
  }
  ArithVar v = e->getColVar();
  const Rational& coeff = e->getCoefficient();
  bool vUb = rowUp == (coeff.sgn() < 0);
  if (!propagateMightSucceed(v, vUb))
  {
    return false;
  }
  Rational negCoeff = -coeff;
  DeltaRational implied =
      d_equalityModule.computeRowBound(ridx, rowUp, v) / negCoeff;
  return tryToPropagate(ridx, rowUp, v, vUb, implied);
}

bool TheoryArithPrivate::attemptFull(RowIndex ridx, bool rowUp)
{
  std::vector<const Tableau::Entry*> candidates;
  for (auto i = d_simplexTableau.getRow(ridx).begin(); !i.atEnd(); ++i)
  {
    const Tableau::Entry& entry = *i;
    bool vUb = rowUp == (entry.getCoefficient().sgn() < 0);
    if (propagateMightSucceed(entry.getColVar(), vUb))
    {
      candidates.push_back(&entry);
    }
  }
  if (candidates.empty())
  {
    return false;
  }
  DeltaRational slack =
      d_equalityModule.computeRowBound(ridx, rowUp, ARITHVAR_SENTINEL);
  // Copied: propagation may add entries and move the pool.
  std::vector<std::pair<ArithVar, Rational>> work;
  for (const Tableau::Entry* e : candidates)
  {
    work.emplace_back(e->getColVar(), e->getCoefficient());
  }
  bool any = false;
  for (const auto& [v, coeff] : work)
  {
    bool activeUb = rowUp == (coeff.sgn() > 0);
    const DeltaRational& activeBound =
        activeUb ? d_varTable.getUpperBound(v) : d_varTable.getLowerBound(v);
    DeltaRational contribution = activeBound * coeff;
    DeltaRational implied = (slack - contribution) / (-coeff);
    bool vUb = rowUp == (coeff.sgn() < 0);
    any = tryToPropagate(ridx, rowUp, v, vUb, implied) || any;
  }
  return any;
}

bool TheoryArithPrivate::tryToPropagate(RowIndex ridx,
                                        bool rowUp,
                                        ArithVar v,
                                        bool vUb,
                                        const DeltaRational& bound)
{
  bool weaker = vUb ? d_varTable.cmpToUpperBound(v, bound) < 0
                    : d_varTable.cmpToLowerBound(v, bound) > 0;
  if (!weaker)
  {
    return false;
  }
  ConstraintType t = vUb ? UpperBound : LowerBound;
  ConstraintP implied = d_constraintDb.getBestImpliedBound(v, t, bound);
  if (implied == NullConstraint)
  {
    return false;
  }
  return rowImplicationCanBeApplied(ridx, rowUp, implied);
}

bool TheoryArithPrivate::rowImplicationCanBeApplied(RowIndex ridx,
                                                    bool rowUp,
                                                    ConstraintP implied)
{
  if (implied->assertedToTheTheory() || !implied->canBePropagated()
      || implied->hasProof())
  {
    return false;
  }
  ConstraintCPVec explain;
  RationalVectorP coeffs = nullptr;
  if (keepFarkasCoefficients(options().smt.produceProofs))
  {
    d_farkasScratch.clear();
    coeffs = &d_farkasScratch;
  }
  d_equalityModule.propagateRow(explain, ridx, rowUp, implied, coeffs);
  if (d_simplexTableau.getRowLength(ridx) > options().arith.arithPropClauses)
  {
    implied->impliedByFarkas(nodeManager(), explain, coeffs, false);
    implied->tryToPropagate();
    return true;
  }
  NodeManager* nm = nodeManager();
  Node implication = implied->externalImplication(nm, explain);
  Node clause = flattenImplication(implication);
  if (!isProofEnabled())
  {
    outputLemma(clause, InferenceId::ARITH_ROW_IMPL);
    return true;
  }
  std::vector<std::shared_ptr<ProofNode>> premises{ensurePredTransform(
      d_proofManager,
      d_proofManager->mkAssume(implied->getLiteral().negate()),
      implied->getNegation()->getProofLiteral())};
  for (ConstraintCP c : explain)
  {
    NodeBuilder scratch(nm, kind::AND);
    premises.push_back(c->externalExplain(scratch, ASSERTION_ORDER_SENTINEL));
    scratch.clear();
  }
  std::vector<Node> farkasCoeffs;
  for (const Rational& q : d_farkasScratch)
  {
    farkasCoeffs.push_back(nm->mkConstRealOrInt(q));
  }
  std::shared_ptr<ProofNode> sum =
      d_proofManager->mkNode(ProofRule::MACRO_ARITH_SCALE_SUM_UB,
                             premises,
                             getMacroSumUbCoeff(nm, premises, farkasCoeffs));
  std::shared_ptr<ProofNode> clauseProof;
  if (sum != nullptr)
  {
    std::shared_ptr<ProofNode> bottom =
        ensurePredTransform(d_proofManager, sum, nm->mkConst(false));
    std::vector<Node> assumptions;
    for (const Node& d : clause)
    {
      assumptions.push_back(d.negate());
    }
    std::shared_ptr<ProofNode> scope =
        d_proofManager->mkScope(bottom, assumptions, true, false);
    std::shared_ptr<ProofNode> notAnd =
        d_proofManager->mkNode(ProofRule::NOT_AND, {scope}, {});
    if (notAnd != nullptr)
    {
      clauseProof = ensurePredTransform(d_proofManager, notAnd, clause);
    }
  }
  if (clauseProof == nullptr)
  {
    clauseProof = d_proofManager->mkTrustedNode(
        TrustId::THEORY_INFERENCE_ARITH, {}, {}, clause);
  }
  outputTrustedLemma(d_eagerProofs->mkTrustNode(clause, clauseProof, false),
                     InferenceId::ARITH_ROW_IMPL);
  return true;
}

}  // namespace tovra::internal::theory::arith::linear
