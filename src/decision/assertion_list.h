// The list of formulas still to be justified, with an optional dynamic
// order that puts formulas the search found hard first.
#ifndef TOVRA__DECISION__ASSERTION_LIST_H
#define TOVRA__DECISION__ASSERTION_LIST_H

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <unordered_set>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/context.h"
#include "expr/node.h"

namespace tovra::internal::decision {

/** What the heuristic reports about an input formula once justified. */
enum class DecisionStatus
{
  INACTIVE,
  NO_DECISION,
  DECISION,
  BACKTRACK
};
const char* toString(DecisionStatus s);
std::ostream& operator<<(std::ostream& out, DecisionStatus s);

class AssertionList
{
 public:
  /** Formulas live in ac, read positions in ic. */
  AssertionList(context::Context* ac,
                context::Context* ic,
                bool useDyn = false);
  virtual ~AssertionList() {}
  AssertionList(const AssertionList&) = delete;
  AssertionList& operator=(const AssertionList&) = delete;

  /** Rewinds the read positions; called at the start of every check. */
  void presolve();
  void addAssertion(TNode n);
  /** The next formula to justify, or null. */
  TNode getNextAssertion();
  size_t size() const;
  /** Maintains the dynamic order. */
  void notifyStatus(TNode n, DecisionStatus s);

 private:
  context::CDList<Node> d_assertions;
  context::CDO<size_t> d_assertionIndex;
  bool d_usingDynamic;
  // Counted: the dynamic order outlives user pops until the next presolve.
  // A deque: backtracked formulas go to the front, once each per check,
  // which a vector would make quadratic in the number of formulas.
  std::deque<Node> d_dlist;
  std::unordered_set<Node> d_dlistSet;
  context::CDO<size_t> d_dindex;
};

}  // namespace tovra::internal::decision

#endif
