#include "util/statistics_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "expr/kind.h"
#include "fd_capture.h"
#include "theory/inference_id.h"
#include "theory/theory_id.h"
#include "util/statistics_public.h"

namespace tovra::internal {
namespace {

std::string printed(const StatisticsRegistry& reg)
{
  std::stringstream ss;
  ss << reg;
  return ss.str();
}

std::string printedDiff(const StatisticsRegistry& reg)
{
  std::stringstream ss;
  reg.printDiff(ss);
  return ss.str();
}

std::vector<std::string> publicNames()
{
  std::vector<std::string> names = {"tovra::CONSTANT",
                                    "tovra::VARIABLE",
                                    "tovra::TERM",
                                    "driver::filename",
                                    "global::totalTime"};
  for (theory::TheoryId id = theory::THEORY_BUILTIN;
       id < theory::THEORY_SAT_SOLVER;
       ++id)
  {
    for (const char* s :
         {"inferencesConflict", "inferencesFact", "inferencesLemma"})
    {
      names.push_back(theory::getStatsPrefix(id) + s);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StatisticsRegistryTest, PublicStatistics)
{
  StatisticsRegistry reg(false, false, true);
  // All public statistics are default, so nothing shows.
  EXPECT_EQ(printed(reg), "");

  reg.setStatsAll(true);
  std::stringstream expected;
  for (const std::string& name : publicNames())
  {
    const StatisticBaseValue* value = reg.get(name);
    ASSERT_NE(value, nullptr) << name;
    EXPECT_FALSE(value->isInternal());
    expected << name << " = " << *value << "\n";
  }
  std::string all = printed(reg);
  EXPECT_EQ(all, expected.str());
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 47);
  EXPECT_NE(all.find("driver::filename = \n"), std::string::npos);
  EXPECT_NE(all.find("global::totalTime = 0ms\n"), std::string::npos);
  EXPECT_NE(all.find("theory::uf::inferencesLemma = {  }\n"), std::string::npos);
  EXPECT_EQ(all.rfind("tovra::VARIABLE = {  }\n"),
            all.size() - std::string("tovra::VARIABLE = {  }\n").size());

  // Components that register the same names share the statistics.
  auto lemmas = reg.registerStat<HistogramStat<theory::InferenceId>>(
      "theory::uf::inferencesLemma", true);
  lemmas << theory::InferenceId::UF_CARD_SPLIT;
  reg.setStatsAll(false);
  EXPECT_EQ(printed(reg), "theory::uf::inferencesLemma = { UF_CARD_SPLIT: 1 }\n");
  reg.registerStat<HistogramStat<TypeConstant>>("tovra::CONSTANT", false)
      << BOOLEAN_TYPE;
  EXPECT_EQ(printed(reg),
            "theory::uf::inferencesLemma = { UF_CARD_SPLIT: 1 }\n"
            "tovra::CONSTANT = { Boolean type: 1 }\n");

  StatisticsRegistry bare(false, true, false);
  EXPECT_EQ(printed(bare), "");
  EXPECT_EQ(bare.get("global::totalTime"), nullptr);
}

TEST(StatisticsRegistryTest, InternalOnlyWhileEveryRegistrationSaysSo)
{
  StatisticsRegistry reg(false, false, true);
  reg.registerTimer("global::totalTime", true);
  EXPECT_FALSE(reg.get("global::totalTime")->isInternal());

  IntStat a = reg.registerInt("a::count", true);
  EXPECT_TRUE(reg.get("a::count")->isInternal());
  a = 3;
  EXPECT_EQ(printed(reg), "");
  reg.registerInt("a::count", false);
  EXPECT_FALSE(reg.get("a::count")->isInternal());
  EXPECT_EQ(printed(reg), "a::count = 3\n");
  reg.registerInt("a::count", true);
  EXPECT_FALSE(reg.get("a::count")->isInternal());

  reg.registerAverage("b::avg", true) << 2.0;
  EXPECT_EQ(printed(reg), "a::count = 3\n");
  reg.setStatsInternal(true);
  EXPECT_EQ(printed(reg), "a::count = 3\nb::avg = 2\n");
}

TEST(StatisticsRegistryDeathTest, ANameKeepsItsKind)
{
  StatisticsRegistry reg(false, false, true);
  reg.registerInt("x::n", false);
  EXPECT_DEATH(reg.registerTimer("x::n", false),
               "Internal error detected the statistic \"x::n\" is already "
               "registered with another kind of value");
  EXPECT_DEATH(reg.registerStat<HistogramStat<uint32_t>>("tovra::CONSTANT",
                                                         false),
               "already registered with another kind of value");
  EXPECT_DEATH(reg.registerStat<ReferenceStat<uint64_t>>("x::n", false),
               "already registered with another kind of value");
}

TEST(StatisticsRegistryTest, SafePrintingMatchesPrinting)
{
  StatisticsRegistry reg(false, false, true);
  reg.registerInt("solver::decisions", false) = 1234;
  reg.registerStat<ValueStat<std::string>>("driver::filename", false)
      .set("bench.smt2");
  auto hist = reg.registerStat<HistogramStat<uint32_t>>("solver::sizes", false);
  hist << 2 << 2 << 9;
  reg.registerStat<HistogramStat<theory::TheoryId>>("solver::theories", false)
      << theory::THEORY_BV;
  reg.registerInt("hidden::internal", true) = 5;

  test::FdCapture capture;
  reg.printSafe(capture.fd());
  const char* expected =
      "driver::filename = bench.smt2\n"
      "solver::decisions = 1234\n"
      "solver::sizes = { 2: 2, 9: 1 }\n"
      "solver::theories = { THEORY_BV: 1 }\n";
  EXPECT_EQ(capture.take(), expected);
  EXPECT_EQ(printed(reg), expected);
}

TEST(StatisticsRegistryTest, Differences)
{
  StatisticsRegistry reg(false, false, false);
  IntStat was5 = reg.registerInt("a::was5", false);
  IntStat becomes3 = reg.registerInt("b::becomes3", false);
  IntStat unchanged = reg.registerInt("c::unchanged", false);
  IntStat hidden = reg.registerInt("d::hidden", true);
  reg.registerInt("e::default", false);
  was5 = 5;
  unchanged = 8;
  hidden = 1;
  // Without a snapshot the differences are the whole listing.
  EXPECT_EQ(printedDiff(reg), printed(reg));

  reg.storeSnapshot();
  EXPECT_EQ(printedDiff(reg), "");
  was5 = 0;
  becomes3 = 3;
  EXPECT_EQ(printedDiff(reg),
            "a::was5 = 0 (was 5)\n"
            "b::becomes3 = 3 (was <default>)\n");

  // Hidden when the snapshot was taken, so new now.
  reg.setStatsInternal(true);
  EXPECT_EQ(printedDiff(reg),
            "a::was5 = 0 (was 5)\n"
            "b::becomes3 = 3 (was <default>)\n"
            "d::hidden = 1 (was <default>)\n");

  reg.setStatsAll(true);
  EXPECT_EQ(printedDiff(reg),
            "a::was5 = 0 (was 5)\n"
            "b::becomes3 = 3 (was <default>)\n"
            "d::hidden = 1 (was <default>)\n"
            "e::default = 0 (was <default>)\n");

  reg.storeSnapshot();
  EXPECT_EQ(printedDiff(reg), "");
}

TEST(StatisticsRegistryTest, AnAverageWithoutSamplesIsUnchanged)
{
  StatisticsRegistry reg(false, true, false);
  reg.registerAverage("a::avg", false);
  reg.storeSnapshot();
  EXPECT_EQ(printedDiff(reg), "");
}

}  // namespace
}  // namespace tovra::internal
