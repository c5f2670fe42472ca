// A strings rewriter over entailment objects without a central rewriter,
// with a histogram of its rewrite identifiers, and the checks of single
// rewrite steps.
#ifndef TOVRA__TEST__UNIT__THEORY__STRINGS__STRINGS_REWRITER_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__STRINGS__STRINGS_REWRITER_FIXTURE_H

#include <gtest/gtest.h>

#include "strings_test_fixture.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/strings_rewriter.h"
#include "util/statistics_value.h"

namespace tovra::internal::test {

class StringsRewriterTest : public StringsTermsTest
{
 protected:
  using Rewrite = theory::strings::Rewrite;
  using RewriteStatus = theory::RewriteStatus;

  /** How often r was counted. */
  uint64_t count(Rewrite r) const
  {
    int64_t v = static_cast<int64_t>(r) - d_hist.d_offset;
    if (v < 0 || static_cast<size_t>(v) >= d_hist.d_hist.size())
    {
      return 0;
    }
    return d_hist.d_hist[v];
  }
  /** The total of all counts. */
  uint64_t total() const
  {
    uint64_t t = 0;
    for (uint64_t c : d_hist.d_hist)
    {
      t += c;
    }
    return t;
  }
  /**
   * One post-rewrite step of n: its result, checking that the step counted
   * r (and nothing else), or nothing when r is NONE.
   */
  Node step(const Node& n, Rewrite r)
  {
    uint64_t before = total();
    uint64_t beforeR = count(r);
    theory::RewriteResponse resp = d_rw.postRewrite(n);
    if (r == Rewrite::NONE)
    {
      EXPECT_EQ(total(), before) << n;
      EXPECT_EQ(resp.d_status, RewriteStatus::DONE) << n;
      EXPECT_EQ(resp.d_node, n);
    }
    else
    {
      EXPECT_EQ(count(r), beforeR + 1) << n << " " << r;
      EXPECT_EQ(resp.d_status, RewriteStatus::AGAIN_FULL) << n;
    }
    return resp.d_node;
  }

  StatisticHistogramValue<Rewrite> d_hist;
  HistogramStat<Rewrite> d_stat{&d_hist};
  theory::strings::ArithEntail d_ae{&d_nm, nullptr, false};
  theory::strings::StringsEntail d_se{nullptr, d_ae};
  theory::strings::StringsRewriter d_rw{&d_nm, d_ae, d_se, &d_stat, 196608};
};

}  // namespace tovra::internal::test

#endif
