#include <gtest/gtest.h>

#include <memory>
#include <unordered_map>

#include "booleans_test_fixture.h"
#include "fake_engines.h"
#include "proof/trust_id.h"
#include "theory/booleans/theory_bool.h"
#include "theory/builtin/theory_builtin.h"
#include "theory/ee_setup_info.h"
#include "theory/output_channel.h"
#include "theory/engine/theory_engine.h"
#include "theory/trust_substitutions.h"

namespace tovra::internal::test {
namespace {

using theory::PreprocessAssertStatus;
using theory::booleans::TheoryBool;
using theory::builtin::TheoryBuiltin;

class BoolTheoriesTest : public BooleansTest
{
 protected:
  BoolTheoriesTest()
      : d_engine(d_env),
        d_out(d_env.getStatisticsRegistry(), &d_engine, theory::THEORY_BOOL),
        d_bool(d_env, d_out, theory::Valuation(&d_engine)),
        d_builtin(d_env, d_out, theory::Valuation(&d_engine)),
        d_subs(d_env,
               d_env.getUserContext(),
               "subs",
               TrustId::NONE,
               MethodId::SB_DEFAULT)
  {
    fakeEngines() = FakeEngines();
  }
  ~BoolTheoriesTest() override { fakeEngines() = FakeEngines(); }

  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(k, children);
  }
  PreprocessAssertStatus ppAssert(const Node& fact)
  {
    return d_bool.ppAssert(TrustNode::mkTrustLemma(fact), d_subs);
  }
  std::unordered_map<Node, Node> substitutions()
  {
    return d_subs.get().getSubstitutions();
  }

  TheoryEngine d_engine;
  theory::OutputChannel d_out;
  TheoryBool d_bool;
  TheoryBuiltin d_builtin;
  theory::TrustSubstitutionMap d_subs;
};

TEST_F(BoolTheoriesTest, WhatTheTheoriesBring)
{
  EXPECT_EQ(d_bool.identify(), "TheoryBool");
  EXPECT_EQ(d_builtin.identify(), "TheoryBuiltin");
  EXPECT_EQ(d_bool.getId(), theory::THEORY_BOOL);
  EXPECT_EQ(d_builtin.getId(), theory::THEORY_BUILTIN);
  EXPECT_NE(dynamic_cast<theory::booleans::TheoryBoolRewriter*>(
                d_bool.getTheoryRewriter()),
            nullptr);
  EXPECT_NE(dynamic_cast<theory::builtin::TheoryBuiltinRewriter*>(
                d_builtin.getTheoryRewriter()),
            nullptr);
  EXPECT_NE(dynamic_cast<theory::booleans::BoolProofRuleChecker*>(
                d_bool.getProofChecker()),
            nullptr);
  EXPECT_NE(dynamic_cast<theory::builtin::BuiltinProofRuleChecker*>(
                d_builtin.getProofChecker()),
            nullptr);
  theory::EeSetupInfo esi;
  EXPECT_FALSE(d_bool.needsEqualityEngine(esi));
  EXPECT_FALSE(d_builtin.needsEqualityEngine(esi));
  EXPECT_FALSE(d_bool.needsCheckLastEffort());
  EXPECT_FALSE(d_builtin.needsCheckLastEffort());
  EXPECT_EQ(d_bool.getTheoryState(), nullptr);
  EXPECT_EQ(d_bool.getInferenceManager(), nullptr);
  EXPECT_NE(d_builtin.getTheoryState(), nullptr);
  EXPECT_NE(d_builtin.getInferenceManager(), nullptr);
  EXPECT_TRUE(d_bool.ppStaticRewrite(mk(kind::DISTINCT, {d_a, d_b})).isNull());
}

TEST_F(BoolTheoriesTest, DistinctIsExpandedStatically)
{
  Node abc = mk(kind::DISTINCT, {d_a, d_b, d_c});
  TrustNode tn = d_builtin.ppStaticRewrite(abc);
  ASSERT_FALSE(tn.isNull());
  EXPECT_EQ(tn.getKind(), TrustNodeKind::REWRITE);
  EXPECT_EQ(tn.getGenerator(), nullptr);
  Node expected = mk(kind::AND,
                     {d_a.eqNode(d_b).notNode(),
                      d_a.eqNode(d_c).notNode(),
                      d_b.eqNode(d_c).notNode()});
  EXPECT_EQ(tn.getProven(), abc.eqNode(expected));
  Node ab = mk(kind::DISTINCT, {d_a, d_b});
  EXPECT_EQ(d_builtin.ppStaticRewrite(ab).getNode(),
            d_a.eqNode(d_b).notNode());
  EXPECT_TRUE(d_builtin.ppStaticRewrite(d_a.eqNode(d_b)).isNull());
}

TEST_F(BoolTheoriesTest, BooleanFactsBecomeSubstitutions)
{
  // Neither needs the elimination check.
  fakeEngines().d_noElimination = {d_x, d_y};
  EXPECT_EQ(ppAssert(d_x), PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(ppAssert(d_y.notNode()), PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(substitutions(),
            (std::unordered_map<Node, Node>{{d_x, d_true}, {d_y, d_false}}));
}

TEST_F(BoolTheoriesTest, BooleanDisequalitiesSolveEitherSide)
{
  EXPECT_EQ(ppAssert(d_x.eqNode(d_y).notNode()),
            PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(substitutions(),
            (std::unordered_map<Node, Node>{{d_x, d_y.notNode()}}));
  fakeEngines().d_noElimination = {d_a};
  EXPECT_EQ(ppAssert(d_a.eqNode(d_b).notNode()),
            PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(substitutions()[d_b], d_a.notNode());
  Node ab = mk(kind::AND, {d_a, d_b});
  EXPECT_EQ(ppAssert(ab.eqNode(d_c).notNode()), PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(substitutions()[d_c], ab.notNode());
  // No variable side may be eliminated: left to the base class, which
  // solves no negation.
  fakeEngines().d_noElimination = {d_a, d_b};
  EXPECT_EQ(ppAssert(d_a.eqNode(d_b).notNode()),
            PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(substitutions().size(), 3u);
}

TEST_F(BoolTheoriesTest, OtherFactsGoToTheBaseClass)
{
  Node u = d_nm.mkVar("u", d_int);
  EXPECT_EQ(ppAssert(d_t.eqNode(u).notNode()), PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(ppAssert(d_true), PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(ppAssert(d_false), PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(ppAssert(mk(kind::OR, {d_a, d_b})), PreprocessAssertStatus::UNSOLVED);
  EXPECT_TRUE(substitutions().empty());
  Node ab = mk(kind::AND, {d_a, d_b});
  EXPECT_EQ(ppAssert(d_x.eqNode(ab)), PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(ppAssert(d_t.eqNode(u)), PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(substitutions(),
            (std::unordered_map<Node, Node>{{d_x, ab}, {d_t, u}}));
}

}  // namespace
}  // namespace tovra::internal::test
