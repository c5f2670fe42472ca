// The literals learned at decision level zero, one set per type.
#ifndef TOVRA__PROP__LEARNED_DB_H
#define TOVRA__PROP__LEARNED_DB_H

#include <cstddef>
#include <vector>

#include "context/cdhashset.h"
#include "context/context.h"
#include "expr/node.h"
#include "tovra/tovra_enums.h"

namespace tovra::internal::prop {

class LearnedDb
{
 public:
  explicit LearnedDb(context::Context* c);
  LearnedDb(const LearnedDb&) = delete;
  LearnedDb& operator=(const LearnedDb&) = delete;

  void addLearnedLiteral(const Node& lit, modes::LearnedLitType ltype);
  /** The literals of the type in the order of insertion. */
  std::vector<Node> getLearnedLiterals(modes::LearnedLitType ltype) const;
  size_t getNumLearnedLiterals(modes::LearnedLitType ltype) const;
  context::CDHashSet<Node>& getLiteralSet(modes::LearnedLitType ltype);
  const context::CDHashSet<Node>& getLiteralSet(
      modes::LearnedLitType ltype) const;

 private:
  context::CDHashSet<Node> d_preprocessSolved;
  context::CDHashSet<Node> d_preprocess;
  context::CDHashSet<Node> d_input;
  context::CDHashSet<Node> d_solvable;
  context::CDHashSet<Node> d_constantProp;
  context::CDHashSet<Node> d_internal;
};

}  // namespace tovra::internal::prop

#endif
