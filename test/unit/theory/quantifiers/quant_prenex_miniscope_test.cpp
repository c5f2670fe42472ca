// Prenexing and miniscoping of the quantifiers rewriter.
#include "expr/bound_var_manager.h"
#include "expr/subtype_elim_node_converter.h"
#include "quant_rewriter_fixture.h"

namespace tovra::internal::test {

using theory::quantifiers::QAttributes;
using theory::quantifiers::QuantifiersRewriter;

class QuantPrenexMiniscopeTest : public QuantRewriterTest
{
 protected:
  /** The miniscoping copy of v for q and child index i. */
  Node copyVar(const Node& q, const Node& v, uint64_t i)
  {
    SubtypeElimNodeConverter sec(&d_nm);
    Node cv = sec.convert(BoundVarManager::getCacheValue(q, v, i));
    return d_nm.getBoundVarManager()->mkBoundVar(
        BoundVarId::QUANT_REW_MINISCOPE, cv, v.getType());
  }
  Node miniscope(const Node& q, bool conj, bool fv)
  {
    QAttributes qa = attrs(q);
    return d_qr.computeMiniscoping(q, qa, conj, fv);
  }
};

TEST_F(QuantPrenexMiniscopeTest, MergePrenex)
{
  Node p3 = app(pred("P", 3), {d_x, d_y, d_z});
  Node nested = forall({d_x}, forall({d_y}, forall({d_z}, p3)));
  EXPECT_EQ(d_qr.mergePrenex(nested, true, true), forall({d_x, d_y, d_z}, p3));

  Node px = app(pred("P"), {d_x});
  Node shadow = forall({d_x}, forall({d_x}, px));
  EXPECT_EQ(d_qr.mergePrenex(shadow, true, true), forall({d_x}, px));
  EXPECT_EQ(d_qr.mergePrenex(shadow, true, false), forall({d_x, d_x}, px));

  Node pxy = app(pred("P", 2), {d_x, d_y});
  Node ipl = patterns({pxy});
  Node outerPat = d_nm.mkNode(
      kind::FORALL, bvl({d_x}), forall({d_y}, pxy), ipl);
  EXPECT_EQ(d_qr.mergePrenex(outerPat, true, true), outerPat);
  Node innerPat = forall({d_x}, forall({d_y}, pxy, ipl));
  EXPECT_EQ(d_qr.mergePrenex(innerPat, true, true),
            forall({d_x, d_y}, pxy, ipl));
  Node mixed = forall({d_x}, exists({d_y}, pxy));
  EXPECT_EQ(d_qr.mergePrenex(mixed, true, true), mixed);
}

TEST_F(QuantPrenexMiniscopeTest, PrenexPullsPositiveUniversals)
{
  Node px = app(pred("P"), {d_x});
  Node qy = app(pred("Q"), {d_y});
  Node q = forall({d_x}, mkOr({px, forall({d_y}, qy)}));
  std::vector<Node> uvars;
  std::vector<Node> evars;
  Node body = d_qr.computePrenex(q, q[1], uvars, evars, true, false);
  ASSERT_EQ(uvars.size(), 1u);
  EXPECT_NE(uvars[0], d_y);
  EXPECT_EQ(uvars[0].getType(), d_u);
  EXPECT_EQ(body, mkOr({px, app(pred("Q"), {uvars[0]})}));
  // The same call gives the same variable.
  std::vector<Node> again;
  d_qr.computePrenex(q, q[1], again, evars, true, false);
  EXPECT_EQ(again, uvars);

  // Negative occurrences, implications' premises, equalities, XOR and
  // EXISTS stay.
  for (const Node& b : {mkOr({px, mkNot(forall({d_y}, qy))}),
                        d_nm.mkNode(kind::IMPLIES, forall({d_y}, qy), px),
                        eq(px, forall({d_y}, qy)),
                        d_nm.mkNode(kind::XOR, px, forall({d_y}, qy)),
                        mkOr({px, exists({d_y}, qy)}),
                        ite(forall({d_y}, qy), px, d_c)})
  {
    Node qb = forall({d_x}, b);
    std::vector<Node> u;
    std::vector<Node> e;
    EXPECT_EQ(d_qr.computePrenex(qb, b, u, e, true, false), b) << b;
    EXPECT_TRUE(u.empty());
  }
}

TEST_F(QuantPrenexMiniscopeTest, PrenexRepeatedSubformulaGetsNewVariables)
{
  Node qy = app(pred("Q"), {d_y});
  Node inner = forall({d_y}, qy);
  Node q = forall({d_x}, mkOr({app(pred("P"), {d_x}), mkAnd({inner, d_c}),
                               mkAnd({inner, mkNot(d_c)})}));
  std::vector<Node> uvars;
  std::vector<Node> evars;
  d_qr.computePrenex(q, q[1], uvars, evars, true, false);
  ASSERT_EQ(uvars.size(), 2u);
  EXPECT_NE(uvars[0], uvars[1]);
}

TEST_F(QuantPrenexMiniscopeTest, PrenexUserPatterns)
{
  Node qy = app(pred("Q"), {d_y});
  Node inner = forall({d_y}, qy, patterns({qy}));
  Node b = mkOr({app(pred("P"), {d_x}), inner});
  Node q = forall({d_x}, b);
  std::vector<Node> u;
  std::vector<Node> e;
  EXPECT_EQ(d_qr.computePrenex(q, b, u, e, true, false), b);
  qopts().prenexQuantUser = true;
  Node r = d_qr.computePrenex(q, b, u, e, true, false);
  ASSERT_EQ(u.size(), 1u);
  EXPECT_EQ(r, mkOr({app(pred("P"), {d_x}), app(pred("Q"), {u[0]})}));
}

TEST_F(QuantPrenexMiniscopeTest, AggressivePrenex)
{
  Node py = app(pred("P"), {d_y});
  Node b = mkNot(forall({d_y}, mkNot(py)));
  std::vector<Node> u;
  std::vector<Node> e;
  Node r = d_qr.computePrenex(Node(), b, u, e, true, true);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_TRUE(u.empty());
  EXPECT_EQ(r, app(pred("P"), {e[0]}));

  // Boolean ITE and equality expand even without quantifiers.
  Node p = d_nm.mkVar("p", d_bool_t);
  Node q = d_nm.mkVar("q", d_bool_t);
  Node i = ite(d_c, p, q);
  EXPECT_EQ(d_qr.computePrenex(Node(), i, u, e, true, true),
            mkAnd({mkOr({mkNot(d_c), p}), mkOr({d_c, q})}));
  EXPECT_EQ(d_qr.computePrenex(Node(), eq(p, q), u, e, true, true),
            mkAnd({mkOr({mkNot(p), q}), mkOr({p, mkNot(q)})}));
}

TEST_F(QuantPrenexMiniscopeTest, PrenexNormalForm)
{
  Node px = app(pred("P"), {d_x});
  Node pxy = app(pred("P", 2), {d_x, d_y});
  Node p = d_nm.mkVar("p", d_bool_t);
  EXPECT_TRUE(QuantifiersRewriter::isPrenexNormalForm(forall({d_x}, mkNot(px))));
  EXPECT_FALSE(QuantifiersRewriter::isPrenexNormalForm(
      forall({d_x}, forall({d_y}, pxy))));
  EXPECT_FALSE(QuantifiersRewriter::isPrenexNormalForm(mkNot(mkNot(p))));
  EXPECT_FALSE(QuantifiersRewriter::isPrenexNormalForm(
      forall({d_x}, mkOr({px, exists({d_y}, app(pred("Q"), {d_y}))}))));
}

TEST_F(QuantPrenexMiniscopeTest, MiniscopeConjunctions)
{
  Node px = app(pred("P"), {d_x});
  Node qy = app(pred("Q"), {d_y});
  Node q1 = forall({d_x}, mkAnd({px, d_c}));
  Node x0 = copyVar(q1, d_x, 0);
  EXPECT_EQ(miniscope(q1, true, false),
            mkAnd({forall({x0}, app(pred("P"), {x0})), d_c}));

  Node q2 = forall({d_x, d_y}, mkAnd({px, qy}));
  Node x20 = copyVar(q2, d_x, 0);
  Node y20 = copyVar(q2, d_y, 0);
  Node x21 = copyVar(q2, d_x, 1);
  Node y21 = copyVar(q2, d_y, 1);
  EXPECT_EQ(miniscope(q2, true, true),
            mkAnd({forall({x20, y20}, app(pred("P"), {x20})),
                   forall({x21, y21}, app(pred("Q"), {y21}))}));
  // Without conjunction splitting only unused variables go.
  EXPECT_EQ(miniscope(q2, false, true), q2);
  EXPECT_EQ(miniscope(forall({d_x, d_y}, px), false, false),
            forall({d_x}, px));
}

TEST_F(QuantPrenexMiniscopeTest, MiniscopeIte)
{
  Node px = app(pred("P"), {d_x});
  Node qx = app(pred("Q"), {d_x});
  Node q = forall({d_x}, ite(d_c, px, qx));
  Node x0 = copyVar(q, d_x, 0);
  Node x2 = copyVar(q, d_x, 2);
  EXPECT_EQ(miniscope(q, true, false),
            ite(d_c,
                forall({x0}, app(pred("P"), {x0})),
                forall({x2}, app(pred("Q"), {x2}))));
  Node cx = app(pred("C"), {d_x});
  Node q2 = forall({d_x, d_y}, ite(cx, px, qx));
  EXPECT_EQ(miniscope(q2, true, false), forall({d_x}, ite(cx, px, qx)));
}

TEST_F(QuantPrenexMiniscopeTest, SplitDisjunctions)
{
  Node px = app(pred("P"), {d_x});
  Node qy = app(pred("Q"), {d_y});
  Node rz = app(pred("R"), {d_z});
  Node syz = app(pred("S", 2), {d_y, d_z});
  EXPECT_EQ(miniscope(forall({d_x, d_y}, mkOr({px, qy})), false, true),
            mkOr({forall({d_x}, px), forall({d_y}, qy)}));
  Node rxy = app(pred("R", 2), {d_x, d_y});
  Node joined = forall({d_x, d_y}, mkOr({px, qy, rxy}));
  EXPECT_EQ(miniscope(joined, false, true), joined);
  EXPECT_EQ(miniscope(forall({d_x, d_y, d_z}, mkOr({px, d_c})), false, true),
            mkOr({d_c, forall({d_x}, px)}));
  // A variable in no disjunct makes a split into one formula.
  Node qx = app(pred("Q"), {d_x});
  EXPECT_EQ(d_qr.computeSplit({d_x, d_y}, mkOr({px, qx})),
            forall({d_x}, mkOr({px, qx})));
  // Groups merge into the earlier group.
  EXPECT_EQ(d_qr.computeSplit({d_x, d_y, d_z}, mkOr({px, qy, rz, syz})),
            mkOr({forall({d_x}, px),
                  forall({d_y, d_z}, mkOr({qy, rz, syz}))}));
  EXPECT_TRUE(d_qr.computeSplit({d_x, d_y}, mkOr({app(pred("R", 2), {d_x, d_y}),
                                                 px}))
                  .isNull());
}

TEST_F(QuantPrenexMiniscopeTest, AggressiveMiniscoping)
{
  Node px = app(pred("P"), {d_x});
  Node qxy = app(pred("Q", 2), {d_x, d_y});
  Node ry = app(pred("R"), {d_y});
  ASSERT_LT(d_x.getId(), d_y.getId());
  EXPECT_EQ(d_qr.computeAggressiveMiniscoping({d_x, d_y}, mkOr({px, qxy, ry})),
            forall({d_y}, mkOr({ry, forall({d_x}, mkOr({px, qxy}))})));
  // Every variable in every disjunct: only the pattern list is lost.
  Node b = mkOr({qxy, app(pred("S", 2), {d_y, d_x})});
  EXPECT_EQ(d_qr.computeAggressiveMiniscoping({d_x, d_y}, b),
            forall({d_x, d_y}, b));
  EXPECT_EQ(d_qr.computeAggressiveMiniscoping({}, d_c), d_c);
}

}  // namespace tovra::internal::test
