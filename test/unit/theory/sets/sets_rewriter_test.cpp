// The sets rewriter: evaluation on constants, elimination of derived
// operators, membership, ordering of symmetric arguments, cardinality and
// the two proof rewrite rules, each with its status.
#include "sets_test_fixture.h"
#include "theory/sets/normal_form.h"
#include "theory/sets/theory_sets_rewriter.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteResponse;
using theory::RewriteStatus;
using theory::sets::NormalForm;
using theory::sets::TheorySetsRewriter;

class SetsRewriterTest : public SetsTestFixture
{
 protected:
  /** The constant of the given integers. */
  Node constant(const std::vector<int64_t>& values)
  {
    std::set<Node> elements;
    for (int64_t v : values)
    {
      elements.insert(integer(v));
    }
    return NormalForm::elementsToSet(elements, d_setInt);
  }
  RewriteResponse pre(const Node& n) { return d_rw.preRewrite(n); }
  RewriteResponse post(const Node& n) { return d_rw.postRewrite(n); }

  TheorySetsRewriter d_rw{&d_nm, true, true};
  Node d_x = var("x", d_int);
  Node d_y = var("y", d_int);
  Node d_A = var("A", d_setInt);
  Node d_B = var("B", d_setInt);
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
  Node d_empty = empty(d_setInt);
};

TEST_F(SetsRewriterTest, ConstantsStay)
{
  Node c = constant({1, 2});
  expect(post(c), RewriteStatus::DONE, c);
  expect(post(d_empty), RewriteStatus::DONE, d_empty);
}

TEST_F(SetsRewriterTest, BinaryOperators)
{
  expect(post(mk(kind::SET_UNION, d_A, d_A)), RewriteStatus::AGAIN, d_A);
  expect(post(mk(kind::SET_INTER, d_A, d_A)), RewriteStatus::AGAIN, d_A);
  expect(post(mk(kind::SET_MINUS, d_A, d_A)), RewriteStatus::DONE, d_empty);
  expect(post(mk(kind::SET_UNION, d_empty, d_A)), RewriteStatus::AGAIN, d_A);
  expect(post(mk(kind::SET_UNION, d_A, d_empty)), RewriteStatus::AGAIN, d_A);
  expect(post(mk(kind::SET_INTER, d_empty, d_A)), RewriteStatus::AGAIN, d_empty);
  expect(post(mk(kind::SET_INTER, d_A, d_empty)), RewriteStatus::AGAIN, d_empty);
  expect(post(mk(kind::SET_MINUS, d_empty, d_A)), RewriteStatus::AGAIN, d_empty);
  expect(post(mk(kind::SET_MINUS, d_A, d_empty)), RewriteStatus::AGAIN, d_A);
  Node c12 = constant({1, 2});
  Node c23 = constant({2, 3});
  expect(post(mk(kind::SET_UNION, c12, c23)),
         RewriteStatus::DONE,
         constant({1, 2, 3}));
  expect(post(mk(kind::SET_INTER, c12, c23)), RewriteStatus::DONE, constant({2}));
  expect(post(mk(kind::SET_MINUS, c12, c23)), RewriteStatus::DONE, constant({1}));
  expect(post(mk(kind::SET_MINUS, c12, c12)), RewriteStatus::DONE, d_empty);
  // Symmetric operators put the smaller id first; the difference does not.
  expect(post(mk(kind::SET_UNION, d_B, d_A)),
         RewriteStatus::DONE,
         mk(kind::SET_UNION, d_A, d_B));
  expect(post(mk(kind::SET_INTER, d_B, d_A)),
         RewriteStatus::DONE,
         mk(kind::SET_INTER, d_A, d_B));
  Node minus = mk(kind::SET_MINUS, d_B, d_A);
  expect(post(minus), RewriteStatus::DONE, minus);
}

