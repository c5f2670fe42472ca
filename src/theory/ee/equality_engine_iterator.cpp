#include "theory/ee/equality_engine_iterator.h"

#include "theory/ee/equality_engine.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::eq {

EqClassesIterator::EqClassesIterator() : d_ee(nullptr), d_it(0) {}

EqClassesIterator::EqClassesIterator(const EqualityEngine* ee)
    : d_ee(ee), d_it(0)
{
}

Node EqClassesIterator::operator*() const
{
  AlwaysAssert(!isFinished());
  return d_ee->d_nodes[d_it];
}

bool EqClassesIterator::operator==(const EqClassesIterator& other) const
{
  return d_ee == other.d_ee && d_it == other.d_it;
}

bool EqClassesIterator::operator!=(const EqClassesIterator& other) const
{
  return !(*this == other);
}

EqClassesIterator& EqClassesIterator::operator++()
{
  if (d_ee == nullptr)
  {
    return *this;
  }
  uint64_t count = d_ee->d_nodesCount;
  while (++d_it < count)
  {
    if (!d_ee->d_isInternal[d_it]
        && d_ee->d_equalityNodes[d_it].d_findId == d_it)
    {
      break;
    }
  }
  return *this;
}

EqClassesIterator EqClassesIterator::operator++(int)
{
  EqClassesIterator old = *this;
  ++*this;
  return old;
}

bool EqClassesIterator::isFinished() const
{
  return d_ee == nullptr || d_it >= d_ee->d_nodesCount;
}

EqClassIterator::EqClassIterator()
    : d_ee(nullptr), d_start(NULL_NODE_ID), d_current(NULL_NODE_ID)
{
}

EqClassIterator::EqClassIterator(Node start, const EqualityEngine* ee)
    : d_ee(ee), d_start(ee->getNodeId(start)), d_current(d_start)
{
}

Node EqClassIterator::operator*() const
{
  AlwaysAssert(!isFinished());
  return d_ee->d_nodes[d_current];
}

bool EqClassIterator::operator==(const EqClassIterator& other) const
{
  return d_ee == other.d_ee && d_current == other.d_current;
}

bool EqClassIterator::operator!=(const EqClassIterator& other) const
{
  return !(*this == other);
}

EqClassIterator& EqClassIterator::operator++()
{
  if (isFinished())
  {
    return *this;
  }
  // Stops on coming back to the start, also when the start is internal and
  // so would be skipped.
  do
  {
    d_current = d_ee->d_equalityNodes[d_current].d_nextId;
    if (d_current == d_start)
    {
      d_current = NULL_NODE_ID;
      return *this;
    }
  } while (d_ee->d_isInternal[d_current]);
  return *this;
}

EqClassIterator EqClassIterator::operator++(int)
{
  EqClassIterator old = *this;
  ++*this;
  return old;
}

}  // namespace tovra::internal::theory::eq
