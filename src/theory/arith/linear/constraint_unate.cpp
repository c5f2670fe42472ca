// Implications between the constraints of one variable: unate propagation
// during search, the unate lemmas of presolve, and disequality splits.
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "theory/arith/arith_proof_utilities.h"
#include "theory/arith/linear/constraint.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::linear {

namespace {

using ProofNodeP = std::shared_ptr<ProofNode>;

/**
 * The proof of (or a b) from a scaled sum of the negations of a and b,
 * whose proof literals are na and nb, with the coefficients ka and kb.
 */
ProofNodeP proveDisjunction(ProofNodeManager* pnm,
                            NodeManager* nm,
                            const Node& lemma,
                            ProofNodeP pa,
                            ProofNodeP pb,
                            const Rational& ka,
                            const Rational& kb)
{
  std::vector<ProofNodeP> premises{pa, pb};
  std::vector<Node> coeffs{nm->mkConstReal(ka), nm->mkConstReal(kb)};
  std::vector<Node> args = getMacroSumUbCoeff(nm, premises, coeffs);
  ProofNodeP sum =
      pnm->mkNode(ProofRule::MACRO_ARITH_SCALE_SUM_UB, premises, args);
  std::vector<Node> assumptions{lemma[0].negate(), lemma[1].negate()};
  if (sum == nullptr)
  {
    return pnm->mkTrustedNode(TrustId::THEORY_INFERENCE_ARITH, {}, {}, lemma);
  }
  ProofNodeP bottom = ensurePredTransform(pnm, sum, nm->mkConst(false));
  ProofNodeP scope = pnm->mkScope(bottom, assumptions, true, false);
  ProofNodeP notAnd = pnm->mkNode(ProofRule::NOT_AND, {scope}, {});
  if (notAnd == nullptr)
  {
    return pnm->mkTrustedNode(TrustId::THEORY_INFERENCE_ARITH, {}, {}, lemma);
  }
  return ensurePredTransform(pnm, notAnd, lemma);
}

}  // namespace

TrustNode Constraint::split()
{
  ConstraintP eq = isEquality() ? this : getNegation();
  TNode eqNode = eq->getLiteral();
  TNode lhs = eqNode[0];
  TNode rhs = eqNode[1];
  NodeManager* nm = d_database->nodeManager();
  Node leq = nm->mkNode(kind::LEQ, lhs, rhs);
  Node geq = nm->mkNode(kind::GEQ, lhs, rhs);
  Node lemma = nm->mkNode(kind::OR, leq, geq);
  TrustNode trustedLemma;
  ProofNodeManager* pnm = d_database->getProofNodeManager();
  if (pnm == nullptr)
  {
    trustedLemma = TrustNode::mkTrustLemma(lemma, nullptr);
  }
  else
  {
    Node lt = nm->mkNode(kind::LT, lhs, rhs);
    Node gt = nm->mkNode(kind::GT, lhs, rhs);
    ProofNodeP pa = ensurePredTransform(pnm, pnm->mkAssume(leq.negate()), gt);
    ProofNodeP pb = ensurePredTransform(pnm, pnm->mkAssume(geq.negate()), lt);
    ProofNodeP pf = proveDisjunction(
        pnm, nm, lemma, pa, pb, Rational(-1), Rational(1));
    trustedLemma = d_database->getProofGenerator()->mkTrustNode(lemma, pf, false);
  }
  d_database->pushSplitWatch(eq);
  d_database->pushSplitWatch(eq->getNegation());
  return trustedLemma;
}

bool ConstraintDatabase::handleUnateProp(ConstraintP ant, ConstraintP c)
{
  if (c->getNegation()->hasProof())
  {
    c->impliedByUnate(nodeManager(), ant, false);
    d_raiseConflict.raiseConflict(c, InferenceId::ARITH_CONF_UNATE_PROP);
    return true;
  }
  if (!c->hasProof())
  {
    ++d_statistics.d_unatePropagateImplications;
    c->impliedByUnate(nodeManager(), ant, false);
    c->tryToPropagate();
  }
  return false;
}

void ConstraintDatabase::unatePropLowerBound(ConstraintP curr, ConstraintP prev)
{
  ++d_statistics.d_unatePropagateCalls;
  SortedConstraintMap& scm = curr->constraintSet();
  SortedConstraintMapIterator bound = curr->d_variablePosition;
  SortedConstraintMapIterator begin = scm.begin();
  while (bound != begin)
  {
    --bound;
    const ValueCollection& vc = bound->second;
    if (prev != NullConstraint && vc.hasConstraintOfType(prev->getType())
        && vc.getConstraintOfType(prev->getType()) == prev)
    {
      return;
    }
    if (vc.hasLowerBound() && handleUnateProp(curr, vc.getLowerBound()))
    {
      return;
    }
    if (vc.hasDisequality() && handleUnateProp(curr, vc.getDisequality()))
    {
      return;
    }
  }
}

void ConstraintDatabase::unatePropUpperBound(ConstraintP curr, ConstraintP prev)
{
  ++d_statistics.d_unatePropagateCalls;
  SortedConstraintMap& scm = curr->constraintSet();
  SortedConstraintMapIterator bound = curr->d_variablePosition;
  SortedConstraintMapIterator end = scm.end();
  for (++bound; bound != end; ++bound)
  {
    const ValueCollection& vc = bound->second;
    if (prev != NullConstraint && vc.hasConstraintOfType(prev->getType())
        && vc.getConstraintOfType(prev->getType()) == prev)
    {
      return;
    }
    if (vc.hasUpperBound() && handleUnateProp(curr, vc.getUpperBound()))
    {
      return;
    }
    if (vc.hasDisequality() && handleUnateProp(curr, vc.getDisequality()))
    {
      return;
    }
  }
}

