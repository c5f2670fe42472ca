// The face of linear arithmetic towards the arithmetic theory solver. It
// owns the linear solver core and forwards to it every operation the
// theory solver needs; the core sends its lemmas, conflicts and
// propagations, and spends resources, only through the output operations
// below, which go to the arithmetic inference manager.
#ifndef TOVRA__THEORY__ARITH__LINEAR__LINEAR_SOLVER_H
#define TOVRA__THEORY__ARITH__LINEAR__LINEAR_SOLVER_H

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "theory/equality_status.h"
#include "theory/inference_id.h"
#include "theory/theory.h"
#include "util/resource_manager.h"

namespace tovra::internal::theory {

class TheoryState;
class TrustSubstitutionMap;

namespace eq {
class EqualityEngine;
}

namespace arith {

class BranchAndBound;
class InferenceManager;

namespace linear {

class ArithCongruenceManager;

class LinearSolver : protected EnvObj
{
 public:
  LinearSolver(Env& env,
               TheoryState& ts,
               InferenceManager& im,
               BranchAndBound& bab);
  virtual ~LinearSolver();

  // Forwarded to the core.

  void finishInit(eq::EqualityEngine* ee);
  void preRegisterTerm(TNode n);
  void notifySharedTerm(TNode n);
  /** Always false: the check always runs. */
  bool preCheck(bool newFacts);
  bool preNotifyFact(TNode fact);
  /** True when the core raised a conflict. */
  bool postCheck(Theory::Effort level);
  void propagate();
  TrustNode explain(TNode n);
  void collectModelValues(const std::set<Node>& termSet,
                          std::map<Node, Node>& arithModel,
                          std::map<Node, Node>& arithModelIllTyped);
  EqualityStatus getEqualityStatus(TNode a, TNode b);
  /** Null when the core knows no value for n. */
  Node getCandidateModelValue(TNode n);
  std::pair<bool, Node> entailmentCheck(TNode lit);
  void presolve();
  void notifyRestart();
  PreprocessAssertStatus ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubstitutions);
  void ppStaticLearn(TNode in, std::vector<TrustNode>& learned);
  /** Whether the core met a non-linear term. */
  bool foundNonlinear() const;
  /** Null when the core uses no congruence manager. */
  ArithCongruenceManager* getCongruenceManager();

  // The core's only way out.

  /** False when the lemma was refused as already sent. */
  bool outputTrustedLemma(TrustNode lemma, InferenceId id);
  void outputTrustedConflict(TrustNode conf, InferenceId id);
  /** False when the output channel reports a conflict. */
  bool outputPropagate(TNode lit);
  void spendResource(Resource r);

 private:
  InferenceManager& d_inferenceManager;
  TheoryArithPrivate d_core;
};

}  // namespace linear
}  // namespace arith
}  // namespace tovra::internal::theory

#endif
