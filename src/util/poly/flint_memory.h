// Ownership of memory that FLINT hands out, for the sources of this layer.
#ifndef TOVRA__UTIL__POLY__FLINT_MEMORY_H
#define TOVRA__UTIL__POLY__FLINT_MEMORY_H

#include <flint/flint.h>

#include <string>

namespace tovra::internal::poly {

/** A C string allocated by FLINT, freed with flint_free. */
class FlintString
{
 public:
  explicit FlintString(char* text) : d_text(text) {}
  ~FlintString() { flint_free(d_text); }
  FlintString(const FlintString&) = delete;
  FlintString& operator=(const FlintString&) = delete;

  std::string str() const { return d_text; }

 private:
  char* d_text;
};

}  // namespace tovra::internal::poly

#endif
