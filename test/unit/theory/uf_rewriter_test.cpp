#include <gtest/gtest.h>

#include <vector>

#include "expr/array_store_all.h"
#include "expr/elim_shadow_node_converter.h"
#include "expr/function_array_const.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/uf/function_const.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "uf_test_fixture.h"
#include "util/bitvector.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteResponse;
using theory::RewriteStatus;
using theory::uf::TheoryUfRewriter;

class UfRewriterTest : public UfTermsTest
{
 protected:
  void expectPost(const Node& n, RewriteStatus status, const Node& expected)
  {
    RewriteResponse r = d_ufRewriter.postRewrite(n);
    EXPECT_EQ(r.d_status, status) << n;
    EXPECT_EQ(r.d_node, expected) << n;
  }
  void expectPre(const Node& n, RewriteStatus status, const Node& expected)
  {
    RewriteResponse r = d_ufRewriter.preRewrite(n);
    EXPECT_EQ(r.d_status, status) << n;
    EXPECT_EQ(r.d_node, expected) << n;
  }
  Node distinct(const std::vector<Node>& children)
  {
    return d_nm.mkNode(kind::DISTINCT, children);
  }
  Node bv(uint32_t width, uint32_t value)
  {
    return d_nm.mkConst(BitVector(width, value));
  }
  Node intToBv(uint32_t width, const Node& t)
  {
    return d_nm.mkNode(d_nm.mkConst(IntToBitVector(width)), {t});
  }
  /** The message of the LogicException that f throws. */
  template <class F>
  std::string refusal(F f)
  {
    try
    {
      f();
    }
    catch (const LogicException& e)
    {
      return e.getMessage();
    }
    return "no exception";
  }
};

TEST_F(UfRewriterTest, Equalities)
{
  Node c1 = value(d_u, 1);
  Node c2 = value(d_u, 2);
  // d_a was made before d_b, so its id is smaller.
  Node ba = d_b.eqNode(d_a);
  struct Case
  {
    Node input;
    Node pre;
    Node post;
  };
  std::vector<Case> cases = {
      {d_a.eqNode(d_a), d_true, d_true},
      {c1.eqNode(c2), d_false, d_false},
      {ba, ba, d_a.eqNode(d_b)},
      {d_a.eqNode(d_b), d_a.eqNode(d_b), d_a.eqNode(d_b)},
  };
  for (const Case& c : cases)
  {
    expectPre(c.input, RewriteStatus::DONE, c.pre);
    expectPost(c.input, RewriteStatus::DONE, c.post);
  }
  EXPECT_EQ(d_rewriter.rewrite(ba), d_a.eqNode(d_b));
}

TEST_F(UfRewriterTest, Distinct)
{
  Node c1 = value(d_u, 1);
  Node c2 = value(d_u, 2);
  Node c3 = value(d_u, 3);
  Node p = var("p", d_bool);
  Node q = var("q", d_bool);
  Node r = var("r", d_bool);
  TypeNode bv1 = d_nm.mkBitVectorType(1);
  std::vector<Node> five{d_a, d_b, d_c, d_d, d_e};
  std::vector<Node> fivePairs;
  for (size_t i = 0; i < five.size(); ++i)
  {
    for (size_t j = i + 1; j < five.size(); ++j)
    {
      fivePairs.push_back(neq(five[i], five[j]));
    }
  }
  std::vector<Node> six = five;
  six.push_back(var("f6", d_u));
  struct Case
  {
    Node input;
    Node expected;
  };
  std::vector<Case> cases = {
      {distinct({d_a, d_b, d_a}), d_false},
      {distinct({c1, c2, c3}), d_true},
      {distinct({c1, d_a}), neq(c1, d_a)},
      {distinct(six), distinct(six)},
      {distinct(five), d_nm.mkNode(kind::AND, fivePairs)},
      {distinct({p, q, r}), d_false},
      {distinct({var("v1", bv1), var("v2", bv1), var("v3", bv1)}), d_false},
      {distinct({p, q}), neq(p, q)},
  };
  for (const Case& c : cases)
  {
    expectPre(c.input, RewriteStatus::DONE, c.expected);
    expectPost(c.input, RewriteStatus::DONE, c.expected);
  }
  EXPECT_EQ(fivePairs.size(), 10u);
}

