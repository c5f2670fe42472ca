// Arithmetic preprocessing over the elimination of extended operators:
// the rewrite of one term, and the reduction of an asserted atom at most
// once per user context with its defining lemmas sent.
#ifndef TOVRA__THEORY__ARITH__ARITH_PREPROCESS_H
#define TOVRA__THEORY__ARITH__ARITH_PREPROCESS_H

#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/skolem_lemma.h"

namespace tovra::internal::theory::arith {

class InferenceManager;
class OperatorElim;

class ArithPreprocess : protected EnvObj
{
 public:
  ArithPreprocess(Env& env, InferenceManager& im, OperatorElim& oe);
  virtual ~ArithPreprocess();

  /** The elimination of n, or null; lemmas of new skolems go to lems. */
  TrustNode eliminate(TNode n,
                      std::vector<SkolemLemma>& lems,
                      bool partialOnly = false);
  /**
   * Reduces atom once per user context, sending the lemmas of the
   * reduction; whether it was reduced.
   */
  bool reduceAssertion(TNode atom);
  bool isReduced(TNode atom) const;

 private:
  InferenceManager& d_im;
  OperatorElim& d_opElim;
  context::CDHashMap<Node, bool> d_reduced;
};

}  // namespace tovra::internal::theory::arith

#endif
