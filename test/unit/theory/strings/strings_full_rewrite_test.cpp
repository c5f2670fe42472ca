#include <gtest/gtest.h>

#include "strings_full_rewrite_fixture.h"
#include "theory/strings/skolem_cache.h"
#include "theory/strings/theory_strings_utils.h"

namespace tovra::internal::test {
namespace {

using theory::strings::SkolemCache;

class StringsNormalFormTest : public StringsFullRewriteTest
{
};

TEST_F(StringsNormalFormTest, NormalForms)
{
  EXPECT_EQ(rewrite(cat({d_x, cat({word("a"), cat({word("b"), d_y})})})),
            cat({d_x, word("ab"), d_y}));
  EXPECT_EQ(rewrite(mk(kind::STRING_LT, d_x, d_x)), d_false);
  EXPECT_EQ(rewrite(mk(kind::STRING_TO_LOWER, cat({d_x, word("AB")}))),
            cat({mk(kind::STRING_TO_LOWER, d_x), word("ab")}));
  EXPECT_EQ(rewrite(mk(kind::STRING_CHARAT, word("abc"), mkInt(1))), word("b"));
  // Containment through the central rewriter.
  EXPECT_EQ(d_se.checkContains(cat({d_x, word("abc")}), word("b")), d_true);
  EXPECT_EQ(d_se.checkContains(word("abc"), word("d")), d_false);
  EXPECT_TRUE(d_se.checkContains(d_x, d_y).isNull());
}

TEST_F(StringsNormalFormTest, SkolemsOfConstantPieces)
{
  SkolemCache sc(&d_nm, d_env.getRewriter());
  // A piece that rewrites to a constant is that constant.
  Node rest = sc.mkSkolemCached(word("ab"), SkolemCache::SKC_REST_AFTER_CHAR, "r");
  EXPECT_EQ(rest, word("b"));
  EXPECT_FALSE(sc.isSkolem(rest));
  // Purification of a constant still gives a skolem.
  Node p = sc.mkSkolemCached(word("ab"), SkolemCache::SKC_PURIFY, "p");
  EXPECT_EQ(p.getKind(), kind::SKOLEM);
  EXPECT_TRUE(sc.isSkolem(p));
  // Keys are rewritten, so equal pieces share a skolem.
  Node k1 = sc.mkSkolemCached(cat({d_x, d_empty}), SkolemCache::SKC_FIRST_CHAR, "k");
  Node k2 = sc.mkSkolemCached(d_x, SkolemCache::SKC_FIRST_CHAR, "k");
  EXPECT_EQ(k1, k2);
}

}  // namespace
}  // namespace tovra::internal::test
