// Region memory of a context: bump allocation through fixed-size chunks,
// reclaimed a whole level at a time when the level is popped.
#ifndef TOVRA__CONTEXT__CONTEXT_MM_H
#define TOVRA__CONTEXT__CONTEXT_MM_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace tovra::context {

/**
 * Hands out raw memory that stays valid until the pop of the level at which
 * it was handed out. No destructor is ever run on this memory: records placed
 * here must release what they own before their level is popped.
 */
class ContextMemoryManager
{
 public:
  /** Size of every chunk; no single request may exceed it. */
  static constexpr size_t chunkSizeBytes = 16384;
  /** Chunks kept for reuse after a pop; the rest go back to the heap. */
  static constexpr size_t maxFreeChunks = 100;

  ContextMemoryManager();
  ~ContextMemoryManager();
  ContextMemoryManager(const ContextMemoryManager&) = delete;
  ContextMemoryManager& operator=(const ContextMemoryManager&) = delete;

  /**
   * Returns size uninitialised bytes. There is no rounding: every record
   * placed here has a size that is a multiple of 8, which keeps 8-byte
   * alignment.
   */
  void* newData(size_t size);

  /** Room for one record of type T (see newData). */
  template <class T>
  void* newDataFor()
  {
    static_assert(alignof(T) <= 8, "context memory is only 8-byte aligned");
    return newData(sizeof(T));
  }

  /** Records the allocation point for the matching pop. */
  void push();
  /** Returns to the allocation point of the matching push. */
  void pop();

 private:
  /** Makes a fresh chunk current, reusing a spare one when there is one. */
  void newChunk();

  std::vector<char*> d_chunks;
  std::deque<char*> d_spareChunks;
  char* d_nextFree;
  char* d_endChunk;
  uint32_t d_chunkIndex;
  std::vector<char*> d_nextFreeSaved;
  std::vector<char*> d_endChunkSaved;
  std::vector<uint32_t> d_chunkIndexSaved;
};

}  // namespace tovra::context

#endif
