#include <gtest/gtest.h>

#include <vector>

#include "booleans_test_fixture.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "util/bitvector.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteResponse;
using theory::RewriteStatus;
using theory::TheoryRewriteCtx;
using theory::booleans::TheoryBoolRewriter;

struct RewriteCase
{
  Node d_input;
  Node d_output;
  RewriteStatus d_status;
};

class BoolRewriterTest : public BooleansTest
{
 protected:
  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(k, children);
  }

  /** Every case in both phases: the exact result and status. */
  void checkCases(const std::vector<RewriteCase>& cases)
  {
    for (const RewriteCase& c : cases)
    {
      SCOPED_TRACE(c.d_input.toString());
      RewriteResponse pre = d_boolRewriter.preRewrite(c.d_input);
      EXPECT_EQ(pre.d_node, c.d_output);
      EXPECT_EQ(pre.d_status, c.d_status);
      RewriteResponse post = d_boolRewriter.postRewrite(c.d_input);
      EXPECT_EQ(post.d_node, c.d_output);
      EXPECT_EQ(post.d_status, c.d_status);
    }
  }

  Node d_one = mkInt(1);
  Node d_two = mkInt(2);
  Node d_s = d_nm.mkVar("s", d_int);
  Node d_t1 = d_t.eqNode(d_one);
};

TEST_F(BoolRewriterTest, Equality)
{
  Node na = d_a.notNode();
  Node nny = d_y.notNode().notNode();
  Node ab = d_a.eqNode(d_b);
  std::vector<RewriteCase> cases = {
      {d_true.eqNode(d_x), d_x, RewriteStatus::AGAIN},
      {d_x.eqNode(d_true), d_x, RewriteStatus::AGAIN},
      {d_false.eqNode(d_x), d_x.notNode(), RewriteStatus::AGAIN},
      {d_x.eqNode(d_false), d_x.notNode(), RewriteStatus::AGAIN},
      {nny.eqNode(d_false), d_y.notNode(), RewriteStatus::AGAIN},
      {d_y.notNode().eqNode(d_false), d_y, RewriteStatus::AGAIN},
      {d_false.eqNode(d_false), d_true, RewriteStatus::AGAIN},
      {d_x.eqNode(d_x), d_true, RewriteStatus::DONE},
      {na.eqNode(d_a), d_false, RewriteStatus::DONE},
      {d_a.eqNode(na), d_false, RewriteStatus::DONE},
      // Equalities between two equalities of one term with constants.
      {d_t1.eqNode(d_two.eqNode(d_t)),
       mk(kind::AND, {d_t1.notNode(), d_two.eqNode(d_t).notNode()}),
       RewriteStatus::AGAIN},
      {d_t1.eqNode(d_one.eqNode(d_t)), d_true, RewriteStatus::DONE},
      // Oriented by node identifier: a was made before b.
      {d_b.eqNode(d_a), ab, RewriteStatus::AGAIN},
      {ab, ab, RewriteStatus::DONE},
  };
  checkCases(cases);
}

TEST_F(BoolRewriterTest, NegationImplicationXor)
{
  Node xy = d_x.impNode(d_y);
  Node xory = d_x.xorNode(d_y);
  std::vector<RewriteCase> cases = {
      {d_true.notNode(), d_false, RewriteStatus::DONE},
      {d_false.notNode(), d_true, RewriteStatus::DONE},
      {d_x.notNode().notNode(), d_x, RewriteStatus::AGAIN},
      {d_x.notNode(), d_x.notNode(), RewriteStatus::DONE},
      {d_false.impNode(d_x), d_true, RewriteStatus::DONE},
      {d_x.impNode(d_true), d_true, RewriteStatus::DONE},
      {d_true.impNode(d_false), d_false, RewriteStatus::DONE},
      {d_true.impNode(d_x), d_x, RewriteStatus::AGAIN},
      {d_x.impNode(d_false), d_x.notNode(), RewriteStatus::AGAIN},
      {d_x.notNode().impNode(d_false), d_x, RewriteStatus::AGAIN},
      {xy, xy, RewriteStatus::DONE},
      {d_true.xorNode(d_x), d_x.notNode(), RewriteStatus::AGAIN},
      {d_x.xorNode(d_true), d_x.notNode(), RewriteStatus::AGAIN},
      {d_false.xorNode(d_x), d_x, RewriteStatus::AGAIN},
      {d_x.xorNode(d_false), d_x, RewriteStatus::AGAIN},
      {d_x.xorNode(d_x), d_false, RewriteStatus::DONE},
      {d_x.notNode().xorNode(d_x), d_true, RewriteStatus::DONE},
      {d_x.xorNode(d_x.notNode()), d_true, RewriteStatus::DONE},
      {xory, xory, RewriteStatus::DONE},
  };
  checkCases(cases);
}

