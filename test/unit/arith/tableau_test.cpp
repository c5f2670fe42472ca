#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "theory/arith/linear/tableau.h"

namespace tovra::internal::test {
namespace {

using namespace theory::arith::linear;

/** Records the sign changes that the tableau reports. */
class RecordingCallback : public CoefficientChangeCallback
{
 public:
  void update(RowIndex r, ArithVar v, int32_t o, int32_t n) override
  {
    d_updates.emplace_back(r, v, o, n);
  }
  void multiplyRow(RowIndex r, int32_t s) override
  {
    d_multiplies.emplace_back(r, s);
  }
  bool canUseRow(RowIndex) const override { return true; }

  std::vector<std::tuple<RowIndex, ArithVar, int32_t, int32_t>> d_updates;
  std::vector<std::pair<RowIndex, int32_t>> d_multiplies;
};

class TableauTest : public ::testing::Test
{
 protected:
  TableauTest()
  {
    for (int i = 0; i < 10; ++i)
    {
      d_tab.increaseSize();
    }
  }
  /** The coefficients of row r by column. */
  std::map<ArithVar, Rational> row(RowIndex r)
  {
    std::map<ArithVar, Rational> m;
    for (auto i = d_tab.getRow(r).begin(); !i.atEnd(); ++i)
    {
      m[i->getColVar()] = i->getCoefficient();
    }
    return m;
  }
  void addRow(ArithVar b, std::vector<std::pair<int64_t, ArithVar>> ms)
  {
    std::vector<Rational> cs;
    std::vector<ArithVar> vs;
    for (auto [c, v] : ms)
    {
      cs.emplace_back(c);
      vs.push_back(v);
    }
    d_tab.addRow(b, cs, vs);
  }

  Tableau d_tab;
};

TEST_F(TableauTest, PrintsRows)
{
  RowIndex r0 = d_tab.requestRowIndex();
  RowIndex r1 = d_tab.requestRowIndex();
  RowIndex r2 = d_tab.requestRowIndex();
  RowIndex r3 = d_tab.requestRowIndex();
  EXPECT_EQ(r0 + 1, r1);
  EXPECT_EQ(r3, 3u);
  (void)r2;
  d_tab.addEntry(r3, 7, Rational(-1));
  d_tab.addEntry(r3, 5, Rational(1, 2));
  std::stringstream ss;
  d_tab.printRow(r3, ss);
  EXPECT_EQ(ss.str(), "{3:5*1/2,7*-1,}\n");
}

TEST_F(TableauTest, PivotRewritesOtherRows)
{
  // x3 = 2 x1 + x2; x4 = 3 x1 + x5; x6 = x1 - x2 / 2.
  addRow(3, {{2, 1}, {1, 2}});
  addRow(4, {{3, 1}, {1, 5}});
  d_tab.addRow(6, {Rational(1), Rational(-1, 2)}, {1, 2});
  RecordingCallback cb;
  RowIndex r = d_tab.basicToRowIndex(3);
  d_tab.pivot(3, 1, cb);
  EXPECT_TRUE(d_tab.isBasic(1));
  EXPECT_FALSE(d_tab.isBasic(3));
  EXPECT_EQ(d_tab.basicToRowIndex(1), r);
  auto pivoted = row(r);
  EXPECT_EQ(pivoted[1], Rational(-1));
  EXPECT_EQ(pivoted[2], Rational(-1, 2));
  EXPECT_EQ(pivoted[3], Rational(1, 2));
  ASSERT_EQ(cb.d_multiplies.size(), 1u);
  EXPECT_EQ(cb.d_multiplies[0], std::make_pair(r, -1));
  auto r4 = row(d_tab.basicToRowIndex(4));
  EXPECT_EQ(r4.count(1), 0u);
  EXPECT_EQ(r4[3], Rational(3, 2));
  EXPECT_EQ(r4[2], Rational(-3, 2));
  // x6 = (x3/2 - x2/2) - x2/2: x2 is -1.
  auto r6 = row(d_tab.basicToRowIndex(6));
  EXPECT_EQ(r6[3], Rational(1, 2));
  EXPECT_EQ(r6[2], Rational(-1));
  EXPECT_EQ(d_tab.getColLength(1), 1u);
}

TEST_F(TableauTest, CancellationRemovesEntries)
{
  // x3 = x1 + x2, then x4 = x3 - x2 = x1: x2 cancels.
  addRow(3, {{1, 1}, {1, 2}});
  addRow(4, {{1, 3}, {-1, 2}});
  auto r4 = row(d_tab.basicToRowIndex(4));
  EXPECT_EQ(r4.size(), 2u);
  EXPECT_EQ(r4[1], Rational(1));
  EXPECT_EQ(r4[4], Rational(-1));
  // The freed entries are the next ones handed out.
  uint32_t inUse = d_tab.getNumEntriesInUse();
  RecordingCallback cb;
  d_tab.manipulateRowEntry(d_tab.basicToRowIndex(4), 1, Rational(-1), cb);
  EXPECT_EQ(d_tab.getNumEntriesInUse(), inUse - 1);
  ASSERT_EQ(cb.d_updates.size(), 1u);
  EXPECT_EQ(std::get<2>(cb.d_updates[0]), 1);
  EXPECT_EQ(std::get<3>(cb.d_updates[0]), 0);
}

TEST_F(TableauTest, RemovedRowIndexIsReused)
{
  addRow(3, {{1, 1}});
  RowIndex r = d_tab.basicToRowIndex(3);
  d_tab.removeBasicRow(3);
  EXPECT_FALSE(d_tab.isBasic(3));
  addRow(4, {{1, 2}});
  EXPECT_EQ(d_tab.basicToRowIndex(4), r);
}

TEST_F(TableauTest, SubstitutionPlusTimesConstant)
{
  addRow(3, {{1, 1}, {1, 2}});
  addRow(4, {{2, 1}});
  RecordingCallback cb;
  d_tab.substitutePlusTimesConstant(4, 3, Rational(0), cb);
  EXPECT_TRUE(cb.d_updates.empty());
  EXPECT_EQ(row(d_tab.basicToRowIndex(4)).size(), 2u);
  d_tab.substitutePlusTimesConstant(4, 3, Rational(2), cb);
  auto r4 = row(d_tab.basicToRowIndex(4));
  EXPECT_EQ(r4[1], Rational(4));
  EXPECT_EQ(r4[2], Rational(2));
  EXPECT_EQ(r4.count(3), 0u);
}

}  // namespace
}  // namespace tovra::internal::test
