#include "realloc_probe.h"

#include <cstdlib>

namespace tovra::test {

bool ReallocProbe::s_fail = false;
size_t ReallocProbe::s_lastSize = 0;

bool ReallocProbe::available()
{
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  return true;
#endif
}

}  // namespace tovra::test

#if !defined(__SANITIZE_ADDRESS__)

extern "C" void* __libc_realloc(void* ptr, size_t size);

extern "C" void* realloc(void* ptr, size_t size)
{
  tovra::test::ReallocProbe::s_lastSize = size;
  if (tovra::test::ReallocProbe::s_fail)
  {
    return nullptr;
  }
  return __libc_realloc(ptr, size);
}

#endif
