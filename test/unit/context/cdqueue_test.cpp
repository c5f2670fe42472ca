#include "context/cdqueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/cdtrail_queue.h"

namespace tovra::context {
namespace {

class LogCleanUp
{
 public:
  LogCleanUp(std::vector<std::string>* log) : d_log(log) {}
  void operator()(std::string& s) { d_log->push_back(s); }

 private:
  std::vector<std::string>* d_log;
};

using LoggedQueue = CDQueue<std::string, LogCleanUp>;

TEST(CDQueueTest, ConsumingOlderElementsDiscardsNothing)
{
  Context ctx;
  std::vector<std::string> cleaned;
  LoggedQueue queue(&ctx, LogCleanUp(&cleaned));
  queue.push("a");
  queue.push("b");
  ctx.push();
  EXPECT_EQ(queue.front(), "a");
  queue.pop();
  EXPECT_EQ(queue.front(), "b");
  queue.pop();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.size(), 0u);
  EXPECT_TRUE(cleaned.empty());
  ctx.pop();
  EXPECT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue.front(), "a");
}

TEST(CDQueueTest, RunningEmptyDiscardsElementsPushedSinceTheLastSave)
{
  Context ctx;
  std::vector<std::string> cleaned;
  LoggedQueue queue(&ctx, LogCleanUp(&cleaned));
  queue.push("a");
  queue.push("b");
  ctx.push();
  queue.pop();
  queue.pop();
  queue.push("c");
  queue.push("d");
  EXPECT_EQ(queue.front(), "c");
  queue.pop();
  queue.pop();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(cleaned, (std::vector<std::string>{"d", "c"}));
  // The underlying list is back at the two elements from level 0.
  using List = CDList<std::string, LogCleanUp>;
  EXPECT_EQ(static_cast<const List&>(queue).size(), 2u);
  queue.push("e");
  EXPECT_EQ(queue.front(), "e");
  ctx.pop();
  EXPECT_EQ(cleaned, (std::vector<std::string>{"d", "c", "e"}));
  EXPECT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue.front(), "a");
}

TEST(CDQueueTest, TrailQueuePositionsAndBacktracking)
{
  Context ctx;
  CDTrailQueue<std::string> trail(&ctx);
  EXPECT_TRUE(trail.empty());
  EXPECT_EQ(trail.enqueue("a"), 0u);
  EXPECT_EQ(trail.enqueue("b"), 1u);
  trail.dequeue();
  ctx.push();
  EXPECT_EQ(trail.enqueue("c"), 2u);
  EXPECT_EQ(trail.front(), "b");
  trail.dequeue();
  trail.dequeue();
  EXPECT_TRUE(trail.empty());
  ctx.pop();
  EXPECT_FALSE(trail.empty());
  EXPECT_EQ(trail.front(), "b");
  EXPECT_EQ(trail.enqueue("d"), 2u);
}

}  // namespace
}  // namespace tovra::context