TEST_F(UfRewriterTest, DistinctRulesAndBlasting)
{
  Node c1 = value(d_u, 1);
  EXPECT_EQ(TheoryUfRewriter::blastDistinct(&d_nm, distinct({d_a, d_a})),
            neq(d_a, d_a));
  EXPECT_EQ(TheoryUfRewriter::blastDistinct(&d_nm, distinct({d_a, d_b, d_c})),
            d_nm.mkNode(kind::AND,
                        {neq(d_a, d_b), neq(d_a, d_c), neq(d_b, d_c)}));
  using R = ProofRewriteRule;
  EXPECT_TRUE(
      d_ufRewriter.rewriteViaRule(R::DISTINCT_TRUE, distinct({c1, d_a})).isNull());
  EXPECT_TRUE(
      d_ufRewriter.rewriteViaRule(R::DISTINCT_FALSE, distinct({d_a, d_b})).isNull());
  EXPECT_EQ(d_ufRewriter.rewriteViaRule(R::DISTINCT_FALSE,
                                        distinct({d_a, d_b, d_a})),
            d_false);
  EXPECT_TRUE(d_ufRewriter.rewriteViaRule(R::DISTINCT_ELIM, d_a.eqNode(d_b))
                  .isNull());
  // Not a rule of this theory.
  EXPECT_TRUE(d_ufRewriter.rewriteViaRule(R::DISTINCT_BINARY_ELIM,
                                          distinct({d_a, d_b}))
                  .isNull());
  // The elimination applies to any number of children.
  std::vector<Node> six{d_a, d_b, d_c, d_d, d_e, var("f6", d_u)};
  EXPECT_EQ(d_ufRewriter.rewriteViaRule(R::DISTINCT_ELIM, distinct(six))
                .getNumChildren(),
            15u);
  // Both fit; the cardinality rule was registered first.
  Node tt = distinct({d_true, d_true, d_false});
  EXPECT_EQ(d_ufRewriter.findRule(tt, d_false, theory::TheoryRewriteCtx::PRE_DSL),
            R::DISTINCT_CARD_CONFLICT);
}

TEST_F(UfRewriterTest, Conversions)
{
  TypeNode bv4 = d_nm.mkBitVectorType(4);
  TypeNode bv8 = d_nm.mkBitVectorType(8);
  Node t = var("t", d_int);
  Node x8 = var("x8", bv8);
  Node ubv = [&](const Node& x) {
    return NodeManager::mkNode(kind::BITVECTOR_UBV_TO_INT, x);
  }(bv(4, 15));
  expectPost(ubv, RewriteStatus::AGAIN_FULL, integer(15));
  expectPre(ubv, RewriteStatus::DONE, ubv);
  expectPost(NodeManager::mkNode(kind::BITVECTOR_UBV_TO_INT, intToBv(4, t)),
             RewriteStatus::AGAIN_FULL,
             NodeManager::mkNode(kind::INTS_MODULUS_TOTAL, t, integer(16)));
  expectPost(intToBv(4, integer(-1)), RewriteStatus::AGAIN_FULL, bv(4, 15));
  expectPost(intToBv(4, integer(21)), RewriteStatus::AGAIN_FULL, bv(4, 5));
  expectPost(intToBv(8, NodeManager::mkNode(kind::BITVECTOR_UBV_TO_INT, x8)),
             RewriteStatus::AGAIN_FULL,
             x8);
  Node kept = NodeManager::mkNode(kind::BITVECTOR_UBV_TO_INT, x8);
  expectPost(kept, RewriteStatus::DONE, kept);
  expectPost(intToBv(4, t), RewriteStatus::DONE, intToBv(4, t));
  // Another width: zero extension or truncation.
  Node x4 = var("x4", bv4);
  expectPost(intToBv(8, NodeManager::mkNode(kind::BITVECTOR_UBV_TO_INT, x4)),
             RewriteStatus::AGAIN_FULL,
             NodeManager::mkNode(kind::BITVECTOR_CONCAT, bv(4, 0), x4));
  expectPost(intToBv(4, NodeManager::mkNode(kind::BITVECTOR_UBV_TO_INT, x8)),
             RewriteStatus::AGAIN_FULL,
             theory::bv::utils::mkExtract(x8, 3, 0));
  // The signed value: the unsigned one, less 2^8 when the sign bit is set.
  Node u = NodeManager::mkNode(kind::BITVECTOR_UBV_TO_INT, x8);
  expectPost(NodeManager::mkNode(kind::BITVECTOR_SBV_TO_INT, x8),
             RewriteStatus::AGAIN_FULL,
             theory::bv::utils::mkExtract(x8, 7, 7)
                 .eqNode(bv(1, 0))
                 .iteNode(u, NodeManager::mkNode(kind::SUB, u, integer(256))));
  EXPECT_EQ(refusal([&] {
              d_ufRewriter.rewriteViaRule(ProofRewriteRule::UBV_TO_INT_ELIM,
                                          kept);
            }),
            "eliminating integer/bit-vector conversions into arithmetic is "
            "not yet supported");
  EXPECT_TRUE(
      d_ufRewriter.rewriteViaRule(ProofRewriteRule::INT_TO_BV_ELIM, kept)
          .isNull());
}