void ConstraintDatabase::unatePropEquality(ConstraintP curr,
                                           ConstraintP prevLB,
                                           ConstraintP prevUB)
{
  ++d_statistics.d_unatePropagateCalls;
  SortedConstraintMap& scm = curr->constraintSet();
  SortedConstraintMapIterator at = curr->d_variablePosition;
  if (prevLB == NullConstraint || prevLB->d_variablePosition != at)
  {
    SortedConstraintMapIterator lb = prevLB == NullConstraint
                                         ? scm.begin()
                                         : std::next(prevLB->d_variablePosition);
    for (; lb != at; ++lb)
    {
      const ValueCollection& vc = lb->second;
      if (vc.hasLowerBound() && handleUnateProp(curr, vc.getLowerBound()))
      {
        return;
      }
      if (vc.hasDisequality() && handleUnateProp(curr, vc.getDisequality()))
      {
        return;
      }
    }
  }
  if (prevUB == NullConstraint || prevUB->d_variablePosition != at)
  {
    SortedConstraintMapIterator ubEnd =
        prevUB == NullConstraint ? scm.end() : prevUB->d_variablePosition;
    for (SortedConstraintMapIterator ub = std::next(at); ub != ubEnd; ++ub)
    {
      const ValueCollection& vc = ub->second;
      if (vc.hasUpperBound() && handleUnateProp(curr, vc.getUpperBound()))
      {
        return;
      }
      if (vc.hasDisequality() && handleUnateProp(curr, vc.getDisequality()))
      {
        return;
      }
    }
  }
}

void ConstraintDatabase::proveOr(std::vector<TrustNode>& out,
                                 ConstraintP a,
                                 ConstraintP b,
                                 bool negateSecond) const
{
  Node la = a->getLiteral();
  Node lb = b->getLiteral();
  Node orN = la < lb ? la.orNode(lb) : lb.orNode(la);
  if (d_pnm == nullptr)
  {
    out.push_back(TrustNode::mkTrustLemma(orN, nullptr));
    return;
  }
  NodeManager* nm = nodeManager();
  ProofNodeP pa = ensurePredTransform(
      d_pnm, d_pnm->mkAssume(la.negate()), a->getNegation()->getProofLiteral());
  ProofNodeP pb = ensurePredTransform(
      d_pnm, d_pnm->mkAssume(lb.negate()), b->getNegation()->getProofLiteral());
  Rational k1 = negateSecond ? Rational(1) : Rational(-1);
  Rational k2 = negateSecond ? Rational(-1) : Rational(1);
  ProofNodeP pf = proveDisjunction(d_pnm, nm, orN, pa, pb, k1, k2);
  out.push_back(d_pfGen->mkTrustNode(orN, pf, false));
}

void ConstraintDatabase::implies(std::vector<TrustNode>& out,
                                 ConstraintP a,
                                 ConstraintP b) const
{
  proveOr(out, a->getNegation(), b, b->getNegation()->isLowerBound());
}

void ConstraintDatabase::mutuallyExclusive(std::vector<TrustNode>& out,
                                           ConstraintP a,
                                           ConstraintP b) const
{
  proveOr(out, a->getNegation(), b->getNegation(), true);
}

void ConstraintDatabase::outputUnateInequalityLemmas(
    std::vector<TrustNode>& out, ArithVar v) const
{
  ConstraintP prev = NullConstraint;
  for (const auto& [value, vc] : getVariableSCM(v))
  {
    if (!vc.hasUpperBound() || !vc.getUpperBound()->hasLiteral())
    {
      continue;
    }
    ConstraintP ub = vc.getUpperBound();
    if (prev != NullConstraint)
    {
      implies(out, prev, ub);
    }
    prev = ub;
  }
}

void ConstraintDatabase::outputUnateInequalityLemmas(
    std::vector<TrustNode>& out) const
{
  for (ArithVar v = 0; v < d_varDatabases.size(); ++v)
  {
    outputUnateInequalityLemmas(out, v);
  }
}

void ConstraintDatabase::outputUnateEqualityLemmas(std::vector<TrustNode>& out,
                                                   ArithVar v) const
{
  std::vector<ConstraintP> equalities;
  for (const auto& [value, vc] : getVariableSCM(v))
  {
    if (vc.hasEquality() && vc.getEquality()->hasLiteral())
    {
      equalities.push_back(vc.getEquality());
    }
  }
  for (size_t i = 0; i < equalities.size(); ++i)
  {
    for (size_t j = i + 1; j < equalities.size(); ++j)
    {
      mutuallyExclusive(out, equalities[i], equalities[j]);
    }
  }
  for (ConstraintP eq : equalities)
  {
    const ValueCollection& vc = eq->getValueCollection();
    bool hasLB = vc.hasLowerBound() && vc.getLowerBound()->hasLiteral();
    bool hasUB = vc.hasUpperBound() && vc.getUpperBound()->hasLiteral();
    ConstraintP lb =
        hasLB ? vc.getLowerBound() : eq->getStrictlyWeakerLowerBound(true, false);
    ConstraintP ub =
        hasUB ? vc.getUpperBound() : eq->getStrictlyWeakerUpperBound(true, false);
    if (hasLB && hasUB && !eq->isSplit())
    {
      out.push_back(eq->split());
    }
    if (lb != NullConstraint)
    {
      implies(out, eq, lb);
    }
    if (ub != NullConstraint)
    {
      implies(out, eq, ub);
    }
  }
}

void ConstraintDatabase::outputUnateEqualityLemmas(
    std::vector<TrustNode>& out) const
{
  for (ArithVar v = 0; v < d_varDatabases.size(); ++v)
  {
    outputUnateEqualityLemmas(out, v);
  }
}

}  // namespace tovra::internal::theory::arith::linear
