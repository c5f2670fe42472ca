// The arrays rewriter: its pre- and post-rewrite rules, its four proof
// rewrite rules, the normal form of constant arrays, the step past distinct
// writes and the expansion of equal-range predicates.
#include <gtest/gtest.h>

#include "arrays_test_fixture.h"
#include "expr/node_manager.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteResponse;
using theory::RewriteStatus;
using theory::arrays::TheoryArraysRewriter;

class ArraysRewriterTest : public ArraysTermsTest
{
 protected:
  void expect(const RewriteResponse& r, RewriteStatus s, const Node& n)
  {
    EXPECT_EQ(r.d_status, s);
    EXPECT_EQ(r.d_node, n);
  }
  RewriteResponse pre(const Node& n) { return d_arraysRewriter.preRewrite(n); }
  RewriteResponse post(const Node& n)
  {
    return d_arraysRewriter.postRewrite(n);
  }
  Node normalize(const Node& n)
  {
    return TheoryArraysRewriter::normalizeConstant(&d_nm, n);
  }

  Node d_p = var("p", d_bool);
  Node d_ab1 = var("ab1", d_abu);
};

TEST_F(ArraysRewriterTest, ReadsOverWrites)
{
  Node s = store(d_arr, d_i, d_a);
  expect(pre(select(s, d_i)), RewriteStatus::AGAIN, d_a);
  expect(post(select(s, d_i)), RewriteStatus::DONE, d_a);
  // Constant indices are passed in both phases.
  Node c = store(store(d_arr, d_v[1], d_a), d_v[2], d_b);
  expect(pre(select(c, d_v[1])), RewriteStatus::AGAIN, d_a);
  expect(post(select(c, d_v[1])), RewriteStatus::DONE, d_a);
  expect(pre(select(c, d_v[3])),
         RewriteStatus::DONE,
         select(d_arr, d_v[3]));
  // Symbolic indices: only the post-rewrite asks whether they differ, and
  // passes a write only when their equality rewrites to false.
  Node sym = store(store(d_arr, d_i, d_a), d_j, d_b);
  expect(pre(select(sym, d_i)), RewriteStatus::DONE, select(sym, d_i));
  expect(post(select(sym, d_i)), RewriteStatus::DONE, select(sym, d_i));
  Node np = d_p.notNode();
  Node bsym = store(store(d_ab1, d_p, d_a), np, d_b);
  expect(post(select(bsym, d_p)), RewriteStatus::DONE, d_a);
  expect(pre(select(bsym, d_p)), RewriteStatus::DONE, select(bsym, d_p));
  // A walk that passes no write gives the term itself.
  Node plain = select(d_arr, d_i);
  EXPECT_EQ(pre(plain).d_node, plain);
  EXPECT_EQ(post(plain).d_node, plain);
  // A constant array gives its value, also under distinct writes.
  Node all = storeAll(d_au, d_v[0]);
  expect(post(select(all, d_i)), RewriteStatus::DONE, d_v[0]);
  expect(pre(select(store(all, d_v[1], d_a), d_v[2])),
         RewriteStatus::DONE,
         d_v[0]);
}

TEST_F(ArraysRewriterTest, RedundantAndOverwrittenWrites)
{
  Node back = store(d_arr, d_i, select(d_arr, d_i));
  expect(pre(back), RewriteStatus::AGAIN, d_arr);
  expect(post(back), RewriteStatus::DONE, d_arr);
  Node over = store(store(d_arr, d_i, d_a), d_i, d_b);
  expect(pre(over), RewriteStatus::AGAIN, store(d_arr, d_i, d_b));
  expect(post(over), RewriteStatus::AGAIN, store(d_arr, d_i, d_b));
  // Over a constant inner write, the whole is a constant: normalised.
  Node all = storeAll(d_au, d_v[0]);
  Node constOver = store(store(all, d_v[1], d_v[2]), d_v[1], d_v[3]);
  expect(post(constOver), RewriteStatus::DONE, store(all, d_v[1], d_v[3]));
  // Undecided index equality: unchanged.
  Node undecided = store(store(d_arr, d_j, d_a), d_i, d_b);
  expect(post(undecided), RewriteStatus::DONE, undecided);
}

TEST_F(ArraysRewriterTest, WritesAtDistinctIndicesAreOrdered)
{
  // Index values 1 and 2 are distinct constants and 1 precedes 2.
  Node low = store(store(d_arr, d_v[2], d_a), d_v[1], d_b);
  Node sorted = store(store(d_arr, d_v[1], d_b), d_v[2], d_a);
  expect(post(low), RewriteStatus::AGAIN_FULL, sorted);
  expect(post(sorted), RewriteStatus::DONE, sorted);
  expect(pre(low), RewriteStatus::DONE, low);
  // The write goes below every larger index and replaces an equal one.
  Node deep = store(store(store(store(d_arr, d_v[1], d_a), d_v[3], d_b),
                          d_v[4],
                          d_c),
                    d_v[1],
                    d_d);
  expect(post(deep),
         RewriteStatus::AGAIN_FULL,
         store(store(store(d_arr, d_v[1], d_d), d_v[3], d_b), d_v[4], d_c));
  // The full rewrite reaches the same normal form from any order.
  EXPECT_EQ(rewrite(low), sorted);
}

