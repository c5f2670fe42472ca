// Optionally replaces an arithmetic equality by the conjunction of two
// non-strict inequalities, so that linear arithmetic sees only bounds.
#ifndef TOVRA__THEORY__ARITH__PP_REWRITE_EQ_H
#define TOVRA__THEORY__ARITH__PP_REWRITE_EQ_H

#include "expr/node.h"
#include "proof/eager_proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::arith {

class PreprocessRewriteEq : protected EnvObj
{
 public:
  explicit PreprocessRewriteEq(Env& env);
  virtual ~PreprocessRewriteEq();

  /**
   * The rewrite of the equality atom to AND(LEQ(a, b), GEQ(a, b)); null
   * unless arith-rewrite-equalities is on.
   */
  TrustNode ppRewriteEq(TNode atom);

 private:
  EagerProofGenerator d_ppPfGen;
};

}  // namespace tovra::internal::theory::arith

#endif
