#include "context/cdlist.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "counted.h"

namespace tovra::context {
namespace {

using test::Counted;

/** Records the value of every element it is applied to. */
class LogCleanUp
{
 public:
  LogCleanUp(std::vector<int>* log) : d_log(log) {}
  void operator()(Counted& c) { d_log->push_back(c.value()); }

 private:
  std::vector<int>* d_log;
};

using LoggedList = CDList<Counted, LogCleanUp>;

std::vector<int> values(const LoggedList& list)
{
  std::vector<int> result;
  for (const Counted& c : list)
  {
    result.push_back(c.value());
  }
  return result;
}

class CDListTest : public ::testing::Test
{
 protected:
  void SetUp() override { d_baseline = Counted::s_live; }
  void TearDown() override { EXPECT_EQ(Counted::s_live, d_baseline); }

  int d_baseline = 0;
  std::vector<int> d_cleaned;
};

TEST_F(CDListTest, PopRemovesElementsOfItsLevelNewestFirst)
{
  Context ctx;
  LoggedList list(&ctx, LogCleanUp(&d_cleaned));
  for (int i = 1; i <= 3; ++i)
  {
    list.push_back(Counted(i));
  }
  ctx.push();
  list.push_back(Counted(4));
  ctx.push();
  list.push_back(Counted(5));
  list.push_back(Counted(6));
  EXPECT_EQ(list.size(), 6u);
  EXPECT_EQ(list.back().value(), 6);
  EXPECT_EQ(list[3].value(), 4);
  int live = Counted::s_live;
  ctx.pop();
  EXPECT_EQ(d_cleaned, (std::vector<int>{6, 5}));
  EXPECT_EQ(Counted::s_live, live - 2);
  EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3, 4}));
  ctx.pop();
  EXPECT_EQ(d_cleaned, (std::vector<int>{6, 5, 4}));
  EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3}));
}

TEST_F(CDListTest, DestructionCleansUpFromTheLastElement)
{
  Context ctx;
  {
    LoggedList list(&ctx, LogCleanUp(&d_cleaned));
    for (int i = 1; i <= 4; ++i)
    {
      list.push_back(Counted(i));
    }
  }
  EXPECT_EQ(d_cleaned, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(CDListTest, DestructionAboveLevelZeroCleansEachElementOnce)
{
  Context ctx;
  std::optional<LoggedList> list;
  list.emplace(&ctx, LogCleanUp(&d_cleaned));
  list->push_back(Counted(1));
  ctx.push();
  list->push_back(Counted(2));
  ctx.push();
  list->push_back(Counted(3));
  list.reset();
  EXPECT_EQ(d_cleaned, (std::vector<int>{3, 2, 1}));
  ctx.popto(0);
  EXPECT_EQ(d_cleaned.size(), 3u);
}

TEST_F(CDListTest, ListCreatedAboveLevelZeroIsEmptyAfterItsLevel)
{
  Context ctx;
  ctx.push();
  ctx.push();
  CDList<std::string> list(&ctx);
  list.push_back("a");
  list.push_back("b");
  ctx.pop();
  EXPECT_TRUE(list.empty());
  list.push_back("c");
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], "c");
  ctx.pop();
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tovra::context
