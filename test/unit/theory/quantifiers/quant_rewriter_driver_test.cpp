// The driver of the quantifiers rewriter: the protocol, the gates of the
// steps, body processing, and the normal form as the rewriter reaches it.
#include "quant_rewriter_fixture.h"

namespace tovra::internal::test {

using theory::RewriteResponse;
using theory::RewriteStatus;
using theory::quantifiers::QAttributes;
using theory::quantifiers::RewriteStep;

class QuantRewriterDriverTest : public QuantRewriterTest
{
 protected:
  Node processTerms(const Node& body)
  {
    Node q = forall({d_i}, body);
    QAttributes qa = attrs(q);
    std::vector<Node> args{d_i};
    return d_qr.computeProcessTerms(q, args, body, qa, nullptr);
  }
};

TEST_F(QuantRewriterDriverTest, ExistsBecomesNegatedForall)
{
  Node p = pred("P");
  Node px = app(p, {d_x});
  RewriteResponse r = d_qr.postRewrite(exists({d_x}, mkNot(px)));
  EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL);
  EXPECT_EQ(r.d_node, mkNot(forall({d_x}, mkNot(mkNot(px)))));
  Node ipl = patterns({px});
  Node ex = d_nm.mkNode(kind::EXISTS, bvl({d_x}), px, ipl);
  EXPECT_EQ(d_qr.postRewrite(ex).d_node,
            mkNot(forall({d_x}, mkNot(px), ipl)));
  EXPECT_EQ(rewrite(exists({d_x}, px)), mkNot(forall({d_x}, mkNot(px))));
}

TEST_F(QuantRewriterDriverTest, ConstantBodies)
{
  RewriteResponse r = d_qr.postRewrite(forall({d_x}, mkTrue()));
  EXPECT_EQ(r.d_status, RewriteStatus::DONE);
  EXPECT_EQ(r.d_node, mkTrue());
  EXPECT_EQ(rewrite(forall({d_x}, mkFalse())), mkFalse());
  // With a pattern list the formula goes through the steps, which drop
  // the unused variable.
  Node px = app(pred("P"), {d_x});
  EXPECT_EQ(rewrite(forall({d_x}, mkTrue(), patterns({px}))), mkTrue());
}

TEST_F(QuantRewriterDriverTest, NestedQuantifiersMerge)
{
  Node pxy = app(pred("P", 2), {d_x, d_y});
  Node nested = forall({d_x}, forall({d_y}, pxy));
  RewriteResponse pre = d_qr.preRewrite(nested);
  EXPECT_EQ(pre.d_status, RewriteStatus::AGAIN_FULL);
  EXPECT_EQ(pre.d_node, forall({d_x, d_y}, pxy));
  EXPECT_EQ(rewrite(nested), forall({d_x, d_y}, pxy));
  Node px = app(pred("P"), {d_x});
  EXPECT_EQ(rewrite(forall({d_x}, forall({d_x}, px))), forall({d_x}, px));
}

TEST_F(QuantRewriterDriverTest, EqualityEliminationToGround)
{
  Node pi = fun("Pi", {d_int}, d_bool_t);
  Node body = mkOr({mkNot(eq(d_i, mkInt(5))), app(pi, {d_i})});
  EXPECT_EQ(rewrite(forall({d_i}, body)), app(pi, {mkInt(5)}));
  // Two variables, one literal each: both go.
  Node f = fun("f", {d_u}, d_u);
  Node p = pred("P");
  Node chain = forall({d_x, d_y},
                      mkOr({mkNot(eq(d_x, d_a)),
                            mkNot(eq(d_y, app(f, {d_x}))),
                            mkNot(app(p, {d_y}))}));
  EXPECT_EQ(rewrite(chain), mkNot(app(p, {app(f, {d_a})})));
}

TEST_F(QuantRewriterDriverTest, StrictPatternsSkipStructuralSteps)
{
  qopts().userPat = options::UserPatMode::Strict;
  Node px = app(pred("P"), {d_x});
  Node qy = app(pred("Q"), {d_y});
  Node q = forall({d_x, d_y}, mkOr({px, qy}), patterns({px}));
  QAttributes qa = attrs(q);
  for (RewriteStep s : {RewriteStep::COMPUTE_MINISCOPING,
                        RewriteStep::COMPUTE_AGGRESSIVE_MINISCOPING,
                        RewriteStep::COMPUTE_PRENEX,
                        RewriteStep::COMPUTE_VAR_ELIMINATION,
                        RewriteStep::COMPUTE_DT_VAR_EXPAND,
                        RewriteStep::COMPUTE_COND_SPLIT})
  {
    EXPECT_FALSE(d_qr.doOperation(q, s, qa)) << s;
  }
  for (RewriteStep s : {RewriteStep::COMPUTE_ELIM_SHADOW,
                        RewriteStep::COMPUTE_ELIM_SYMBOLS,
                        RewriteStep::COMPUTE_PROCESS_TERMS})
  {
    EXPECT_TRUE(d_qr.doOperation(q, s, qa)) << s;
  }
  EXPECT_EQ(rewrite(q), q);
  // A body without bound variables is miniscoped whatever the patterns.
  Node ground = forall({d_x}, d_c, patterns({px}));
  QAttributes ga = attrs(ground);
  EXPECT_TRUE(d_qr.doOperation(ground, RewriteStep::COMPUTE_MINISCOPING, ga));
  EXPECT_TRUE(d_qr.doOperation(
      ground, RewriteStep::COMPUTE_AGGRESSIVE_MINISCOPING, ga));
}

