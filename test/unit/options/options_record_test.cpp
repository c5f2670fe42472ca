#include "options/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "options/options_public.h"
#include "../temp_path.h"

namespace tovra::internal {
namespace {

TEST(OptionsRecord, NewRecordHoldsDefaults)
{
  Options opts;
  EXPECT_TRUE(opts.arith.arithBrab);
  EXPECT_FALSE(opts.arith.arithBrabSetByUser);
  EXPECT_EQ(opts.arith.maxCutsInContext, 65535u);
  EXPECT_EQ(opts.arith.replayNumErrPenalty, 4194304);
  EXPECT_EQ(opts.arith.standardEffortVariableOrderPivots, -1);
  EXPECT_EQ(opts.base.lang, Language::LANG_AUTO);
  EXPECT_EQ(opts.base.safeMode, options::SafeMode::Unrestricted);
  EXPECT_TRUE(opts.base.outputTags.none());
  EXPECT_TRUE(opts.base.resourceWeights.empty());
  EXPECT_EQ(opts.prop.satVariableActivityDecay, 0.95);
  EXPECT_EQ(opts.prop.satClauseActivityDecay, 0.999);
  EXPECT_TRUE(opts.quantifiers.sygusUnifCondIndependentNoRepeatSol);
  EXPECT_EQ(opts.bv.bvSatSolver, options::BvSatSolverMode::Cadical);
  EXPECT_EQ(opts.driver.filename, "");
  EXPECT_TRUE(opts.driver.earlyExit);
  EXPECT_EQ(opts.parallel.writePartitionsTo.description(), "stdout");
}

TEST(OptionsRecord, WritersDoNotMarkValuesAsTheUsers)
{
  Options opts;
  opts.write_smt().produceAssertions = false;
  EXPECT_FALSE(opts.smt.produceAssertions);
  EXPECT_FALSE(opts.smt.produceAssertionsSetByUser);
  // The empty modules still have holders.
  [[maybe_unused]] options::HolderBOOLEANS& b = opts.write_booleans();
  [[maybe_unused]] options::HolderBUILTIN& c = opts.write_builtin();
}

TEST(OptionsRecord, CopyValuesCarriesValuesAndFlags)
{
  Options parent;
  options::set(parent, "arith-brab", "false");
  parent.write_arith().dioTurns = 99;
  parent.write_base().resourceWeights = {"a=1", "b=2"};
  parent.write_base().outputTags.set(3);

  Options child;
  child.write_base().resourceWeights = {"x=1", "y=2", "z=3"};
  child.copyValues(parent);
  EXPECT_FALSE(child.arith.arithBrab);
  EXPECT_TRUE(child.arith.arithBrabSetByUser);
  EXPECT_EQ(child.arith.dioTurns, 99);
  EXPECT_FALSE(child.arith.dioTurnsSetByUser);
  EXPECT_EQ(child.base.resourceWeights, (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_TRUE(child.base.outputTags.test(3));

  child.copyValues(child);
  EXPECT_FALSE(child.arith.arithBrab);
  EXPECT_EQ(child.base.resourceWeights.size(), 2u);
}

TEST(OptionsRecord, CopiesShareTheOutputStream)
{
  std::string path = tovra::internal::test::uniqueTempPath("options_record_out");
  auto child = std::make_unique<Options>();
  {
    Options parent;
    options::set(parent, "out", path);
    child->copyValues(parent);
    EXPECT_EQ(&static_cast<std::ostream&>(parent.base.out),
              &static_cast<std::ostream&>(child->base.out));
    static_cast<std::ostream&>(parent.base.out) << "from parent ";
  }
  static_cast<std::ostream&>(child->base.out) << "from child" << std::flush;
  child.reset();
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "from parent from child");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace tovra::internal
