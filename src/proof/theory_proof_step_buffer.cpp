#include "proof/theory_proof_step_buffer.h"

#include <algorithm>
#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_node_algorithm.h"

namespace tovra::internal {

TheoryProofStepBuffer::TheoryProofStepBuffer(ProofChecker* pc,
                                             bool ensureUnique,
                                             bool autoSym)
    : ProofStepBuffer(pc, ensureUnique, autoSym)
{
}

bool TheoryProofStepBuffer::applyEqIntro(Node src,
                                         Node tgt,
                                         const std::vector<Node>& exp,
                                         MethodId ids,
                                         MethodId ida,
                                         MethodId idr,
                                         bool useExpected)
{
  std::vector<Node> args{src};
  addMethodIds(src.getNodeManager(), args, ids, ida, idr);
  Node expected = src.eqNode(tgt);
  bool added;
  Node res = tryStep(added,
                     ProofRule::MACRO_SR_EQ_INTRO,
                     exp,
                     args,
                     useExpected ? expected : Node::null());
  if (res.isNull())
  {
    return false;
  }
  if (res != expected)
  {
    if (added)
    {
      popStep();
    }
    return false;
  }
  return true;
}

bool TheoryProofStepBuffer::applyPredTransform(Node src,
                                               Node tgt,
                                               const std::vector<Node>& exp,
                                               MethodId ids,
                                               MethodId ida,
                                               MethodId idr,
                                               bool useExpected)
{
  if (d_autoSym && CDProof::isSame(src, tgt))
  {
    return true;
  }
  std::vector<Node> children{src};
  children.insert(children.end(), exp.begin(), exp.end());
  std::vector<Node> args{tgt};
  addMethodIds(tgt.getNodeManager(), args, ids, ida, idr);
  Node res = tryStep(ProofRule::MACRO_SR_PRED_TRANSFORM,
                     children,
                     args,
                     useExpected ? tgt : Node::null());
  return !res.isNull();
}

bool TheoryProofStepBuffer::applyPredIntro(Node tgt,
                                           const std::vector<Node>& exp,
                                           MethodId ids,
                                           MethodId ida,
                                           MethodId idr,
                                           bool useExpected)
{
  std::vector<Node> args{tgt};
  addMethodIds(tgt.getNodeManager(), args, ids, ida, idr);
  Node res = tryStep(ProofRule::MACRO_SR_PRED_INTRO,
                     exp,
                     args,
                     useExpected ? tgt : Node::null());
  return !res.isNull();
}

Node TheoryProofStepBuffer::applyPredElim(Node src,
                                          const std::vector<Node>& exp,
                                          MethodId ids,
                                          MethodId ida,
                                          MethodId idr)
{
  std::vector<Node> children{src};
  children.insert(children.end(), exp.begin(), exp.end());
  std::vector<Node> args;
  addMethodIds(src.getNodeManager(), args, ids, ida, idr);
  bool added;
  Node res = tryStep(added, ProofRule::MACRO_SR_PRED_ELIM, children, args);
  if (d_autoSym && added && CDProof::isSame(src, res))
  {
    popStep();
  }
  return res;
}

Node TheoryProofStepBuffer::factorReorderElimDoubleNeg(Node n)
{
  if (n.getKind() != kind::OR)
  {
    return elimDoubleNegLit(n);
  }
  NodeManager* nm = n.getNodeManager();
  std::vector<Node> children(n.begin(), n.end());
  std::vector<Node> childrenEqs;
  bool hasDoubleNeg = false;
  for (Node& c : children)
  {
    if (c.getKind() == kind::NOT && c[0].getKind() == kind::NOT)
    {
      Node eq = c.eqNode(c[0][0]);
      addStep(ProofRule::MACRO_SR_PRED_INTRO, {}, {eq}, eq);
      childrenEqs.push_back(eq);
      c = c[0][0];
      hasDoubleNeg = true;
    }
    else
    {
      Node eq = c.eqNode(c);
      addStep(ProofRule::REFL, {}, {c}, eq);
      childrenEqs.push_back(eq);
    }
  }
  if (hasDoubleNeg)
  {
    Node nn = nm->mkOr(children);
    std::vector<Node> cargs;
    ProofRule cr = expr::getCongRule(n, cargs);
    Node eq = n.eqNode(nn);
    addStep(cr, childrenEqs, cargs, eq);
    addStep(ProofRule::EQ_RESOLVE, {n, eq}, {}, nn);
    n = nn;
  }
  std::vector<Node> kept;
  std::unordered_set<Node> seen;
  for (const Node& c : n)
  {
    if (seen.insert(c).second)
    {
      kept.push_back(c);
    }
  }
  if (kept.size() < n.getNumChildren())
  {
    Node factored = nm->mkOr(kept);
    addStep(ProofRule::FACTORING, {n}, {}, factored);
    n = factored;
  }
  if (kept.size() < 2)
  {
    return n;
  }
  std::sort(kept.begin(), kept.end());
  Node reordered = nm->mkOr(kept);
  if (reordered != n)
  {
    addStep(ProofRule::REORDERING, {n}, {reordered}, reordered);
  }
  return reordered;
}

Node TheoryProofStepBuffer::elimDoubleNegLit(Node n)
{
  if (n.getKind() == kind::NOT && n[0].getKind() == kind::NOT)
  {
    addStep(ProofRule::NOT_NOT_ELIM, {n}, {}, n[0][0]);
    return n[0][0];
  }
  return n;
}

}  // namespace tovra::internal
