#include "smt/env.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "options/option_exception.h"
#include "options/options_public.h"
#include "smt/plugin.h"
#include "smt/pf_manager.h"
#include "theory/evaluator.h"
#include "theory/quantifiers/oracle_checker.h"
#include "theory/rewriter.h"
#include "theory/trust_substitutions.h"
#include "util/output.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal {
namespace {

using options::OutputTag;

class EnvTest : public ::testing::Test
{
 protected:
  /** The registry's printout with every statistic shown. */
  static std::string printedStats(Env& env)
  {
    std::stringstream ss;
    ss << env.getStatisticsRegistry();
    return ss.str();
  }

  NodeManager d_nm;
  Options d_opts;
};

TEST_F(EnvTest, Construction)
{
  Env env(&d_nm, nullptr);
  EXPECT_EQ(env.getNodeManager(), &d_nm);
  EXPECT_NE(env.getContext(), env.getUserContext());
  EXPECT_EQ(env.getContext()->getLevel(), 0u);
  EXPECT_EQ(env.getProofManager(), nullptr);
  EXPECT_EQ(env.getProofNodeManager(), nullptr);
  EXPECT_NE(env.getRewriter(), nullptr);
  EXPECT_NE(env.getEvaluator(true), nullptr);
  EXPECT_NE(env.getEvaluator(false), nullptr);
  EXPECT_NE(env.getEvaluator(true), env.getEvaluator(false));
  EXPECT_NE(env.getResourceManager(), nullptr);
  EXPECT_EQ(env.getOracleChecker(), nullptr);
  EXPECT_FALSE(env.getLogicInfo().isLocked());
  EXPECT_EQ(env.getUninterpretedSortOwner(), theory::THEORY_UF);
  EXPECT_FALSE(env.hasSepHeap());
  EXPECT_TRUE(env.getSepLocType().isNull());
  EXPECT_TRUE(env.getSepDataType().isNull());
  EXPECT_TRUE(env.getPlugins().empty());
  EXPECT_FALSE(env.getOptions().base.statsInternal);
}

TEST_F(EnvTest, Statistics)
{
  Env env(&d_nm, nullptr);
  StatisticsRegistry& reg = env.getStatisticsRegistry();
  // Registered as public first, so it stays public.
  const auto* total = dynamic_cast<const StatisticTimerValue*>(
      reg.get("global::totalTime"));
  ASSERT_NE(total, nullptr);
  EXPECT_FALSE(total->isInternal());
  EXPECT_TRUE(total->d_running);
  ASSERT_NE(reg.get("resource::spendResourceCalls"), nullptr);
  EXPECT_TRUE(reg.get("resource::spendResourceCalls")->isInternal());
  EXPECT_NE(reg.get("tovra::TERM"), nullptr);
}

TEST_F(EnvTest, WorksOnItsOwnCopyOfTheOptions)
{
  options::set(d_opts, "rlimit", "2");
  options::set(d_opts, "stats-internal", "true");
  Env env(&d_nm, &d_opts);
  options::set(d_opts, "rlimit", "7");
  EXPECT_EQ(env.getOptions().base.rlimit, 2u);
  EXPECT_NE(&env.getOptions(), &d_opts);

  ResourceManager* rm = env.getResourceManager();
  rm->beginCall();
  rm->spendResource(Resource::PreprocessStep);
  rm->spendResource(Resource::PreprocessStep);
  EXPECT_TRUE(rm->outOfResources());
  // The solver engine sets options on the environment's record.
  options::set(env.getOptions(), "rlimit", "0");
  EXPECT_FALSE(rm->outOfResources());
  options::set(env.getOptions(), "rweight", "PreprocessStep=4");
  rm->beginCall();
  rm->spendResource(Resource::PreprocessStep);
  EXPECT_EQ(rm->getResourceUsage(), 6u);
}

TEST_F(EnvTest, RegistryFlagsFromOptions)
{
  options::set(d_opts, "stats-internal", "true");
  options::set(d_opts, "stats-all", "true");
  Env env(&d_nm, &d_opts);
  EXPECT_NE(printedStats(env).find("resource::spendResourceCalls = 0"),
            std::string::npos);

  // finishInit reads the flags again.
  options::set(env.getOptions(), "stats-internal", "false");
  env.finishInit(nullptr);
  EXPECT_EQ(printedStats(env).find("resource::"), std::string::npos);
}

TEST_F(EnvTest, BadResourceWeightStopsConstruction)
{
  options::set(d_opts, "rweight", "NoSuchStep=1");
  try
  {
    Env env(&d_nm, &d_opts);
    ADD_FAILURE() << "the environment was made";
  }
  catch (const OptionException& e)
  {
    EXPECT_STREQ(e.what(),
                 "Error in option parsing: Did not recognize resource type "
                 "NoSuchStep");
  }
}

TEST_F(EnvTest, FinishInitWithoutProofs)
{
  Env env(&d_nm, nullptr);
  env.finishInit(nullptr);
  theory::TrustSubstitutionMap& subs = env.getTopLevelSubstitutions();
  EXPECT_EQ(subs.identify(), "TrustSubstitutionMap");
  EXPECT_FALSE(subs.isProofEnabled());
  EXPECT_EQ(env.getOracleChecker(), nullptr);
  EXPECT_EQ(env.getProofManager(), nullptr);
  EXPECT_EQ(env.getProofNodeManager(), nullptr);
  EXPECT_EQ(env.getProofLogger(), nullptr);
  EXPECT_FALSE(env.isProofProducing());
  EXPECT_FALSE(env.isSatProofProducing());
  EXPECT_FALSE(env.isTheoryProofProducing());
}

TEST_F(EnvTest, OracleCheckerWithOption)
{
  options::set(d_opts, "oracles", "true");
  Env env(&d_nm, &d_opts);
  EXPECT_EQ(env.getOracleChecker(), nullptr);
  env.finishInit(nullptr);
  ASSERT_NE(env.getOracleChecker(), nullptr);
  EXPECT_FALSE(env.getOracleChecker()->hasOracles());
}

TEST_F(EnvTest, ProofsAreRefusedLoudly)
{
  Env env(&d_nm, nullptr);
  try
  {
    smt::PfManager pfm(env);
    ADD_FAILURE() << "a proof manager was made";
  }
  catch (const LogicException& e)
  {
    EXPECT_STREQ(e.what(), "producing proofs is not yet supported");
  }
}

TEST_F(EnvTest, Shutdown)
{
  Env env(&d_nm, nullptr);
  env.shutdown();
  EXPECT_EQ(env.getResourceManager(), nullptr);
  EXPECT_EQ(env.getRewriter(), nullptr);
}

TEST_F(EnvTest, VerboseAndWarningChannels)
{
  struct Case
  {
    int64_t verbosity;
    bool warning;
    bool verbose1;
  };
  for (const Case& c : {Case{-1, false, false},
                        Case{0, true, false},
                        Case{1, true, true}})
  {
    Options opts;
    // Written directly: the option's handler would move the process-wide
    // warning channel.
    opts.write_base().verbosity = c.verbosity;
    Env env(&d_nm, &opts);
    std::ostream& err = env.getOptions().base.err;
    EXPECT_EQ(&err, &std::cerr);
    EXPECT_EQ(&env.warning(), c.warning ? &err : &null_os) << c.verbosity;
    EXPECT_EQ(&env.verbose(0), c.warning ? &err : &null_os) << c.verbosity;
    EXPECT_EQ(&env.verbose(1), c.verbose1 ? &err : &null_os) << c.verbosity;
    EXPECT_EQ(env.isVerboseOn(1), c.verbose1);
    EXPECT_TRUE(env.isVerboseOn(-5));
  }
}

TEST_F(EnvTest, OutputChannelByTag)
{
  options::set(d_opts, "output", "inst");
  Env env(&d_nm, &d_opts);
  std::ostream& out = env.getOptions().base.out;
  EXPECT_EQ(&out, &std::cout);
  EXPECT_TRUE(env.isOutputOn(OutputTag::Inst));
  EXPECT_FALSE(env.isOutputOn(OutputTag::Trigger));
  EXPECT_EQ(&env.output(OutputTag::Inst), &out);
  EXPECT_EQ(&env.output(OutputTag::Trigger), &null_os);
  EXPECT_TRUE(env.isOutputOn("inst"));
  EXPECT_FALSE(env.isOutputOn("trigger"));
  EXPECT_EQ(&env.output("inst"), &out);
  EXPECT_EQ(&env.output("trigger"), &null_os);
  EXPECT_THROW(env.isOutputOn("no-such-tag"), OptionException);
  EXPECT_THROW(env.output("no-such-tag"), OptionException);
}

TEST_F(EnvTest, RewriteViaMethod)
{
  Env env(&d_nm, nullptr);
  Node x = d_nm.mkVar("x", d_nm.integerType());
  Node s = d_nm.mkVar("s", d_nm.mkTypeNode(kind::BAG_TYPE, d_nm.integerType()));
  Node sum = d_nm.mkNode(kind::BAG_UNION_DISJOINT, s, s);
  EXPECT_EQ(env.rewriteViaMethod(sum, MethodId::RW_IDENTITY), sum);
  EXPECT_EQ(env.rewriteViaMethod(x, MethodId::RW_REWRITE), x);
  // The rewriter and the evaluator do not exist yet: they refuse loudly.
  for (MethodId id : {MethodId::RW_REWRITE,
                      MethodId::RW_EXT_REWRITE,
                      MethodId::RW_EXT_REWRITE_AGG,
                      MethodId::RW_REWRITE_EQ_EXT,
                      MethodId::RW_EVALUATE})
  {
    EXPECT_THROW(env.rewriteViaMethod(sum, id), LogicException) << toString(id);
  }
}

TEST_F(EnvTest, RewriteViaOtherMethodsIsFatal)
{
  Env env(&d_nm, nullptr);
  Node x = d_nm.mkVar("x", d_nm.integerType());
  EXPECT_DEATH(env.rewriteViaMethod(x, MethodId::RW_REWRITE_THEORY_PRE),
               "Unhandled case encountered Env::rewriteViaMethod: no "
               "rewriter for RW_REWRITE_THEORY_PRE");
  EXPECT_DEATH(env.rewriteViaMethod(x, MethodId::SBA_FIXPOINT),
               "no rewriter for SBA_FIXPOINT");
  EXPECT_DEATH(env.rewriteViaMethod(x, static_cast<MethodId>(14)),
               "no rewriter for MethodId::Unknown");
}

TEST_F(EnvTest, TypeQuestions)
{
  Env env(&d_nm, nullptr);
  EXPECT_TRUE(env.isFiniteCardinalityClass(CardinalityClass::FINITE));
  EXPECT_FALSE(
      env.isFiniteCardinalityClass(CardinalityClass::INTERPRETED_FINITE));
  EXPECT_FALSE(env.isFiniteCardinalityClass(CardinalityClass::INFINITE));
  EXPECT_FALSE(env.isFirstClassType(d_nm.regExpType()));
  EXPECT_TRUE(env.isFirstClassType(d_nm.integerType()));
  EXPECT_FALSE(env.isFirstClassType(d_nm.sExprType()));
  EXPECT_TRUE(env.isFiniteType(d_nm.booleanType()));
  EXPECT_FALSE(env.isFiniteType(d_nm.integerType()));
  EXPECT_FALSE(env.isFiniteType(d_nm.mkSort("U")));

  Options opts;
  options::set(opts, "finite-model-find", "true");
  options::set(opts, "re-first-class", "true");
  Env fmf(&d_nm, &opts);
  EXPECT_TRUE(
      fmf.isFiniteCardinalityClass(CardinalityClass::INTERPRETED_FINITE));
  EXPECT_TRUE(fmf.isFiniteCardinalityClass(CardinalityClass::INTERPRETED_ONE));
  EXPECT_FALSE(fmf.isFiniteCardinalityClass(CardinalityClass::UNKNOWN));
  EXPECT_TRUE(fmf.isFirstClassType(d_nm.regExpType()));
  EXPECT_TRUE(fmf.isFiniteType(d_nm.mkSort("U")));
}

TEST_F(EnvTest, TheoryOfTypes)
{
  Env env(&d_nm, nullptr);
  TypeNode sort = d_nm.mkSort("U");
  EXPECT_EQ(env.theoryOf(d_nm.booleanType()), theory::THEORY_BOOL);
  EXPECT_EQ(env.theoryOf(d_nm.integerType()), theory::THEORY_ARITH);
  EXPECT_EQ(env.theoryOf(d_nm.stringType()), theory::THEORY_STRINGS);
  EXPECT_EQ(env.theoryOf(d_nm.mkBitVectorType(8)), theory::THEORY_BV);
  EXPECT_EQ(env.theoryOf(sort), theory::THEORY_UF);
  env.setUninterpretedSortOwner(theory::THEORY_ARITH);
  EXPECT_EQ(env.getUninterpretedSortOwner(), theory::THEORY_ARITH);
  EXPECT_EQ(env.theoryOf(sort), theory::THEORY_ARITH);
  EXPECT_EQ(env.theoryOf(d_nm.booleanType()), theory::THEORY_BOOL);
}

TEST_F(EnvTest, BooleanTermSkolemsFollowTheUserContext)
{
  Env env(&d_nm, nullptr);
  Node k = d_nm.mkDummySkolem("k", d_nm.booleanType());
  Node j = d_nm.mkDummySkolem("j", d_nm.booleanType());
  Node t = d_nm.mkConst(true);
  env.registerBooleanTermSkolem(k);
  env.getUserContext()->push();
  env.registerBooleanTermSkolem(j);
  env.registerBooleanTermSkolem(t);
  EXPECT_TRUE(env.isBooleanTermSkolem(k));
  EXPECT_TRUE(env.isBooleanTermSkolem(j));
  // Only variables count, whatever was registered.
  EXPECT_FALSE(env.isBooleanTermSkolem(t));
  // The SAT context does not matter.
  env.getContext()->push();
  env.getContext()->pop();
  EXPECT_TRUE(env.isBooleanTermSkolem(j));
  env.getUserContext()->pop();
  EXPECT_TRUE(env.isBooleanTermSkolem(k));
  EXPECT_FALSE(env.isBooleanTermSkolem(j));
}

TEST_F(EnvTest, SeparationLogicHeap)
{
  Env env(&d_nm, nullptr);
  env.declareSepHeap(d_nm.integerType(), d_nm.booleanType());
  EXPECT_TRUE(env.hasSepHeap());
  EXPECT_EQ(env.getSepLocType(), d_nm.integerType());
  EXPECT_EQ(env.getSepDataType(), d_nm.booleanType());
  env.declareSepHeap(d_nm.realType(), d_nm.integerType());
  EXPECT_EQ(env.getSepLocType(), d_nm.realType());
}

class NamedPlugin : public Plugin
{
 public:
  NamedPlugin(NodeManager* nm, const std::string& name)
      : Plugin(nm), d_name(name)
  {
  }
  std::vector<Node> check() override { return {}; }
  void notifySatClause(const Node&) override {}
  void notifyTheoryLemma(const Node&) override {}
  std::string getName() override { return d_name; }
  NodeManager* nodeManager() const { return d_nm; }

 private:
  std::string d_name;
};

TEST_F(EnvTest, PluginsInOrderOfAddition)
{
  Env env(&d_nm, nullptr);
  auto a = std::make_shared<NamedPlugin>(&d_nm, "a");
  auto b = std::make_shared<NamedPlugin>(&d_nm, "b");
  env.addPlugin(b);
  env.addPlugin(a);
  ASSERT_EQ(env.getPlugins().size(), 2u);
  EXPECT_EQ(env.getPlugins()[0]->getName(), "b");
  EXPECT_EQ(env.getPlugins()[1]->getName(), "a");
  EXPECT_EQ(a->nodeManager(), &d_nm);
}

TEST_F(EnvTest, NotYetBuiltQuestionsRefuse)
{
  Env env(&d_nm, nullptr);
  Node x = d_nm.mkVar("x", d_nm.integerType());
  EXPECT_THROW(env.getSharableFormula(x), LogicException);
  Node one = d_nm.mkConstInt(Rational(1));
  EXPECT_THROW(env.evaluate(d_nm.mkNode(kind::ADD, x, x), {x}, {one}, false),
               LogicException);
}

}  // namespace
}  // namespace tovra::internal
