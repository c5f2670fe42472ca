#include "decision/assertion_list.h"

#include <ostream>

namespace tovra::internal::decision {

const char* toString(DecisionStatus s)
{
  switch (s)
  {
    case DecisionStatus::INACTIVE: return "INACTIVE";
    case DecisionStatus::NO_DECISION: return "NO_DECISION";
    case DecisionStatus::DECISION: return "DECISION";
    case DecisionStatus::BACKTRACK: return "BACKTRACK";
    default: return "?";
  }
}

std::ostream& operator<<(std::ostream& out, DecisionStatus s)
{
  return out << toString(s);
}

AssertionList::AssertionList(context::Context* ac,
                             context::Context* ic,
                             bool useDyn)
    : d_assertions(ac),
      d_assertionIndex(ic, 0),
      d_usingDynamic(useDyn),
      d_dindex(ic, 0)
{
}

void AssertionList::presolve()
{
  d_assertionIndex = 0;
  d_dlist.clear();
  d_dlistSet.clear();
  d_dindex = 0;
}

void AssertionList::addAssertion(TNode n) { d_assertions.push_back(n); }

TNode AssertionList::getNextAssertion()
{
  size_t fromIndex;
  if (d_usingDynamic)
  {
    fromIndex = d_dindex.get();
    if (fromIndex < d_dlist.size())
    {
      d_dindex = fromIndex + 1;
      return d_dlist[fromIndex];
    }
  }
  fromIndex = d_assertionIndex.get();
  if (fromIndex == d_assertions.size())
  {
    return TNode::null();
  }
  d_assertionIndex = fromIndex + 1;
  return d_assertions[fromIndex];
}

size_t AssertionList::size() const { return d_assertions.size(); }

void AssertionList::notifyStatus(TNode n, DecisionStatus s)
{
  if (!d_usingDynamic || s == DecisionStatus::NO_DECISION)
  {
    return;
  }
  if (s == DecisionStatus::DECISION)
  {
    if (d_dlistSet.insert(n).second)
    {
      // n is being justified now: not handed out again in this branch.
      if (d_dindex.get() == d_dlist.size())
      {
        d_dindex = d_dindex.get() + 1;
      }
      d_dlist.push_back(n);
    }
  }
  else if (s == DecisionStatus::BACKTRACK)
  {
    if (d_dlistSet.insert(n).second)
    {
      d_dlist.push_front(n);
    }
  }
}

}  // namespace tovra::internal::decision
