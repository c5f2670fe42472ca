// A lemma that a preprocessing rewrite adds, with the skolem it defines.
#ifndef TOVRA__THEORY__SKOLEM_LEMMA_H
#define TOVRA__THEORY__SKOLEM_LEMMA_H

#include "expr/node.h"
#include "proof/trust_node.h"

namespace tovra::internal::theory {

class SkolemLemma
{
 public:
  SkolemLemma(TrustNode lem, Node k) : d_lemma(lem), d_skolem(k) {}

  /** The formula the lemma proves. */
  Node getProven() const { return d_lemma.getProven(); }

  /** A lemma trusted node. */
  TrustNode d_lemma;
  Node d_skolem;
};

}  // namespace tovra::internal::theory

#endif
