// Ties linear arithmetic to the arithmetic equality engine: bounds that fix
// a watched difference x - y to zero (or exclude zero), or fix a variable to
// a constant, go in as equalities and disequalities with their reasons;
// equalities the engine derives come back as constraints and propagations,
// or as conflicts when the constraints prove their negation.
#ifndef TOVRA__THEORY__ARITH__LINEAR__CONGRUENCE_MANAGER_H
#define TOVRA__THEORY__ARITH__LINEAR__CONGRUENCE_MANAGER_H

#include <memory>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/cdraised.h"
#include "context/cdtrail_queue.h"
#include "context/dense_map.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/constraint_forward.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class EagerProofGenerator;
class ProofNode;
class ProofNodeManager;

namespace theory {

namespace eq {
class EqualityEngine;
class ProofEqEngine;
}

namespace arith::linear {

class ArithVariables;
class ConstraintDatabase;

/** The conjuncts of n: none for true, the children of an AND, else n. */
std::vector<Node> andComponents(NodeManager* nm, TNode n);

class ArithCongruenceManager : protected EnvObj
{
 public:
  ArithCongruenceManager(Env& env,
                         ConstraintDatabase& cd,
                         SetupLiteralCallBack setup,
                         const ArithVariables& avars,
                         RaiseEqualityEngineConflict raiseConflict);
  ~ArithCongruenceManager() override;

  void finishInit(eq::EqualityEngine* ee);

  /** s stands for x - y. */
  void addWatchedPair(ArithVar s, TNode x, TNode y);
  bool isWatched(ArithVar s) const { return d_watchedVariables.contains(s); }
  void watchedVariableIsZero(ConstraintCP eq);
  void watchedVariableIsZero(ConstraintCP lb, ConstraintCP ub);
  void watchedVariableCannotBeZero(ConstraintCP c);
  void equalsConstant(ConstraintCP eq);
  void equalsConstant(ConstraintCP lb, ConstraintCP ub);

  /** A literal the equality engine holds; false when it raised a conflict. */
  bool propagate(TNode x);
  bool hasMorePropagations() const { return !d_propagatations.empty(); }
  Node getNextPropagation();
  bool canExplain(TNode n) const;
  TrustNode explain(TNode literal);
  bool inConflict() const { return d_inConflict.isRaised(); }
  bool isProofEnabled() const { return d_pnm != nullptr; }

 private:
  void assertionToEqualityEngine(bool isEquality,
                                 ArithVar s,
                                 TNode reason,
                                 std::shared_ptr<ProofNode> pf);
  void assertLitToEqualityEngine(Node lit,
                                 TNode reason,
                                 std::shared_ptr<ProofNode> pf);
  void pushBack(TNode n);
  void pushBack(TNode n, TNode r);
  void pushBack(TNode n, TNode r, TNode w);
  Node externalToInternal(TNode n) const;
  TrustNode explainInternal(TNode internal);
  void raiseConflict(Node conflict, std::shared_ptr<ProofNode> pf);
  bool hasProofFor(TNode f) const;
  void setProofFor(TNode f, std::shared_ptr<ProofNode> pf) const;
  /** The reason of the constraints with their proofs. */
  Node explainConstraints(ConstraintCP a,
                          ConstraintCP b,
                          std::shared_ptr<ProofNode>* pfA,
                          std::shared_ptr<ProofNode>* pfB);
  std::shared_ptr<ProofNode> conflictProofCaseB(const TrustNode& texp,
                                                TNode negationExp,
                                                const Node& conflict);

  context::CDRaised d_inConflict;
  RaiseEqualityEngineConflict d_raiseConflict;
  DenseSet d_watchedVariables;
  DenseMap<Node> d_watchedEqualities;
  context::CDList<Node> d_keepAlive;
  context::CDTrailQueue<Node> d_propagatations;
  context::CDHashMap<Node, uint64_t> d_explanationMap;
  ConstraintDatabase& d_constraintDatabase;
  SetupLiteralCallBack d_setupLiteral;
  const ArithVariables& d_avariables;
  eq::EqualityEngine* d_ee;
  ProofNodeManager* d_pnm;
  std::unique_ptr<EagerProofGenerator> d_pfGenEe;
  std::unique_ptr<EagerProofGenerator> d_pfGenExplain;
  eq::ProofEqEngine* d_pfee;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    IntStat d_watchedVariables;
    IntStat d_watchedVariableIsZero;
    IntStat d_watchedVariableIsNotZero;
    IntStat d_equalsConstantCalls;
    IntStat d_propagations;
    IntStat d_propagateConstraints;
    IntStat d_conflicts;
  } d_statistics;
};

}  // namespace arith::linear
}  // namespace theory
}  // namespace tovra::internal

#endif
