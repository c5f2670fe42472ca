// An oracle: a function from argument values to result values, given by
// the user and called by the solver.
#ifndef TOVRA__EXPR__ORACLE_H
#define TOVRA__EXPR__ORACLE_H

#include <functional>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class Oracle
{
 public:
  using Function = std::function<std::vector<Node>(const std::vector<Node>&)>;

  explicit Oracle(Function fn) : d_fn(std::move(fn)) {}

  /** The results of the oracle for the given argument values. */
  std::vector<Node> run(const std::vector<Node>& input) const
  {
    return d_fn(input);
  }

 private:
  Function d_fn;
};

}  // namespace tovra::internal

#endif
