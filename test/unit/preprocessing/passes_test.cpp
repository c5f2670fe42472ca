// The preprocessing passes that are built, each applied on its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "expr/node_algorithm.h"
#include "preprocessing/passes/non_clausal_simp.h"
#include "preprocessing_fixture.h"
#include "theory/rewriter.h"
#include "theory/substitutions.h"
#include "theory/trust_substitutions.h"
#include "util/resource_manager.h"

namespace tovra::internal::test {
namespace {

using preprocessing::AssertionPipeline;
using preprocessing::PreprocessingPassResult;

class PassesTest : public PreprocessingFixture
{
 protected:
  theory::SubstitutionMap& topLevel()
  {
    return d_env->getTopLevelSubstitutions().get();
  }
};

TEST_F(PassesTest, Rewrite)
{
  EngineStreamCapture setDefaultsOutput(std::cerr);
  prepare({{"verbosity", "2"}});
  auto pass = makePass("rewrite");
  auto ap = makePipeline({mkOr({d_p, d_true}), d_q, mkOr({d_r, d_r})});
  EngineStreamCapture err(std::cerr);
  EXPECT_EQ(pass->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_NE(err.str().find("rewrite...\n"), std::string::npos);
  EXPECT_EQ(ap->ref(), (std::vector<Node>{d_true, d_q, d_r}));
  auto conflicting = makePipeline({d_q, d_true.notNode(), d_r});
  EXPECT_EQ(pass->apply(conflicting.get()), PreprocessingPassResult::CONFLICT);
  EXPECT_EQ(conflicting->ref(), std::vector<Node>{d_false});
}

TEST_F(PassesTest, ApplySubsts)
{
  prepare();
  d_env->getTopLevelSubstitutions().addSubstitution(d_a, d_b);
  auto pass = makePass("apply-substs");
  auto ap = makePipeline({d_a.eqNode(d_b), d_a.eqNode(d_c)});
  ap->enableStoreSubstsInAsserts();
  ap->addSubstitutionNode(d_a.eqNode(d_c));
  uint64_t steps =
      d_env->getResourceManager()->getResource(Resource::PreprocessStep);
  EXPECT_EQ(pass->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ((*ap)[0], d_true);
  EXPECT_EQ((*ap)[1], d_env->getRewriter()->rewrite(d_b.eqNode(d_c)));
  // The stored substitution is left alone; every other formula costs one.
  EXPECT_EQ((*ap)[3], d_a.eqNode(d_c));
  EXPECT_EQ(d_env->getResourceManager()->getResource(Resource::PreprocessStep),
            steps + 3);
}

TEST_F(PassesTest, NonClausalSimpSolvesEqualities)
{
  prepare();
  auto pass = makePass("non-clausal-simp");
  // a = b is solved into a substitution, which refutes the second one.
  auto ap = makePipeline({mkAnd({d_p, d_a.eqNode(d_b)}),
                          apply(d_f, d_a).eqNode(apply(d_f, d_b)).notNode()});
  EXPECT_EQ(pass->apply(ap.get()), PreprocessingPassResult::CONFLICT);
  EXPECT_TRUE(ap->isInConflict());
  EXPECT_TRUE(topLevel().getSubstitutions().empty());
}

TEST_F(PassesTest, NonClausalSimpKeepsWhatItLearns)
{
  prepare();
  auto pass = makePass("non-clausal-simp");
  auto ap =
      makePipeline({mkAnd({d_p, d_a.eqNode(d_b)}),
                    mkOr({d_p.notNode(), d_q}),
                    mkOr({d_q.notNode(), d_r, apply(d_f, d_a).eqNode(d_c)})});
  EXPECT_EQ(pass->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_FALSE(ap->isInConflict());
  // The equality became a top-level substitution of one side by the other.
  theory::SubstitutionMap& tls = topLevel();
  EXPECT_TRUE(tls.hasSubstitution(d_a) || tls.hasSubstitution(d_b));
  // What remains mentions neither p nor q, which propagation fixed.
  Node fa = apply(d_f, tls.hasSubstitution(d_a) ? d_b : d_a);
  Node last = d_env->getRewriter()->rewrite(mkOr({d_r, fa.eqNode(d_c)}));
  EXPECT_NE(std::find(ap->ref().begin(), ap->ref().end(), last),
            ap->ref().end());
  // The learned literals come back once each.
  size_t ps = std::count(ap->ref().begin(), ap->ref().end(), d_p);
  EXPECT_LE(ps, 1u);
}

TEST_F(PassesTest, NonClausalSimpLeavesSkolemDefinitions)
{
  prepare();
  auto pass = makePass("non-clausal-simp");
  // The second formula defines q; only the first one may be solved.
  auto ap = makePipeline({d_a.eqNode(d_c), d_p.eqNode(d_q)});
  ap->getSkolemMap()[1] = d_q;
  EXPECT_EQ(pass->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  theory::SubstitutionMap& tls = topLevel();
  EXPECT_TRUE(tls.hasSubstitution(d_a) || tls.hasSubstitution(d_c));
  EXPECT_FALSE(tls.hasSubstitution(d_p));
  EXPECT_FALSE(tls.hasSubstitution(d_q));
  EXPECT_EQ((*ap)[1], d_p.eqNode(d_q));
}

TEST_F(PassesTest, IteRemovalAndTheoryPreprocess)
{
  prepare();
  // The propositional engine keeps the skolems it made: each pass gets a
  // term of its own.
  std::vector<std::pair<const char*, Node>> cases{
      {"ite-removal", mkIte(d_p, d_b, d_c)},
      {"theory-preprocess", mkIte(d_p, d_c, d_b)}};
  for (const auto& [name, ite] : cases)
  {
    auto pass = makePass(name);
    auto ap = makePipeline({d_a.eqNode(ite), d_q});
    EXPECT_EQ(pass->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT)
        << name;
    ASSERT_EQ(ap->size(), 3u) << name;
    // The term ITE is replaced by a skolem whose definition is appended.
    EXPECT_NE((*ap)[0], d_a.eqNode(ite)) << name;
    ASSERT_EQ(ap->getSkolemMap().count(2), 1u) << name;
    Node k = ap->getSkolemMap()[2];
    EXPECT_TRUE(expr::hasSubterm((*ap)[0], k)) << name;
    EXPECT_TRUE(expr::hasSubterm((*ap)[2], k)) << name;
  }
}

TEST_F(PassesTest, StaticRewriteLeavesUninterpretedTermsAlone)
{
  prepare();
  auto pass = makePass("static-rewrite");
  std::vector<Node> formulas{d_p, apply(d_f, d_a).eqNode(d_b)};
  auto ap = makePipeline(formulas);
  EXPECT_EQ(pass->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ(ap->ref(), formulas);
}

TEST_F(PassesTest, StaticLearningOnNothing)
{
  prepare();
  auto pass = makePass("static-learning");
  auto ap = makePipeline({});
  uint64_t steps =
      d_env->getResourceManager()->getResource(Resource::PreprocessStep);
  EXPECT_EQ(pass->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ(ap->size(), 0u);
  EXPECT_EQ(d_env->getResourceManager()->getResource(Resource::PreprocessStep),
            steps + 1);
}

TEST_F(PassesTest, TraceBackToAssertions)
{
  prepare();
  Node shared = mkOr({d_p, d_q});
  Node a1 = mkAnd({shared, d_r});
  Node a2 = mkOr({shared, d_r.notNode()});
  d_cp->initialize();
  d_cp->assertTrue(a1);
  d_cp->assertTrue(a2);
  std::vector<TNode> found;
  preprocessing::passes::traceBackToAssertions(d_cp.get(), {a1}, found);
  EXPECT_EQ(found, std::vector<TNode>{a1});
  found.clear();
  preprocessing::passes::traceBackToAssertions(
      d_cp.get(), d_cp->getBackEdges().at(shared), found);
  ASSERT_FALSE(found.empty());
  for (TNode a : found)
  {
    EXPECT_TRUE(a == a1 || a == a2);
  }
}

}  // namespace
TEST_F(PassesTest, IteSimpWithCare)
{
  EngineStreamCapture setDefaultsOutput(std::cerr);
  prepare({{"verbosity", "2"}, {"simp-with-care", "true"}});
  auto pass = makePass("ite-simp");
  Node fa = apply(d_f, d_a);
  Node t = d_nm.mkNode(kind::ITE, {d_p, d_a, d_b});
  // (or (not p) (= (f (ite p a b)) c)): p holds wherever the ITE matters.
  Node withIte = mkOr({d_p.notNode(), apply(d_f, t).eqNode(d_c)});
  auto ap = makePipeline({withIte, d_q});
  EngineStreamCapture err(std::cerr);
  EXPECT_EQ(pass->apply(ap.get()),
            preprocessing::PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ((*ap)[0], d_env->getRewriter()->rewrite(
                          mkOr({d_p.notNode(), fa.eqNode(d_c)})));
  EXPECT_EQ((*ap)[1], d_q);
  std::string out = err.str();
  EXPECT_NE(out.find("starting simplifyWithCare()\n"), std::string::npos);
  EXPECT_NE(out.find("ending simplifyWithCare() post simplifyWithCare()"),
            std::string::npos);
}

}  // namespace tovra::internal::test
