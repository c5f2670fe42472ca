// A backtrackable append-only list.
#ifndef TOVRA__CONTEXT__CDLIST_H
#define TOVRA__CONTEXT__CDLIST_H

#include <cstdint>
#include <new>
#include <vector>

#include "context/context.h"
#include "util/fatal_stream.h"

namespace tovra::context {

/** The clean-up of a list whose removed elements need no reaction. */
template <class T>
class DefaultCleanUp
{
 public:
  void operator()(T&) {}
};

/**
 * A list to which elements are only appended; popping a level removes the
 * elements appended at it, newest first, applying the clean-up action to
 * each before destroying it. Saving copies a fixed-size header, never the
 * elements.
 */
template <class T, class CleanUp = DefaultCleanUp<T>>
class CDList : public ContextObj
{
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  CDList(Context* context, const CleanUp& cleanUp = CleanUp())
      : ContextObj(context), d_count(0), d_runCleanUp(true), d_cleanUp(cleanUp)
  {
  }

  ~CDList() override
  {
    destroy();
    if (d_runCleanUp)
    {
      truncateList(0);
    }
  }

  CDList& operator=(const CDList&) = delete;

  void push_back(const T& data)
  {
    prepareWrite();
    d_elements.push_back(data);
    ++d_count;
  }

  uint64_t size() const { return d_count; }
  bool empty() const { return d_count == 0; }

  const T& operator[](uint64_t i) const
  {
    Assert(i < d_count);
    return d_elements[i];
  }

  const T& back() const
  {
    Assert(d_count > 0);
    return d_elements.back();
  }

  const_iterator begin() const { return d_elements.begin(); }
  const_iterator end() const { return d_elements.end(); }

 protected:
  /** The copy made by save: the header only, with the clean-up disabled. */
  CDList(const CDList& other)
      : ContextObj(other),
        d_count(other.d_count),
        d_runCleanUp(false),
        d_cleanUp(other.d_cleanUp)
  {
  }

  ContextObj* save(ContextMemoryManager* pCMM) override
  {
    return new (pCMM->newDataFor<CDList>()) CDList(*this);
  }

  void restore(ContextObj* data) override
  {
    CDList* copy = static_cast<CDList*>(data);
    truncateList(copy->d_count);
    copy->d_elements.~vector();
    copy->d_cleanUp.~CleanUp();
  }

  /** Removes the elements from position count on, the last one first. */
  void truncateList(uint64_t count)
  {
    Assert(count <= d_count);
    if (d_runCleanUp)
    {
      while (d_count != count)
      {
        --d_count;
        d_cleanUp(d_elements[d_count]);
      }
    }
    else
    {
      d_count = count;
    }
    while (d_elements.size() > count)
    {
      d_elements.pop_back();
    }
  }

  std::vector<T> d_elements;
  uint64_t d_count;

 private:
  bool d_runCleanUp;
  CleanUp d_cleanUp;
};

}  // namespace tovra::context

#endif
