// The rewrite identifiers of the strings rewriter: every rewrite that a
// step performs is reported, and counted, under one of them.
#ifndef TOVRA__THEORY__STRINGS__REWRITES_H
#define TOVRA__THEORY__STRINGS__REWRITES_H

#include <iosfwd>

#include "theory/strings/rewrites_enum.h"

namespace tovra::internal::theory::strings {

/** Writes the identifier's name. */
std::ostream& operator<<(std::ostream& out, Rewrite r);

}  // namespace tovra::internal::theory::strings

#endif
