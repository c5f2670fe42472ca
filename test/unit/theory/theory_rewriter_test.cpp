#include "theory/theory_rewriter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteResponse;
using theory::RewriteStatus;
using theory::TheoryRewriteCtx;

/**
 * Offers rules 1 to 3; rule r rewrites a term to the r-th of its targets
 * (rule 3 does not apply: null).
 */
class RuleRewriter : public theory::TheoryRewriter
{
 public:
  RuleRewriter(NodeManager* nm, std::vector<Node> targets)
      : TheoryRewriter(nm), d_targets(targets)
  {
  }
  using TheoryRewriter::registerProofRewriteRule;

  RewriteResponse preRewrite(TNode n) override
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  RewriteResponse postRewrite(TNode n) override
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  Node rewriteViaRule(ProofRewriteRule id, const Node&) override
  {
    uint32_t r = static_cast<uint32_t>(id);
    d_tried.push_back(r);
    return r <= d_targets.size() ? d_targets[r - 1] : Node::null();
  }

  std::vector<Node> d_targets;
  std::vector<uint32_t> d_tried;
};

ProofRewriteRule rule(uint32_t r) { return static_cast<ProofRewriteRule>(r); }

class TheoryRewriterTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  Node d_a = d_nm.mkVar("a", d_nm.booleanType());
  Node d_b = d_nm.mkVar("b", d_nm.booleanType());
  Node d_c = d_nm.mkVar("c", d_nm.booleanType());
};

TEST_F(TheoryRewriterTest, FindRuleByContext)
{
  RuleRewriter rr(&d_nm, {d_a, d_b});
  EXPECT_EQ(rr.findRule(d_c, d_a, TheoryRewriteCtx::POST_DSL),
            ProofRewriteRule::NONE);
  rr.registerProofRewriteRule(rule(1), TheoryRewriteCtx::PRE_DSL);
  rr.registerProofRewriteRule(rule(3), TheoryRewriteCtx::DSL_SUBCALL);
  rr.registerProofRewriteRule(rule(2), TheoryRewriteCtx::DSL_SUBCALL);
  rr.registerProofRewriteRule(rule(2), TheoryRewriteCtx::POST_DSL);
  rr.registerProofRewriteRule(rule(2), TheoryRewriteCtx::POST_DSL);
  // A DSL_SUBCALL rule is found in PRE_DSL after the earlier PRE_DSL rules.
  EXPECT_EQ(rr.findRule(d_c, d_b, TheoryRewriteCtx::PRE_DSL), rule(2));
  EXPECT_EQ(rr.d_tried, (std::vector<uint32_t>{1, 3, 2}));
  rr.d_tried.clear();
  EXPECT_EQ(rr.findRule(d_c, d_c, TheoryRewriteCtx::POST_DSL),
            ProofRewriteRule::NONE);
  EXPECT_EQ(rr.d_tried, (std::vector<uint32_t>{2, 2}));
}

TEST_F(TheoryRewriterTest, BaseDefaults)
{
  RuleRewriter rr(&d_nm, {});
  Node n = d_a.andNode(d_b);
  EXPECT_EQ(rr.rewriteEqualityExt(n), n);
  EXPECT_TRUE(rr.rewriteEqualityExtWithProof(n).isNull());
  EXPECT_TRUE(rr.expandDefinition(n).isNull());
  theory::TrustRewriteResponse tr = rr.postRewriteWithProof(n);
  EXPECT_EQ(tr.d_status, RewriteStatus::DONE);
  EXPECT_EQ(tr.d_node.getProven(), n.eqNode(n));
  EXPECT_EQ(tr.d_node.getGenerator(), nullptr);
  EXPECT_EQ(rr.nodeManager(), &d_nm);
}

TEST_F(TheoryRewriterTest, DisabledTheories)
{
  struct Case
  {
    theory::TheoryId tid;
    const char* message;
  };
  std::vector<Case> cases{
      {theory::THEORY_ARITH,
       "The theory THEORY_ARITH is disabled in this configuration, but got a "
       "constraint in that theory."},
      {theory::THEORY_FP,
       "The theory THEORY_FP is disabled in this configuration, but got a "
       "constraint in that theory. Enable the option fp."},
      {theory::THEORY_FF, " Enable the option ff."},
      {theory::THEORY_SEP, " Enable the option sep."},
      {theory::THEORY_BAGS, " Enable the option bags."},
  };
  for (const Case& c : cases)
  {
    theory::NoOpTheoryRewriter noop(&d_nm, c.tid);
    EXPECT_EQ(noop.postRewrite(d_a).d_node, d_a);
    EXPECT_EQ(noop.postRewrite(d_a).d_status, RewriteStatus::DONE);
    try
    {
      noop.preRewrite(d_a);
      FAIL() << "a disabled theory accepted a term";
    }
    catch (const SafeLogicException& e)
    {
      const std::string& msg = e.getMessage();
      std::string suffix(c.message);
      ASSERT_GE(msg.size(), suffix.size());
      EXPECT_EQ(msg.substr(msg.size() - suffix.size()), suffix);
    }
  }
}

TEST_F(TheoryRewriterTest, PrintedNames)
{
  std::stringstream ss;
  ss << RewriteStatus::DONE << " " << RewriteStatus::AGAIN << " "
     << RewriteStatus::AGAIN_FULL << " " << TheoryRewriteCtx::PRE_DSL << " "
     << TheoryRewriteCtx::DSL_SUBCALL << " " << TheoryRewriteCtx::POST_DSL;
  EXPECT_EQ(ss.str(), "DONE AGAIN AGAIN_FULL PRE_DSL DSL_SUBCALL POST_DSL");
  std::stringstream bad;
  EXPECT_DEATH(bad << static_cast<RewriteStatus>(3),
               "Unreachable code reached");
}

}  // namespace
}  // namespace tovra::internal::test
