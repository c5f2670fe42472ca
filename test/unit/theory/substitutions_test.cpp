#include "theory/substitutions.h"

#include <gtest/gtest.h>

#include "context/context.h"
#include "expr/node_manager.h"
#include "rewriter_test_rewriters.h"
#include "theory/rewriter.h"

namespace tovra::internal::test {
namespace {

using theory::SubstitutionMap;

class SubstitutionMapTest : public ::testing::Test
{
 protected:
  Node app(const Node& f, const Node& arg)
  {
    return d_nm.mkNode(kind::APPLY_UF, {f, arg});
  }

  NodeManager d_nm;
  context::Context d_ctx;
  TypeNode d_u = d_nm.mkSort("U");
  TypeNode d_fun = d_nm.mkFunctionType(d_u, d_u);
  Node d_f = d_nm.mkVar("f", d_fun);
  Node d_g = d_nm.mkVar("g", d_fun);
  Node d_x = d_nm.mkVar("x", d_u);
  Node d_y = d_nm.mkVar("y", d_u);
  Node d_a = d_nm.mkVar("a", d_u);
  Node d_b = d_nm.mkVar("b", d_u);
};

TEST_F(SubstitutionMapTest, EmptyMap)
{
  SubstitutionMap sm(&d_ctx, true);
  Node gx = app(d_g, d_x);
  EXPECT_EQ(sm.apply(gx, nullptr, nullptr, nullptr), gx);
  EXPECT_EQ(sm.toFormula(&d_nm), d_nm.mkConst(true));
  EXPECT_EQ(sm.toString(), "");
}

TEST_F(SubstitutionMapTest, ChainsAreAppliedToAFixpointAndCompressed)
{
  SubstitutionMap sm(&d_ctx, true);
  Node fy = app(d_f, d_y);
  Node fa = app(d_f, d_a);
  sm.addSubstitution(d_x, fy, true);
  sm.addSubstitution(d_y, d_a, true);
  EXPECT_EQ(sm.apply(app(d_g, d_x), nullptr, nullptr, nullptr), app(d_g, fa));
  EXPECT_EQ(sm.getSubstitutions().at(d_x), fa);
  EXPECT_EQ(sm.toFormula(&d_nm),
            d_nm.mkAnd(std::vector<Node>{d_x.eqNode(fa), d_y.eqNode(d_a)}));
  SubstitutionMap plain(&d_ctx, false);
  plain.addSubstitution(d_x, fy, true);
  plain.addSubstitution(d_y, d_a, true);
  EXPECT_EQ(plain.apply(d_x, nullptr, nullptr, nullptr), fa);
  EXPECT_EQ(plain.getSubstitutions().at(d_x), fy);
}

TEST_F(SubstitutionMapTest, RebuiltTermsAreLookedUpAgain)
{
  SubstitutionMap sm(&d_ctx, true);
  sm.addSubstitution(d_x, d_a, true);
  sm.addSubstitution(app(d_f, d_a), d_b, true);
  std::set<TNode> tracker;
  EXPECT_EQ(sm.apply(app(d_f, d_x), nullptr, &tracker, nullptr), d_b);
  EXPECT_EQ(tracker, (std::set<TNode>{d_x, app(d_f, d_a)}));
  // Operators are substituted like children.
  sm.addSubstitution(d_g, d_f, true);
  EXPECT_EQ(sm.apply(app(d_g, d_y), nullptr, nullptr, nullptr),
            app(d_f, d_y));
}

TEST_F(SubstitutionMapTest, ErasedSubstitutions)
{
  SubstitutionMap sm(&d_ctx, true);
  sm.addSubstitution(d_x, d_a, true);
  sm.eraseSubstitution(d_x, true);
  EXPECT_EQ(sm.apply(d_x, nullptr, nullptr, nullptr), d_x);
  EXPECT_TRUE(sm.hasSubstitution(d_x));
  EXPECT_FALSE(sm.hasSubstitution(d_y));
  EXPECT_EQ(sm.toFormula(&d_nm), d_x.eqNode(d_x));
  EXPECT_EQ(sm.toString(), "x -> x\n");
}

TEST_F(SubstitutionMapTest, CacheLifetime)
{
  SubstitutionMap sm(&d_ctx, true);
  Node gx = app(d_g, d_x);
  sm.addSubstitution(d_y, d_b, true);
  EXPECT_EQ(sm.apply(gx, nullptr, nullptr, nullptr), gx);
  // Without invalidation the cached result stays.
  sm.addSubstitution(d_x, d_a, false);
  EXPECT_EQ(sm.apply(gx, nullptr, nullptr, nullptr), gx);
  EXPECT_EQ(sm.apply(d_x, nullptr, nullptr, nullptr), d_a);
  d_ctx.push();
  sm.addSubstitution(d_a, d_b, true);
  EXPECT_EQ(sm.apply(gx, nullptr, nullptr, nullptr), app(d_g, d_b));
  d_ctx.pop();
  EXPECT_FALSE(sm.hasSubstitution(d_a));
  EXPECT_EQ(sm.apply(gx, nullptr, nullptr, nullptr), app(d_g, d_a));
}

TEST_F(SubstitutionMapTest, CallbackKeepsTermsOut)
{
  class NotUnderF : public SubstitutionMap::ShouldTraverseCallback
  {
   public:
    explicit NotUnderF(Node f) : d_f(f) {}
    bool operator()(TNode n) const override
    {
      return n.getKind() != kind::APPLY_UF || n.getOperator() != d_f;
    }
    Node d_f;
  };
  SubstitutionMap sm(&d_ctx, true);
  Node fx = app(d_f, d_x);
  sm.addSubstitution(d_x, d_a, true);
  NotUnderF stc(d_f);
  EXPECT_EQ(sm.apply(app(d_g, fx), nullptr, nullptr, &stc), app(d_g, fx));
  SubstitutionMap keyed(&d_ctx, true);
  keyed.addSubstitution(d_x, d_a, true);
  keyed.addSubstitution(fx, d_b, true);
  EXPECT_EQ(keyed.apply(app(d_g, fx), nullptr, nullptr, &stc), app(d_g, d_b));
}

TEST_F(SubstitutionMapTest, ResultsAreRewrittenAndMapsCopied)
{
  theory::Rewriter rr(&d_nm);
  ScriptedRewriter uf(&d_nm);
  ScriptedRewriter builtin(&d_nm);
  Node fa = app(d_f, d_a);
  uf.d_postRule = [&](TNode n) {
    return theory::RewriteResponse(theory::RewriteStatus::DONE,
                                   n == fa ? d_b : Node(n));
  };
  rr.registerTheoryRewriter(theory::THEORY_UF, &uf);
  rr.registerTheoryRewriter(theory::THEORY_BUILTIN, &builtin);
  SubstitutionMap sm(&d_ctx, true);
  sm.addSubstitution(d_x, d_a, true);
  EXPECT_EQ(sm.apply(app(d_f, d_x), &rr, nullptr, nullptr), d_b);
  EXPECT_EQ(sm.apply(app(d_f, d_x), nullptr, nullptr, nullptr), fa);
  SubstitutionMap copy(nullptr, true);
  copy.addSubstitutions(sm, true);
  EXPECT_EQ(copy.apply(d_x, nullptr, nullptr, nullptr), d_a);
}

TEST_F(SubstitutionMapTest, DeepTerms)
{
  Node n = d_x;
  for (int i = 0; i < 1000000; ++i)
  {
    n = app(d_f, n);
  }
  SubstitutionMap sm(&d_ctx, true);
  sm.addSubstitution(d_x, d_a, true);
  Node r = sm.apply(n, nullptr, nullptr, nullptr);
  Node m = r;
  for (int i = 0; i < 1000000; ++i)
  {
    m = m[0];
  }
  EXPECT_EQ(m, d_a);
}

}  // namespace
}  // namespace tovra::internal::test
