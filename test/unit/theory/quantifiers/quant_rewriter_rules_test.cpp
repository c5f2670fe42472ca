// The proof rewrite rules of quantified formulas, asked by name and found
// by the base's rule search.
#include "quant_rewriter_fixture.h"

namespace tovra::internal::test {

using theory::TheoryRewriteCtx;

class QuantRewriterRulesTest : public QuantRewriterTest
{
 protected:
  Node rule(ProofRewriteRule id, const Node& n)
  {
    return d_qr.rewriteViaRule(id, n);
  }
};

TEST_F(QuantRewriterRulesTest, ExistsElimAndUnusedVariables)
{
  Node p = d_nm.mkVar("p", d_bool_t);
  EXPECT_EQ(rule(ProofRewriteRule::EXISTS_ELIM, exists({d_i}, mkNot(p))),
            mkNot(forall({d_i}, mkNot(mkNot(p)))));
  EXPECT_TRUE(rule(ProofRewriteRule::EXISTS_ELIM, forall({d_i}, p)).isNull());

  Node pi = app(fun("Pi", {d_int}, d_bool_t), {d_i});
  EXPECT_EQ(rule(ProofRewriteRule::QUANT_UNUSED_VARS,
                 forall({d_i, d_j}, pi, patterns({pi}))),
            forall({d_i}, pi));
  EXPECT_EQ(rule(ProofRewriteRule::QUANT_UNUSED_VARS, forall({d_i}, mkTrue())),
            mkTrue());
  EXPECT_TRUE(
      rule(ProofRewriteRule::QUANT_UNUSED_VARS, forall({d_i}, pi)).isNull());
}

TEST_F(QuantRewriterRulesTest, MiniscopeRules)
{
  Node px = app(pred("P"), {d_x});
  Node qy = app(pred("Q"), {d_y});
  Node qx = app(pred("Q"), {d_x});
  EXPECT_EQ(rule(ProofRewriteRule::QUANT_MINISCOPE_OR,
                 forall({d_x, d_y}, mkOr({px, qy}))),
            mkOr({forall({d_x}, px), forall({d_y}, qy)}));
  // The groups follow the variable order.
  EXPECT_TRUE(rule(ProofRewriteRule::QUANT_MINISCOPE_OR,
                   forall({d_x, d_y}, mkOr({qy, px})))
                  .isNull());
  EXPECT_EQ(rule(ProofRewriteRule::QUANT_MINISCOPE_OR,
                 forall({d_x}, mkOr({d_c, px}))),
            mkOr({d_c, forall({d_x}, px)}));

  EXPECT_EQ(rule(ProofRewriteRule::QUANT_MINISCOPE_ITE,
                 forall({d_x}, ite(d_c, px, qx))),
            ite(d_c, forall({d_x}, px), forall({d_x}, qx)));
  Node cx = app(pred("C"), {d_x});
  EXPECT_TRUE(rule(ProofRewriteRule::QUANT_MINISCOPE_ITE,
                   forall({d_x}, ite(cx, px, qx)))
                  .isNull());
  EXPECT_EQ(rule(ProofRewriteRule::QUANT_MINISCOPE_AND,
                 forall({d_x}, mkAnd({px, qx}))),
            mkAnd({forall({d_x}, px), forall({d_x}, qx)}));

  EXPECT_EQ(rule(ProofRewriteRule::MACRO_QUANT_PARTITION_CONNECTED_FV,
                 forall({d_x, d_y}, mkOr({px, qy}))),
            mkOr({forall({d_x}, px), forall({d_y}, qy)}));
  // A split into one formula is no partition.
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_QUANT_PARTITION_CONNECTED_FV,
                   forall({d_x, d_y}, mkOr({px, qx})))
                  .isNull());
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_QUANT_MINISCOPE,
                   forall({d_x, d_y}, mkOr({px, qy})))
                  .isNull());
}

