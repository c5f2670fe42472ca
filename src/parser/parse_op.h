// The head of an SMT-LIB application while it is read: a built-in kind, a
// symbol, a known term, or numeral indices, until the state turns it and
// the arguments into a term.
#ifndef TOVRA__PARSER__PARSE_OP_H
#define TOVRA__PARSER__PARSE_OP_H

#include <cstdint>
#include <string>
#include <vector>

#include "tovra/tovra_kind.h"
#include "tovra/tovra_term.h"

namespace tovra {

struct ParseOp
{
  ParseOp(Kind k = Kind::NULL_TERM) : d_kind(k) {}

  /**
   * NULL_TERM when known only by name, UNDEFINED_KIND for an indexed
   * operator by name and numerals, INTERNAL_KIND while waiting for special
   * treatment (a match being read, a constant-array ascription).
   */
  Kind d_kind;
  std::string d_name;
  Term d_expr;
  std::vector<uint32_t> d_indices;
};

}  // namespace tovra

#endif