TEST_F(QuantRewriterDriverTest, ModeGates)
{
  // The defaults the gates start from.
  EXPECT_EQ(qopts().miniscopeQuant, options::MiniscopeQuantMode::ConjAndFv);
  EXPECT_EQ(qopts().prenexQuant, options::PrenexQuantMode::Simple);
  EXPECT_EQ(qopts().userPat, options::UserPatMode::Trust);
  EXPECT_EQ(qopts().preSkolemQuant, options::PreSkolemQuantMode::Off);
  Node px = app(pred("P"), {d_x});
  Node q = forall({d_x}, px);
  QAttributes qa = attrs(q);
  EXPECT_FALSE(
      d_qr.doOperation(q, RewriteStep::COMPUTE_AGGRESSIVE_MINISCOPING, qa));
  EXPECT_TRUE(d_qr.doOperation(q, RewriteStep::COMPUTE_PRENEX, qa));
  qopts().miniscopeQuant = options::MiniscopeQuantMode::Agg;
  EXPECT_TRUE(
      d_qr.doOperation(q, RewriteStep::COMPUTE_AGGRESSIVE_MINISCOPING, qa));
  EXPECT_FALSE(d_qr.doOperation(q, RewriteStep::COMPUTE_PRENEX, qa));
  qopts().miniscopeQuant = options::MiniscopeQuantMode::Off;
  EXPECT_TRUE(d_qr.doOperation(q, RewriteStep::COMPUTE_MINISCOPING, qa));
  EXPECT_EQ(rewrite(forall({d_x, d_y}, px)), forall({d_x}, px));
  qopts().prenexQuant = options::PrenexQuantMode::None;
  EXPECT_FALSE(d_qr.doOperation(q, RewriteStep::COMPUTE_PRENEX, qa));
  EXPECT_FALSE(d_qr.doOperation(q, RewriteStep::COMPUTE_EXT_REWRITE, qa));
}

TEST_F(QuantRewriterDriverTest, PrenexNormKeepsMarkedFormulas)
{
  qopts().prenexQuant = options::PrenexQuantMode::Norm;
  Node px = app(pred("P"), {d_x});
  Node qy = app(pred("Q"), {d_y});
  Node marked = d_qr.mkForall({d_x, d_y}, mkOr({px, qy}), true);
  QAttributes qa = attrs(marked);
  EXPECT_EQ(d_qr.computeOperation(marked, RewriteStep::COMPUTE_MINISCOPING, qa),
            marked);
  Node plain = forall({d_x}, mkOr({px, forall({d_y}, qy)}));
  QAttributes pa = attrs(plain);
  EXPECT_EQ(d_qr.computeOperation(plain, RewriteStep::COMPUTE_PRENEX, pa),
            plain);
}

TEST_F(QuantRewriterDriverTest, PrenexStepAppendsVariables)
{
  qopts().miniscopeQuant = options::MiniscopeQuantMode::Off;
  Node px = app(pred("P"), {d_x});
  Node qy = app(pred("Q"), {d_y});
  Node q = forall({d_x}, mkOr({px, forall({d_y}, qy)}));
  Node r = rewrite(q);
  ASSERT_EQ(r.getKind(), kind::FORALL);
  ASSERT_EQ(r[0].getNumChildren(), 2u);
  EXPECT_EQ(r[0][0], d_x);
  EXPECT_EQ(r[1], mkOr({px, app(pred("Q"), {r[0][1]})}));
}

TEST_F(QuantRewriterDriverTest, IteLifting)
{
  Node c = d_nm.mkVar("cb", d_bool_t);
  Node one = mkInt(1);
  Node two = mkInt(2);
  Node k = d_nm.mkVar("k", d_int);
  Node m = d_nm.mkVar("m", d_int);
  Node n = d_nm.mkVar("n", d_int);
  Node lifted = processTerms(eq(ite(c, one, two), one));
  EXPECT_EQ(lifted, ite(c, eq(one, one), eq(one, two)));
  Node keep = eq(ite(c, d_i, k), m);
  EXPECT_EQ(processTerms(keep), keep);
  Node both = eq(ite(c, d_i, k), ite(d_c, m, n));
  qopts().iteLiftQuant = options::IteLiftQuantMode::All;
  EXPECT_EQ(processTerms(keep), ite(c, eq(m, d_i), eq(m, k)));
  EXPECT_EQ(processTerms(both), both);
  qopts().iteLiftQuant = options::IteLiftQuantMode::None;
  EXPECT_EQ(processTerms(eq(ite(c, one, two), one)), eq(ite(c, one, two), one));
}

TEST_F(QuantRewriterDriverTest, SelectOverStore)
{
  TypeNode arr = d_nm.mkArrayType(d_int, d_int);
  Node a = d_nm.mkVar("arr", arr);
  Node k = d_nm.mkVar("k", d_int);
  Node w = d_nm.mkVar("w", d_int);
  Node j = d_nm.mkVar("jj", d_int);
  Node st = mk(kind::STORE, {mk(kind::STORE, {a, d_i, k}), j, w});
  Node m = d_nm.mkVar("m", d_int);
  Node sel = mk(kind::SELECT, {st, m});
  qopts().iteLiftQuant = options::IteLiftQuantMode::None;
  EXPECT_EQ(processTerms(eq(sel, d_i)),
            eq(ite(eq(m, j), w, ite(eq(m, d_i), k, mk(kind::SELECT, {a, m}))),
               d_i));
}

}  // namespace tovra::internal::test
