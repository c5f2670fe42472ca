// Drives the pair walk of a trie of function applications for a theory's
// care graph: paths are followed while their arguments may be equal, and
// each pair of applications reached goes to the theory.
#ifndef TOVRA__THEORY__CARE_PAIR_ARGUMENT_CALLBACK_H
#define TOVRA__THEORY__CARE_PAIR_ARGUMENT_CALLBACK_H

#include "expr/node.h"
#include "expr/node_trie_algorithm.h"

namespace tovra::internal::theory {

class Theory;

class CarePairArgumentCallback : public NodeTriePathPairProcessCallback
{
 public:
  explicit CarePairArgumentCallback(Theory& t) : d_theory(t) {}
  ~CarePairArgumentCallback() override {}

  /** Same terms yes, distinct constants no, else not care-disequal. */
  bool considerPath(TNode a, TNode b) override;
  void processData(TNode fa, TNode fb) override;

 private:
  Theory& d_theory;
};

}  // namespace tovra::internal::theory

#endif