TEST_F(SetsRewriterTest, Membership)
{
  Node c123 = constant({1, 2, 3});
  expect(post(mk(kind::SET_MEMBER, integer(2), c123)), RewriteStatus::DONE, d_true);
  expect(post(mk(kind::SET_MEMBER, integer(4), c123)), RewriteStatus::DONE, d_false);
  expect(post(mk(kind::SET_MEMBER, d_x, d_empty)), RewriteStatus::DONE, d_false);
  expect(post(mk(kind::SET_MEMBER, d_x, single(d_y))),
         RewriteStatus::AGAIN_FULL,
         d_x.eqNode(d_y));
  Node inA = mk(kind::SET_MEMBER, d_x, d_A);
  Node inB = mk(kind::SET_MEMBER, d_x, d_B);
  expect(post(mk(kind::SET_MEMBER, d_x, mk(kind::SET_UNION, d_A, d_B))),
         RewriteStatus::AGAIN_FULL,
         mk(kind::OR, inA, inB));
  expect(post(mk(kind::SET_MEMBER, d_x, mk(kind::SET_INTER, d_A, d_B))),
         RewriteStatus::AGAIN_FULL,
         mk(kind::AND, inA, inB));
  expect(post(mk(kind::SET_MEMBER, d_x, mk(kind::SET_MINUS, d_A, d_B))),
         RewriteStatus::AGAIN_FULL,
         mk(kind::AND, inA, inB.notNode()));
  EXPECT_TRUE(TheorySetsRewriter::checkConstantMembership(integer(1), c123));
  EXPECT_FALSE(TheorySetsRewriter::checkConstantMembership(integer(1), d_empty));
}

TEST_F(SetsRewriterTest, EqualityAndDerivedOperators)
{
  expect(pre(d_A.eqNode(d_A)), RewriteStatus::DONE, d_true);
  expect(post(d_A.eqNode(d_A)), RewriteStatus::DONE, d_true);
  expect(post(constant({1}).eqNode(constant({2}))), RewriteStatus::DONE, d_false);
  expect(post(d_B.eqNode(d_A)), RewriteStatus::DONE, d_A.eqNode(d_B));
  Node subsetForm = mk(kind::SET_UNION, d_A, d_B).eqNode(d_B);
  expect(pre(mk(kind::SET_SUBSET, d_A, d_B)), RewriteStatus::AGAIN, subsetForm);
  expect(post(mk(kind::SET_SUBSET, d_A, d_B)),
         RewriteStatus::AGAIN_FULL,
         subsetForm);
  expect(pre(mk(kind::SET_INSERT, {d_x, d_A})),
         RewriteStatus::AGAIN,
         mk(kind::SET_UNION, single(d_x), d_A));
  expect(pre(mk(kind::SET_INSERT, {d_x, d_y, d_A})),
         RewriteStatus::AGAIN,
         mk(kind::SET_UNION,
            single(d_x),
            mk(kind::SET_UNION, single(d_y), d_A)));
  Node universe = d_nm.mkNullaryOperator(d_setInt, kind::SET_UNIVERSE);
  expect(post(mk(kind::SET_COMPLEMENT, d_A)),
         RewriteStatus::AGAIN,
         mk(kind::SET_MINUS, universe, d_A));
  expect(post(mk(kind::SET_CHOOSE, single(d_x))), RewriteStatus::AGAIN, d_x);
  Node c12 = constant({1, 2});
  Node choose = mk(kind::SET_CHOOSE, c12);
  expect(post(choose), RewriteStatus::DONE, choose);
  expect(post(mk(kind::SET_IS_EMPTY, c12)), RewriteStatus::DONE, d_false);
  expect(post(mk(kind::SET_IS_EMPTY, d_empty)), RewriteStatus::DONE, d_true);
  expect(post(mk(kind::SET_IS_EMPTY, d_A)),
         RewriteStatus::AGAIN,
         d_A.eqNode(d_empty));
  expect(post(mk(kind::SET_IS_SINGLETON, single(d_x))), RewriteStatus::DONE, d_true);
  expect(post(mk(kind::SET_IS_SINGLETON, d_empty)), RewriteStatus::DONE, d_false);
  Node isSingleton = mk(kind::SET_IS_SINGLETON, c12);
  expect(post(isSingleton), RewriteStatus::DONE, isSingleton);
}