TEST_F(QuantRewriterRulesTest, VariableEliminationRules)
{
  Node pi = fun("Pi", {d_int}, d_bool_t);
  Node five = mkInt(5);
  Node body = mkOr({mkNot(eq(d_i, five)), app(pi, {d_i})});
  EXPECT_EQ(rule(ProofRewriteRule::QUANT_VAR_ELIM_EQ, forall({d_i}, body)),
            app(pi, {five}));
  EXPECT_EQ(rule(ProofRewriteRule::QUANT_VAR_ELIM_EQ,
                 forall({d_i}, mkNot(eq(d_i, five)))),
            mkFalse());
  EXPECT_TRUE(rule(ProofRewriteRule::QUANT_VAR_ELIM_EQ,
                   forall({d_i}, mkOr({mkNot(eq(five, d_i)), app(pi, {d_i})})))
                  .isNull());
  Node fi = app(fun("fi", {d_int}, d_int), {d_i});
  EXPECT_TRUE(rule(ProofRewriteRule::QUANT_VAR_ELIM_EQ,
                   forall({d_i}, mkOr({mkNot(eq(d_i, fi)), app(pi, {d_i})})))
                  .isNull());
  EXPECT_EQ(rule(ProofRewriteRule::MACRO_QUANT_VAR_ELIM_EQ,
                 forall({d_i, d_j},
                        mkOr({mkNot(eq(d_i, five)), app(pi, {d_j})}))),
            forall({d_j}, mkOr({mkNot(eq(five, five)), app(pi, {d_j})})));
  EXPECT_EQ(rule(ProofRewriteRule::MACRO_QUANT_VAR_ELIM_INEQ,
                 forall({d_i, d_j}, mkOr({geq(d_i, five), app(pi, {d_j})}))),
            forall({d_j}, app(pi, {d_j})));
  // None of the three takes a formula with a pattern list.
  Node withPattern = forall({d_i}, body, patterns({app(pi, {d_i})}));
  for (ProofRewriteRule r : {ProofRewriteRule::QUANT_VAR_ELIM_EQ,
                             ProofRewriteRule::MACRO_QUANT_VAR_ELIM_EQ,
                             ProofRewriteRule::MACRO_QUANT_VAR_ELIM_INEQ})
  {
    EXPECT_TRUE(rule(r, withPattern).isNull()) << r;
  }
}

TEST_F(QuantRewriterRulesTest, MergeAndPrenexRules)
{
  Node px = app(pred("P"), {d_x});
  Node shadow = forall({d_x}, forall({d_x}, px));
  EXPECT_EQ(rule(ProofRewriteRule::MACRO_QUANT_MERGE_PRENEX, shadow),
            forall({d_x}, px));
  EXPECT_EQ(rule(ProofRewriteRule::QUANT_MERGE_PRENEX, shadow),
            forall({d_x, d_x}, px));
  Node qy = app(pred("Q"), {d_y});
  Node q = forall({d_x}, mkOr({px, forall({d_y}, qy)}));
  Node r = rule(ProofRewriteRule::MACRO_QUANT_PRENEX, q);
  ASSERT_FALSE(r.isNull());
  EXPECT_EQ(r[0].getNumChildren(), 2u);
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_QUANT_PRENEX, forall({d_x}, px))
                  .isNull());
  EXPECT_FALSE(rule(ProofRewriteRule::MACRO_QUANT_ELIM_SHADOW,
                    forall({d_x}, mkOr({px, forall({d_x}, px)})))
                   .isNull());
  EXPECT_TRUE(
      rule(ProofRewriteRule::MACRO_QUANT_ELIM_SHADOW, forall({d_x}, px))
          .isNull());
}

TEST_F(QuantRewriterRulesTest, UnbuiltSplitsAndOtherRules)
{
  Node px = app(pred("P"), {d_x});
  // Splitting by constructors waits for finite model finding.
  EXPECT_TRUE(rule(ProofRewriteRule::QUANT_DT_SPLIT, forall({d_x}, px)).isNull());
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_QUANT_DT_VAR_EXPAND,
                   forall({d_x}, px))
                  .isNull());
  EXPECT_TRUE(rule(ProofRewriteRule::BETA_REDUCE, forall({d_x}, px)).isNull());
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_QUANT_REWRITE_BODY,
                   forall({d_x}, px))
                  .isNull());
}

TEST_F(QuantRewriterRulesTest, RuleSearchOrder)
{
  Node pi = fun("Pi", {d_int}, d_bool_t);
  Node five = mkInt(5);
  Node q = forall({d_i}, mkOr({mkNot(eq(d_i, five)), app(pi, {d_i})}));
  Node elim = mkOr({mkNot(eq(five, five)), app(pi, {five})});
  // Only registered rules are tried: the single elimination step is not.
  EXPECT_EQ(d_qr.findRule(q, elim, TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::MACRO_QUANT_VAR_ELIM_EQ);
  EXPECT_EQ(d_qr.findRule(q, app(pi, {five}), TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::NONE);
  Node e = exists({d_i}, app(pi, {d_i}));
  EXPECT_EQ(d_qr.findRule(e,
                          rule(ProofRewriteRule::EXISTS_ELIM, e),
                          TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::EXISTS_ELIM);
  // Dropping an unused variable is found before the miniscoping rule
  // that gives the same formula.
  Node pxi = app(pi, {d_i});
  Node twoVars = forall({d_i, d_j}, mkAnd({pxi, pxi}));
  EXPECT_EQ(d_qr.findRule(twoVars,
                          rule(ProofRewriteRule::QUANT_UNUSED_VARS, twoVars),
                          TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::QUANT_UNUSED_VARS);
  EXPECT_EQ(d_qr.findRule(q, elim, TheoryRewriteCtx::POST_DSL),
            ProofRewriteRule::NONE);
}

}  // namespace tovra::internal::test
