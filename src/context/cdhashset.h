// A backtrackable set: what has been seen at the current level or below.
#ifndef TOVRA__CONTEXT__CDHASHSET_H
#define TOVRA__CONTEXT__CDHASHSET_H

#include <cstddef>
#include <functional>
#include <iterator>

#include "context/cdinsert_hashmap.h"
#include "util/fatal_stream.h"

namespace tovra::context {

/** Members inserted at a level are gone when it is popped. */
template <class V, class H = std::hash<V>>
class CDHashSet : private CDInsertHashMap<V, bool, H>
{
  using Base = CDInsertHashMap<V, bool, H>;

 public:
  /** Iterates over the members, in the hash map's order. */
  class const_iterator
  {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = V;
    using difference_type = std::ptrdiff_t;
    using pointer = const V*;
    using reference = const V&;

    const_iterator() = default;
    explicit const_iterator(typename Base::const_iterator it) : d_it(it) {}

    reference operator*() const { return d_it->first; }
    pointer operator->() const { return &d_it->first; }

    const_iterator& operator++()
    {
      ++d_it;
      return *this;
    }

    const_iterator operator++(int)
    {
      const_iterator old = *this;
      ++d_it;
      return old;
    }

    bool operator==(const const_iterator& other) const { return d_it == other.d_it; }
    bool operator!=(const const_iterator& other) const { return d_it != other.d_it; }

   private:
    typename Base::const_iterator d_it;
  };

  CDHashSet(Context* context) : Base(context) {}
  CDHashSet(const CDHashSet&) = delete;
  CDHashSet& operator=(const CDHashSet&) = delete;

  /** Returns true when the value was absent and is now a member. */
  bool insert(const V& value) { return Base::insert_safe(value, true); }

  const_iterator find(const V& value) const { return const_iterator(Base::find(value)); }
  using Base::contains;
  using Base::empty;
  using Base::size;

  const_iterator begin() const { return const_iterator(Base::begin()); }
  const_iterator end() const { return const_iterator(Base::end()); }

  using Base::deleteObject;
  static void* operator new(size_t size) { return Base::operator new(size); }
  static void operator delete(void*)
  {
    AlwaysAssert(false) << "It is not allowed to delete a ContextObj this way!";
  }
};

}  // namespace tovra::context

#endif
