// Builds the lemma that splits the search on an integer term whose value
// in the current linear model is not an integer. With arith-brab the split
// first tries the integer nearest to the value.
#ifndef TOVRA__THEORY__ARITH__BRANCH_AND_BOUND_H
#define TOVRA__THEORY__ARITH__BRANCH_AND_BOUND_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "proof/eager_proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "util/rational.h"

namespace tovra::internal::theory {

class TheoryState;

namespace arith {

class InferenceManager;
class PreprocessRewriteEq;

class BranchAndBound : protected EnvObj
{
 public:
  BranchAndBound(Env& env,
                 TheoryState& s,
                 InferenceManager& im,
                 PreprocessRewriteEq& ppre);
  virtual ~BranchAndBound();

  /** The one lemma that splits on var, whose value is value. */
  std::vector<TrustNode> branchIntegerVariable(TNode var,
                                               const Rational& value);

 private:
  bool proofsEnabled() const;

  TheoryState& d_state;
  InferenceManager& d_im;
  PreprocessRewriteEq& d_ppre;
  std::unique_ptr<EagerProofGenerator> d_pfGen;
};

}  // namespace arith
}  // namespace tovra::internal::theory

#endif
