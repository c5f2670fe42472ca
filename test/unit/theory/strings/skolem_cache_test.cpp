#include <gtest/gtest.h>

#include "expr/skolem_manager.h"
#include "strings_test_fixture.h"
#include "theory/strings/skolem_cache.h"
#include "theory/strings/theory_strings_utils.h"

namespace tovra::internal::test {
namespace {

using theory::strings::SkolemCache;
namespace utils = theory::strings::utils;

class SkolemCacheTest : public StringsTermsTest
{
 protected:
  SkolemCache d_sc{&d_nm, nullptr};
};

TEST_F(SkolemCacheTest, PiecesShareSkolems)
{
  Node k1 = d_sc.mkSkolemCached(d_x, d_y, SkolemCache::SKC_REST_AFTER_LEN, "a");
  Node k2 = d_sc.mkSkolemCached(d_x, d_y, SkolemCache::SKC_REST_AFTER_LEN_2, "b");
  EXPECT_EQ(k1, k2);
  EXPECT_EQ(d_sc.mkSkolemCached(d_x, SkolemCache::SKC_REST_AFTER_CHAR, "c"),
            d_sc.mkSkolemCached(d_x, SkolemCache::SKC_AFTER_FIRST_CHAR, "d"));
  EXPECT_TRUE(d_sc.isSkolem(k1));
  // The skolem is the purification of the canonical term of the piece.
  Node suffix = utils::mkSuffix(d_x, len(d_y));
  EXPECT_EQ(k1, SkolemManager::mkPurifySkolem(suffix));
  // Name and type do not matter.
  EXPECT_EQ(d_sc.mkTypedSkolemCached(d_int, d_x, d_y,
                                     SkolemCache::SKC_REST_AFTER_LEN, "e"),
            k1);
  // Without a rewriter a constant piece still gets a skolem.
  Node c = d_sc.mkSkolemCached(word("ab"), SkolemCache::SKC_REST_AFTER_CHAR, "f");
  EXPECT_EQ(c.getKind(), kind::SKOLEM);
  // The skolem after the first occurrence mentions the one before it.
  Node pre = d_sc.mkSkolemCached(d_x, d_y, SkolemCache::SKC_BEFORE_FIRST_OCC, "p");
  Node post = d_sc.mkSkolemCached(d_x, d_y, SkolemCache::SKC_AFTER_FIRST_OCC, "q");
  auto [id, t, b] =
      d_sc.normalizeStringSkolem(SkolemCache::SKC_AFTER_FIRST_OCC, d_x, d_y);
  EXPECT_EQ(id, SkolemCache::SKC_PURIFY);
  EXPECT_TRUE(b.isNull());
  EXPECT_EQ(t,
            utils::mkSuffix(d_x, mk(kind::ADD, len(pre), len(d_y))));
  EXPECT_EQ(post, SkolemManager::mkPurifySkolem(t));
  // The first match of a regular expression.
  Node r = star(re("a"));
  Node m = d_sc.mkSkolemCached(d_x, r, SkolemCache::SKC_FIRST_MATCH, "m");
  EXPECT_EQ(m.getType(), d_str);
  EXPECT_TRUE(d_sc.isSkolem(m));
}

TEST_F(SkolemCacheTest, FreshSkolemsAndVariables)
{
  Node a = d_sc.mkSkolem("k");
  Node b = d_sc.mkSkolem("k");
  EXPECT_NE(a, b);
  EXPECT_TRUE(d_sc.isSkolem(a));
  EXPECT_TRUE(d_sc.isSkolem(b));
  EXPECT_FALSE(d_sc.isSkolem(d_x));
  EXPECT_EQ(SkolemCache::mkIndexVar(&d_nm, d_x),
            SkolemCache::mkIndexVar(&d_nm, d_x));
  EXPECT_NE(SkolemCache::mkIndexVar(&d_nm, d_x),
            SkolemCache::mkLengthVar(&d_nm, d_x));
  Node v = SkolemCache::mkRegExpEqVar(&d_nm, d_x);
  EXPECT_EQ(v.getType(), d_str);
  EXPECT_EQ(v.getKind(), kind::BOUND_VARIABLE);
  EXPECT_EQ(SkolemCache::mkLengthVar(&d_nm, d_y).getType(), d_int);
  EXPECT_EQ(d_sc.getSkolemCacheVals(d_x, Node::null()).size(), 1u);
  EXPECT_TRUE(d_sc.getSkolemCacheVals(Node::null(), Node::null()).empty());
}

}  // namespace
}  // namespace tovra::internal::test
