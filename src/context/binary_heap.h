// A binary heap whose elements keep stable handles, so that an element can
// be removed or re-ordered wherever it is in logarithmic time.
#ifndef TOVRA__CONTEXT__BINARY_HEAP_H
#define TOVRA__CONTEXT__BINARY_HEAP_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace tovra::internal {

/**
 * Cmp(a, b) true means that b is higher than a; the top is the highest
 * element (with std::less, the largest, as in std::priority_queue).
 */
template <class E, class Cmp>
class BinaryHeap
{
  /** The stable part of an element: where it is now. */
  struct Entry
  {
    explicit Entry(uint64_t pos) : d_heapPos(pos) {}
    uint64_t d_heapPos;
  };
  /**
   * An element with its entry. Elements live in the array itself, so that
   * the comparisons of a sift read neighbouring memory.
   */
  struct Slot
  {
    E d_elem;
    Entry* d_entry;
  };
  using SlotList = std::vector<Slot>;

 public:
  /** Valid while its element is in the heap, whatever moves the heap makes. */
  using handle = Entry*;

  /** Iterates over the elements in array order (unsorted). */
  class const_iterator
  {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = E;
    using difference_type = std::ptrdiff_t;
    using pointer = const E*;
    using reference = const E&;

    explicit const_iterator(typename SlotList::const_iterator it) : d_it(it) {}
    reference operator*() const { return d_it->d_elem; }
    pointer operator->() const { return &d_it->d_elem; }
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
    bool operator==(const const_iterator& o) const { return d_it == o.d_it; }
    bool operator!=(const const_iterator& o) const { return d_it != o.d_it; }

   private:
    typename SlotList::const_iterator d_it;
  };

  explicit BinaryHeap(const Cmp& cmp = Cmp()) : d_cmp(cmp) {}
  ~BinaryHeap() { clear(); }
  BinaryHeap(const BinaryHeap&) = delete;
  BinaryHeap& operator=(const BinaryHeap&) = delete;

  size_t size() const { return d_slots.size(); }
  bool empty() const { return d_slots.empty(); }

  handle push(const E& x)
  {
    Entry* e = new Entry(d_slots.size());
    d_slots.push_back(Slot{x, e});
    upHeap(e->d_heapPos);
    return e;
  }

  /** The highest element; the heap must not be empty. */
  const E& top() const { return d_slots.front().d_elem; }

  /** Removes the highest element; the heap must not be empty. */
  void pop()
  {
    Entry* old = d_slots.front().d_entry;
    if (d_slots.size() > 1)
    {
      place(0, std::move(d_slots.back()));
    }
    d_slots.pop_back();
    delete old;
    if (!empty())
    {
      downHeap(0);
    }
  }

  /** Removes the element of h, wherever it is. */
  void erase(handle h)
  {
    uint64_t pos = h->d_heapPos;
    if (pos == 0)
    {
      pop();
      return;
    }
    if (pos + 1 < d_slots.size())
    {
      place(pos, std::move(d_slots.back()));
      d_slots.pop_back();
      replace(pos);
    }
    else
    {
      d_slots.pop_back();
    }
    delete h;
  }

  /** Gives h the element x and restores the order. */
  void update(handle h, const E& x)
  {
    d_slots[h->d_heapPos].d_elem = x;
    replace(h->d_heapPos);
  }

  /** Deletes every entry; all handles become invalid. */
  void clear()
  {
    for (Slot& s : d_slots)
    {
      delete s.d_entry;
    }
    d_slots.clear();
  }

  /** Exchanges the elements and the comparators. */
  void swap(BinaryHeap& other)
  {
    std::swap(d_slots, other.d_slots);
    std::swap(d_cmp, other.d_cmp);
  }

  const_iterator begin() const { return const_iterator(d_slots.begin()); }
  const_iterator end() const { return const_iterator(d_slots.end()); }

 private:
  /** Whether x is higher than y. */
  bool higher(const E& x, const E& y) const { return d_cmp(y, x); }

  void place(uint64_t pos, Slot&& s)
  {
    s.d_entry->d_heapPos = pos;
    d_slots[pos] = std::move(s);
  }

  /**
   * Moves the element at pos up while it is higher than its parent. The
   * sifts move a hole instead of swapping: the result is that of swaps.
   */
  void upHeap(uint64_t pos)
  {
    Slot s = std::move(d_slots[pos]);
    while (pos != 0 && higher(s.d_elem, d_slots[(pos - 1) / 2].d_elem))
    {
      uint64_t parent = (pos - 1) / 2;
      place(pos, std::move(d_slots[parent]));
      pos = parent;
    }
    place(pos, std::move(s));
  }

  /**
   * Moves the element at pos down below every child higher than it, the
   * higher child first; of two equal children, the left one.
   */
  void downHeap(uint64_t pos)
  {
    const uint64_t n = d_slots.size();
    Slot s = std::move(d_slots[pos]);
    while (2 * pos + 2 < n)
    {
      uint64_t l = 2 * pos + 1;
      uint64_t r = l + 1;
      uint64_t c;
      if (higher(d_slots[l].d_elem, s.d_elem))
      {
        c = higher(d_slots[r].d_elem, d_slots[l].d_elem) ? r : l;
      }
      else if (higher(d_slots[r].d_elem, s.d_elem))
      {
        c = r;
      }
      else
      {
        break;
      }
      place(pos, std::move(d_slots[c]));
      pos = c;
    }
    // Only a left child is left (after a stop, it is not higher).
    if (2 * pos + 1 < n && higher(d_slots[2 * pos + 1].d_elem, s.d_elem))
    {
      place(pos, std::move(d_slots[2 * pos + 1]));
      pos = 2 * pos + 1;
    }
    place(pos, std::move(s));
  }

  /** Restores the order around a slot whose element changed. */
  void replace(uint64_t pos)
  {
    if (pos != 0 && higher(d_slots[pos].d_elem, d_slots[(pos - 1) / 2].d_elem))
    {
      upHeap(pos);
    }
    else
    {
      downHeap(pos);
    }
  }

  SlotList d_slots;
  Cmp d_cmp;
};

}  // namespace tovra::internal

#endif
