#include "theory/sets/theory_sets_refusing.h"

#include "options/options.h"
#include "smt/env.h"

namespace tovra::internal::theory::sets {

TheorySetsRefusing::TheorySetsRefusing(Env& env,
                                       OutputChannel& out,
                                       Valuation valuation)
    : UnsupportedTheory(env, out, valuation, THEORY_SETS),
      d_rewriter(nodeManager(),
                 options().sets.setsCardExp,
                 options().sets.relsExp)
{
}

}  // namespace tovra::internal::theory::sets
