// The factory of proof nodes: every proof step is made here, checked by the
// proof checker, and given the fact it proves. It also builds the standard
// shapes of steps, closes proofs under scopes, and changes nodes in place
// while keeping proofs acyclic.
#ifndef TOVRA__PROOF__PROOF_NODE_MANAGER_H
#define TOVRA__PROOF__PROOF_NODE_MANAGER_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "options/proof_check_mode.h"
#include "proof/proof_node.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"

namespace tovra::internal {

class NodeManager;
class ProofChecker;

namespace theory {
class Rewriter;
}

/**
 * Every node is handed out as a shared pointer; a null pointer means that
 * the step was not made. In the check modes "lazy" and "none" a step with
 * an expected fact is taken on trust and checked later by ensureChecked.
 */
class ProofNodeManager
{
 public:
  /**
   * pcMode is the solver's proof-check mode; rr (used to match scope
   * assumptions up to rewriting) and pc are not owned, and pc is never
   * null.
   */
  ProofNodeManager(NodeManager* nm,
                   options::ProofCheckMode pcMode,
                   theory::Rewriter* rr,
                   ProofChecker* pc);

  /**
   * A new node for the step, proving expected when given; null when the
   * checked step yields no fact.
   */
  std::shared_ptr<ProofNode> mkNode(
      ProofRule id,
      const std::vector<std::shared_ptr<ProofNode>>& children,
      const std::vector<Node>& args,
      Node expected = Node::null());
  /**
   * A TRUST step with the arguments: the identifier, conc, then args. Its
   * rule checker always runs.
   */
  std::shared_ptr<ProofNode> mkTrustedNode(
      TrustId id,
      const std::vector<std::shared_ptr<ProofNode>>& children,
      const std::vector<Node>& args,
      const Node& conc);
  std::shared_ptr<ProofNode> mkAssume(Node fact);
  /** A SYMM over a SYMM cancels: answers the proof below it. */
  std::shared_ptr<ProofNode> mkSymm(std::shared_ptr<ProofNode> child,
                                    Node expected = Node::null());
  /** A chain of one proof is that proof itself. */
  std::shared_ptr<ProofNode> mkTrans(
      const std::vector<std::shared_ptr<ProofNode>>& children,
      Node expected = Node::null());

  /**
   * Wraps pf in a SCOPE that discharges assumps. With ensureClosed or
   * doMinimize, the free assumptions of pf are first matched against
   * assumps (directly, up to symmetry of equalities, or up to rewriting)
   * and their leaves justified accordingly; an unmatched one is fatal with
   * ensureClosed. assumps is then corrected: reduced to the assumptions
   * used with doMinimize, rid of duplicates otherwise; when it ends empty,
   * pf itself is answered. expected is only used with neither flag.
   */
  std::shared_ptr<ProofNode> mkScope(std::shared_ptr<ProofNode> pf,
                                     std::vector<Node>& assumps,
                                     bool ensureClosed = true,
                                     bool doMinimize = false,
                                     Node expected = Node::null());

  /**
   * Gives pn a new justification for the same fact; false (pn unchanged)
   * when the checked step yields no fact. Making the proof cyclic is fatal
   * in the check mode "eager".
   */
  bool updateNode(ProofNode* pn,
                  ProofRule id,
                  const std::vector<std::shared_ptr<ProofNode>>& children,
                  const std::vector<Node>& args);
  /**
   * Makes pn a copy of pnr's step when both prove the same fact, without
   * checking it again; false otherwise.
   */
  bool updateNode(ProofNode* pn, ProofNode* pnr);

  /** Checks a node that was made without being checked. */
  void ensureChecked(ProofNode* pn);

  ProofChecker* getChecker() const { return d_checker; }

  /** Skips pairs of nested SYMM steps from pn down. */
  static ProofNode* cancelDoubleSymm(ProofNode* pn);

 private:
  /**
   * The fact the step proves: expected without a check in the modes that
   * trust it, otherwise the proof checker's answer. isChecked tells which.
   */
  Node checkStep(ProofRule id,
                 const std::vector<std::shared_ptr<ProofNode>>& children,
                 const std::vector<Node>& args,
                 Node expected,
                 bool& isChecked);
  bool updateNodeInternal(
      ProofNode* pn,
      ProofRule id,
      const std::vector<std::shared_ptr<ProofNode>>& children,
      const std::vector<Node>& args,
      bool needsCheck);

  NodeManager* d_nm;
  options::ProofCheckMode d_checkMode;
  theory::Rewriter* d_rewriter;
  ProofChecker* d_checker;
  Node d_true;
};

}  // namespace tovra::internal

#endif
