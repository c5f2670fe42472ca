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

namespace tovra::internal::test {
namespace {

TEST_F(StringsNormalFormTest, ArithmeticRulesOverLengths)
{
  using R = ProofRewriteRule;
  auto rule = [&](R id, const Node& n) { return d_arith.rewriteViaRule(id, n); };
  Node lx = len(d_x);
  Node zero = mkInt(0);
  EXPECT_EQ(rule(R::ARITH_STRING_PRED_ENTAIL, mk(kind::GEQ, lx, zero)), d_true);
  EXPECT_TRUE(rule(R::ARITH_STRING_PRED_ENTAIL, mk(kind::GEQ, d_i, zero)).isNull());
  EXPECT_TRUE(
      rule(R::ARITH_STRING_PRED_ENTAIL, mk(kind::GEQ, lx, mkInt(1))).isNull());
  // The length of a concatenation is introduced before deciding.
  Node lxa = len(cat({d_x, word("a")}));
  EXPECT_EQ(rule(R::MACRO_ARITH_STRING_PRED_ENTAIL, mk(kind::GEQ, lxa, mkInt(1))),
            d_true);
  EXPECT_EQ(rule(R::MACRO_ARITH_STRING_PRED_ENTAIL, lxa.eqNode(zero)), d_false);
  EXPECT_EQ(rule(R::MACRO_ARITH_STRING_PRED_ENTAIL, mk(kind::LT, lxa, mkInt(1))),
            d_false);
  EXPECT_TRUE(
      rule(R::MACRO_ARITH_STRING_PRED_ENTAIL, mk(kind::GEQ, d_i, d_j)).isNull());
  EXPECT_TRUE(
      rule(R::MACRO_ARITH_STRING_PRED_ENTAIL, mk(kind::GEQ, lx, d_i)).isNull());
  // A substring's length is approximated from below by its length term.
  Node sub = len(mk(kind::STRING_SUBSTR, d_x, zero, lx));
  Node a = mk(kind::ADD, sub, mk(kind::MULT, mkInt(-1), lx));
  Node approx = rule(R::ARITH_STRING_PRED_SAFE_APPROX, mk(kind::GEQ, a, zero));
  ASSERT_FALSE(approx.isNull());
  EXPECT_EQ(approx, mk(kind::GEQ, a.substitute(sub, lx), zero));
  EXPECT_TRUE(
      rule(R::ARITH_STRING_PRED_SAFE_APPROX, mk(kind::GEQ, lx, zero)).isNull());
}

}  // namespace
}  // namespace tovra::internal::test
