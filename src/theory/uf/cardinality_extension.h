// The cardinality extension of the UF theory: finite-model finding over
// uninterpreted sorts. Only its interface exists so far: every operation
// reports that the feature is not yet supported.
#ifndef TOVRA__THEORY__UF__CARDINALITY_EXTENSION_H
#define TOVRA__THEORY__UF__CARDINALITY_EXTENSION_H

#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/theory.h"

namespace tovra::internal::theory {

class TheoryInferenceManager;
class TheoryState;

namespace uf {

class TheoryUF;

class CardinalityExtension : protected EnvObj
{
 public:
  CardinalityExtension(Env& env,
                       TheoryState& state,
                       TheoryInferenceManager& im,
                       TheoryUF& th);

  void preRegisterTerm(TNode n);
  void assertNode(Node fact, bool isDecision);
  void check(Theory::Effort level);
  void presolve();
  void newEqClass(TNode t);
  void merge(TNode keep, TNode merged);
  void assertDisequal(TNode a, TNode b, TNode reason);
};

}  // namespace uf
}  // namespace tovra::internal::theory

#endif
