#include <gtest/gtest.h>

#include <sstream>

#include "proof/proof.h"
#include "proof/proof_generator.h"
#include "proof/proof_node.h"
#include "proof/trust_node.h"
#include "util/rational.h"
#include "proof_test_fixture.h"

namespace tovra::internal::test {
namespace {

/** Proves nothing itself: only names itself. */
class NamedGenerator : public ProofGenerator
{
 public:
  std::string identify() const override { return "named"; }
};

/** Proves every fact by an assumption of it. */
class AssumeGenerator : public ProofGenerator
{
 public:
  explicit AssumeGenerator(ProofNodeManager* pnm) : d_pnm(pnm) {}
  std::shared_ptr<ProofNode> getProofFor(Node f) override
  {
    return d_pnm->mkAssume(f);
  }
  std::string identify() const override { return "assume"; }

 private:
  ProofNodeManager* d_pnm;
};

template <class T>
std::string str(const T& t)
{
  std::stringstream ss;
  ss << t;
  return ss.str();
}

class TrustNodeTest : public ProofEnvTest
{
};

TEST_F(TrustNodeTest, ProvenFormulaAndNodeOfEachKind)
{
  Node lit = d_x.eqNode(d_y);
  Node exp = d_a.andNode(d_b);
  struct Case
  {
    TrustNode tn;
    TrustNodeKind kind;
    Node proven;
    Node node;
  };
  Node negConf = d_a.notNode();
  std::vector<Case> cases{
      {TrustNode::mkTrustConflict(d_a), TrustNodeKind::CONFLICT,
       d_a.notNode(), d_a},
      // A negated conflict gets a second negation, not simplified away.
      {TrustNode::mkTrustConflict(negConf), TrustNodeKind::CONFLICT,
       negConf.notNode(), negConf},
      {TrustNode::mkTrustLemma(exp), TrustNodeKind::LEMMA, exp, exp},
      {TrustNode::mkTrustPropExp(lit, exp), TrustNodeKind::PROP_EXP,
       exp.impNode(lit), exp},
      {TrustNode::mkTrustRewrite(d_x, d_y), TrustNodeKind::REWRITE,
       d_x.eqNode(d_y), d_y},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.tn.getKind(), c.kind);
    EXPECT_EQ(c.tn.getProven(), c.proven);
    EXPECT_EQ(c.tn.getNode(), c.node);
    EXPECT_FALSE(c.tn.isNull());
  }
}

TEST_F(TrustNodeTest, NullTrustNodes)
{
  TrustNode nullLemma =
      TrustNode::mkTrustNode(TrustNodeKind::LEMMA, Node::null());
  EXPECT_TRUE(nullLemma.isNull());
  EXPECT_EQ(nullLemma.getKind(), TrustNodeKind::LEMMA);
  TrustNode n = TrustNode::null();
  EXPECT_TRUE(n.isNull());
  EXPECT_EQ(str(n.getKind()), "?");
  NamedGenerator g;
  TrustNode r = TrustNode::mkReplaceGenTrustNode(n, &g);
  EXPECT_TRUE(r.isNull());
  EXPECT_EQ(r.getKind(), TrustNodeKind::INVALID);
  EXPECT_EQ(r.getGenerator(), &g);
}

TEST_F(TrustNodeTest, PrintingAndProofAccess)
{
  TrustNode lem = TrustNode::mkTrustLemma(d_a);
  EXPECT_EQ(lem.toProofNode(), nullptr);
  EXPECT_EQ(lem.identifyGenerator(), "null");
  EXPECT_EQ(str(lem), "(LEMMA a null)");
  AssumeGenerator g(d_pnm.get());
  TrustNode glem = TrustNode::mkReplaceGenTrustNode(lem, &g);
  EXPECT_EQ(str(glem), "(LEMMA a assume)");
  std::shared_ptr<ProofNode> pf = glem.toProofNode();
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getResult(), d_a);
  EXPECT_EQ(str(static_cast<TrustNodeKind>(7)), "?");
  EXPECT_EQ(str(TrustNodeKind::PROP_EXP), "PROP_EXP");
}

TEST_F(TrustNodeTest, OverwritePolicyNames)
{
  EXPECT_EQ(str(CDPOverwrite::ALWAYS), "ALWAYS");
  EXPECT_EQ(str(CDPOverwrite::ASSUME_ONLY), "ASSUME_ONLY");
  EXPECT_EQ(str(CDPOverwrite::NEVER), "NEVER");
  EXPECT_EQ(str(static_cast<CDPOverwrite>(3)), "CDPOverwrite:unknown");
}

TEST_F(TrustNodeTest, TrustIdConstants)
{
  TrustId id = TrustId::NONE;
  EXPECT_TRUE(getTrustId(d_nm.mkConstInt(Rational(74)), id));
  EXPECT_EQ(id, TrustId::UNKNOWN_PREPROCESS_LEMMA);
  EXPECT_TRUE(getTrustId(d_nm.mkConstInt(Rational(75)), id));
  EXPECT_EQ(str(id), "TrustId::Unknown");
  id = TrustId::NONE;
  for (const Node& n : {d_nm.mkConstInt(Rational(-1)),
                        d_nm.mkConstReal(Rational(1, 2)),
                        d_a})
  {
    EXPECT_FALSE(getTrustId(n, id));
    EXPECT_EQ(id, TrustId::NONE);
  }
}

TEST_F(TrustNodeTest, GeneratorDefaults)
{
  NamedGenerator g;
  EXPECT_TRUE(g.hasProofFor(d_a));
  AssumeGenerator ag(d_pnm.get());
  CDProof cdp(d_env);
  EXPECT_TRUE(ag.addProofTo(d_a, &cdp));
  EXPECT_FALSE(cdp.hasStep(d_a));
  EXPECT_EQ(cdp.getNumProofNodes(), 1u);
}

TEST_F(TrustNodeTest, GeneratorWithoutProofsIsFatal)
{
  NamedGenerator g;
  EXPECT_DEATH(g.getProofFor(d_a),
               "Unreachable code reached ProofGenerator::getProofFor: named "
               "has no implementation");
}

TEST_F(TrustNodeTest, ClosednessChecks)
{
  AssumeGenerator g(d_pnm.get());
  TrustNode lem = TrustNode::mkTrustLemma(d_a, &g);
  TrustNode nogen = TrustNode::mkTrustLemma(d_a);
  // Off unless proofs are produced and checked eagerly.
  lem.debugCheckClosed(d_env.getOptions(), "tag", "ctx");
  nogen.debugCheckClosed(d_env.getOptions(), "tag", "ctx");
  Options& opts = d_env.getOptions();
  opts.write_smt().produceProofs = true;
  opts.write_proof().proofCheck = options::ProofCheckMode::Eager;
  nogen.debugCheckClosed(opts, "tag", "ctx", false);
  EXPECT_DEATH(lem.debugCheckClosed(opts, "tag", "ctx"),
               "open proof from ProofGenerator: assume in context ctx, use "
               "-t tag for details");
  EXPECT_DEATH(nogen.debugCheckClosed(opts, "tag", "ctx"),
               "no generator in context ctx");
}

}  // namespace
}  // namespace tovra::internal::test
