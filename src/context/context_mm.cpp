#include "context/context_mm.h"

#include <cstdlib>
#include <new>

#include "util/fatal_stream.h"

namespace tovra::context {

namespace {

char* allocateChunk()
{
  // Raw system memory: chunks never hold objects the allocator knows about.
  char* chunk = static_cast<char*>(std::malloc(ContextMemoryManager::chunkSizeBytes));
  if (chunk == nullptr)
  {
    throw std::bad_alloc();
  }
  return chunk;
}

}  // namespace

ContextMemoryManager::ContextMemoryManager() : d_chunkIndex(0)
{
  d_chunks.push_back(allocateChunk());
  d_nextFree = d_chunks.back();
  d_endChunk = d_nextFree + chunkSizeBytes;
}

ContextMemoryManager::~ContextMemoryManager()
{
  while (!d_chunks.empty())
  {
    std::free(d_chunks.back());
    d_chunks.pop_back();
  }
  while (!d_spareChunks.empty())
  {
    std::free(d_spareChunks.back());
    d_spareChunks.pop_back();
  }
}

void* ContextMemoryManager::newData(size_t size)
{
  char* p = d_nextFree;
  d_nextFree += size;
  if (d_nextFree > d_endChunk)
  {
    newChunk();
    p = d_nextFree;
    d_nextFree += size;
    AlwaysAssert(d_nextFree <= d_endChunk)
        << "Request is bigger than memory chunk size";
  }
  return p;
}

void ContextMemoryManager::newChunk()
{
  if (d_spareChunks.empty())
  {
    char* chunk = allocateChunk();
    try
    {
      d_chunks.push_back(chunk);
    }
    catch (...)
    {
      std::free(chunk);
      throw;
    }
  }
  else
  {
    // The most recently released chunk is the likeliest to be in cache.
    d_chunks.push_back(d_spareChunks.back());
    d_spareChunks.pop_back();
  }
  ++d_chunkIndex;
  d_nextFree = d_chunks.back();
  d_endChunk = d_nextFree + chunkSizeBytes;
}

void ContextMemoryManager::push()
{
  d_nextFreeSaved.push_back(d_nextFree);
  d_endChunkSaved.push_back(d_endChunk);
  d_chunkIndexSaved.push_back(d_chunkIndex);
}

void ContextMemoryManager::pop()
{
  d_nextFree = d_nextFreeSaved.back();
  d_nextFreeSaved.pop_back();
  d_endChunk = d_endChunkSaved.back();
  d_endChunkSaved.pop_back();
  while (d_chunkIndex > d_chunkIndexSaved.back())
  {
    d_spareChunks.push_back(d_chunks.back());
    d_chunks.pop_back();
    --d_chunkIndex;
  }
  d_chunkIndexSaved.pop_back();
  while (d_spareChunks.size() > maxFreeChunks)
  {
    std::free(d_spareChunks.front());
    d_spareChunks.pop_front();
  }
}

}  // namespace tovra::context
