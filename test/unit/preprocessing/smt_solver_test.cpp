// The SMT solver's record of what it hands to the propositional engine,
// and definition expansion, over the fixture's engines.
#include "smt/smt_solver.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "preprocessing_fixture.h"
#include "../small_stack.h"
#include "smt/expand_defs.h"
#include "theory/rewriter.h"

namespace tovra::internal::test {
namespace {

using preprocessing::AssertionPipeline;

class SmtSolverTest : public PreprocessingFixture
{
};

TEST_F(SmtSolverTest, RecordsPreprocessedFormulasOnce)
{
  prepare({{"incremental", "false"}, {"deep-restart", "input"}});
  AssertionPipeline ap(*d_env);
  ap.push_back(d_p);
  ap.push_back(mkOr({d_q, d_r}));
  ap.getSkolemMap()[1] = d_a;
  d_smt->assertToInternal(ap);
  // A deep restart hands the recorded formulas over again.
  ap.push_back(d_q);
  d_smt->assertToInternal(ap);
  const context::CDList<Node>& recorded = d_smt->getPreprocessedAssertions();
  EXPECT_EQ(std::vector<Node>(recorded.begin(), recorded.end()),
            (std::vector<Node>{d_p, mkOr({d_q, d_r}), d_q}));
  const context::CDHashMap<uint64_t, Node>& skolems =
      d_smt->getPreprocessedSkolemMap();
  EXPECT_EQ(skolems.size(), 1u);
  EXPECT_EQ(skolems.find(1)->second, d_a);
}

TEST_F(SmtSolverTest, NoRecordWithoutDeepRestarts)
{
  prepare();
  AssertionPipeline ap(*d_env);
  ap.push_back(d_p);
  d_smt->assertToInternal(ap);
  EXPECT_EQ(d_smt->getPreprocessedAssertions().size(), 0u);
  d_smt->interrupt();
}

TEST_F(SmtSolverTest, ExpandDefinitions)
{
  prepare();
  smt::ExpandDefs expDef(*d_env);
  std::unordered_map<Node, Node> cache;
  EXPECT_EQ(expDef.expandDefinitions(d_a, cache), d_a);
  EXPECT_TRUE(cache.empty());
  Node x = d_nm.mkBoundVar("x", d_u);
  Node forall = d_nm.mkNode(
      kind::FORALL, {d_nm.mkNode(kind::BOUND_VAR_LIST, {x}), mkOr({d_p, d_p})});
  EXPECT_EQ(expDef.expandDefinitions(forall, cache), forall);
  EXPECT_TRUE(cache.empty());
  EXPECT_EQ(expDef.expandDefinitions(d_true, cache), d_true);
  EXPECT_TRUE(cache.at(d_true).isNull());
  // Rewriting changes the term; nothing is expanded.
  Node t = mkAnd({mkOr({d_p, d_p}), apply(d_f, d_a).eqNode(d_b)});
  Node expected = mkAnd({d_p, apply(d_f, d_a).eqNode(d_b)});
  Node expanded = expDef.expandDefinitions(t, cache);
  EXPECT_EQ(d_env->getRewriter()->rewrite(expanded),
            d_env->getRewriter()->rewrite(expected));
  EXPECT_EQ(cache.at(t), expanded);
  EXPECT_EQ(expDef.expandDefinitions(t, cache), expanded);
  // Deep terms are walked without recursion.
  Node deep = d_a;
  for (int i = 0; i < 20000; ++i)
  {
    deep = apply(d_f, deep);
  }
  runOnSmallStack(
      [&] { EXPECT_EQ(expDef.expandDefinitions(deep, cache), deep); });
}

}  // namespace
}  // namespace tovra::internal::test
