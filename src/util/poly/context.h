// A polynomial context: the variables that its polynomials, algebraic
// numbers and interval assignments speak about, with their names. A node
// manager owns one; everything of nonlinear arithmetic lives in it.
#ifndef TOVRA__UTIL__POLY__CONTEXT_H
#define TOVRA__UTIL__POLY__CONTEXT_H

#include <string>
#include <vector>

#include "util/poly/variable.h"

namespace tovra::internal::poly {

class Context
{
 public:
  Context() = default;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  /** A new variable; names need not be unique. */
  Variable newVariable(const std::string& name);
  /** The name the variable was made with; it must belong to this context. */
  const std::string& getVariableName(const Variable& v) const;

 private:
  /** The names, indexed by variable identifier. */
  std::vector<std::string> d_names;
};

}  // namespace tovra::internal::poly

#endif
