// Quantifier preprocessing: pre-skolemisation and aggressive prenexing.
#include "../../small_stack.h"
#include "quant_rewriter_fixture.h"
#include "theory/quantifiers/quantifiers_preprocess.h"
#include "theory/quantifiers/skolemize.h"

namespace tovra::internal::test {

using theory::quantifiers::QuantifiersPreprocess;
using theory::quantifiers::QuantifiersRewriter;
using theory::quantifiers::Skolemize;

class QuantPreprocessTest : public QuantRewriterTest
{
 protected:
  /** The preprocessed form of n; n itself when nothing changes. */
  Node preprocess(const Node& n, bool isInst = false)
  {
    QuantifiersPreprocess qp(d_env);
    TrustNode t = qp.preprocess(n, isInst);
    return t.isNull() ? n : t.getNode();
  }
  void preSkolem(options::PreSkolemQuantMode m)
  {
    qopts().preSkolemQuant = m;
  }
};

TEST_F(QuantPreprocessTest, DefaultsChangeNothing)
{
  Node px = app(pred("P"), {d_x});
  QuantifiersPreprocess qp(d_env);
  for (const Node& n : {mkNot(forall({d_x}, px)),
                        forall({d_x}, forall({d_y}, app(pred("P", 2), {d_x, d_y})))})
  {
    EXPECT_TRUE(qp.preprocess(n, false).isNull()) << n;
  }
}

TEST_F(QuantPreprocessTest, PreSkolemisation)
{
  preSkolem(options::PreSkolemQuantMode::On);
  Node pi = fun("Pi", {d_int}, d_bool_t);
  Node q = forall({d_i}, app(pi, {d_i}));
  Node k = Skolemize::getSkolemConstant(q, 0);
  EXPECT_EQ(preprocess(mkNot(q)), mkNot(app(pi, {k})));

  // Nested: the skolem is a function of the enclosing variable.
  Node p2 = fun("P2", {d_int, d_u}, d_bool_t);
  Node inner = forall({d_i}, mkNot(app(p2, {d_i, d_y})));
  Node outer = forall({d_y}, mkNot(inner));
  Node r = preprocess(outer);
  ASSERT_EQ(r.getKind(), kind::FORALL);
  EXPECT_EQ(r[0], outer[0]);
  ASSERT_EQ(r[1].getKind(), kind::NOT);
  ASSERT_EQ(r[1][0].getKind(), kind::NOT);
  Node sk = r[1][0][0][0];
  EXPECT_EQ(sk.getKind(), kind::APPLY_UF);
  EXPECT_EQ(sk[0], d_y);
  EXPECT_EQ(r[1][0][0], app(p2, {sk, d_y}));

  // Instance bodies are left to the nested pre-skolemisation.
  EXPECT_EQ(preprocess(mkNot(q), true), mkNot(q));
  qopts().preSkolemQuantNested = false;
  EXPECT_EQ(preprocess(outer), outer);
  EXPECT_EQ(preprocess(mkNot(q), true), mkNot(app(pi, {k})));
}

TEST_F(QuantPreprocessTest, WhatPreSkolemisationLeaves)
{
  preSkolem(options::PreSkolemQuantMode::On);
  Node px = app(pred("P"), {d_x});
  // Annotations, existentials, and binders under no polarity stay.
  Node annotated = forall({d_x}, px, patterns({px}));
  EXPECT_EQ(preprocess(mkNot(annotated)), mkNot(annotated));
  EXPECT_EQ(preprocess(exists({d_x}, px)), exists({d_x}, px));
  Node qy = forall({d_y}, app(pred("Q"), {d_y}));
  Node underEq = forall({d_x}, eq(px, qy));
  EXPECT_EQ(preprocess(underEq), underEq);
  Node g = d_nm.mkVar("g", d_bool_t);
  Node branch = ite(d_c, mkNot(qy), g);
  EXPECT_EQ(preprocess(branch), branch);
  // Aggressive: the if-then-else becomes clauses, then the branch is
  // skolemised.
  preSkolem(options::PreSkolemQuantMode::Agg);
  Node k = Skolemize::getSkolemConstant(qy, 0);
  EXPECT_EQ(preprocess(branch),
            mkAnd({mkOr({mkNot(d_c), mkNot(app(pred("Q"), {k}))}),
                   mkOr({d_c, g})}));
}

TEST_F(QuantPreprocessTest, AggressivePrenexing)
{
  qopts().prenexQuant = options::PrenexQuantMode::Norm;
  Node pxy = app(pred("P", 2), {d_x, d_y});
  Node r = preprocess(forall({d_x}, forall({d_y}, pxy)));
  ASSERT_EQ(r.getKind(), kind::FORALL);
  EXPECT_EQ(r[0], bvl({d_x, d_y}));
  EXPECT_EQ(r[1], pxy);
  ASSERT_EQ(r.getNumChildren(), 3u);
  EXPECT_FALSE(attrs(r).d_qid_num.isNull());

  // The pulled variables come in the order the quantifiers occur.
  QuantifiersPreprocess qp(d_env);
  std::vector<Node> disj;
  for (int i = 0; i < 6; ++i)
  {
    Node v = NodeManager::mkBoundVar("v" + std::to_string(i), d_u);
    disj.push_back(forall({v}, app(pred("P"), {v})));
  }
  std::map<Node, Node> cache;
  Node m = qp.computePrenexAgg(mkOr(disj), cache);
  ASSERT_EQ(m.getKind(), kind::FORALL);
  ASSERT_EQ(m[0].getNumChildren(), 6u);
  for (size_t i = 0; i < 6; ++i)
  {
    EXPECT_EQ(m[1][i], app(pred("P"), {m[0][i]}));
  }
}

TEST_F(QuantPreprocessTest, DeepFormulasOnSmallStack)
{
  preSkolem(options::PreSkolemQuantMode::On);
  qopts().prenexQuant = options::PrenexQuantMode::Norm;
  Node px = app(pred("P"), {d_x});
  Node body = mkNot(forall({d_x}, px));
  for (int i = 0; i < 50000; ++i)
  {
    body = mkOr({d_c, mkNot(mkAnd({d_c, mkNot(body)}))});
  }
  QuantifiersPreprocess qp(d_env);
  Node r;
  runOnSmallStack(
      [&]() {
        std::vector<TNode> fvs;
        r = qp.preSkolemizeQuantifiers(body, true, fvs);
        std::map<Node, Node> cache;
        qp.computePrenexAgg(body, cache);
      },
      512 * 1024);
  EXPECT_NE(r, body);
}

}  // namespace tovra::internal::test
