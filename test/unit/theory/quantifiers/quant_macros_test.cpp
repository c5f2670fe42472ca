// Quantifier macros: which asserted universals define a function, and the
// lambda they define it by, in each macro mode.
#include "../../small_stack.h"
#include "quant_rewriter_fixture.h"
#include "theory/quantifiers/quantifiers_macros.h"
#include "theory/quantifiers/quantifiers_registry.h"

namespace tovra::internal::test {

using theory::quantifiers::QuantifiersMacros;

class QuantMacrosTest : public QuantRewriterTest
{
 protected:
  QuantMacrosTest()
      : d_qreg(d_env),
        d_macros(d_env, d_qreg),
        d_fi(fun("f", {d_int}, d_int)),
        d_gi(fun("g", {d_int}, d_int))
  {
  }

  /** The body of the lambda of def applied to t, rewritten. */
  Node applyDef(const Node& def, const Node& t)
  {
    Node lam = def[1];
    EXPECT_EQ(lam.getKind(), kind::LAMBDA);
    return rewrite(lam[1].substitute(TNode(lam[0][0]), TNode(t)));
  }

  theory::quantifiers::QuantifiersRegistry d_qreg;
  QuantifiersMacros d_macros;
  Node d_fi;
  Node d_gi;
};

TEST_F(QuantMacrosTest, Definitions)
{
  qopts().macrosQuantMode = options::MacrosQuantMode::Ground;
  // A negated predicate of a variable is false everywhere.
  Node p = pred("p");
  Node def = d_macros.solve(forall({d_x}, mkNot(app(p, {d_x}))), true);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def[0], p);
  EXPECT_EQ(def[1][0].getNumChildren(), 1u);
  EXPECT_EQ(def[1][1], mkFalse());

  // The first candidate of (= (f x) (* 2 (g x))) is (f x).
  Node fx = app(d_fi, {d_i});
  Node gx = app(d_gi, {d_i});
  Node two = mk(kind::MULT, {mkInt(2), gx});
  def = d_macros.solve(forall({d_i}, eq(fx, two)), true);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def[0], d_fi);
  EXPECT_EQ(applyDef(def, mkInt(3)),
            rewrite(mk(kind::MULT, {mkInt(2), app(d_gi, {mkInt(3)})})));

  // f by isolation in the sum (+ (f x) (g x)) = 0.
  def = d_macros.solve(
      forall({d_i}, eq(mk(kind::ADD, {fx, gx}), mkInt(0))), true);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def[0], d_fi);
  EXPECT_EQ(applyDef(def, mkInt(3)),
            rewrite(mk(kind::MULT, {mkInt(-1), app(d_gi, {mkInt(3)})})));
  // An integer coefficient other than 1 or -1 cannot be divided out: g is
  // defined instead.
  def = d_macros.solve(
      forall({d_i},
             eq(mk(kind::ADD, {mk(kind::MULT, {mkInt(2), fx}), gx}),
                mkInt(0))),
      true);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def[0], d_gi);
}

TEST_F(QuantMacrosTest, Refusals)
{
  Node fx = app(d_fi, {d_i});
  Node fu = fun("fu", {d_u}, d_u);
  Node r = pred("r", 2);
  // (g (f x)) is no candidate and the solution for (f x) holds f.
  EXPECT_TRUE(d_macros.solve(forall({d_i}, eq(fx, app(d_gi, {fx}))), true)
                  .isNull());
  // Either candidate leaves a variable out of its lambda.
  EXPECT_TRUE(
      d_macros
          .solve(forall({d_i, d_j}, eq(fx, app(d_gi, {d_j}))), true)
          .isNull());
  // A repeated argument.
  EXPECT_TRUE(
      d_macros.solve(forall({d_x}, app(r, {d_x, d_x})), true).isNull());
  // The equation case needs positive polarity.
  EXPECT_TRUE(
      d_macros.solve(forall({d_x}, mkNot(eq(app(fu, {d_x}), d_a))), true)
          .isNull());
  // An existential.
  EXPECT_TRUE(
      d_macros.solve(exists({d_x}, eq(app(fu, {d_x}), d_a)), true).isNull());
  // An Int argument is not a Real variable: no subtypes.
  Node fr = fun("fr", {d_real}, d_real);
  Node fri = d_nm.mkNode(kind::APPLY_UF, fr, d_i);
  EXPECT_FALSE(QuantifiersMacros::isBoundVarApplyUf(fri));
  EXPECT_TRUE(QuantifiersMacros::isBoundVarApplyUf(app(d_fi, {d_i})));
}

TEST_F(QuantMacrosTest, Modes)
{
  // A Boolean function defined by a quantified formula.
  Node fb = fun("fb", {d_u}, d_bool_t);
  Node r = pred("r", 2);
  Node q = forall({d_x}, eq(app(fb, {d_x}), forall({d_z}, app(r, {d_x, d_z}))));
  qopts().macrosQuantMode = options::MacrosQuantMode::All;
  Node def = d_macros.solve(q, false);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def[0], fb);
  qopts().macrosQuantMode = options::MacrosQuantMode::Ground;
  EXPECT_TRUE(d_macros.solve(q, true).isNull());
  qopts().macrosQuantMode = options::MacrosQuantMode::GroundUf;
  EXPECT_TRUE(d_macros.solve(q, true).isNull());

  // Under "ground-uf" the variables of a right side must be covered by its
  // trigger terms: (gu x) covers x, a bare x does not; a ground right side
  // passes.
  Node fu = fun("fu", {d_u}, d_u);
  Node gu = fun("gu", {d_u}, d_u);
  Node byG = forall({d_x}, eq(app(fu, {d_x}), app(gu, {d_x})));
  def = d_macros.solve(byG, true);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def[0], fu);
  Node ident = forall({d_x}, eq(app(fu, {d_x}), d_x));
  EXPECT_TRUE(d_macros.solve(ident, true).isNull());
  def = d_macros.solve(forall({d_x}, eq(app(fu, {d_x}), d_a)), true);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def[1][1], d_a);
  qopts().macrosQuantMode = options::MacrosQuantMode::Ground;
  def = d_macros.solve(ident, true);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def[1][1], def[1][0][0]);
}

TEST_F(QuantMacrosTest, BadOperators)
{
  Node fx = app(d_fi, {d_i});
  // Deep terms are walked without recursion, on a host thread's stack.
  Node t = d_i;
  for (int k = 0; k < 100000; ++k)
  {
    t = app(d_gi, {t});
  }
  EXPECT_FALSE(QuantifiersMacros::containsBadOp(t, d_fi, true));
  qopts().macrosQuantMode = options::MacrosQuantMode::Ground;
  Node def;
  runOnSmallStack([&]() { def = d_macros.solve(forall({d_i}, eq(fx, t)), true); },
                  512 * 1024);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def[0], d_fi);
  EXPECT_TRUE(QuantifiersMacros::containsBadOp(app(d_gi, {t}), d_gi, true));
  EXPECT_TRUE(QuantifiersMacros::containsBadOp(
      mk(kind::ADD, {t, fx}), d_fi, false));
  Node binder = forall({d_j}, geq(d_j, d_i));
  EXPECT_TRUE(QuantifiersMacros::containsBadOp(binder, d_fi, true));
  EXPECT_FALSE(QuantifiersMacros::containsBadOp(binder, d_fi, false));
}

}  // namespace tovra::internal::test
