// Reads asserted formulas as one Boolean circuit whose roots are true and
// pushes truth values through it: down from a node to its children, up
// from a child to its parents, and sideways through a parent whose value is
// known. A run ends with a conflict (a lemma of false) or with the values
// found for the atoms of the circuit, as learned literals.
#ifndef TOVRA__THEORY__BOOLEANS__CIRCUIT_PROPAGATOR_H
#define TOVRA__THEORY__BOOLEANS__CIRCUIT_PROPAGATOR_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdo.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class EagerProofGenerator;
class LazyCDProofChain;
class ProofGenerator;
class ProofNode;

namespace theory::booleans {

/**
 * All run data lives in a private context, pushed once per run and popped
 * by the next initialize, so a run never touches the solver's contexts.
 * Only the proofs follow the context given to enableProofs.
 */
class CircuitPropagator : protected EnvObj
{
 public:
  enum AssignmentStatus : uint32_t
  {
    UNASSIGNED = 0,
    ASSIGNED_TRUE = 1,
    ASSIGNED_FALSE = 2,
  };
  /** Each node's parents, once per occurrence among their children. */
  using BackEdgesMap = std::unordered_map<Node, std::vector<Node>>;

  CircuitPropagator(Env& env, bool enableForward = true, bool enableBackward = true);
  ~CircuitPropagator() override;

  /**
   * Turns proofs on; they live in ctx. With defParent, learned literals
   * are also linked to the proofs that defParent gives.
   */
  void enableProofs(context::Context* ctx, ProofGenerator* defParent);
  /** Starts a run, discarding the previous one. Precedes every run. */
  void initialize();
  /** Adds assertion as a root of the circuit: it must hold. */
  void assertTrue(TNode assertion);
  /** Runs propagation: the conflict, or the null trust node. */
  TrustNode propagate();
  /** Valid until the next initialize; callers may remove entries. */
  std::vector<TrustNode>& getLearnedLiterals() { return d_learnedLiterals; }
  const BackEdgesMap& getBackEdges() const { return d_backEdges; }
  bool isAssigned(TNode n) const;
  bool isAssignedTo(TNode n, bool value) const;
  /** The value of n, which must have one. */
  bool getAssignment(TNode n) const;
  bool isProofEnabled() const { return d_internalChain != nullptr; }

 private:
  /** Empties a container of the run after every pop of the private context. */
  template <class T>
  class DataClearer : context::ContextNotifyObj
  {
   public:
    DataClearer(context::Context* context, T& data)
        : context::ContextNotifyObj(context, false), d_data(data)
    {
    }

   protected:
    void contextNotifyPop() override { d_data.clear(); }

   private:
    T& d_data;
  };

  /** Records the parents of every node below root, breadth first. */
  void computeBackEdges(TNode root);
  /** Gives n the value, or records a conflict when it has the other one. */
  void assignAndEnqueue(TNode n, bool value, std::shared_ptr<ProofNode> proof);
  /** Records the conflict lemma false, with its proof from n's two values. */
  void makeConflict(Node n);
  /** Keeps the first proof stored for fact. */
  void addProof(TNode fact, std::shared_ptr<ProofNode> proof);
  void propagateBackward(TNode n, bool value);
  void propagateForward(TNode child, bool value);
  /** Owned by the Boolean theory under type-based ownership. */
  bool isBooleanNode(TNode n) const;
  /** The only child of n not assigned requiredValue, or null. */
  TNode::iterator findSingleOpenChild(TNode n, bool requiredValue) const;

  context::Context d_privateContext;
  std::vector<TNode> d_queue;
  DataClearer<std::vector<TNode>> d_queueClearer;
  context::CDO<TrustNode> d_conflict;
  std::vector<TrustNode> d_learnedLiterals;
  DataClearer<std::vector<TrustNode>> d_learnedClearer;
  BackEdgesMap d_backEdges;
  DataClearer<BackEdgesMap> d_backEdgesClearer;
  context::CDHashSet<Node> d_visited;
  context::CDHashMap<TNode, AssignmentStatus> d_assignment;
  bool d_forward;
  bool d_backward;
  bool d_contextPushed;
  std::unique_ptr<EagerProofGenerator> d_eagerProofs;
  /** Proofs are on exactly when it exists. */
  std::unique_ptr<LazyCDProofChain> d_internalChain;
  std::unique_ptr<LazyCDProofChain> d_externalChain;
};

}  // namespace theory::booleans
}  // namespace tovra::internal

#endif
