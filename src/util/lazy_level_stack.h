// A stack of levels that are counted, not opened, until something is added
// at its top, so that pushing 2^32 - 1 levels costs nothing. Opening the
// counted levels opens one real level for all of them: nothing was added in
// those below its top. Closing a real level that stands for k counted ones
// leaves the k - 1 below it counted again.
#ifndef TOVRA__UTIL__LAZY_LEVEL_STACK_H
#define TOVRA__UTIL__LAZY_LEVEL_STACK_H

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tovra::internal {

class LazyLevelStack
{
 public:
  /** Counts n more levels. */
  void push(uint64_t n) { d_unopened += n; }

  /**
   * Opens the counted levels, if any, as one real level: openOne opens it
   * (and may throw, leaving them counted).
   */
  template <class OpenOne>
  void open(OpenOne&& openOne)
  {
    if (d_unopened == 0)
    {
      return;
    }
    openOne();
    d_blocks.push_back(d_unopened);
    d_unopened = 0;
  }

  /**
   * Closes n levels, the counted ones first; closeOne closes one real
   * level. The caller makes sure that n is at most size().
   */
  template <class CloseOne>
  void pop(uint64_t n, CloseOne&& closeOne)
  {
    while (n > 0)
    {
      if (d_unopened > 0)
      {
        uint64_t closed = std::min(n, d_unopened);
        d_unopened -= closed;
        n -= closed;
        continue;
      }
      closeOne();
      d_unopened = d_blocks.back() - 1;
      d_blocks.pop_back();
      --n;
    }
  }

  /** The number of levels, counted and opened. */
  uint64_t size() const
  {
    uint64_t levels = d_unopened;
    for (uint64_t block : d_blocks)
    {
      levels += block;
    }
    return levels;
  }

  /** Forgets every level; the caller has closed the real ones. */
  void clear()
  {
    d_unopened = 0;
    d_blocks.clear();
  }

 private:
  /** The levels counted above the real ones. */
  uint64_t d_unopened = 0;
  /** Per real level, the number of levels it stands for. */
  std::vector<uint64_t> d_blocks;
};

}  // namespace tovra::internal

#endif
