#include "util/statistics_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <thread>
#include <vector>

#include "fd_capture.h"
#include "theory/inference_id.h"
#include "theory/theory_id.h"
#include "util/exception.h"
#include "util/statistics_stats.h"

namespace tovra::internal {
namespace {

class StatisticValueTest : public ::testing::Test
{
 protected:
  std::string printed(const StatisticBaseValue& v)
  {
    std::stringstream ss;
    ss << v;
    return ss.str();
  }
  std::string printedSafe(const StatisticBaseValue& v)
  {
    v.printSafe(d_capture.fd());
    return d_capture.take();
  }

  test::FdCapture d_capture;
};

TEST_F(StatisticValueTest, IntegerIsDefaultAgainAtZero)
{
  StatisticBackedValue<int64_t> value;
  IntStat stat(&value);
  EXPECT_TRUE(value.isDefault());
  ++stat;
  stat++;
  stat += 5;
  EXPECT_EQ(value.d_value, 7);
  EXPECT_FALSE(value.isDefault());
  stat.maxAssign(3);
  EXPECT_EQ(value.d_value, 7);
  stat.maxAssign(9);
  EXPECT_EQ(value.d_value, 9);
  stat.minAssign(12);
  EXPECT_EQ(value.d_value, 9);
  stat.minAssign(-4);
  EXPECT_EQ(printed(value), "-4");
  EXPECT_EQ(printedSafe(value), "-4");
  stat = 0;
  EXPECT_TRUE(value.isDefault());
  EXPECT_EQ(std::get<int64_t>(value.getViewer()), 0);
}

TEST_F(StatisticValueTest, StringAndAverage)
{
  StatisticBackedValue<std::string> text;
  ValueStat<std::string> textStat(&text);
  EXPECT_TRUE(text.isDefault());
  EXPECT_EQ(printed(text), "");
  textStat.set("input.smt2");
  EXPECT_FALSE(text.isDefault());
  EXPECT_EQ(printed(text), "input.smt2");
  EXPECT_EQ(printedSafe(text), "input.smt2");

  StatisticAverageValue avg;
  AverageStat avgStat(&avg);
  EXPECT_TRUE(avg.isDefault());
  EXPECT_TRUE(std::isnan(avg.get()));
  EXPECT_EQ(printedSafe(avg), "nan");
  avgStat << 1.0 << 2.0;
  EXPECT_FALSE(avg.isDefault());
  EXPECT_EQ(avg.get(), 1.5);
  EXPECT_EQ(printed(avg), "1.5");
  EXPECT_EQ(printedSafe(avg), "1.5");
  avgStat << 0.0;
  // The stream's own formatting: six significant digits by default.
  EXPECT_EQ(printed(avg), "1");
  avgStat << 0.0 << 0.0 << 0.0;
  EXPECT_EQ(printed(avg), "0.5");
  avgStat << 1.0;
  EXPECT_EQ(printed(avg), "0.571429");
}

TEST_F(StatisticValueTest, Timer)
{
  StatisticTimerValue value;
  TimerStat timer(&value);
  EXPECT_TRUE(value.isDefault());
  EXPECT_EQ(printed(value), "0ms");
  timer.start();
  EXPECT_TRUE(timer.running());
  EXPECT_FALSE(value.isDefault());
  timer.stop();
  EXPECT_FALSE(timer.running());
  // Far below a millisecond, yet no longer the default.
  EXPECT_FALSE(value.isDefault());
  EXPECT_EQ(printed(value), "0ms");
  EXPECT_EQ(printedSafe(value), "0ms");

  timer.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_GE(value.get(), 3);
  timer.stop();
  int64_t ms = value.get();
  EXPECT_GE(ms, 3);
  EXPECT_EQ(printed(value), std::to_string(ms) + "ms");
  EXPECT_EQ(printedSafe(value), std::to_string(ms) + "ms");
}

TEST_F(StatisticValueTest, CodeTimerNesting)
{
  StatisticTimerValue value;
  TimerStat timer(&value);
  {
    CodeTimer outer(timer);
    EXPECT_TRUE(timer.running());
    {
      CodeTimer inner(timer, true);
      EXPECT_TRUE(timer.running());
    }
    // The inner guard left the interval to the outer one.
    EXPECT_TRUE(timer.running());
    {
      CodeTimer restart(timer);
    }
    EXPECT_FALSE(timer.running());
  }
  EXPECT_FALSE(timer.running());
  EXPECT_FALSE(value.isDefault());
}

TEST_F(StatisticValueTest, HistogramOfUnsigned)
{
  StatisticHistogramValue<uint32_t> value;
  HistogramStat<uint32_t> hist(&value);
  EXPECT_TRUE(value.isDefault());
  EXPECT_EQ(printed(value), "{  }");
  EXPECT_EQ(printedSafe(value), "{  }");
  hist << 5 << 3 << 7;
  EXPECT_EQ(value.d_offset, 3);
  EXPECT_EQ(value.d_hist, (std::vector<uint64_t>{1, 0, 1, 0, 1}));
  EXPECT_EQ(printed(value), "{ 3: 1, 5: 1, 7: 1 }");
  EXPECT_EQ(printedSafe(value), "{ 3: 1, 5: 1, 7: 1 }");

  StatisticHistogramValue<uint32_t> other;
  HistogramStat<uint32_t> otherHist(&other);
  otherHist << 10 << 2 << 2;
  // The viewer orders by text, the safe form by value.
  EXPECT_EQ(printed(other), "{ 10: 1, 2: 2 }");
  EXPECT_EQ(printedSafe(other), "{ 2: 2, 10: 1 }");
}

TEST_F(StatisticValueTest, HistogramOfEnumerations)
{
  StatisticHistogramValue<theory::TheoryId> theories;
  HistogramStat<theory::TheoryId> hist(&theories);
  hist << theory::THEORY_UF << theory::THEORY_ARITH << theory::THEORY_UF;
  EXPECT_EQ(printed(theories), "{ THEORY_ARITH: 1, THEORY_UF: 2 }");
  EXPECT_EQ(printedSafe(theories), "{ THEORY_UF: 2, THEORY_ARITH: 1 }");
  // Values that print alike: the smallest one's count stays in the viewer.
  hist << static_cast<theory::TheoryId>(16) << static_cast<theory::TheoryId>(15)
       << static_cast<theory::TheoryId>(16);
  auto viewer = std::get<3>(theories.getViewer());
  EXPECT_EQ(viewer.at("UNKNOWN_THEORY"), 1u);
  EXPECT_EQ(printedSafe(theories),
            "{ THEORY_UF: 2, THEORY_ARITH: 1, UNKNOWN_THEORY: 1, "
            "UNKNOWN_THEORY: 2 }");

  StatisticHistogramValue<theory::InferenceId> inferences;
  HistogramStat<theory::InferenceId>(&inferences)
      << theory::InferenceId::ARITH_SPLIT_DEQ << theory::InferenceId::UNKNOWN;
  EXPECT_EQ(printed(inferences), "{ ?: 1, ARITH_SPLIT_DEQ: 1 }");

  // Public kinds have no allocation-free names.
  StatisticHistogramValue<tovra::Kind> kinds;
  HistogramStat<tovra::Kind> kindHist(&kinds);
  for (int i = 0; i < 4; ++i)
  {
    kindHist << static_cast<tovra::Kind>(12);
  }
  EXPECT_EQ(printedSafe(kinds), "{ <unsupported>: 4 }");
  EXPECT_THROW(kinds.getViewer(), LogicException);
}

TEST_F(StatisticValueTest, ReferenceAndSize)
{
  StatisticReferenceValue<int64_t> ref;
  ReferenceStat<int64_t> refStat(&ref);
  EXPECT_TRUE(ref.isDefault());
  EXPECT_EQ(printedSafe(ref), "0");
  int64_t counter = 0;
  refStat.set(counter);
  EXPECT_TRUE(ref.isDefault());
  counter = 7;
  EXPECT_FALSE(ref.isDefault());
  EXPECT_EQ(printed(ref), "7");
  refStat.commit();
  counter = 9;
  EXPECT_EQ(printed(ref), "7");
  EXPECT_EQ(printedSafe(ref), "7");

  StatisticReferenceValue<uint32_t> ref32;
  uint32_t small = 4000000000u;
  ReferenceStat<uint32_t>(&ref32).set(small);
  EXPECT_EQ(printed(ref32), "4000000000");
  EXPECT_EQ(printedSafe(ref32), "4000000000");

  StatisticSizeValue<std::vector<int>> size;
  SizeStat<std::vector<int>> sizeStat(&size);
  EXPECT_TRUE(size.isDefault());
  EXPECT_EQ(printed(size), "0");
  EXPECT_EQ(printedSafe(size), "0");
  std::vector<int> items{1, 2, 3};
  sizeStat.set(items);
  EXPECT_EQ(printed(size), "3");
  sizeStat.commit();
  items.push_back(4);
  EXPECT_EQ(printed(size), "3");
  EXPECT_EQ(printedSafe(size), "3");
}

TEST(StatViewerDataTest, Printing)
{
  auto text = [](const StatViewerData& d) {
    std::stringstream ss;
    detail::print(ss, d);
    return ss.str();
  };
  EXPECT_EQ(text(int64_t(-3)), "-3");
  EXPECT_EQ(text(0.125), "0.125");
  EXPECT_EQ(text(std::string("a b")), "a b");
  EXPECT_EQ(text(std::map<std::string, uint64_t>{}), "{  }");
  EXPECT_EQ(text(std::map<std::string, uint64_t>{{"b", 2}, {"a", 1}}),
            "{ a: 1, b: 2 }");
}

}  // namespace
}  // namespace tovra::internal
