// Makes the conversions between integers and bit-vectors exact lazily, at
// last call: a conversion term whose class does not carry its model value
// gets a lemma tying it to the value of its argument, or its reduction to
// arithmetic over the bits (once per term and user level).
#ifndef TOVRA__THEORY__UF__CONVERSIONS_SOLVER_H
#define TOVRA__THEORY__UF__CONVERSIONS_SOLVER_H

#include "context/cdhashset.h"
#include "context/cdlist.h"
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
  ~ConversionsSolver();

  /** Lists a BITVECTOR_UBV_TO_INT or INT_TO_BITVECTOR term. */
  void preRegisterTerm(TNode term);
  /** At last call: a lemma for each listed term the model disagrees with. */
  void check();

 private:
  void checkReduction(TNode n);

  TheoryState& d_state;
  TheoryInferenceManager& d_im;
  /** The preregistered terms, in order, on the user context. */
  context::CDList<Node> d_terms;
  /** The terms whose reduction was sent, on the user context. */
  context::CDHashSet<Node> d_reduced;
};

}  // namespace uf
}  // namespace tovra::internal::theory

#endif
