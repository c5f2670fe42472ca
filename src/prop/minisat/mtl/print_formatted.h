// printf-style output of the MiniSat-derived code's tables and dumps onto
// the solver's output stream.
#ifndef TOVRA__PROP__MINISAT__MTL__PRINT_FORMATTED_H
#define TOVRA__PROP__MINISAT__MTL__PRINT_FORMATTED_H

#include <iosfwd>

namespace tovra::internal::Minisat {

/** Writes the formatted text to out; no flush. */
void printFormatted(std::ostream& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace tovra::internal::Minisat

#endif
