// The proofs of the steps of the circuit propagator: one small lemma per
// kind of propagation, from the assumptions that justified the step (the
// values of the parent and of the other children) to the literal the step
// derives. Every step but an assumption is built without an expected
// conclusion, so the registered rule checkers compute it.
#ifndef TOVRA__THEORY__BOOLEANS__PROOF_CIRCUIT_PROPAGATOR_H
#define TOVRA__THEORY__BOOLEANS__PROOF_CIRCUIT_PROPAGATOR_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"

namespace tovra::internal {

class NodeManager;
class ProofNode;
class ProofNodeManager;

namespace theory::booleans {

/**
 * The steps whose parent is passed explicitly, and the building blocks.
 * Without a proof node manager every step answers the null proof; the
 * building blocks are only called with proofs on and need non-null
 * proof arguments.
 */
class ProofCircuitPropagator
{
 public:
  using Proof = std::shared_ptr<ProofNode>;

  /** pnm may be null: proofs are then disabled. Neither is owned. */
  ProofCircuitPropagator(NodeManager* nm, ProofNodeManager* pnm);

  bool disabled() const { return d_pnm == nullptr; }

  Proof assume(Node f);
  /** A step of the rule whose conclusion the rule's checker computes. */
  Proof mkProof(ProofRule rule,
                const std::vector<Proof>& premises,
                const std::vector<Node>& args = {});
  /** G from a proof of (not (not G)); any other proof itself. */
  Proof mkNot(const Proof& a);
  /**
   * Removes lit (polarity true) or (not lit) (polarity false) from the
   * clause of c by resolving with the assumption of its complement.
   */
  Proof mkResolution(const Proof& c, const Node& lit, bool polarity);
  /** One chain of resolutions, the same polarity for every literal. */
  Proof mkCResolution(const Proof& c,
                      const std::vector<Node>& lits,
                      bool polarity);
  Proof mkCResolution(const Proof& c,
                      const std::vector<Node>& lits,
                      const std::vector<bool>& polarities);
  /** false from proofs of a formula and of its negation, in any order. */
  Proof conflict(const Proof& a, const Proof& b);

  /** (not ch) from (and ...) false and its other children true. */
  Proof andFalse(Node parent, TNode::iterator holdout);
  /** ch from (or ...) true and its other children false. */
  Proof orTrue(Node parent, TNode::iterator holdout);
  /** The child's literal from a NOT (negate: from its child's value). */
  Proof Not(bool negate, Node parent);
  Proof impliesXFromY(Node parent);
  Proof impliesYFromX(Node parent);
  Proof eqXFromY(bool y, Node parent);
  Proof eqYFromX(bool x, Node parent);
  Proof neqXFromY(bool y, Node parent);
  Proof neqYFromX(bool x, Node parent);
  Proof xorXFromY(bool negated, bool y, Node parent);
  Proof xorYFromX(bool negated, bool x, Node parent);

 protected:
  /** The children of parent except the one at the holdout position. */
  static std::vector<Node> childrenExcept(TNode parent, TNode::iterator holdout);

  NodeManager* d_nm;
  ProofNodeManager* d_pnm;
};

/** Steps from a parent's value to its children. */
class ProofCircuitPropagatorBackward : public ProofCircuitPropagator
{
 public:
  /** The caller keeps parent alive while this object lives. */
  ProofCircuitPropagatorBackward(NodeManager* nm,
                                 ProofNodeManager* pnm,
                                 TNode parent,
                                 bool parentAssignment);

  /** The child at i from the conjunction being true. */
  Proof andTrue(TNode::iterator i);
  /** The negated child at i from the disjunction being false. */
  Proof orFalse(TNode::iterator i);
  /** The branch the condition's value selects. */
  Proof iteC(bool c);
  /** The condition from the branch of case 0 (then) or 1 (else). */
  Proof iteIsCase(uint32_t c);
  Proof impliesNegX();
  Proof impliesNegY();

 private:
  TNode d_parent;
  bool d_parentAssignment;
};

/** Steps from a child's new value to one of its parents. */
class ProofCircuitPropagatorForward : public ProofCircuitPropagator
{
 public:
  ProofCircuitPropagatorForward(NodeManager* nm,
                                ProofNodeManager* pnm,
                                Node child,
                                Node parent);

  Proof andAllTrue();
  Proof andOneFalse();
  Proof orOneTrue();
  Proof orFalse();
  Proof iteEvalThen(bool t);
  Proof iteEvalElse(bool e);
  Proof eqEval(bool x, bool y);
  Proof impliesEval(bool x, bool y);
  Proof xorEval(bool x, bool y);

 private:
  /** The CONST_INTEGER of the first position of d_child in d_parent. */
  Node childIndex() const;

  Node d_child;
  Node d_parent;
};

}  // namespace theory::booleans
}  // namespace tovra::internal

#endif
