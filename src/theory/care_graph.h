// The pairs of shared terms whose equality matters to a theory and is not
// yet decided; theory combination splits on each of them.
#ifndef TOVRA__THEORY__CARE_GRAPH_H
#define TOVRA__THEORY__CARE_GRAPH_H

#include <set>

#include "expr/node.h"
#include "theory/theory_id.h"

namespace tovra::internal::theory {

/**
 * The terms are ordered by node id, so a pair and its mirror image are
 * the same pair. The terms are not kept alive: they are shared terms,
 * which the engine keeps alive while the graph exists.
 */
struct CarePair
{
  CarePair(TNode t1, TNode t2, TheoryId theory)
      : d_a(t1 < t2 ? t1 : t2), d_b(t1 < t2 ? t2 : t1), d_theory(theory)
  {
  }

  bool operator==(const CarePair& other) const
  {
    return d_theory == other.d_theory && d_a == other.d_a && d_b == other.d_b;
  }
  /** By theory, then first term, then second term. */
  bool operator<(const CarePair& other) const
  {
    if (d_theory != other.d_theory)
    {
      return d_theory < other.d_theory;
    }
    if (d_a != other.d_a)
    {
      return d_a < other.d_a;
    }
    return d_b < other.d_b;
  }

  TNode d_a;
  TNode d_b;
  TheoryId d_theory;
};

using CareGraph = std::set<CarePair>;

}  // namespace tovra::internal::theory

#endif
