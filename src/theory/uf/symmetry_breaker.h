// The UF symmetry breaker: clauses that break the symmetries of the input
// formulas over uninterpreted constants. Only its interface exists so far:
// every operation reports that the feature is not yet supported.
#ifndef TOVRA__THEORY__UF__SYMMETRY_BREAKER_H
#define TOVRA__THEORY__UF__SYMMETRY_BREAKER_H

#include <string>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::uf {

class SymmetryBreaker : protected EnvObj
{
 public:
  SymmetryBreaker(Env& env, const std::string& name);

  /** Records an input formula. */
  void assertFormula(TNode phi);
  /** Appends the symmetry-breaking clauses. */
  void apply(std::vector<Node>& newClauses);
};

}  // namespace tovra::internal::theory::uf

#endif
