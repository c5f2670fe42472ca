#include "theory/strings/theory_strings_refusing.h"

#include "options/options.h"
#include "smt/env.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::strings {

TheoryStringsRefusing::TheoryStringsRefusing(Env& env,
                                             OutputChannel& out,
                                             Valuation valuation)
    : UnsupportedTheory(env, out, valuation, THEORY_STRINGS),
      d_rewrites(
          statisticsRegistry().registerStat<HistogramStat<Rewrite>>(
              "theory::strings::rewrites", true)),
      d_arithEntail(nodeManager(),
                    options().strings.stringsRecArithApprox ? env.getRewriter()
                                                            : nullptr,
                    options().strings.stringsRecArithApprox),
      d_stringsEntail(env.getRewriter(), d_arithEntail),
      d_rewriter(nodeManager(),
                 d_arithEntail,
                 d_stringsEntail,
                 &d_rewrites,
                 static_cast<uint32_t>(options().strings.stringsAlphaCard))
{
  d_rewriter.setResourceManager(resourceManager());
}

}  // namespace tovra::internal::theory::strings
