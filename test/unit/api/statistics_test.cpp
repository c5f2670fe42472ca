// Statistics snapshots of a term manager and single statistic values.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class StatisticsTest : public ApiTest
{
};

TEST_F(StatisticsTest, TermManagerSnapshot)
{
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  d_tm.mkConst(d_tm.mkUninterpretedSort("U"), "u");
  d_tm.mkVar(b, "v");
  d_tm.mkTerm(Kind::AND, {x, x});
  Statistics stats = d_tm.getStatistics();
  const Stat& terms = stats.get("tovra::TERM");
  ASSERT_TRUE(terms.isHistogram());
  EXPECT_FALSE(terms.isInternal());
  EXPECT_EQ(terms.getHistogram(), (Stat::HistogramData{{"AND", 1}}));
  EXPECT_EQ(terms.toString(), "{ AND: 1 }");
  EXPECT_EQ(stats.get("tovra::CONSTANT").toString(),
            "{ Boolean type: 1, UNKNOWN_TYPE_CONSTANT: 1 }");
  EXPECT_EQ(stats.get("tovra::VARIABLE").toString(), "{ Boolean type: 1 }");
  // Later terms do not change the snapshot.
  d_tm.mkTerm(Kind::OR, {x, x});
  EXPECT_EQ(stats.get("tovra::TERM").getHistogram().size(), 1u);
  // A defaulted statistic is found by name but not shown by default.
  const Stat& filename = stats.get("driver::filename");
  EXPECT_TRUE(filename.isDefault());
  EXPECT_TRUE(filename.isString());
  EXPECT_EQ(filename.getString(), "");
  std::set<std::string> shown;
  for (const auto& [name, stat] : stats)
  {
    EXPECT_FALSE(stat.isDefault());
    EXPECT_FALSE(stat.isInternal());
    shown.insert(name);
  }
  EXPECT_EQ(shown,
            (std::set<std::string>{
                "tovra::CONSTANT", "tovra::TERM", "tovra::VARIABLE"}));
  size_t all = 0;
  for (auto it = stats.begin(true, true); it != stats.end(); ++it)
  {
    ++all;
  }
  EXPECT_GT(all, shown.size());
  std::string text = stats.toString();
  EXPECT_NE(text.find("tovra::TERM = { AND: 1 }\n"), std::string::npos);
  EXPECT_NE(text.find("driver::filename = \n"), std::string::npos);
}

TEST_F(StatisticsTest, IteratorSteps)
{
  d_tm.mkTerm(Kind::AND, {d_tm.mkTrue(), d_tm.mkFalse()});
  d_tm.mkConst(d_tm.getBooleanSort());
  Statistics stats = d_tm.getStatistics();
  Statistics::iterator it = stats.begin();
  EXPECT_EQ(it->first, "tovra::CONSTANT");
  Statistics::iterator before = it++;
  EXPECT_EQ(before->first, "tovra::CONSTANT");
  EXPECT_EQ(it->first, "tovra::TERM");
  --it;
  EXPECT_EQ((*it).first, "tovra::CONSTANT");
  ++it;
  ++it;
  EXPECT_TRUE(it == stats.end());
}

TEST_F(StatisticsTest, StatAccessors)
{
  Statistics stats = d_tm.getStatistics();
  const Stat& filename = stats.get("driver::filename");
  Stat empty;
  EXPECT_FALSE(empty.isInt());
  EXPECT_FALSE(empty.isHistogram());
  EXPECT_EQ(empty.toString(), "");
  auto expectRecoverable = [](const std::function<void()>& f,
                              const std::string& msg) {
    expectThrow<TOVRAApiRecoverableException>(f, msg);
  };
  expectRecoverable([&] { empty.getInt(); }, "Stat holds no value");
  expectRecoverable([&] { filename.getDouble(); },
                    "expected Stat of type double.");
  expectRecoverable([&] { filename.getInt(); },
                    "expected Stat of type int64_t.");
  expectRecoverable([&] { filename.getHistogram(); },
                    "expected Stat of type histogram.");
  expectRecoverable([&] { stats.get("tovra::TERM").getString(); },
                    "expected Stat of type std::string.");
  expectRecoverable([&] { stats.get("foo"); },
                    "no statistic with name \"foo\" exists.");
  // Copies are independent of the snapshot and of each other.
  Stat copy = stats.get("tovra::TERM");
  Stat target = copy;
  target = empty;
  EXPECT_FALSE(target.isHistogram());
  EXPECT_TRUE(copy.isHistogram());
  EXPECT_EQ(copy.toString(), "{  }");
}

TEST_F(StatisticsTest, PrintSafe)
{
  d_tm.mkTerm(Kind::AND, {d_tm.mkTrue(), d_tm.mkFalse()});
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  d_tm.printStatisticsSafe(fileno(f));
  std::rewind(f);
  std::string out;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
  {
    out.push_back(static_cast<char>(c));
  }
  std::fclose(f);
  EXPECT_NE(out.find("tovra::TERM = { AND: 1 }"), std::string::npos);
}

}  // namespace
}  // namespace tovra::test
