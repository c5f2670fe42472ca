#include "theory/fp/theory_fp_refusing.h"

#include "options/options.h"
#include "smt/env.h"

namespace tovra::internal::theory::fp {

TheoryFpRefusing::TheoryFpRefusing(Env& env,
                                   OutputChannel& out,
                                   Valuation valuation)
    : UnsupportedTheory(env, out, valuation, THEORY_FP),
      d_rewriter(nodeManager(), options().fp.fpExp)
{
}

}  // namespace tovra::internal::theory::fp
