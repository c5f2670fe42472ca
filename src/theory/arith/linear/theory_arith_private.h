// The linear solver core as the facade reaches it. This build has no
// linear solver yet: setting up and registering terms works, but every
// fact and every question about one is refused with "linear arithmetic is
// not yet supported", and nothing is ever answered on its behalf.
#ifndef TOVRA__THEORY__ARITH__LINEAR__THEORY_ARITH_PRIVATE_H
#define TOVRA__THEORY__ARITH__LINEAR__THEORY_ARITH_PRIVATE_H

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/equality_status.h"
#include "theory/theory.h"

namespace tovra::internal::theory {

class TheoryState;
class TrustSubstitutionMap;

namespace eq {
class EqualityEngine;
}

namespace arith {

class BranchAndBound;

namespace linear {

class ArithCongruenceManager;
class LinearSolver;

class TheoryArithPrivate : protected EnvObj
{
 public:
  TheoryArithPrivate(Env& env,
                     LinearSolver& containing,
                     TheoryState& ts,
                     BranchAndBound& bab);
  ~TheoryArithPrivate();

  void finishInit(eq::EqualityEngine* ee);
  void preRegisterTerm(TNode n);
  void notifySharedTerm(TNode n);
  bool preCheck(bool newFacts);
  bool preNotifyFact(TNode fact);
  bool postCheck(Theory::Effort level);
  void propagate();
  TrustNode explain(TNode n);
  void collectModelValues(const std::set<Node>& termSet,
                          std::map<Node, Node>& arithModel,
                          std::map<Node, Node>& arithModelIllTyped);
  EqualityStatus getEqualityStatus(TNode a, TNode b);
  Node getCandidateModelValue(TNode n);
  std::pair<bool, Node> entailmentCheck(TNode lit);
  void presolve();
  void notifyRestart();
  PreprocessAssertStatus ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubstitutions);
  void ppStaticLearn(TNode in, std::vector<TrustNode>& learned);
  bool foundNonlinear() const;
  ArithCongruenceManager* getCongruenceManager();

 private:
  /** Throws the refusal: there is no linear solver to answer. */
  [[noreturn]] static void refuse();
};

}  // namespace linear
}  // namespace arith
}  // namespace tovra::internal::theory

#endif