TEST_F(BoolRewriterTest, ConjunctionAndDisjunction)
{
  Node xyx = mk(kind::AND, {d_x, d_y, d_x});
  Node xnx = mk(kind::AND, {d_x, d_x.notNode()});
  std::vector<RewriteCase> cases = {
      {mk(kind::AND, {d_x, d_false}), d_false, RewriteStatus::DONE},
      {mk(kind::AND, {d_x, d_true}), d_x, RewriteStatus::AGAIN},
      {mk(kind::AND, {d_true, d_true}), d_true, RewriteStatus::DONE},
      {mk(kind::AND, {d_x, mk(kind::AND, {d_y, d_false})}),
       d_false,
       RewriteStatus::DONE},
      // Direct children first, then those of the nested conjunction.
      {mk(kind::AND, {mk(kind::AND, {d_a, d_b}), d_c}),
       mk(kind::AND, {d_c, d_a, d_b}),
       RewriteStatus::DONE},
      {mk(kind::AND,
          {mk(kind::AND, {d_a, d_b}), d_c, mk(kind::AND, {d_a, d_b}), d_a}),
       mk(kind::AND, {d_c, d_a, d_b}),
       RewriteStatus::DONE},
      // Without a constant or a nested AND nothing is flattened, and
      // complementary children are not detected.
      {xyx, xyx, RewriteStatus::DONE},
      {xnx, xnx, RewriteStatus::DONE},
      {mk(kind::AND, {d_x, d_x}), d_x, RewriteStatus::AGAIN},
      {mk(kind::OR, {d_x, d_false, d_y}),
       mk(kind::OR, {d_x, d_y}),
       RewriteStatus::DONE},
      {mk(kind::OR, {d_x, d_true}), d_true, RewriteStatus::DONE},
      {mk(kind::OR, {d_false, mk(kind::OR, {d_false, d_false})}),
       d_false,
       RewriteStatus::DONE},
      {mk(kind::OR, {d_y, d_y, d_y}), d_y, RewriteStatus::AGAIN},
  };
  checkCases(cases);
}

TEST_F(BoolRewriterTest, IfThenElse)
{
  Node e = d_nm.mkVar("e", d_bool);
  Node t = d_nm.mkVar("tb", d_bool);
  Node nc = d_c.notNode();
  Node intIte = mk(kind::ITE, {d_c, d_one, d_two});
  std::vector<RewriteCase> cases = {
      {mk(kind::ITE, {d_true, d_a, d_b}), d_a, RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_false, d_a, d_b}), d_b, RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_true, d_one, d_two}), d_one, RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, d_true, d_false}), d_c, RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, d_false, d_true}), nc, RewriteStatus::AGAIN},
      {mk(kind::ITE, {nc, d_a, d_b}),
       mk(kind::ITE, {d_c, d_b, d_a}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, d_x, d_x}), d_x, RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, d_x, d_x.notNode()}),
       d_c.eqNode(d_x),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, d_x.notNode(), d_x}),
       d_c.eqNode(d_x.notNode()),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, d_c, e}),
       mk(kind::ITE, {d_c, d_true, e}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, nc, e}),
       mk(kind::ITE, {d_c, d_false, e}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, t, d_c}),
       mk(kind::ITE, {d_c, t, d_false}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, t, nc}),
       mk(kind::ITE, {d_c, t, d_true}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, mk(kind::ITE, {d_c, d_a, d_b}), e}),
       mk(kind::ITE, {d_c, d_a, e}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, mk(kind::ITE, {nc, d_a, d_b}), e}),
       mk(kind::ITE, {d_c, d_b, e}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, t, mk(kind::ITE, {d_c, d_a, d_b})}),
       mk(kind::ITE, {d_c, t, d_b}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, t, mk(kind::ITE, {nc, d_a, d_b})}),
       mk(kind::ITE, {d_c, t, d_a}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, d_true, e}),
       mk(kind::OR, {d_c, e}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, d_false, e}),
       mk(kind::AND, {nc, e}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, t, d_true}),
       mk(kind::OR, {nc, t}),
       RewriteStatus::AGAIN},
      {mk(kind::ITE, {d_c, t, d_false}),
       mk(kind::AND, {d_c, t}),
       RewriteStatus::AGAIN},
      // If-then-else terms of other types get the rules that need no
      // Boolean branch.
      {intIte, intIte, RewriteStatus::DONE},
      {mk(kind::ITE, {d_c, intIte, d_two}),
       mk(kind::ITE, {d_c, d_one, d_two}),
       RewriteStatus::AGAIN},
  };
  checkCases(cases);
}

TEST_F(BoolRewriterTest, CentralRewriterReachesNormalForms)
{
  theory::Rewriter* rr = d_env.getRewriter();
  Node e = d_nm.mkVar("e", d_bool);
  Node t = d_nm.mkVar("tb", d_bool);
  EXPECT_EQ(rr->rewrite(mk(kind::ITE, {d_c, d_c, e})), mk(kind::OR, {d_c, e}));
  EXPECT_EQ(rr->rewrite(mk(kind::ITE, {d_c, t, d_c})), mk(kind::AND, {d_c, t}));
  EXPECT_EQ(rr->rewrite(d_b.eqNode(d_a.notNode().notNode())), d_a.eqNode(d_b));
  EXPECT_EQ(rr->rewrite(mk(kind::AND, {d_x, d_true, d_x.impNode(d_false)})),
            mk(kind::AND, {d_x, d_x.notNode()}));
}