TEST_F(ArraysRewriterTest, Equalities)
{
  Node all0 = storeAll(d_au, d_v[0]);
  Node all1 = storeAll(d_au, d_v[1]);
  expect(post(all0.eqNode(all1)), RewriteStatus::DONE, d_false);
  expect(pre(d_arr.eqNode(d_arr)), RewriteStatus::DONE, d_true);
  expect(post(d_brr.eqNode(d_arr)), RewriteStatus::DONE, d_arr.eqNode(d_brr));
  expect(post(d_arr.eqNode(d_brr)), RewriteStatus::DONE, d_arr.eqNode(d_brr));
}

TEST_F(ArraysRewriterTest, ProofRewriteRules)
{
  using theory::TheoryRewriteCtx;
  Node all = storeAll(d_au, d_v[0]);
  EXPECT_EQ(d_arraysRewriter.rewriteViaRule(
                ProofRewriteRule::ARRAYS_SELECT_CONST, select(all, d_i)),
            d_v[0]);
  EXPECT_TRUE(d_arraysRewriter
                  .rewriteViaRule(ProofRewriteRule::ARRAYS_SELECT_CONST,
                                  select(d_arr, d_i))
                  .isNull());
  Node canonical = store(all, d_v[1], d_v[2]);
  EXPECT_TRUE(
      d_arraysRewriter
          .rewriteViaRule(ProofRewriteRule::MACRO_ARRAYS_NORMALIZE_CONSTANT,
                          canonical)
          .isNull());
  Node unsorted = store(store(all, d_v[2], d_v[3]), d_v[1], d_v[4]);
  Node sorted = store(store(all, d_v[1], d_v[4]), d_v[2], d_v[3]);
  EXPECT_EQ(d_arraysRewriter.rewriteViaRule(
                ProofRewriteRule::MACRO_ARRAYS_NORMALIZE_CONSTANT, unsorted),
            sorted);
  EXPECT_EQ(d_arraysRewriter.findRule(
                unsorted, sorted, TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::MACRO_ARRAYS_NORMALIZE_CONSTANT);
  EXPECT_TRUE(d_arraysRewriter
                  .rewriteViaRule(ProofRewriteRule::DISTINCT_FALSE, unsorted)
                  .isNull());
  EXPECT_TRUE(d_arraysRewriter.expandDefinition(select(d_arr, d_i)).isNull());
}

TEST_F(ArraysRewriterTest, NormalizeOp)
{
  auto op = [this](const Node& n) {
    return d_arraysRewriter.rewriteViaRule(
        ProofRewriteRule::MACRO_ARRAYS_NORMALIZE_OP, n);
  };
  // Nothing passed: null, also for an overwrite at the same index.
  EXPECT_TRUE(op(store(store(d_arr, d_i, d_a), d_i, d_b)).isNull());
  EXPECT_TRUE(op(select(d_arr, d_i)).isNull());
  // Constant indices: the write goes below the larger distinct one and
  // replaces the one at its own index.
  Node s = store(store(store(d_arr, d_v[1], d_a), d_v[2], d_c), d_v[1], d_b);
  EXPECT_EQ(op(s), store(store(d_arr, d_v[1], d_b), d_v[2], d_c));
  Node r = select(store(store(d_arr, d_v[1], d_a), d_v[2], d_c), d_v[1]);
  EXPECT_EQ(op(r), d_a);
  // A constant read index stops at a symbolic written index.
  EXPECT_TRUE(op(select(store(d_arr, d_j, d_a), d_v[1])).isNull());
  // Symbolic indices pass only when their equality rewrites to false.
  Node np = d_p.notNode();
  EXPECT_EQ(op(select(store(d_ab1, np, d_a), d_p)), select(d_ab1, d_p));
}

TEST_F(ArraysRewriterTest, ConstantArraysOverInfiniteIndices)
{
  Node all = storeAll(d_au, d_v[0]);
  EXPECT_EQ(normalize(all), all);
  Node a = store(store(all, d_v[1], d_v[5]), d_v[3], d_v[5]);
  ASSERT_TRUE(a.isConst());
  // Writing the default: no change at an unwritten index, the write goes
  // at a written one.
  EXPECT_EQ(normalize(store(a, d_v[2], d_v[0])), a);
  EXPECT_EQ(normalize(store(a, d_v[1], d_v[0])),
            store(all, d_v[3], d_v[5]));
  // The default never changes; a new value at a written index replaces the
  // write in place, and a new index goes in its place in the order.
  Node many = a;
  for (int32_t k = 4; k < 9; ++k)
  {
    many = normalize(store(many, d_v[k], d_v[5]));
  }
  EXPECT_EQ(many[0].getKind(), kind::STORE);
  Node replaced = normalize(store(a, d_v[1], d_v[6]));
  EXPECT_EQ(replaced, store(store(all, d_v[1], d_v[6]), d_v[3], d_v[5]));
  EXPECT_EQ(normalize(store(a, d_v[2], d_v[6])),
            store(store(store(all, d_v[1], d_v[5]), d_v[2], d_v[6]),
                  d_v[3],
                  d_v[5]));
  EXPECT_TRUE(rewrite(store(a, d_v[2], d_v[6])).isConst());
}

TEST_F(ArraysRewriterTest, ConstantArraysOverIntegerIndices)
{
  // An infinite index type: the default stays whatever is written.
  TypeNode ii = NodeManager::mkArrayType(d_int, d_int);
  Node all = storeAll(ii, integer(0));
  Node a = all;
  for (int32_t k = 1; k <= 5; ++k)
  {
    a = normalize(store(a, integer(k), integer(7)));
  }
  EXPECT_TRUE(a.isConst());
  EXPECT_EQ(a[0].getKind(), kind::STORE);
  EXPECT_EQ(a[1], integer(5));
  EXPECT_EQ(normalize(store(a, integer(3), integer(0)))[0][0][1], integer(2));
}

TEST_F(ArraysRewriterTest, ConstantArraysOverBooleanIndices)
{
  Node first = d_false < d_true ? d_false : d_true;
  Node second = first == d_false ? d_true : d_false;
  // d precedes v: one write; otherwise v becomes the default and the other
  // index keeps d.
  EXPECT_EQ(normalize(store(storeAll(d_ab, first), d_true, second)),
            store(storeAll(d_ab, first), d_true, second));
  EXPECT_EQ(normalize(store(storeAll(d_ab, second), d_true, first)),
            store(storeAll(d_ab, first), d_false, second));
  // Two writes of one value over Bool: that value is the constant array.
  Node once = normalize(store(storeAll(d_abu, d_v[0]), d_false, d_v[1]));
  EXPECT_EQ(normalize(store(once, d_true, d_v[1])), storeAll(d_abu, d_v[1]));
  // Two different values: the one first in node order is the default.
  Node twice = normalize(store(once, d_true, d_v[2]));
  EXPECT_TRUE(twice.isConst());
  EXPECT_EQ(twice, store(storeAll(d_abu, d_v[1]), d_true, d_v[2]));
}

TEST_F(ArraysRewriterTest, EqRangeExpansion)
{
  TypeNode ai = NodeManager::mkArrayType(d_int, d_int);
  Node a = var("ai", ai);
  Node b = var("bi", ai);
  Node lo = var("lo", d_int);
  Node hi = var("hi", d_int);
  Node r = d_nm.mkNode(kind::EQ_RANGE, {a, b, lo, hi});
  Node e = d_arraysRewriter.expandDefinition(r);
  ASSERT_EQ(e.getKind(), kind::FORALL);
  Node x = e[0][0];
  EXPECT_EQ(x.getType(), d_int);
  Node range = d_nm.mkNode(
      kind::AND,
      {NodeManager::mkNode(kind::LEQ, lo, x), NodeManager::mkNode(kind::LEQ, x, hi)});
  EXPECT_EQ(e[1],
            NodeManager::mkNode(
                kind::IMPLIES, range, select(a, x).eqNode(select(b, x))));
  // The same variable every time, another one for another term.
  EXPECT_EQ(d_arraysRewriter.rewriteViaRule(
                ProofRewriteRule::ARRAYS_EQ_RANGE_EXPAND, r),
            e);
  Node r2 = d_nm.mkNode(kind::EQ_RANGE, {a, b, hi, lo});
  EXPECT_NE(d_arraysRewriter.expandDefinition(r2)[0][0], x);
  // Bit-vector indices compare unsigned.
  TypeNode bv8 = d_nm.mkBitVectorType(8);
  TypeNode abv = NodeManager::mkArrayType(bv8, d_int);
  Node c = var("c", abv);
  Node k = var("k", bv8);
  Node rb = d_nm.mkNode(kind::EQ_RANGE, {c, c, k, k});
  EXPECT_EQ(d_arraysRewriter.expandDefinition(rb)[1][0][0].getKind(),
            kind::BITVECTOR_ULE);
}

}  // namespace
}  // namespace tovra::internal::test
