#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "expr/nary_term_attributes.h"
#include "expr/node_manager.h"
#include "expr/proof_attributes.h"
#include "expr/quantifiers_attributes.h"
#include "expr/rewrite_cache_attributes.h"
#include "expr/sygus_attributes.h"
#include "expr/theory_attributes.h"

namespace tovra::internal {
namespace {

using expr::attr::AttributeManager;
using expr::attr::HasAttribute;

class AttributeCatalogueTest : public ::testing::Test
{
 protected:
  template <class AttrKind>
  bool hasAndGet(TNode n, typename AttrKind::value_type& ret)
  {
    return HasAttribute<false, AttrKind>::getAttribute(
        d_nm.getAttributeManager(), n.getNodeValue(), ret);
  }

  NodeManager d_nm;
  Node d_x = d_nm.mkVar("x", d_nm.integerType());
  Node d_y = d_nm.mkVar("y", d_nm.integerType());
};

TEST_F(AttributeCatalogueTest, AbsentKindsReadAsDefaults)
{
  EXPECT_TRUE(d_x.getAttribute(theory::InstConstantAttribute()).isNull());
  EXPECT_TRUE(d_x.getAttribute(TupleDatatypeAttr()).isNull());
  EXPECT_EQ(d_x.getAttribute(VarNameAttr()), "x");
  EXPECT_EQ(d_nm.mkVar(d_nm.integerType()).getAttribute(VarNameAttr()), "");
  EXPECT_EQ(d_x.getAttribute(theory::TermDepthAttribute()), 0u);
  EXPECT_FALSE(d_x.getAttribute(expr::IsListAttr()));
  // Has-and-get leaves the output as the caller set it.
  Node out = d_y;
  EXPECT_FALSE(hasAndGet<theory::quantifiers::ExtRewriteAttribute>(d_x, out));
  EXPECT_EQ(out, d_y);
  uint64_t count = 7;
  EXPECT_FALSE(hasAndGet<theory::BoundIntLitAttribute>(d_x, count));
  EXPECT_EQ(count, 7u);
}

TEST_F(AttributeCatalogueTest, SetAndHasAndGet)
{
  AttributeManager* am = d_nm.getAttributeManager();
  using Attr = expr::NormalFormAttr;
  Node v1 = d_nm.mkVar("v1", d_nm.integerType());
  am->setAttribute(d_x.getNodeValue(), Attr(), v1);
  uint32_t rcBefore = v1.getNodeValue()->getRefCount();
  am->setAttribute(d_x.getNodeValue(), Attr(), d_y);
  // The slot released its reference to the first value.
  EXPECT_EQ(v1.getNodeValue()->getRefCount(), rcBefore - 1);
  EXPECT_EQ(d_x.getAttribute(Attr()), d_y);
  // Setting the stored value again changes nothing.
  uint32_t rcY = d_y.getNodeValue()->getRefCount();
  am->setAttribute(d_x.getNodeValue(), Attr(), d_y);
  EXPECT_EQ(d_y.getNodeValue()->getRefCount(), rcY);
  Node out;
  EXPECT_TRUE(hasAndGet<Attr>(d_x, out));
  EXPECT_EQ(out, d_y);

  // A stored null node is present, though Get cannot tell it from absence.
  am->setAttribute(d_y.getNodeValue(), Attr(), Node::null());
  out = d_x;
  EXPECT_TRUE(hasAndGet<Attr>(d_y, out));
  EXPECT_TRUE(out.isNull());
  EXPECT_TRUE(d_y.getAttribute(Attr()).isNull());
}

TEST_F(AttributeCatalogueTest, KindsDoNotDisturbEachOther)
{
  AttributeManager* am = d_nm.getAttributeManager();
  // Kinds of different value types, and two kinds of one value type.
  am->setAttribute(
      d_x.getNodeValue(), theory::quantifiers::InstLevelAttribute(), 3);
  am->setAttribute(d_x.getNodeValue(), theory::QuantIdNumAttribute(), 5);
  am->setAttribute(d_x.getNodeValue(),
                   theory::strings::ArithEntailConstantBoundLower(), d_y);
  am->setAttribute(d_x.getNodeValue(), theory::FunDefAttribute(), true);
  EXPECT_EQ(d_x.getAttribute(theory::quantifiers::InstLevelAttribute()), 3u);
  EXPECT_EQ(d_x.getAttribute(theory::QuantIdNumAttribute()), 5u);
  EXPECT_EQ(d_x.getAttribute(theory::strings::ArithEntailConstantBoundLower()),
            d_y);
  EXPECT_TRUE(
      d_x.getAttribute(theory::strings::ArithEntailConstantBoundUpper())
          .isNull());
  EXPECT_TRUE(d_x.getAttribute(theory::FunDefAttribute()));
  EXPECT_FALSE(d_x.getAttribute(theory::QuantNameAttribute()));
  // The fact of a computed-flag pair without its computed kind.
  am->setAttribute(d_x.getNodeValue(), expr::AbsorbAttr(), true);
  EXPECT_FALSE(d_x.getAttribute(expr::AbsorbComputedAttr()));
}

template <bool pre, size_t... ids>
bool noRewriteCache(AttributeManager* am,
                    TNode n,
                    std::index_sequence<ids...>)
{
  Node out;
  return (!HasAttribute<false,
                        theory::RewriteCacheAttr<pre,
                                                 static_cast<theory::TheoryId>(
                                                     ids)>>::
              getAttribute(am, n.getNodeValue(), out)
          && ...);
}

TEST_F(AttributeCatalogueTest, RewriteCachesAreIndependent)
{
  AttributeManager* am = d_nm.getAttributeManager();
  using PostArith = theory::RewriteCacheAttr<false, theory::THEORY_ARITH>;
  am->setAttribute(d_x.getNodeValue(), PostArith(), d_y);
  Node out;
  EXPECT_TRUE(hasAndGet<PostArith>(d_x, out));
  EXPECT_EQ(out, d_y);
  // Every other cache of the term is absent: all fourteen pre-rewrite
  // caches, and the post-rewrite caches of the other theories.
  using AllTheories = std::make_index_sequence<theory::THEORY_QUANTIFIERS + 1>;
  using OtherTheories =
      std::index_sequence<0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13>;
  EXPECT_TRUE(noRewriteCache<true>(am, d_x, AllTheories()));
  EXPECT_TRUE(noRewriteCache<false>(am, d_x, OtherTheories()));
}

}  // namespace
}  // namespace tovra::internal
