#include "util/sexpr.h"

#include <gtest/gtest.h>

#include "util/statistics_registry.h"

namespace tovra::internal {
namespace {

TEST(SExprTest, Strings)
{
  const std::pair<const char*, const char*> cases[] = {
      {"true", "true"},
      {"false", "false"},
      {"-12", "-12"},
      {"0", "0"},
      {"3/4", "3/4"},
      {"-6/8", "-6/8"},
      {"1.5", "\"1.5\""},
      {"abc", "\"abc\""},
      {"", "\"\""},
      {"True", "\"True\""},
      {"1/0", "\"1/0\""},
      // One atom only: a text with blanks is quoted even when the number
      // reader would skip the blanks.
      {"1 2", "\"1 2\""},
      {" 7", "\" 7\""},
      // SMT-LIB string literals double their quotes.
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
  };
  for (const auto& [text, sexpr] : cases)
  {
    EXPECT_EQ(toSExpr(std::string(text)), sexpr) << text;
  }
}

TEST(SExprTest, NumbersAndLists)
{
  EXPECT_EQ(toSExpr(int64_t(-5)), "-5");
  EXPECT_EQ(toSExpr(uint64_t(18446744073709551615u)), "18446744073709551615");
  EXPECT_EQ(toSExpr(std::vector<std::vector<std::string>>{}), "()");
  EXPECT_EQ(toSExpr(std::vector<std::vector<std::string>>{
                {":status", "sat"}, {"true", "12", "a b"}, {}}),
            "((\":status\" \"sat\") (true 12 \"a b\") ())");
}

TEST(SExprTest, Statistics)
{
  StatisticsRegistry reg(false, false, false);
  EXPECT_EQ(toSExpr(reg.begin(), reg.end()), "()");
  reg.registerInt("a::n", true) = 3;
  reg.registerTimer("global::totalTime", false);
  reg.registerStat<ValueStat<std::string>>("x\"y", false).set("v");
  EXPECT_EQ(toSExpr(reg.begin(), reg.end()),
            "((\"a::n\" 3) (\"global::totalTime\" \"0ms\") "
            "(\"x\"\"y\" \"v\"))");
}

TEST(SExprTest, StatisticValuesAreSExpressions)
{
  // Empty texts, histograms and averages without samples each stay one
  // well-formed S-expression.
  StatisticsRegistry reg(false, false, false);
  reg.registerStat<ValueStat<std::string>>("empty", false);
  HistogramStat<uint32_t> hist =
      reg.registerStat<HistogramStat<uint32_t>>("hist", false);
  hist << 3;
  hist << 3;
  hist << 7;
  reg.registerStat<HistogramStat<uint32_t>>("none", false);
  reg.registerAverage("half", false) << 0.5;
  EXPECT_EQ(toSExpr(reg.begin(), reg.end()),
            "((\"empty\" \"\") (\"half\" 0.5) (\"hist\" ((3 2) (7 1))) "
            "(\"none\" ()))");
  StatisticsRegistry nan(false, false, false);
  nan.registerAverage("nan", false);
  std::string text = toSExpr(nan.begin(), nan.end());
  EXPECT_EQ(text.substr(0, 9), "((\"nan\" \"");
  EXPECT_EQ(text.substr(text.size() - 3), "\"))");
}

}  // namespace
}  // namespace tovra::internal
