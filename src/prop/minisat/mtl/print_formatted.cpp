#include "prop/minisat/mtl/print_formatted.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>
#include <vector>

namespace tovra::internal::Minisat {

void printFormatted(std::ostream& out, const char* format, ...)
{
  char buf[256];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(buf, sizeof(buf), format, args);
  va_end(args);
  if (n < 0)
  {
    va_end(again);
    return;
  }
  if (static_cast<size_t>(n) < sizeof(buf))
  {
    out.write(buf, n);
  }
  else
  {
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, again);
    out.write(big.data(), n);
  }
  va_end(again);
}

}  // namespace tovra::internal::Minisat