TEST_F(UfRewriterTest, ApplicationForms)
{
  Node gab = apply(d_g, {d_a, d_b});
  Node curried = ho(ho(d_g, d_a), d_b);
  EXPECT_EQ(TheoryUfRewriter::getHoApplyForApplyUf(gab), curried);
  EXPECT_EQ(TheoryUfRewriter::getApplyUfForHoApply(curried), gab);
  EXPECT_EQ(TheoryUfRewriter::getApplyUfForHoApply(ho(d_g, d_a)),
            apply(d_g, {d_a}));
  Node id = lambda({d_x}, d_x);
  EXPECT_TRUE(TheoryUfRewriter::getApplyUfForHoApply(ho(id, d_a)).isNull());
  std::vector<TNode> args;
  EXPECT_EQ(TheoryUfRewriter::decomposeHoApply(d_f, args, true), d_f);
  EXPECT_EQ(args, std::vector<TNode>{d_f});
  args.clear();
  EXPECT_EQ(TheoryUfRewriter::decomposeHoApply(curried, args), d_g);
  EXPECT_EQ(args, (std::vector<TNode>{d_a, d_b}));
  EXPECT_TRUE(TheoryUfRewriter::canUseAsApplyUfOperator(d_f));
  EXPECT_TRUE(TheoryUfRewriter::canUseAsApplyUfOperator(d_x));
  EXPECT_FALSE(TheoryUfRewriter::canUseAsApplyUfOperator(id));

  expectPost(apply(d_f, {d_a}), RewriteStatus::DONE, apply(d_f, {d_a}));
  expectPost(apply(d_g, {d_a}), RewriteStatus::AGAIN_FULL, ho(d_g, d_a));
  expectPost(ho(d_f, d_a), RewriteStatus::DONE, ho(d_f, d_a));
  expectPost(curried, RewriteStatus::DONE, curried);
}

TEST_F(UfRewriterTest, BetaReduction)
{
  Node swapped = lambda({d_x, d_y}, apply(d_g, {d_y, d_x}));
  expectPost(apply(swapped, {d_a, d_b}),
             RewriteStatus::AGAIN_FULL,
             apply(d_g, {d_b, d_a}));
  expectPost(ho(swapped, d_a),
             RewriteStatus::AGAIN_FULL,
             lambda({d_y}, apply(d_g, {d_y, d_a})));
  EXPECT_EQ(d_rewriter.rewrite(ho(ho(swapped, d_a), d_b)),
            apply(d_g, {d_b, d_a}));
  // A lambda whose body is a lambda takes one argument per application.
  Node nested = lambda({d_x}, lambda({d_y}, apply(d_g, {d_x, d_y})));
  Node both = apply(nested, {d_a, d_b});
  expectPost(both, RewriteStatus::DONE, both);
  EXPECT_TRUE(
      d_ufRewriter.rewriteViaRule(ProofRewriteRule::BETA_REDUCE, both).isNull());
  EXPECT_EQ(d_rewriter.rewrite(ho(ho(nested, d_a), d_b)),
            apply(d_g, {d_a, d_b}));
  EXPECT_EQ(
      d_ufRewriter.rewriteViaRule(ProofRewriteRule::BETA_REDUCE, ho(nested, d_a)),
      lambda({d_y}, apply(d_g, {d_a, d_y})));
}

