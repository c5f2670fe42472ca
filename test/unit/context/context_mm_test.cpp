#include "context/context_mm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tovra::context {
namespace {

constexpr size_t kChunk = ContextMemoryManager::chunkSizeBytes;

char* take(ContextMemoryManager& mm, size_t size)
{
  return static_cast<char*>(mm.newData(size));
}

TEST(ContextMemoryManagerTest, BumpsThroughChunkAndResumesAfterPop)
{
  ContextMemoryManager mm;
  char* a = take(mm, 16000);
  char* b = take(mm, 200);
  EXPECT_EQ(b, a + 16000);
  mm.push();
  // 184 bytes remain: a larger request abandons them for a fresh chunk.
  char* c = take(mm, 1000);
  EXPECT_NE(c, b + 200);
  mm.pop();
  EXPECT_EQ(take(mm, 8), b + 200);
}

TEST(ContextMemoryManagerTest, LevelWithoutNewChunkOnlyResetsPointer)
{
  ContextMemoryManager mm;
  char* a = take(mm, 64);
  mm.push();
  take(mm, 64);
  take(mm, 64);
  mm.pop();
  EXPECT_EQ(take(mm, 8), a + 64);
}

TEST(ContextMemoryManagerTest, RequestOfAWholeChunk)
{
  ContextMemoryManager mm;
  char* a = take(mm, kChunk);
  std::memset(a, 0xab, kChunk);
  char* b = take(mm, kChunk);
  EXPECT_NE(b, a);
  std::memset(b, 0xcd, kChunk);
  EXPECT_EQ(static_cast<unsigned char>(a[kChunk - 1]), 0xab);
}

TEST(ContextMemoryManagerTest, MemoryBeforePushSurvivesPop)
{
  ContextMemoryManager mm;
  char* kept = take(mm, 1024);
  std::memset(kept, 0x5a, 1024);
  mm.push();
  for (int i = 0; i < 40; ++i)
  {
    std::memset(take(mm, 1000), 0xff, 1000);
  }
  mm.pop();
  for (int i = 0; i < 1024; ++i)
  {
    ASSERT_EQ(static_cast<unsigned char>(kept[i]), 0x5a);
  }
}

TEST(ContextMemoryManagerTest, ReusesMostRecentlyReleasedChunkFirst)
{
  ContextMemoryManager mm;
  take(mm, kChunk);  // the first chunk is full
  mm.push();
  char* first = take(mm, 10);
  char* second = take(mm, kChunk);
  take(mm, 100);
  mm.pop();
  mm.push();
  // The earlier pop released the second chunk before the first one.
  EXPECT_EQ(take(mm, kChunk), first);
  EXPECT_EQ(take(mm, kChunk), second);
  mm.pop();
}

TEST(ContextMemoryManagerTest, SpareChunksAreBounded)
{
  ContextMemoryManager mm;
  take(mm, kChunk);
  mm.push();
  std::vector<char*> chunks;
  for (int i = 0; i < 150; ++i)
  {
    chunks.push_back(take(mm, kChunk));
  }
  mm.pop();
  // The 50 chunks acquired last went back to the heap; the 100 acquired
  // first are reused, earliest first.
  mm.push();
  for (size_t i = 0; i < ContextMemoryManager::maxFreeChunks; ++i)
  {
    ASSERT_EQ(take(mm, kChunk), chunks[i]) << "chunk " << i;
  }
  mm.pop();
}

using ContextMemoryManagerDeathTest = ::testing::Test;

TEST_F(ContextMemoryManagerDeathTest, RequestBeyondChunkIsFatal)
{
  ContextMemoryManager mm;
  EXPECT_DEATH(take(mm, kChunk + 1),
               "Fatal failure within .*newData.* at .*src/context/context_mm\\.cpp:"
               "[0-9]+\nCheck failure\n\n d_nextFree <= d_endChunk\n"
               "Request is bigger than memory chunk size");
}

}  // namespace
}  // namespace tovra::context
