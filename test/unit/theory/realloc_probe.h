// Fault injection for the C allocator's realloc in this test program: the
// program's realloc forwards to the C library unless told to fail. Not
// available under the address sanitizer, which owns the allocator.
#ifndef TOVRA__TEST__UNIT__THEORY__REALLOC_PROBE_H
#define TOVRA__TEST__UNIT__THEORY__REALLOC_PROBE_H

#include <cstddef>

namespace tovra::test {

struct ReallocProbe
{
  /** Whether realloc is replaced in this build. */
  static bool available();
  /** While set, every realloc fails. */
  static bool s_fail;
  /** The size of the last request. */
  static size_t s_lastSize;
};

}  // namespace tovra::test

#endif
