// The preprocessor with its pass order, the pass context and the learned
// literals.
#include "smt/preprocessor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "preprocessing/learned_literal_manager.h"
#include "preprocessing_fixture.h"
#include "theory/trust_substitutions.h"
#include "util/exception.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using preprocessing::AssertionPipeline;

class PreprocessorTest : public PreprocessingFixture
{
 protected:
  /** A preprocessor over the fixture's engines. */
  std::unique_ptr<smt::Preprocessor> makePreprocessor()
  {
    auto pp = std::make_unique<smt::Preprocessor>(*d_env, *d_stats);
    pp->finishInit(d_smt->getTheoryEngine(), d_smt->getPropEngine(), nullptr);
    return pp;
  }
};

TEST_F(PreprocessorTest, StoredSubstitutionsFromTheSecondRun)
{
  prepare();
  auto pp = makePreprocessor();
  AssertionPipeline ap(*d_env);
  EXPECT_TRUE(pp->process(ap));
  EXPECT_EQ(ap.size(), 0u);
  ap.push_back(d_p, true);
  EXPECT_TRUE(pp->process(ap));
  EXPECT_FALSE(ap.storeSubstsInAsserts());
  d_env->getUserContext()->push();
  ap.clear();
  ap.push_back(d_q, true);
  EXPECT_TRUE(pp->process(ap));
  EXPECT_TRUE(ap.storeSubstsInAsserts());
  d_env->getUserContext()->pop();
  d_env->getUserContext()->pop();
  d_env->getUserContext()->push();
  ap.clear();
  ap.push_back(d_q, true);
  EXPECT_TRUE(pp->process(ap));
  EXPECT_FALSE(ap.storeSubstsInAsserts());
}

TEST_F(PreprocessorTest, ConflictsAndSubstitutions)
{
  prepare({{"incremental", "false"}});
  auto pp = makePreprocessor();
  AssertionPipeline ap(*d_env);
  ap.push_back(d_a.eqNode(d_b), true);
  ap.push_back(apply(d_f, d_a).eqNode(apply(d_f, d_b)).notNode(), true);
  EXPECT_FALSE(pp->process(ap));
  EXPECT_TRUE(ap.isInConflict());
  EXPECT_EQ(ap.ref(), std::vector<Node>{d_false});
  ap.clear();
  ap.push_back(mkAnd({d_a.eqNode(d_b), d_q}), true);
  ap.push_back(mkIte(d_q, apply(d_f, d_a), d_c).eqNode(d_b), true);
  EXPECT_TRUE(pp->process(ap));
  EXPECT_FALSE(ap.storeSubstsInAsserts());
  Node sa = pp->applySubstitutions(d_a);
  EXPECT_TRUE(sa == d_b || pp->applySubstitutions(d_b) == d_a);
  EXPECT_EQ(pp->applySubstitutions(d_c), d_c);
}

TEST_F(PreprocessorTest, DefaultOrderForQfUf)
{
  EngineStreamCapture err(std::cerr);
  prepare({{"verbosity", "2"}});
  auto pp = makePreprocessor();
  AssertionPipeline ap(*d_env);
  ap.push_back(d_a.eqNode(mkIte(d_p, d_b, d_c)), true);
  size_t start = err.str().size();
  EXPECT_TRUE(pp->process(ap));
  EXPECT_EQ(err.str().substr(start),
            "apply-substs...\n"
            "applying substitutions...\n"
            "rewrite...\n"
            "simplifying assertions...\n"
            "non-clausal-simp...\n"
            "static-learning...\n"
            "rewrite...\n"
            "static-rewrite...\n"
            "theory-preprocess...\n");
}

TEST_F(PreprocessorTest, Statistics)
{
  prepare({{"early-ite-removal", "true"}});
  auto pp = makePreprocessor();
  auto stat = [this](const std::string& name) {
    std::stringstream ss;
    ss << *d_env->getStatisticsRegistry().get("test::" + name);
    return ss.str();
  };
  AssertionPipeline ap(*d_env);
  ap.push_back(apply(d_f, d_a).eqNode(mkIte(d_p, d_b, d_c)), true);
  EXPECT_TRUE(pp->process(ap));
  // The formula and the placeholder, then the ITE's definition as well.
  EXPECT_EQ(stat("numAssertionsPreITERemoval"), "2");
  EXPECT_EQ(stat("numAssertionsPostITERemoval"), "3");
  EXPECT_EQ(stat("simplifiedToFalse"), "0");
  ap.clear();
  ap.push_back(d_p, true);
  ap.push_back(d_p.notNode(), true);
  EXPECT_FALSE(pp->process(ap));
  EXPECT_EQ(stat("simplifiedToFalse"), "1");
}

TEST_F(PreprocessorTest, UnbuiltPassRefuses)
{
  prepare();
  auto pp = makePreprocessor();
  d_env->getOptions().write_smt().unconstrainedSimp = true;
  AssertionPipeline ap(*d_env);
  ap.push_back(d_p, true);
  try
  {
    pp->process(ap);
    FAIL() << "unconstrained-simplifier ran";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "preprocessing pass unconstrained-simplifier is not yet "
              "supported");
  }
}

TEST_F(PreprocessorTest, LearnedLiterals)
{
  prepare();
  preprocessing::LearnedLiteralManager llm(*d_env);
  Node eq = d_a.eqNode(d_b);
  llm.notifyLearnedLiteral(eq);
  llm.notifyLearnedLiteral(eq);
  EXPECT_EQ(llm.getLearnedLiterals(), std::vector<Node>{eq});
  d_env->getUserContext()->push();
  llm.notifyLearnedLiteral(d_p);
  EXPECT_EQ(llm.getLearnedLiterals().size(), 2u);
  d_env->getUserContext()->pop();
  d_env->getTopLevelSubstitutions().addSubstitution(d_a, d_b);
  EXPECT_EQ(llm.getLearnedLiterals(), std::vector<Node>{d_true});
}

TEST_F(PreprocessorTest, SymbolsInAssertions)
{
  prepare();
  Node x = d_nm.mkBoundVar("x", d_u);
  Node forall = d_nm.mkNode(
      kind::FORALL,
      {d_nm.mkNode(kind::BOUND_VAR_LIST, {x}), apply(d_f, x).eqNode(d_a)});
  d_passContext->recordSymbolsInAssertions({forall, d_p});
  const context::CDHashSet<Node>& syms = d_passContext->getSymsInAssertions();
  EXPECT_TRUE(syms.contains(d_f));
  EXPECT_TRUE(syms.contains(d_a));
  EXPECT_TRUE(syms.contains(d_p));
  EXPECT_FALSE(syms.contains(x));
}

}  // namespace
}  // namespace tovra::internal::test
