// A queue made of a backtrackable list and a backtrackable front index.
#ifndef TOVRA__CONTEXT__CDTRAIL_QUEUE_H
#define TOVRA__CONTEXT__CDTRAIL_QUEUE_H

#include <cstdint>

#include "context/cdlist.h"
#include "context/cdo.h"

namespace tovra::context {

/**
 * Elements keep their position in the trail until a pop removes them, so
 * the position returned by enqueue can be used to refer to them.
 */
template <class T>
class CDTrailQueue
{
 public:
  CDTrailQueue(Context* context) : d_elements(context), d_frontIndex(context, 0)
  {
  }

  /** Appends the element and returns its position. */
  uint64_t enqueue(const T& data)
  {
    uint64_t position = d_elements.size();
    d_elements.push_back(data);
    return position;
  }

  bool empty() const { return d_frontIndex.get() >= d_elements.size(); }

  const T& front() const { return d_elements[d_frontIndex.get()]; }

  void dequeue() { d_frontIndex.set(d_frontIndex.get() + 1); }

  /** The number of elements ever enqueued at the current level. */
  uint64_t size() const { return d_elements.size(); }
  /** The element at a position returned by enqueue. */
  const T& operator[](uint64_t i) const { return d_elements[i]; }

 private:
  // Destroyed in reverse order: the index first, then the list.
  CDList<T> d_elements;
  CDO<uint64_t> d_frontIndex;
};

}  // namespace tovra::context

#endif
