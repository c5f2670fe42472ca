// A backtrackable first-in first-out queue.
#ifndef TOVRA__CONTEXT__CDQUEUE_H
#define TOVRA__CONTEXT__CDQUEUE_H

#include <cstdint>
#include <new>

#include "context/cdlist.h"

namespace tovra::context {

/**
 * A queue over a backtrackable list whose front follows the context too.
 * When the queue runs empty, the elements pushed since its last save are
 * discarded at once: no pop could bring them back into view.
 */
template <class T, class CleanUp = DefaultCleanUp<T>>
class CDQueue : public CDList<T, CleanUp>
{
  using ParentType = CDList<T, CleanUp>;

 public:
  CDQueue(Context* context, const CleanUp& cleanUp = CleanUp())
      : ParentType(context, cleanUp), d_front(0), d_countAtLastSave(0)
  {
  }

  void push(const T& data) { this->push_back(data); }

  const T& front() const
  {
    Assert(!empty());
    return this->d_elements[d_front];
  }

  uint64_t size() const { return this->d_count - d_front; }
  /** The position of the front in the underlying list. */
  uint64_t frontIndex() const { return d_front; }
  bool empty() const { return d_front >= this->d_count; }

  /** Requires a non-empty queue. */
  void pop()
  {
    Assert(!empty());
    this->prepareWrite();
    ++d_front;
    if (d_front == this->d_count && d_countAtLastSave != this->d_count)
    {
      this->truncateList(d_countAtLastSave);
      d_front = d_countAtLastSave;
    }
  }

 protected:
  CDQueue(const CDQueue& other)
      : ParentType(other),
        d_front(other.d_front),
        d_countAtLastSave(other.d_countAtLastSave)
  {
  }

  ContextObj* save(ContextMemoryManager* pCMM) override
  {
    ContextObj* copy = new (pCMM->newDataFor<CDQueue>()) CDQueue(*this);
    d_countAtLastSave = this->d_count;
    return copy;
  }

  void restore(ContextObj* data) override
  {
    CDQueue* copy = static_cast<CDQueue*>(data);
    d_front = copy->d_front;
    d_countAtLastSave = copy->d_countAtLastSave;
    ParentType::restore(data);
  }

 private:
  uint64_t d_front;
  uint64_t d_countAtLastSave;
};

}  // namespace tovra::context

#endif
