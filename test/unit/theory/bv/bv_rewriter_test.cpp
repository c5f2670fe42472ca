// The bit-vector rewriter: the kind dispatch with its statuses and phases,
// the normal forms of random terms against the reference evaluator, the
// replay of the proof rewrite rules and the elimination of overflows.
#include "bv_term_generator.h"
#include "bv_test_fixture.h"
#include "theory/bv/theory_bv_rewriter.h"
#include "util/exception.h"

namespace tovra::internal::test {

using theory::RewriteResponse;
using theory::RewriteStatus;
namespace utils = theory::bv::utils;

class BvRewriterTest : public BvEnvTest
{
 protected:
  RewriteResponse pre(TNode t) { return d_bvRewriter.preRewrite(t); }
  RewriteResponse post(TNode t) { return d_bvRewriter.postRewrite(t); }
};

TEST_F(BvRewriterTest, StatusesAndPhases)
{
  Node x = var("x", 8), y = var("y", 8), z = var("z", 8);
  struct Case
  {
    Node term;
    bool prerewrite;
    RewriteStatus status;
    bool changed;
  };
  std::vector<Case> cases{
      {c(8, 3), true, RewriteStatus::DONE, false},
      {mk(kind::BITVECTOR_ACKERMANNIZE_UDIV, x), false, RewriteStatus::DONE, false},
      {mk(kind::BITVECTOR_UGT, x, y), true, RewriteStatus::AGAIN, true},
      {mk(kind::BITVECTOR_SGE, x, y), false, RewriteStatus::AGAIN_FULL, true},
      {mk(kind::BITVECTOR_UADDO, x, c(8, 1)), false, RewriteStatus::DONE, false},
      {mk(kind::BITVECTOR_UADDO, c(8, 255), c(8, 1)), false, RewriteStatus::AGAIN_FULL, true},
      {mk(kind::BITVECTOR_NEGO, x), false, RewriteStatus::AGAIN, true},
      {extract(extract(x, 6, 1), 3, 2), true, RewriteStatus::DONE, false},
      {extract(extract(x, 6, 1), 3, 2), false, RewriteStatus::AGAIN_FULL, true},
      {mk(kind::BITVECTOR_UDIV, x, c(8, 1)), false, RewriteStatus::AGAIN_FULL, true},
      {mk(kind::BITVECTOR_UDIV, x, c(8, 248)), false, RewriteStatus::DONE, false},
      {mk(kind::BITVECTOR_SHL, x, y), false, RewriteStatus::DONE, false},
      {mk(kind::BITVECTOR_SHL, c(8, 1), c(8, 2)), false, RewriteStatus::AGAIN_FULL, true},
      {mk(kind::BITVECTOR_ADD, x, mk(kind::BITVECTOR_ADD, y, z)), true, RewriteStatus::DONE, true},
      {mk(kind::BITVECTOR_ADD, {x, y, x}), false, RewriteStatus::AGAIN_FULL, true},
      {mk(kind::BITVECTOR_NEG, mk(kind::BITVECTOR_MULT, x, c(8, 5))), true, RewriteStatus::DONE, false},
      {mk(kind::BITVECTOR_NEG, mk(kind::BITVECTOR_MULT, x, c(8, 5))), false, RewriteStatus::AGAIN_FULL, true},
      {mk(kind::BITVECTOR_COMP, var("a", 1), c(1, 0)), false, RewriteStatus::AGAIN, true},
  };
  for (const Case& cs : cases)
  {
    RewriteResponse r = cs.prerewrite ? pre(cs.term) : post(cs.term);
    EXPECT_EQ(r.d_status, cs.status) << cs.term;
    EXPECT_EQ(r.d_node != cs.term, cs.changed) << cs.term;
  }
  // Division by 1 takes the power-of-two path: the same result as UdivOne.
  EXPECT_EQ(post(mk(kind::BITVECTOR_UDIV, x, c(8, 1))).d_node, x);
  EXPECT_EQ(post(mk(kind::BITVECTOR_UADDO, x, c(8, 1))).d_node,
            mk(kind::BITVECTOR_UADDO, x, c(8, 1)));
}

TEST_F(BvRewriterTest, NormalFormsAgreeWithEvaluation)
{
  BvTermGenerator gen(d_nm, 3);
  for (uint32_t i = 0; i < 600; ++i)
  {
    uint32_t w = 1 + i % 4;
    Node t = i % 2 == 0 ? gen.term(w, 3) : gen.atom(w, 2);
    if (freeVars({t}).size() > 4)
    {
      continue;
    }
    Node r = rewrite(t);
    EXPECT_TRUE(equivalent(t, r)) << t;
    EXPECT_EQ(rewrite(r), r) << "not idempotent on " << t;
  }
}

TEST_F(BvRewriterTest, DerivedOperatorsAreEliminated)
{
  Node x = var("x", 4), y = var("y", 4);
  std::vector<Node> terms{
      mk(kind::BITVECTOR_NAND, x, y), mk(kind::BITVECTOR_NOR, x, y),
      mk(kind::BITVECTOR_XNOR, x, y), mk(kind::BITVECTOR_SUB, x, y),
      mk(kind::BITVECTOR_SDIV, x, y), mk(kind::BITVECTOR_SREM, x, y),
      mk(kind::BITVECTOR_SMOD, x, y), mk(kind::BITVECTOR_REDOR, x),
      mk(kind::BITVECTOR_REDAND, x), indexed(BitVectorRepeat(2), x),
      zext(x, 3), indexed(BitVectorRotateLeft(1), x),
      indexed(BitVectorRotateRight(3), x), mk(kind::BITVECTOR_UGE, x, y),
      mk(kind::BITVECTOR_SGT, x, y), mk(kind::BITVECTOR_SLE, x, y),
      mk(kind::BITVECTOR_ULE, x, y), mk(kind::BITVECTOR_SDIVO, x, y)};
  const std::set<Kind> eliminated{
      kind::BITVECTOR_NAND, kind::BITVECTOR_NOR, kind::BITVECTOR_XNOR,
      kind::BITVECTOR_SUB, kind::BITVECTOR_SDIV, kind::BITVECTOR_SREM,
      kind::BITVECTOR_SMOD, kind::BITVECTOR_REDOR, kind::BITVECTOR_REDAND,
      kind::BITVECTOR_REPEAT, kind::BITVECTOR_ZERO_EXTEND,
      kind::BITVECTOR_ROTATE_LEFT, kind::BITVECTOR_ROTATE_RIGHT,
      kind::BITVECTOR_UGE, kind::BITVECTOR_UGT, kind::BITVECTOR_SGE,
      kind::BITVECTOR_SGT, kind::BITVECTOR_SLE, kind::BITVECTOR_ULE,
      kind::BITVECTOR_SDIVO, kind::BITVECTOR_NEGO};
  for (const Node& t : terms)
  {
    Node r = rewrite(t);
    EXPECT_TRUE(equivalent(t, r)) << t;
    std::vector<TNode> stack{r};
    while (!stack.empty())
    {
      TNode cur = stack.back();
      stack.pop_back();
      EXPECT_EQ(eliminated.count(cur.getKind()), 0u) << cur << " in " << r;
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
  }
  // Signed operations on constants: -7 sdiv 2, -7 srem 2, -7 smod 2,
  // 7 smod -2, -8 smod -3, and division by zero.
  auto val = [&](Kind k, int64_t a, int64_t b) {
    return rewrite(mk(k, c(4, static_cast<uint64_t>(a) & 15),
                      c(4, static_cast<uint64_t>(b) & 15)));
  };
  EXPECT_EQ(val(kind::BITVECTOR_SDIV, -7, 2), c(4, 13));
  EXPECT_EQ(val(kind::BITVECTOR_SREM, -7, 2), c(4, 15));
  EXPECT_EQ(val(kind::BITVECTOR_SMOD, -7, 2), c(4, 1));
  EXPECT_EQ(val(kind::BITVECTOR_SMOD, 7, -2), c(4, 15));
  EXPECT_EQ(val(kind::BITVECTOR_SMOD, -8, -3), c(4, 14));
  EXPECT_EQ(val(kind::BITVECTOR_SDIV, 5, 0), c(4, 15));
  EXPECT_EQ(val(kind::BITVECTOR_SDIV, -5, 0), c(4, 1));
  EXPECT_EQ(val(kind::BITVECTOR_SREM, -5, 0), c(4, 11));
  EXPECT_EQ(val(kind::BITVECTOR_SMOD, -5, 0), c(4, 11));
}

TEST_F(BvRewriterTest, ProofRewriteRules)
{
  Node x = var("x", 4), y = var("y", 4);
  Node orXY = mk(kind::BITVECTOR_OR, x, y);
  EXPECT_EQ(d_bvRewriter.rewriteViaRule(ProofRewriteRule::MACRO_BV_OR_SIMPLIFY, orXY),
            orXY);
  EXPECT_TRUE(d_bvRewriter
                  .rewriteViaRule(ProofRewriteRule::BV_UMULO_ELIM,
                                  mk(kind::BITVECTOR_SMULO, x, y))
                  .isNull());
  EXPECT_TRUE(d_bvRewriter
                  .rewriteViaRule(ProofRewriteRule::MACRO_BV_EQ_SOLVE, x.eqNode(x))
                  .isNull());
  EXPECT_TRUE(d_bvRewriter
                  .rewriteViaRule(ProofRewriteRule::MACRO_BV_AND_SIMPLIFY, orXY)
                  .isNull());
  EXPECT_TRUE(d_bvRewriter
                  .rewriteViaRule(ProofRewriteRule::DISTINCT_ELIM, orXY)
                  .isNull());
  Node rep = indexed(BitVectorRepeat(3), x);
  EXPECT_EQ(d_bvRewriter.rewriteViaRule(ProofRewriteRule::BV_REPEAT_ELIM, rep),
            mk(kind::BITVECTOR_CONCAT, {x, x, x}));
  Node umulo = mk(kind::BITVECTOR_UMULO, x, y);
  EXPECT_TRUE(equivalent(
      umulo, d_bvRewriter.rewriteViaRule(ProofRewriteRule::BV_UMULO_ELIM, umulo)));
  EXPECT_EQ(d_bvRewriter.findRule(rep,
                                  mk(kind::BITVECTOR_CONCAT, {x, x, x}),
                                  theory::TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::BV_REPEAT_ELIM);
}

TEST_F(BvRewriterTest, OverflowElimination)
{
  Node x = var("x", 4), y = var("y", 4);
  for (Kind k : {kind::BITVECTOR_UADDO,
                 kind::BITVECTOR_SADDO,
                 kind::BITVECTOR_UMULO,
                 kind::BITVECTOR_SMULO,
                 kind::BITVECTOR_USUBO,
                 kind::BITVECTOR_SSUBO})
  {
    for (uint32_t w : {1u, 2u, 3u, 4u})
    {
      Node a = var("a" + std::to_string(w), w), b = var("b" + std::to_string(w), w);
      Node t = mk(k, a, b);
      Node e = d_bvRewriter.expandDefinition(t);
      EXPECT_NE(e, t);
      EXPECT_TRUE(equivalent(t, e)) << t;
    }
  }
  EXPECT_EQ(d_bvRewriter.expandDefinition(x), x);
  EXPECT_EQ(rewrite(mk(kind::BITVECTOR_UADDO, c(4, 15), c(4, 1))), d_nm.mkConst(true));
  EXPECT_EQ(rewrite(mk(kind::BITVECTOR_UADDO, c(4, 14), c(4, 1))), d_nm.mkConst(false));
  EXPECT_EQ(rewrite(mk(kind::BITVECTOR_SSUBO, c(4, 8), c(4, 1))), d_nm.mkConst(true));
  EXPECT_EQ(rewrite(mk(kind::BITVECTOR_UMULO, c(4, 4), c(4, 4))), d_nm.mkConst(true));
  EXPECT_EQ(rewrite(mk(kind::BITVECTOR_UMULO, c(4, 3), c(4, 5))), d_nm.mkConst(false));
  EXPECT_EQ(rewrite(mk(kind::BITVECTOR_SMULO, c(4, 8), c(4, 15))), d_nm.mkConst(true));
  EXPECT_EQ(rewrite(mk(kind::BITVECTOR_SMULO, c(4, 8), c(4, 1))), d_nm.mkConst(false));
  EXPECT_EQ(d_bvRewriter.expandDefinition(mk(kind::BITVECTOR_UMULO, var("u", 1), var("v", 1))),
            d_nm.mkConst(false));
  (void)y;
}

}  // namespace tovra::internal::test