TEST_F(BoolRewriterTest, MakeNegation)
{
  Node nx = d_x.notNode();
  std::vector<std::pair<Node, Node>> cases = {
      {d_x, nx},
      {nx, d_x},
      {nx.notNode(), nx},
      {nx.notNode().notNode(), d_x},
      {d_true, d_false},
      {d_false.notNode().notNode(), d_true},
      {d_true.notNode(), d_true},
  };
  for (const auto& [in, out] : cases)
  {
    EXPECT_EQ(d_boolRewriter.makeNegation(in), out) << in;
  }
}

TEST_F(BoolRewriterTest, EqualityOfConstantEqualities)
{
  Node t2 = d_t.eqNode(d_two);
  std::vector<std::pair<Node, Node>> cases = {
      {d_t1.eqNode(t2), mk(kind::AND, {d_t1.notNode(), t2.notNode()})},
      {d_one.eqNode(d_t).eqNode(d_t1), d_true},
      {d_t1.eqNode(d_s.eqNode(d_two)), Node::null()},
      {d_t.eqNode(d_s).eqNode(d_t1), Node::null()},
      {d_t1.eqNode(d_t.eqNode(d_s)), Node::null()},
      {d_a.eqNode(d_t1), Node::null()},
  };
  for (const auto& [in, out] : cases)
  {
    EXPECT_EQ(d_boolRewriter.rewriteViaEqConstEq(in), out) << in;
  }
}

TEST_F(BoolRewriterTest, SingleRules)
{
  Node imp = d_a.impNode(d_b);
  Node nnf = mk(kind::OR, {d_a.notNode(), d_b});
  Node eqEq = d_t1.eqNode(d_t1);
  EXPECT_EQ(d_boolRewriter.rewriteViaRule(ProofRewriteRule::MACRO_BOOL_NNF_NORM,
                                          imp),
            nnf);
  EXPECT_TRUE(d_boolRewriter
                  .rewriteViaRule(ProofRewriteRule::MACRO_BOOL_NNF_NORM, nnf)
                  .isNull());
  EXPECT_EQ(d_boolRewriter.rewriteViaRule(
                ProofRewriteRule::MACRO_BOOL_EQ_CONST_EQ, eqEq),
            d_true);
  EXPECT_TRUE(d_boolRewriter
                  .rewriteViaRule(ProofRewriteRule::MACRO_BOOL_EQ_CONST_EQ,
                                  mk(kind::AND, {d_t1, d_t1}))
                  .isNull());
  for (ProofRewriteRule r : {ProofRewriteRule::NONE,
                             ProofRewriteRule::DISTINCT_ELIM,
                             ProofRewriteRule::MACRO_ARITH_INT_EQ_CONFLICT})
  {
    EXPECT_TRUE(d_boolRewriter.rewriteViaRule(r, imp).isNull()) << r;
  }
  // The inversion rule needs a bit-vector variable on the right.
  Node ab = d_a.eqNode(d_b);
  EXPECT_TRUE(d_boolRewriter
                  .rewriteViaRule(ProofRewriteRule::MACRO_BOOL_BV_INVERT_SOLVE,
                                  ab.eqNode(d_x.eqNode(d_y)))
                  .isNull());
  TypeNode bv8 = d_nm.mkBitVectorType(8);
  Node bx = d_nm.mkVar("bx", bv8);
  Node bc = d_nm.mkConst(BitVector(8, 3u));
  Node lit = bx.eqNode(bc);
  EXPECT_THROW(
      d_boolRewriter.rewriteViaRule(
          ProofRewriteRule::MACRO_BOOL_BV_INVERT_SOLVE, lit.eqNode(lit)),
      LogicException);
}

TEST_F(BoolRewriterTest, RulesAreTriedInRegistrationOrder)
{
  Node imp = d_a.impNode(d_b);
  Node nnf = mk(kind::OR, {d_a.notNode(), d_b});
  EXPECT_EQ(d_boolRewriter.findRule(imp, nnf, TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::MACRO_BOOL_NNF_NORM);
  // The NNF rule does not change an equality of atoms; the next one does.
  EXPECT_EQ(d_boolRewriter.findRule(
                d_t1.eqNode(d_t1), d_true, TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::MACRO_BOOL_EQ_CONST_EQ);
  EXPECT_EQ(d_boolRewriter.findRule(imp, nnf, TheoryRewriteCtx::POST_DSL),
            ProofRewriteRule::NONE);
}

}  // namespace
}  // namespace tovra::internal::test
