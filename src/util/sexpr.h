// S-expression forms in which statistics and other information are
// returned to the caller of get-info.
#ifndef TOVRA__UTIL__SEXPR_H
#define TOVRA__UTIL__SEXPR_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "util/statistics_value.h"

namespace tovra::internal {

/**
 * "true", "false" and decimal integers and rationals bare; any other text
 * as an SMT-LIB string literal: between double quotes, with each double
 * quote inside doubled.
 */
void toSExpr(std::ostream& out, const std::string& s);

/**
 * The value as an S-expression: a histogram as a list of (name count)
 * pairs, anything else by the rule above.
 */
void toSExpr(std::ostream& out, const std::unique_ptr<StatisticBaseValue>& sbv);

/** A list of (name value) pairs, e.g. of a whole statistics registry. */
template <typename Iterator>
std::string toSExpr(Iterator begin, Iterator end)
{
  std::stringstream ss;
  ss << "(";
  for (Iterator it = begin; it != end; ++it)
  {
    if (it != begin)
    {
      ss << " ";
    }
    ss << "(";
    toSExpr(ss, it->first);
    ss << " ";
    toSExpr(ss, it->second);
    ss << ")";
  }
  ss << ")";
  return ss.str();
}

std::string toSExpr(const std::string& s);
std::string toSExpr(int64_t v);
std::string toSExpr(uint64_t v);
/** A list of lists of strings, each string by the rule above. */
std::string toSExpr(const std::vector<std::vector<std::string>>& v);

}  // namespace tovra::internal

#endif