TEST_F(UfRewriterTest, CaptureIsAvoided)
{
  // (HO_APPLY (lambda x. lambda y. g(x, y)) y): the argument's y is free.
  Node curriedG = lambda({d_x}, lambda({d_y}, apply(d_g, {d_x, d_y})));
  Node app = ho(curriedG, d_y);
  Node renamed = d_ufRewriter.rewriteViaRule(
      ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID, app);
  ASSERT_FALSE(renamed.isNull());
  expectPost(app, RewriteStatus::AGAIN_FULL, renamed);
  Node fresh = renamed[0][1][0][0];
  EXPECT_NE(fresh, d_y);
  EXPECT_EQ(renamed,
            ho(lambda({d_x}, lambda({fresh}, apply(d_g, {d_x, fresh}))), d_y));
  EXPECT_EQ(d_rewriter.rewrite(app),
            lambda({fresh}, apply(d_g, {d_y, fresh})));
  // Renaming is keyed, not random.
  EXPECT_EQ(d_ufRewriter.rewriteViaRule(
                ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID, app),
            renamed);
  // Closed arguments need nothing.
  EXPECT_TRUE(d_ufRewriter
                  .rewriteViaRule(ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID,
                                  ho(curriedG, d_a))
                  .isNull());
  // For APPLY_UF, shadowing inside the lambda is removed first.
  Node shadowing = lambda({d_x}, lambda({d_x}, apply(d_f, {d_x})));
  Node app2 = apply(shadowing, {d_a});
  Node unshadowed = d_ufRewriter.rewriteViaRule(
      ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID, app2);
  ASSERT_FALSE(unshadowed.isNull());
  EXPECT_EQ(unshadowed.getOperator()[1][0][0], unshadowed.getOperator()[1][1][0]);
  EXPECT_NE(unshadowed.getOperator()[1][0][0], d_x);
}

TEST_F(UfRewriterTest, Lambdas)
{
  Node etaF = lambda({d_x}, apply(d_f, {d_x}));
  expectPost(etaF, RewriteStatus::AGAIN_FULL, d_f);
  EXPECT_EQ(d_rewriter.rewrite(etaF), d_f);
  TypeNode g3t = d_nm.mkFunctionType({d_u, d_u, d_u}, d_u);
  Node g3 = var("g3", g3t);
  Node keepsPrefix = lambda({d_x, d_y}, apply(g3, {d_c, d_x, d_y}));
  expectPost(keepsPrefix, RewriteStatus::DONE, keepsPrefix);
  EXPECT_EQ(d_ufRewriter.rewriteViaRule(ProofRewriteRule::LAMBDA_ELIM,
                                        keepsPrefix),
            ho(g3, d_c));
  Node prefixUsesVar = lambda({d_x, d_y}, apply(g3, {d_x, d_x, d_y}));
  EXPECT_TRUE(TheoryUfRewriter::canEliminateLambda(&d_nm, prefixUsesVar)
                  .isNull());
  Node wrongOrder = lambda({d_x, d_y}, apply(d_g, {d_y, d_x}));
  EXPECT_TRUE(TheoryUfRewriter::canEliminateLambda(&d_nm, wrongOrder).isNull());
  // The operator mentions x: lambda x. (lambda y z. x)(x) is not that
  // operator.
  Node z = bvar("z", d_u);
  Node inner = lambda({d_y, z}, d_x);
  Node opUsesVar = lambda({d_x}, apply(inner, {d_x}));
  EXPECT_TRUE(TheoryUfRewriter::canEliminateLambda(&d_nm, opUsesVar).isNull());

  // A binder inside that rebinds x gets a fresh variable first.
  TypeNode pu = d_nm.mkFunctionType(d_u, d_bool);
  Node q = var("q", pu);
  Node shadowing = lambda(
      {d_x},
      NodeManager::mkNode(kind::WITNESS,
                          d_nm.mkNode(kind::BOUND_VAR_LIST, {d_x}),
                          apply(q, {d_x})));
  RewriteResponse r = d_ufRewriter.postRewrite(shadowing);
  EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL);
  Node innerVar = r.d_node[1][0][0];
  EXPECT_NE(innerVar, d_x);
  EXPECT_EQ(r.d_node[1][1], apply(q, {innerVar}));
  EXPECT_EQ(d_ufRewriter.rewriteLambda(r.d_node), r.d_node);
}

