// Makes the conversions between integers and bit-vectors exact lazily, at
// last call. Only its interface exists so far: it reports that reasoning
// about the conversions is not yet supported.
#ifndef TOVRA__THEORY__UF__CONVERSIONS_SOLVER_H
#define TOVRA__THEORY__UF__CONVERSIONS_SOLVER_H

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory {

class TheoryInferenceManager;
class TheoryState;

namespace uf {

class ConversionsSolver : protected EnvObj
{
 public:
  ConversionsSolver(Env& env, TheoryState& state, TheoryInferenceManager& im);

  void preRegisterTerm(TNode term);
  void check();
};

}  // namespace uf
}  // namespace tovra::internal::theory

#endif
