#include "theory/arith/branch_and_bound.h"

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/arith/inference_manager.h"
#include "theory/arith/pp_rewrite_eq.h"
#include "theory/theory_id.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory::arith {

BranchAndBound::BranchAndBound(Env& env,
                               TheoryState& s,
                               InferenceManager& im,
                               PreprocessRewriteEq& ppre)
    : EnvObj(env),
      d_state(s),
      d_im(im),
      d_ppre(ppre),
      d_pfGen(std::make_unique<EagerProofGenerator>(
          env, userContext(), "EagerProofGenerator"))
{
}

BranchAndBound::~BranchAndBound() {}

bool BranchAndBound::proofsEnabled() const
{
  return d_env.isTheoryProofProducing();
}

std::vector<TrustNode> BranchAndBound::branchIntegerVariable(
    TNode var, const Rational& value)
{
  NodeManager* nm = nodeManager();
  Integer floor = value.floor();
  if (!options().arith.arithBrab)
  {
    Node ub = rewrite(nm->mkNode(kind::LEQ, var, nm->mkConstInt(Rational(floor))));
    Node lb = nm->mkNode(kind::NOT, ub);
    Node lem = nm->mkNode(kind::OR, ub, lb);
    if (proofsEnabled())
    {
      return {d_pfGen->mkTrustNode(lem, ProofRule::SPLIT, {}, {ub})};
    }
    return {TrustNode::mkTrustLemma(lem, nullptr)};
  }
  // The nearest integer; a value midway between two rounds up.
  Integer ceil = value.ceiling();
  Rational fr(floor);
  Rational cr(ceil);
  Integer nearest = value - fr < cr - value ? floor : ceil;
  Node n = nm->mkConstInt(Rational(nearest));
  Node ub = rewrite(nm->mkNode(
      kind::LEQ, var, nm->mkConstInt(Rational(nearest - Integer(1)))));
  Node lb = rewrite(nm->mkNode(
      kind::GEQ, var, nm->mkConstInt(Rational(nearest + Integer(1)))));
  Node right = nm->mkNode(kind::OR, ub, lb);
  Node rawEq = nm->mkNode(kind::EQUAL, var, n);
  Node eq = rewrite(rawEq);
  TrustNode teq;
  if (d_env.theoryOf(eq) == THEORY_ARITH)
  {
    teq = d_ppre.ppRewriteEq(eq);
    if (!teq.isNull())
    {
      eq = teq.getNode();
    }
  }
  Node literal = d_state.getValuation().ensureLiteral(eq);
  d_im.preferPhase(literal, true);
  Node lem = nm->mkNode(kind::OR, literal, right);
  if (!proofsEnabled())
  {
    return {TrustNode::mkTrustLemma(lem, nullptr)};
  }
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  Node less = nm->mkNode(kind::LT, var, n);
  Node greater = nm->mkNode(kind::GT, var, n);
  Node negLit = literal.negate();
  std::shared_ptr<ProofNode> pfNotLit = pnm->mkAssume(negLit);
  std::shared_ptr<ProofNode> pfNotRawEq = pfNotLit;
  if (literal != rawEq)
  {
    // The literal is a rewritten form of the equality: transform back.
    std::vector<std::shared_ptr<ProofNode>> children{pfNotLit};
    if (!teq.isNull() && teq.getGenerator() != nullptr)
    {
      children.push_back(teq.getGenerator()->getProofFor(teq.getProven()));
    }
    pfNotRawEq = pnm->mkNode(
        ProofRule::MACRO_SR_PRED_TRANSFORM, children, {rawEq.negate()});
  }
  std::shared_ptr<ProofNode> pfGreater =
      pnm->mkNode(ProofRule::ARITH_TRICHOTOMY,
                  {pnm->mkAssume(less.negate()), pfNotRawEq},
                  {},
                  greater);
  std::shared_ptr<ProofNode> pfContra = pnm->mkNode(
      ProofRule::CONTRA, {pfGreater, pnm->mkAssume(greater.negate())}, {});
  std::vector<Node> assumptions{negLit, less.negate(), greater.negate()};
  std::shared_ptr<ProofNode> pfScope =
      pnm->mkScope(pfContra, assumptions, true, false);
  std::shared_ptr<ProofNode> pfNotAnd =
      pnm->mkNode(ProofRule::NOT_AND, {pfScope}, {});
  std::shared_ptr<ProofNode> pfLem =
      pnm->mkNode(ProofRule::MACRO_SR_PRED_TRANSFORM, {pfNotAnd}, {lem});
  return {d_pfGen->mkTrustNode(lem, pfLem)};
}

}  // namespace tovra::internal::theory::arith