TEST_F(SetsRewriterTest, Cardinality)
{
  expect(post(mk(kind::SET_CARD, constant({1, 2, 3}))),
         RewriteStatus::DONE,
         integer(3));
  expect(post(mk(kind::SET_CARD, single(d_x))), RewriteStatus::DONE, integer(1));
  Node cardA = mk(kind::SET_CARD, d_A);
  Node cardB = mk(kind::SET_CARD, d_B);
  Node cardAB = mk(kind::SET_CARD, mk(kind::SET_INTER, d_A, d_B));
  expect(post(mk(kind::SET_CARD, mk(kind::SET_UNION, d_A, d_B))),
         RewriteStatus::DONE,
         mk(kind::SUB, mk(kind::ADD, cardA, cardB), cardAB));
  expect(post(mk(kind::SET_CARD, mk(kind::SET_MINUS, d_A, d_B))),
         RewriteStatus::DONE,
         mk(kind::SUB, cardA, cardAB));
  TheorySetsRewriter noCard(&d_nm, false, true);
  Node constCard = mk(kind::SET_CARD, constant({1, 2}));
  expect(noCard.postRewrite(constCard), RewriteStatus::DONE, constCard);
}

TEST_F(SetsRewriterTest, HigherOrderOperators)
{
  Node f = var("f", d_nm.mkFunctionType(d_int, d_string));
  Node p = var("p", d_nm.mkFunctionType(d_int, d_bool));
  Node g = var("g", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node sx = single(d_x);
  Node ab = mk(kind::SET_UNION, d_A, d_B);
  auto app = [&](const Node& fun, const Node& a) {
    return mk(kind::APPLY_UF, fun, a);
  };
  // Map.
  expect(post(mk(kind::SET_MAP, f, d_empty)),
         RewriteStatus::DONE,
         empty(d_setString));
  expect(post(mk(kind::SET_MAP, f, sx)),
         RewriteStatus::AGAIN_FULL,
         single(app(f, d_x)));
  expect(post(mk(kind::SET_MAP, f, ab)),
         RewriteStatus::AGAIN_FULL,
         mk(kind::SET_UNION, mk(kind::SET_MAP, f, d_A), mk(kind::SET_MAP, f, d_B)));
  // Filter.
  expect(post(mk(kind::SET_FILTER, p, d_empty)), RewriteStatus::DONE, d_empty);
  expect(post(mk(kind::SET_FILTER, p, sx)),
         RewriteStatus::AGAIN_FULL,
         d_nm.mkNode(kind::ITE, app(p, d_x), sx, d_empty));
  // All and some.
  expect(post(mk(kind::SET_ALL, p, d_empty)), RewriteStatus::DONE, d_true);
  expect(post(mk(kind::SET_SOME, p, d_empty)), RewriteStatus::DONE, d_false);
  expect(post(mk(kind::SET_ALL, p, sx)), RewriteStatus::AGAIN_FULL, app(p, d_x));
  expect(post(mk(kind::SET_ALL, p, d_A)),
         RewriteStatus::AGAIN_FULL,
         mk(kind::SET_FILTER, p, d_A).eqNode(d_A));
  expect(post(mk(kind::SET_SOME, p, d_A)),
         RewriteStatus::AGAIN_FULL,
         mk(kind::SET_FILTER, p, d_A).eqNode(d_empty).notNode());
  expect(post(mk(kind::SET_SOME, p, ab)),
         RewriteStatus::AGAIN_FULL,
         mk(kind::OR, mk(kind::SET_SOME, p, d_A), mk(kind::SET_SOME, p, d_B)));
  // Fold: the element first, the accumulator second.
  expect(post(mk(kind::SET_FOLD, {g, d_y, d_empty})), RewriteStatus::DONE, d_y);
  expect(post(mk(kind::SET_FOLD, {g, d_y, sx})),
         RewriteStatus::AGAIN_FULL,
         mk(kind::APPLY_UF, {g, d_x, d_y}));
  Node c12 = constant({1, 2});
  expect(post(mk(kind::SET_FOLD, {g, d_y, c12})),
         RewriteStatus::AGAIN_FULL,
         mk(kind::SET_FOLD, {g, mk(kind::SET_FOLD, {g, d_y, c12[0]}), c12[1]}));
}

TEST_F(SetsRewriterTest, FoldSplitsOnlyDisjointUnions)
{
  // With g = + and 1 in both A and B, folding A and B separately would
  // count 1 twice: a union that is not a constant is left unchanged.
  Node g = var("g", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node fold = mk(kind::SET_FOLD, {g, integer(0), mk(kind::SET_UNION, d_A, d_B)});
  expect(post(fold), RewriteStatus::DONE, fold);
  Node overSymbolic =
      mk(kind::SET_FOLD, {g, integer(0), mk(kind::SET_UNION, single(d_x), d_A)});
  expect(post(overSymbolic), RewriteStatus::DONE, overSymbolic);
}

TEST_F(SetsRewriterTest, Comprehension)
{
  Node y = d_nm.mkBoundVar("y", d_int);
  Node vars = mk(kind::BOUND_VAR_LIST, y);
  Node c = mk(kind::SET_COMPREHENSION, {vars, mk(kind::GT, y, integer(0)), y});
  expect(post(c), RewriteStatus::DONE, c);
  // The body binds y again: the inner binding gets a fresh variable.
  Node inner = d_nm.mkNode(
      kind::FORALL, vars, mk(kind::GT, y, integer(1)));
  Node shadowed = mk(kind::SET_COMPREHENSION, {vars, inner, y});
  RewriteResponse r = post(shadowed);
  EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL);
  EXPECT_NE(r.d_node, shadowed);
  EXPECT_EQ(r.d_node[1][0][0].getType(), d_int);
  EXPECT_NE(r.d_node[1][0][0], y);
}

TEST_F(SetsRewriterTest, ProofRewriteRules)
{
  Node c12 = constant({1, 2});
  Node c23 = constant({2, 3});
  EXPECT_EQ(d_rw.rewriteViaRule(ProofRewriteRule::SETS_EVAL_OP,
                                mk(kind::SET_UNION, c12, c23)),
            constant({1, 2, 3}));
  EXPECT_TRUE(d_rw.rewriteViaRule(ProofRewriteRule::SETS_EVAL_OP,
                                  mk(kind::SET_UNION, c12, d_A))
                  .isNull());
  EXPECT_TRUE(d_rw.rewriteViaRule(ProofRewriteRule::SETS_EVAL_OP,
                                  mk(kind::SET_SUBSET, c12, c23))
                  .isNull());
  EXPECT_TRUE(
      d_rw.rewriteViaRule(ProofRewriteRule::SETS_EVAL_OP, c12.eqNode(c23))
          .isNull());
  EXPECT_TRUE(d_rw.rewriteViaRule(ProofRewriteRule::SETS_INSERT_ELIM, d_A)
                  .isNull());
  EXPECT_TRUE(d_rw.rewriteViaRule(ProofRewriteRule::ARITH_POW_ELIM,
                                  mk(kind::SET_UNION, c12, c23))
                  .isNull());
  Node insert = mk(kind::SET_INSERT, {d_x, d_A});
  Node elim = mk(kind::SET_UNION, single(d_x), d_A);
  EXPECT_EQ(d_rw.findRule(insert, elim, theory::TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::SETS_INSERT_ELIM);
}

TEST_F(SetsRewriterTest, LargeUnionIsOneMerge)
{
  std::vector<int64_t> evens;
  std::vector<int64_t> odds;
  for (int64_t i = 0; i < 100000; ++i)
  {
    evens.push_back(2 * i);
    odds.push_back(2 * i + 1);
  }
  Node a = constant(evens);
  Node b = constant(odds);
  RewriteResponse r = post(mk(kind::SET_UNION, a, b));
  EXPECT_EQ(r.d_status, RewriteStatus::DONE);
  EXPECT_EQ(NormalForm::getElementsFromNormalConstant(r.d_node).size(), 200000u);
  EXPECT_TRUE(r.d_node.isConst());
}

}  // namespace
}  // namespace tovra::internal::test
