// Integer reasoning: violations, branches, Diophantine conflicts and cuts.
#include "context/context.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_node_manager.h"
#include "theory/arith/arith_proof_utilities.h"
#include "theory/arith/branch_and_bound.h"
#include "theory/arith/linear/theory_arith_private.h"

namespace tovra::internal::theory::arith::linear {

bool TheoryArithPrivate::isIntegerInput(ArithVar x) const
{
  // Every integer variable counts, not only those whose term was
  // pre-registered in the current search context: terms pre-registered
  // inside a user level that was popped keep their variables and their
  // constraints, and a model that leaves such a variable fractional would
  // answer sat wrongly.
  return d_varTable.isIntegerInput(x);
}

ArithVar TheoryArithPrivate::nextIntegerViolation(bool assumeBounds) const
{
  ArithVar numVars = d_varTable.getNumberOfVariables();
  if (numVars == 0)
  {
    return ARITHVAR_SENTINEL;
  }
  ArithVar v = d_integerScanStart % numVars;
  ArithVar start = v;
  do
  {
    if (d_varTable.hasNode(v) && d_varTable.asNode(v).isNull() == false
        && isIntegerInput(v) && !d_varTable.integralAssignment(v)
        && (assumeBounds || d_varTable.assignmentIsConsistent(v)))
    {
      return v;
    }
    v = (v + 1 == numVars) ? 0 : v + 1;
  } while (v != start);
  return ARITHVAR_SENTINEL;
}

bool TheoryArithPrivate::hasIntegerModel()
{
  ArithVar next = nextIntegerViolation(true);
  if (next != ARITHVAR_SENTINEL)
  {
    d_integerScanStart = next;
    return false;
  }
  return true;
}

std::vector<TrustNode> TheoryArithPrivate::roundRobinBranch()
{
  ArithVar v = nextIntegerViolation(true);
  if (v == ARITHVAR_SENTINEL)
  {
    return {};
  }
  d_integerScanStart = v;
  return branchIntegerVariable(v);
}

std::vector<TrustNode> TheoryArithPrivate::branchIntegerVariable(ArithVar x) const
{
  const Rational& r = d_varTable.getAssignment(x).getRealPart();
  return d_branchAndBound.branchIntegerVariable(d_varTable.asNode(x), r);
}

Comparison TheoryArithPrivate::mkIntegerEqualityFromAssignment(ArithVar v)
{
  const DeltaRational& beta = d_varTable.getAssignment(v);
  Polynomial betaAsPolynomial(
      Monomial(Constant::mkConstant(nodeManager(), Rational(beta.floor()))));
  Polynomial varAsPolynomial =
      Polynomial::parsePolynomial(d_varTable.asNode(v));
  return Comparison::mkComparison(
      nodeManager(), kind::EQUAL, varAsPolynomial, betaAsPolynomial);
}

Node TheoryArithPrivate::callDioSolver()
{
  NodeManager* nm = nodeManager();
  while (!d_fixedIntegerVars.empty())
  {
    ArithVar v = d_fixedIntegerVars.front();
    d_fixedIntegerVars.pop();
    ConstraintP lb = d_varTable.getLowerBoundConstraint(v);
    ConstraintP ub = d_varTable.getUpperBoundConstraint(v);
    Node orig;
    if (lb->isEquality())
    {
      orig = Constraint::externalExplainByAssertions(nm, {lb});
    }
    else if (ub->isEquality())
    {
      orig = Constraint::externalExplainByAssertions(nm, {ub});
    }
    else
    {
      orig = Constraint::externalExplainByAssertions(nm, ub, lb);
    }
    Comparison eq = mkIntegerEqualityFromAssignment(v);
    if (eq.isBoolean())
    {
      return orig;
    }
    d_diophantine.pushInputConstraint(eq, orig);
  }
  return d_diophantine.processEquationsForConflict();
}

TrustNode TheoryArithPrivate::dioCutting()
{
  context::Context::ScopedPush speculativePush(context());
  for (ArithVariables::var_iterator vi = d_varTable.var_begin(),
                                    vend = d_varTable.var_end();
       vi != vend;
       ++vi)
  {
    ArithVar v = *vi;
    if (d_varTable.isInteger(v)
        && (d_varTable.cmpAssignmentUpperBound(v) == 0
            || d_varTable.cmpAssignmentLowerBound(v) == 0)
        && !d_varTable.boundsAreEqual(v))
    {
      Comparison eq = mkIntegerEqualityFromAssignment(v);
      if (eq.isBoolean())
      {
        continue;
      }
      d_diophantine.pushInputConstraint(eq, eq.getNode());
    }
  }
  SumPair plane = d_diophantine.processEquationsForCut();
  if (plane.isZero())
  {
    return TrustNode::null();
  }
  // Cuts feed later cuts: their coefficients could grow without end and
  // make every pivot slower. A cut whose coefficients outgrow those of the
  // input rows by more than a few bits is not made.
  if (plane.getPolynomial().maxLength() > d_inputCoefficientBits + 4)
  {
    return TrustNode::null();
  }
  d_cutMade = true;
  NodeManager* nm = nodeManager();
  Polynomial p = plane.getPolynomial();
  Polynomial c(Monomial(plane.getConstant() * Rational(-1)));
  Comparison gt = Comparison::mkComparison(nm, kind::GT, p, c);
  Comparison lt = Comparison::mkComparison(nm, kind::LT, p, c);
  Node leq = Comparison::mkComparison(nm, kind::LEQ, p, c).getNode();
  Node geq = Comparison::mkComparison(nm, kind::GEQ, p, c).getNode();
  Node lemma = nm->mkNode(kind::OR, leq, geq);
  Node rewrittenLemma = rewrite(lemma);
  if (!isProofEnabled())
  {
    return TrustNode::mkTrustLemma(rewrittenLemma);
  }
  std::shared_ptr<ProofNode> pfNotLeq = ensurePredTransform(
      d_proofManager, d_proofManager->mkAssume(leq.negate()), gt.getNode());
  std::shared_ptr<ProofNode> pfNotGeq = ensurePredTransform(
      d_proofManager, d_proofManager->mkAssume(geq.negate()), lt.getNode());
  std::vector<std::shared_ptr<ProofNode>> premises{pfNotLeq, pfNotGeq};
  std::vector<Node> coeffs{nm->mkConstReal(Rational(-1)),
                           nm->mkConstReal(Rational(1))};
  std::shared_ptr<ProofNode> sum =
      d_proofManager->mkNode(ProofRule::MACRO_ARITH_SCALE_SUM_UB,
                             premises,
                             getMacroSumUbCoeff(nm, premises, coeffs));
  std::shared_ptr<ProofNode> pf;
  if (sum != nullptr)
  {
    std::shared_ptr<ProofNode> bottom =
        ensurePredTransform(d_proofManager, sum, nm->mkConst(false));
    std::vector<Node> assumptions{leq.negate(), geq.negate()};
    std::shared_ptr<ProofNode> scope =
        d_proofManager->mkScope(bottom, assumptions, true, false);
    std::shared_ptr<ProofNode> notAnd =
        d_proofManager->mkNode(ProofRule::NOT_AND, {scope}, {});
    if (notAnd != nullptr)
    {
      pf = ensurePredTransform(d_proofManager, notAnd, rewrittenLemma);
    }
  }
  if (pf == nullptr)
  {
    pf = d_proofManager->mkTrustedNode(
        TrustId::THEORY_INFERENCE_ARITH, {}, {}, rewrittenLemma);
  }
  return d_eagerProofs->mkTrustNode(rewrittenLemma, pf, false);
}

bool TheoryArithPrivate::getDioCuttingResource()
{
  if (d_dioCuttingCountdown > 0)
  {
    --d_dioCuttingCountdown;
    if (d_dioCuttingCountdown == 0)
    {
      d_dioCuttingCountdown = -static_cast<int>(options().arith.rrTurns);
    }
    return true;
  }
  ++d_dioCuttingCountdown;
  if (d_dioCuttingCountdown >= 0)
  {
    d_dioCuttingCountdown = static_cast<int>(options().arith.dioTurns);
  }
  return false;
}

bool TheoryArithPrivate::getSolveIntegerResource()
{
  if (d_approxBudget > 0)
  {
    d_approxBudget = d_approxBudget - 1;
    return false;
  }
  return true;
}

std::vector<ArithVar> TheoryArithPrivate::cutAllBounded() const
{
  std::vector<ArithVar> lemmas;
  ArithVar max = d_varTable.getNumberOfVariables();
  if (!options().arith.cutAllBounded || max == 0)
  {
    return lemmas;
  }
  for (ArithVar iter = 0; iter < max; ++iter)
  {
    if (isIntegerInput(iter) && !d_boundedCutExclusions.contains(iter)
        && d_varTable.hasUpperBound(iter) && d_varTable.hasLowerBound(iter)
        && !d_varTable.integralAssignment(iter))
    {
      lemmas.push_back(iter);
    }
  }
  return lemmas;
}

}  // namespace tovra::internal::theory::arith::linear
