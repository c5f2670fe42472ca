// The strings theory of this build: it decides nothing yet, so every term,
// fact and check that reaches it is refused as not yet supported, but it
// owns the real strings rewriter, so that string terms are typed,
// rewritten and simplified.
#ifndef TOVRA__THEORY__STRINGS__THEORY_STRINGS_REFUSING_H
#define TOVRA__THEORY__STRINGS__THEORY_STRINGS_REFUSING_H

#include "theory/strings/arith_entail.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/strings_rewriter.h"
#include "theory/unsupported_theory.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::strings {

class TheoryStringsRefusing : public UnsupportedTheory
{
 public:
  TheoryStringsRefusing(Env& env, OutputChannel& out, Valuation valuation);

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }

 private:
  /** "theory::strings::rewrites": the rewrites performed, by identifier. */
  HistogramStat<Rewrite> d_rewrites;
  ArithEntail d_arithEntail;
  StringsEntail d_stringsEntail;
  StringsRewriter d_rewriter;
};

}  // namespace tovra::internal::theory::strings

#endif
