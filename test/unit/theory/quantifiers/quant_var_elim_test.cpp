// Variable elimination and conditional splitting of the quantifiers
// rewriter.
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "quant_rewriter_fixture.h"

namespace tovra::internal::test {

using theory::quantifiers::QAttributes;
using theory::quantifiers::QuantifiersRewriter;

class QuantVarElimTest : public QuantRewriterTest
{
 protected:
  /** One equality elimination on body over args: (variable, substitute). */
  std::pair<Node, Node> elim(const Node& body, std::vector<Node> args)
  {
    std::vector<Node> vars;
    std::vector<Node> subs;
    std::vector<Node> lits;
    if (!d_qr.getVarElim(body, args, vars, subs, lits))
    {
      return {};
    }
    EXPECT_EQ(vars.size(), 1u);
    EXPECT_EQ(lits.size(), 1u);
    return {vars[0], subs[0]};
  }
  /** computeVarElimination of forall args. body, as a formula again. */
  Node varElim(const Node& body, std::vector<Node> args, const Node& ipl = Node())
  {
    Node q = ipl.isNull() ? forall(args, body) : forall(args, body, ipl);
    QAttributes qa = attrs(q);
    Node b = d_qr.computeVarElimination(body, args, qa);
    return args.empty() ? b : forall(args, b);
  }
  Node condSplit(const Node& body, const std::vector<Node>& args)
  {
    QAttributes qa;
    return d_qr.computeCondSplit(body, args, qa);
  }
};

TEST_F(QuantVarElimTest, DirectEqualities)
{
  Node p = pred("P");
  Node p2 = pred("P", 2);
  Node f = fun("f", {d_u}, d_u);
  EXPECT_EQ(elim(mkOr({mkNot(eq(d_x, d_a)), app(p, {d_x})}), {d_x}),
            std::make_pair(d_x, d_a));
  // A positive equality of non-Boolean terms solves nothing.
  EXPECT_EQ(elim(mkOr({eq(d_x, d_a), app(p, {d_x})}), {d_x}),
            std::make_pair(Node(), Node()));
  // Of two variables the smaller identifier is replaced by the other.
  ASSERT_LT(d_x.getId(), d_y.getId());
  EXPECT_EQ(elim(mkOr({mkNot(eq(d_y, d_x)), app(p2, {d_x, d_y})}), {d_x, d_y}),
            std::make_pair(d_x, d_y));
  // The variable occurs in its substitute.
  Node fx = app(f, {d_x});
  EXPECT_EQ(elim(mkOr({mkNot(eq(d_x, fx)), app(p, {d_x})}), {d_x}),
            std::make_pair(Node(), Node()));
  // A substitute whose free variable a binder inside the body binds would
  // be captured.
  Node capture = mkOr({mkNot(eq(d_x, d_y)),
                       forall({d_y}, app(p2, {d_x, d_y}))});
  EXPECT_EQ(elim(capture, {d_x}), std::make_pair(Node(), Node()));
}

TEST_F(QuantVarElimTest, ChainedEqualitiesInOneStep)
{
  Node p = pred("P");
  Node p2 = pred("P", 2);
  Node f = fun("f", {d_u}, d_u);
  // Each disjunct is read under the eliminations before it.
  Node chain = mkOr({mkNot(eq(d_x, d_a)),
                     mkNot(eq(d_y, app(f, {d_x}))),
                     app(p, {d_y})});
  Node fa = app(f, {d_a});
  EXPECT_EQ(varElim(chain, {d_x, d_y}),
            mkOr({mkNot(eq(d_a, d_a)), mkNot(eq(fa, fa)), app(p, {fa})}));
  // A substitute found first holds a variable eliminated later: it is
  // updated, so one simultaneous substitution applies both.
  Node back = mkOr({mkNot(eq(d_x, app(f, {d_y}))),
                    mkNot(eq(d_y, d_b)),
                    app(p2, {d_x, d_y})});
  Node fb = app(f, {d_b});
  EXPECT_EQ(varElim(back, {d_x, d_y}),
            mkOr({mkNot(eq(fb, fb)), mkNot(eq(d_b, d_b)), app(p2, {fb, d_b})}));
  // A variable that stays keeps the formula.
  Node rest = mkOr({mkNot(eq(d_x, app(f, {d_z}))), app(p2, {d_x, d_z})});
  Node fz = app(f, {d_z});
  EXPECT_EQ(varElim(rest, {d_x, d_z}),
            forall({d_z}, mkOr({mkNot(eq(fz, fz)), app(p2, {fz, d_z})})));
  // A chain of 2000 equalities over a deep ground term is one step.
  std::vector<Node> vars;
  std::vector<Node> lits;
  Node t = d_a;
  for (size_t k = 0; k < 2000; ++k)
  {
    Node v = NodeManager::mkBoundVar(d_u);
    lits.push_back(mkNot(eq(v, k == 0 ? d_a : app(f, {vars.back()}))));
    vars.push_back(v);
    t = k == 0 ? d_a : app(f, {t});
  }
  lits.push_back(mkNot(app(p, {vars.back()})));
  Node r = rewrite(forall(vars, mkOr(lits)));
  EXPECT_EQ(r, mkNot(app(p, {t})));
}

TEST_F(QuantVarElimTest, BooleanVariables)
{
  Node bv = NodeManager::mkBoundVar("bv", d_bool_t);
  Node pb = app(fun("Pb", {d_bool_t}, d_bool_t), {bv});
  EXPECT_EQ(elim(mkOr({bv, pb}), {bv}),
            std::make_pair(bv, mkFalse()));
  EXPECT_EQ(elim(mkOr({mkNot(bv), pb}), {bv}),
            std::make_pair(bv, mkTrue()));
  EXPECT_EQ(elim(mkOr({mkNot(eq(bv, d_c)), pb}), {bv}),
            std::make_pair(bv, d_c));
  EXPECT_EQ(elim(mkOr({eq(bv, d_c), pb}), {bv}),
            std::make_pair(bv, mkNot(d_c)));
  // Through the rewriter: P(false).
  Node pFalse = app(fun("Pb", {d_bool_t}, d_bool_t), {mkFalse()});
  EXPECT_EQ(rewrite(forall({bv}, mkOr({bv, pb}))), pFalse);
}

TEST_F(QuantVarElimTest, ArithmeticSolving)
{
  Node k = d_nm.mkVar("k", d_int);
  Node kr = d_nm.mkVar("kr", d_real);
  Node pi = app(fun("Pi", {d_int}, d_bool_t), {d_i});
  Node two = mkInt(2);
  // An integer with coefficient 2 has no integral solution term.
  Node body = mkOr({mkNot(eq(mk(kind::MULT, {two, d_i}), k)), pi});
  EXPECT_EQ(elim(body, {d_i}), std::make_pair(Node(), Node()));
  // A real variable takes the divided coefficient.
  Node pr = app(fun("Pr", {d_real}, d_bool_t), {d_r});
  Node rbody = mkOr({mkNot(eq(mk(kind::MULT, {d_nm.mkConstReal(Rational(2)), d_r}), kr)), pr});
  auto [v, s] = elim(rbody, {d_r});
  EXPECT_EQ(v, d_r);
  EXPECT_EQ(rewrite(s), rewrite(mk(kind::MULT, {d_nm.mkConstReal(Rational(1, 2)), kr})));
  // An integer variable never takes a real term.
  Node mixed = mkOr(
      {mkNot(eq(mk(kind::ADD, {d_i, kr}), d_nm.mkConstReal(Rational(3, 2)))),
       pi});
  EXPECT_EQ(elim(mixed, {d_i}), std::make_pair(Node(), Node()));
  Node ok = mkOr({mkNot(eq(mk(kind::ADD, {d_i, k}), mkInt(3))), pi});
  auto [vi, si] = elim(ok, {d_i});
  EXPECT_EQ(vi, d_i);
  EXPECT_EQ(si.getType(), d_int);
}

TEST_F(QuantVarElimTest, InequalityElimination)
{
  Node k = d_nm.mkVar("k", d_int);
  Node qb = d_nm.mkVar("qb", d_bool_t);
  Node three = mkInt(3);
  EXPECT_EQ(varElim(mkOr({geq(d_i, three), geq(d_i, k), qb}), {d_i}), qb);
  EXPECT_EQ(varElim(geq(d_i, three), {d_i}), mkFalse());
  // Upper bounds go too, with the positive equalities.
  EXPECT_EQ(varElim(mkOr({mkNot(geq(d_i, three)), eq(d_i, k), qb}), {d_i}),
            qb);
  // Bounds in both directions keep the variable.
  Node both = mkOr({geq(d_i, three), mkNot(geq(d_i, mkInt(7)))});
  EXPECT_EQ(varElim(both, {d_i}), forall({d_i}, both));
  // A variable of an unanalysed atom is fixed.
  Node pi = app(fun("Pi", {d_int}, d_bool_t), {d_i});
  Node withAtom = mkOr({geq(d_i, three), pi});
  EXPECT_EQ(varElim(withAtom, {d_i}), forall({d_i}, withAtom));
  Node diseq =
      mkOr({geq(d_i, three), mkNot(eq(mk(kind::MULT, {mkInt(2), d_i}), k))});
  EXPECT_EQ(varElim(diseq, {d_i}), forall({d_i}, diseq));
  // A variable of a pattern is fixed.
  Node fi = app(fun("fi", {d_int}, d_int), {d_i});
  Node withPattern = mkOr({geq(d_i, three), qb});
  EXPECT_EQ(varElim(withPattern, {d_i}, patterns({fi})),
            forall({d_i}, withPattern));
  qopts().varIneqElimQuant = false;
  EXPECT_EQ(varElim(geq(d_i, three), {d_i}), forall({d_i}, geq(d_i, three)));
}

TEST_F(QuantVarElimTest, LeibnizElimination)
{
  qopts().leibnizElim = true;
  Node pv = NodeManager::mkBoundVar("Pv", d_nm.mkFunctionType({d_u}, d_bool_t));
  Node body = mkOr({mkNot(app(pv, {d_a})), app(pv, {d_b})});
  EXPECT_EQ(varElim(body, {pv}), eq(d_a, d_b));
  Node pv2 = NodeManager::mkBoundVar(
      "Pv2", d_nm.mkFunctionType({d_u, d_u}, d_bool_t));
  Node body2 = mkOr({app(pv2, {d_a, d_b}), mkNot(app(pv2, {d_b, d_a}))});
  EXPECT_EQ(varElim(body2, {pv2}), mkAnd({eq(d_b, d_a), eq(d_a, d_b)}));
  Node bothNeg = mkOr({mkNot(app(pv, {d_a})), mkNot(app(pv, {d_b}))});
  EXPECT_EQ(varElim(bothNeg, {pv}), forall({pv}, bothNeg));
}

TEST_F(QuantVarElimTest, ConditionalSplitting)
{
  Node p = pred("P");
  Node r = pred("R");
  Node px = app(p, {d_x});
  Node rx = app(r, {d_x});
  Node cond = eq(d_x, d_a);
  Node qx = app(pred("Q"), {d_x});
  EXPECT_EQ(condSplit(ite(cond, px, qx), {d_x}),
            mkAnd({mkOr({mkNot(cond), px}), mkOr({cond, qx})}));
  EXPECT_EQ(condSplit(mkOr({mkAnd({mkNot(cond), rx}), px}), {d_x}),
            mkAnd({mkOr({mkNot(cond), px}), mkOr({rx, px})}));
  EXPECT_EQ(condSplit(mkOr({px, mkAnd({mkNot(cond), rx})}), {d_x}),
            mkOr({mkAnd({mkNot(cond), rx}), px}));
  // Three children and Boolean equalities wait for mode "agg".
  Node three = mkOr({mkAnd({mkNot(cond), rx}), px, d_c});
  EXPECT_EQ(condSplit(three, {d_x}), three);
  Node bv = NodeManager::mkBoundVar("bv", d_bool_t);
  Node beq = eq(bv, app(fun("Pb", {d_bool_t}, d_bool_t), {bv}));
  EXPECT_EQ(condSplit(beq, {bv}), beq);
  qopts().condVarSplitQuant = options::CondVarSplitQuantMode::Agg;
  EXPECT_EQ(condSplit(three, {d_x}),
            mkAnd({mkOr({mkNot(cond), px, d_c}), mkOr({rx, px, d_c})}));
  EXPECT_NE(condSplit(beq, {bv}), beq);
  // Off, or miniscoping without conjunctions, splits nothing.
  qopts().condVarSplitQuant = options::CondVarSplitQuantMode::Off;
  EXPECT_EQ(condSplit(ite(cond, px, qx), {d_x}), ite(cond, px, qx));
  qopts().condVarSplitQuant = options::CondVarSplitQuantMode::On;
  qopts().miniscopeQuant = options::MiniscopeQuantMode::Fv;
  EXPECT_EQ(condSplit(ite(cond, px, qx), {d_x}), ite(cond, px, qx));
}

TEST_F(QuantVarElimTest, TesterIteSplit)
{
  auto mkDt = [this](const std::string& name, size_t n) {
    DType d(name);
    for (size_t i = 0; i < n; ++i)
    {
      d.addConstructor(std::make_shared<DTypeConstructor>(
          name + "C" + std::to_string(i + 1)));
    }
    return d_nm.mkDatatypeType(d);
  };
  qopts().iteDttSplitQuant = true;
  for (size_t ncons : {3u, 4u})
  {
    TypeNode dt = mkDt("D" + std::to_string(ncons), ncons);
    const DType& d = dt.getDType();
    Node x = NodeManager::mkBoundVar("xd", dt);
    auto is = [&](size_t i) {
      return d_nm.mkNode(kind::APPLY_TESTER, d[i].getTester(), x);
    };
    Node a = d_nm.mkVar("A", d_bool_t);
    Node b = d_nm.mkVar("B", d_bool_t);
    Node e = d_nm.mkVar("E", d_bool_t);
    // The nested test of C1 again takes the implied else branch.
    Node body = ite(is(0), a, ite(is(1), b, ite(is(0), a, e)));
    Node last = ncons == 3 ? mkOr({e, mkNot(is(2))})
                           : mkOr({e, is(0), is(1)});
    EXPECT_EQ(condSplit(body, {x}),
              mkAnd({mkOr({a, mkNot(is(0))}), mkOr({b, mkNot(is(1))}), last}));
  }
}

}  // namespace tovra::internal::test
