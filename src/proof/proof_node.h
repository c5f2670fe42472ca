// One step of a proof: the rule applied, the proofs of its premises, its
// arguments and the fact it proves. Proofs are acyclic graphs of steps that
// share subproofs through shared pointers.
#ifndef TOVRA__PROOF__PROOF_NODE_H
#define TOVRA__PROOF__PROOF_NODE_H

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"

namespace tovra::internal {

class ProofNodeManager;

/**
 * Made only by the proof node manager, which sets the proven fact once it
 * has checked the step, and by the copy operations; after that only the
 * manager changes a node.
 */
class ProofNode
{
  friend class ProofNodeManager;

 public:
  ProofNode(ProofRule id,
            const std::vector<std::shared_ptr<ProofNode>>& children,
            const std::vector<Node>& args);
  /**
   * Releases the children; a chain of nodes that die with this one is
   * taken apart iteratively, however deep the proof.
   */
  ~ProofNode();
  ProofNode(const ProofNode&) = delete;
  ProofNode& operator=(const ProofNode&) = delete;

  ProofRule getRule() const { return d_rule; }
  const std::vector<std::shared_ptr<ProofNode>>& getChildren() const
  {
    return d_children;
  }
  const std::vector<Node>& getArguments() const { return d_args; }
  /** The proven fact; null until the manager sets it. */
  Node getResult() const { return d_result; }
  /** Whether the proof checker confirmed the result for this step. */
  bool isChecked() const { return d_checked; }

  /** Whether the proof below this node has no free assumptions. */
  bool isClosed() const;

  /**
   * A deep copy of the graph below this node that keeps its sharing: a
   * subproof used several times is copied once. Aborts on a cyclic graph.
   */
  std::shared_ptr<ProofNode> clone() const;

  /**
   * Writes the node as an S-expression term; printConclusion adds the
   * proven facts.
   */
  void printDebug(std::ostream& os, bool printConclusion = false) const;

 private:
  /** For the manager: a new justification for the same result. */
  void setValue(ProofRule id,
                const std::vector<std::shared_ptr<ProofNode>>& children,
                const std::vector<Node>& args);

  ProofRule d_rule;
  std::vector<std::shared_ptr<ProofNode>> d_children;
  std::vector<Node> d_args;
  Node d_result;
  bool d_checked;
};

/** The node's debug print without conclusions. */
std::ostream& operator<<(std::ostream& out, const ProofNode& pn);

/**
 * Hashes a node by content: its result, its rule, the results of its
 * children and its arguments. Children count only by what they prove.
 */
struct ProofNodeHashFunction
{
  size_t operator()(const ProofNode* pfn) const;
};

}  // namespace tovra::internal

#endif
