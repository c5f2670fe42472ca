#include "util/unknown_explanation.h"

#include <ostream>
#include <string>

#include "tovra/tovra_exception.h"

namespace tovra {

std::ostream& operator<<(std::ostream& out, UnknownExplanation e)
{
  static const char* const names[] = {
      "REQUIRES_FULL_CHECK",
      "INCOMPLETE",
      "TIMEOUT",
      "RESOURCEOUT",
      "MEMOUT",
      "INTERRUPTED",
      "UNSUPPORTED",
      "OTHER",
      "REQUIRES_CHECK_AGAIN",
      "UNKNOWN_REASON",
  };
  int32_t v = static_cast<int32_t>(e);
  if (v < 0 || v > static_cast<int32_t>(UnknownExplanation::UNKNOWN_REASON))
  {
    throw TOVRAApiException("unhandled enum value '" + std::to_string(v)
                            + "' encountered");
  }
  return out << names[v];
}

}  // namespace tovra
