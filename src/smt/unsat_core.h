// An unsat core as the user sees it: the formulas of the core, or the
// names of the assertions that make it up.
#ifndef TOVRA__SMT__UNSAT_CORE_H
#define TOVRA__SMT__UNSAT_CORE_H

#include <iosfwd>
#include <string>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class UnsatCore
{
 public:
  /** A core of formulas. */
  explicit UnsatCore(const std::vector<Node>& core);
  /** A core of assertion names. */
  explicit UnsatCore(std::vector<std::string> names);

  /** Whether the core is given by names rather than by formulas. */
  bool useNames() const { return d_byName; }
  const std::vector<Node>& getCore() const { return d_formulas; }
  const std::vector<std::string>& getCoreNames() const { return d_formulaNames; }
  std::vector<Node>::const_iterator begin() const { return d_formulas.begin(); }
  std::vector<Node>::const_iterator end() const { return d_formulas.end(); }

  /** Prints through the printer of the stream's output language. */
  void toStream(std::ostream& out) const;

 private:
  bool d_byName;
  std::vector<Node> d_formulas;
  std::vector<std::string> d_formulaNames;
};

std::ostream& operator<<(std::ostream& out, const UnsatCore& core);

}  // namespace tovra::internal

#endif