TEST_F(UfRewriterTest, ShadowElimination)
{
  Node z = bvar("z", d_u);
  // lambda x. lambda x y. g(x, y): the inner x is renamed, the same way
  // every time.
  Node inner = lambda({d_x, d_y}, apply(d_g, {d_x, d_y}));
  Node outer = lambda({d_x}, inner);
  Node once = ElimShadowNodeConverter::eliminateShadow(outer);
  EXPECT_EQ(ElimShadowNodeConverter::eliminateShadow(outer), once);
  Node fresh = once[1][0][0];
  EXPECT_NE(fresh, d_x);
  EXPECT_EQ(once, lambda({d_x}, lambda({fresh, d_y}, apply(d_g, {fresh, d_y}))));
  // Only the outer binder's variables count: z rebinding an inner z stays.
  Node middle = lambda({d_x}, lambda({z}, lambda({z}, z)));
  EXPECT_EQ(ElimShadowNodeConverter::eliminateShadow(middle), middle);
  // A variable twice in the binder's own list is renamed at its later
  // position; the body keeps referring to the first.
  Node twice = lambda({d_x, d_x}, d_x);
  Node fixed = ElimShadowNodeConverter::eliminateShadow(twice);
  EXPECT_EQ(fixed[0][0], d_x);
  EXPECT_NE(fixed[0][1], d_x);
  EXPECT_EQ(fixed[1], d_x);
  // Without binders nothing changes.
  EXPECT_EQ(ElimShadowNodeConverter::eliminateShadow(lambda({d_x}, d_a)),
            lambda({d_x}, d_a));
}

TEST_F(UfRewriterTest, ConstantLambdasBecomeTables)
{
  Node c1 = value(d_u, 1);
  Node constant = lambda({d_x}, c1);
  Node table = d_nm.mkConst(FunctionArrayConst(
      d_uu,
      d_nm.mkConst(ArrayStoreAll(NodeManager::mkArrayType(d_u, d_u), c1))));
  expectPost(constant, RewriteStatus::AGAIN_FULL, table);
  EXPECT_EQ(d_rewriter.rewrite(constant), table);
  // The table reads back as a lambda over the constant's own variable.
  Node back = theory::uf::FunctionConst::toLambda(table);
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back[1], c1);
  // Applying a table beta-reduces through its lambda.
  expectPost(apply(table, {d_a}), RewriteStatus::AGAIN_FULL, c1);
  expectPost(ho(table, d_a), RewriteStatus::AGAIN_FULL, c1);
  // A table with entries is a constant array in normal form.
  Node c2 = value(d_u, 2);
  Node cases = lambda({d_x}, d_x.eqNode(c1).iteNode(c1, c2));
  Node entries = d_nm.mkConst(FunctionArrayConst(
      d_uu,
      NodeManager::mkNode(
          kind::STORE,
          d_nm.mkConst(ArrayStoreAll(NodeManager::mkArrayType(d_u, d_u), c2)),
          c1,
          c1)));
  expectPost(cases, RewriteStatus::AGAIN_FULL, entries);
  EXPECT_EQ(d_rewriter.rewrite(cases), entries);
}

TEST_F(UfRewriterTest, DeepBetaReduction)
{
  const size_t depth = 200000;
  Node body = d_x;
  for (size_t i = 0; i < depth; ++i)
  {
    body = apply(d_f, {body});
  }
  Node expected = d_a;
  for (size_t i = 0; i < depth; ++i)
  {
    expected = apply(d_f, {expected});
  }
  Node app = apply(lambda({d_x}, body), {d_a});
  EXPECT_EQ(d_rewriter.rewrite(app), expected);
  // Free variables of a deep argument, and a lambda with a deep body.
  Node deepArg = body;
  Node capture = apply(lambda({d_y}, apply(d_f, {d_y})), {deepArg});
  EXPECT_EQ(d_rewriter.rewrite(capture), apply(d_f, {deepArg}));
}

}  // namespace
}  // namespace tovra::internal::test
