#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "proof_test_fixture.h"

namespace tovra::internal::test {
namespace {

class ProofCheckerTest : public ProofTest
{
 protected:
  int64_t totalChecks()
  {
    const StatisticBaseValue* v =
        d_stats.get("ProofCheckerStatistics::totalRuleChecks");
    return std::get<int64_t>(v->getViewer());
  }
  std::map<std::string, uint64_t> ruleChecks()
  {
    const StatisticBaseValue* v =
        d_stats.get("ProofCheckerStatistics::ruleChecks");
    return std::get<std::map<std::string, uint64_t>>(v->getViewer());
  }
  /** The explanation of a failing step. */
  std::string explain(ProofRule id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args,
                      Node expected)
  {
    std::stringstream ss;
    Node res = d_checker.checkInternal(id, children, args, expected, &ss, true);
    EXPECT_TRUE(res.isNull());
    return ss.str();
  }
};

TEST_F(ProofCheckerTest, AssumptionsAreNeitherCheckedNorCounted)
{
  d_checker.reset();
  EXPECT_EQ(d_checker.check(ProofRule::ASSUME, {}, {d_a}, d_a), d_a);
  EXPECT_TRUE(d_checker.check(ProofRule::ASSUME, {}, {d_a}).isNull());
  EXPECT_EQ(totalChecks(), 0);
  EXPECT_TRUE(ruleChecks().empty());
}

TEST_F(ProofCheckerTest, StepsAreCountedPerRule)
{
  Node xy = d_x.eqNode(d_y);
  std::shared_ptr<ProofNode> pxy = assume(xy);
  EXPECT_EQ(d_checker.check(ProofRule::SYMM, {pxy}, {}), d_y.eqNode(d_x));
  EXPECT_EQ(d_checker.check(ProofRule::SYMM, {pxy}, {}, d_y.eqNode(d_x)),
            d_y.eqNode(d_x));
  EXPECT_EQ(d_checker.check(ProofRule::REFL, {}, {d_x}), d_x.eqNode(d_x));
  EXPECT_EQ(totalChecks(), 3);
  std::map<std::string, uint64_t> expected{{"REFL", 1}, {"SYMM", 2}};
  EXPECT_EQ(ruleChecks(), expected);
}

TEST_F(ProofCheckerTest, FirstRegistrationWins)
{
  TestRuleChecker other(&d_nm);
  d_checker.registerChecker(ProofRule::SYMM, &other);
  EXPECT_EQ(d_checker.getCheckerFor(ProofRule::SYMM), &d_rc);
  EXPECT_EQ(d_checker.getCheckerFor(ProofRule::SPLIT), nullptr);

  d_checker.registerTrustedChecker(ProofRule::SPLIT, &d_rc, 3);
  d_checker.registerTrustedChecker(ProofRule::SPLIT, &other, 10);
  EXPECT_EQ(d_checker.getCheckerFor(ProofRule::SPLIT), &d_rc);
  EXPECT_EQ(d_checker.getPedanticLevel(ProofRule::SPLIT), 10u);
  EXPECT_EQ(d_checker.getPedanticLevel(ProofRule::SYMM), 0u);

  d_checker.reset();
  EXPECT_EQ(d_checker.getCheckerFor(ProofRule::SYMM), nullptr);
  EXPECT_EQ(d_checker.getPedanticLevel(ProofRule::SPLIT), 0u);
}

TEST_F(ProofCheckerTest, PedanticLevelAboveTenIsFatal)
{
  EXPECT_DEATH(
      d_checker.registerTrustedChecker(ProofRule::SPLIT, &d_rc, 11),
      "Check failure\n\n plevel <= 10\n"
      "ProofChecker::registerTrustedChecker: pedantic level must be 0-10, "
      "got 11 for SPLIT");
}

TEST_F(ProofCheckerTest, ModeNoneTrustsTheExpectedFact)
{
  d_checker.setProofCheckMode(options::ProofCheckMode::None);
  // CONTRA refuses every step, but is not asked.
  EXPECT_EQ(d_checker.checkDebug(ProofRule::CONTRA, {d_a}, {}, d_b), d_b);
  EXPECT_TRUE(d_checker.checkDebug(ProofRule::CONTRA, {d_a}, {}).isNull());
  // Without any checker object for the rule, nothing is trusted.
  EXPECT_TRUE(d_checker.checkDebug(ProofRule::SPLIT, {}, {}, d_b).isNull());
}

TEST_F(ProofCheckerTest, PedanticLevels)
{
  ProofChecker pc(d_stats, options::ProofCheckMode::Eager, 4, nullptr);
  pc.registerTrustedChecker(ProofRule::REFL, &d_rc, 4);
  pc.registerTrustedChecker(ProofRule::SYMM, &d_rc, 5);
  Node xx = d_x.eqNode(d_x);
  Node xy = d_x.eqNode(d_y);
  EXPECT_TRUE(pc.checkDebug(ProofRule::REFL, {}, {d_x}).isNull());
  EXPECT_EQ(pc.checkDebug(ProofRule::SYMM, {xy}, {}), d_y.eqNode(d_x));
  std::stringstream ss;
  EXPECT_TRUE(
      pc.checkInternal(ProofRule::REFL, {}, {d_x}, xx, &ss, true).isNull());
  EXPECT_EQ(ss.str(),
            "pedantic level for REFL not met (rule level is 4 which is at or "
            "below the pedantic level 4), use -t proof-pedantic for details\n");
  EXPECT_TRUE(pc.isPedanticFailure(ProofRule::REFL));
  EXPECT_FALSE(pc.isPedanticFailure(ProofRule::SYMM));
  for (options::ProofCheckMode mode :
       {options::ProofCheckMode::EagerSimple, options::ProofCheckMode::Lazy})
  {
    pc.setProofCheckMode(mode);
    EXPECT_EQ(pc.checkDebug(ProofRule::REFL, {}, {d_x}), xx);
  }

  ProofChecker off(d_stats, options::ProofCheckMode::Eager, 0, nullptr);
  off.registerTrustedChecker(ProofRule::REFL, &d_rc, 0);
  EXPECT_EQ(off.checkDebug(ProofRule::REFL, {}, {d_x}), xx);
  EXPECT_FALSE(off.isPedanticFailure(ProofRule::REFL));
}

TEST_F(ProofCheckerTest, Explanations)
{
  Node xy = d_x.eqNode(d_y);
  EXPECT_EQ(explain(ProofRule::SPLIT, {}, {}, Node::null()),
            "no checker for rule SPLIT\n");
  std::string mismatch = explain(ProofRule::SYMM, {xy}, {d_a}, xy);
  EXPECT_EQ(mismatch,
            "result does not match expected value.\n"
            "    ProofRule: SYMM\n"
            "     child: (= x y)\n"
            "       arg: a\n"
            "    result: (= y x)\n"
            "  expected: (= x y)\n");
  EXPECT_TRUE(d_checker.checkDebug(ProofRule::SYMM, {xy}, {}, xy).isNull());

  d_checker.registerChecker(ProofRule::SPLIT, nullptr);
  std::stringstream ss;
  EXPECT_EQ(d_checker.checkInternal(ProofRule::SPLIT, {}, {}, d_a, &ss, true),
            d_a);
  EXPECT_EQ(ss.str(), "ProofChecker::check: trusting ProofRule SPLIT\n");
  std::stringstream ss2;
  EXPECT_TRUE(
      d_checker.checkInternal(ProofRule::SPLIT, {}, {}, d_a, &ss2, false)
          .isNull());
  EXPECT_EQ(ss2.str(), "trusted checker for rule SPLIT\n");
}

TEST_F(ProofCheckerTest, NullCheckerIsTrustedByCheckButNotByCheckDebug)
{
  d_checker.registerChecker(ProofRule::SPLIT, nullptr);
  EXPECT_TRUE(d_checker.checkDebug(ProofRule::SPLIT, {}, {}, d_a).isNull());
  EXPECT_EQ(d_checker.check(ProofRule::SPLIT, {}, {}, d_a), d_a);
}

TEST_F(ProofCheckerTest, FailingStepsAreFatal)
{
  Node xy = d_x.eqNode(d_y);
  std::shared_ptr<ProofNode> pxy = assume(xy);
  EXPECT_DEATH(d_checker.check(ProofRule::SYMM, {pxy}, {}, xy),
               "Unreachable code reached ProofChecker::check: failed, result "
               "does not match expected value.\n    ProofRule: SYMM");
  EXPECT_DEATH(d_checker.check(ProofRule::CONTRA, {pxy}, {}),
               "ProofChecker::check: failed, \n");
  std::shared_ptr<ProofNode> unproven =
      std::make_shared<ProofNode>(ProofRule::REFL,
                                  std::vector<std::shared_ptr<ProofNode>>{},
                                  std::vector<Node>{d_x});
  EXPECT_DEATH(d_checker.check(ProofRule::SYMM, {unproven}, {}),
               "ProofChecker::check: child proof was invalid \\(null "
               "conclusion\\)");
}

}  // namespace
}  // namespace tovra::internal::test
