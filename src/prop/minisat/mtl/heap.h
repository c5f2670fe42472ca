// A binary min-heap of variables under a comparator, with the position of
// every variable so that keys can change in place.
#ifndef TOVRA__PROP__MINISAT__MTL__HEAP_H
#define TOVRA__PROP__MINISAT__MTL__HEAP_H

#include <cstdint>

#include "prop/minisat/mtl/vec.h"

namespace tovra::internal::Minisat {

template <class Comp>
class Heap
{
 public:
  explicit Heap(const Comp& c) : lt(c) {}

  int32_t size() const { return heap.size(); }
  bool empty() const { return heap.size() == 0; }
  bool inHeap(int32_t n) const { return n < indices.size() && indices[n] >= 0; }
  /** The element at position index (0 is the top). */
  int32_t operator[](int32_t index) const { return heap[index]; }

  /** n moved towards the top: its key now orders it earlier. */
  void decrease(int32_t n) { siftUp(indices[n]); }
  /** n moved towards the bottom: its key now orders it later. */
  void percolateDown(int32_t n) { siftDown(indices[n]); }
  /** Inserts n when absent, else restores its place after any change. */
  void update(int32_t n)
  {
    if (!inHeap(n))
    {
      insert(n);
    }
    else
    {
      siftUp(indices[n]);
      siftDown(indices[n]);
    }
  }

  void insert(int32_t n)
  {
    indices.growTo(n + 1, -1);
    indices[n] = heap.size();
    heap.push(n);
    siftUp(indices[n]);
  }

  int32_t removeMin()
  {
    int32_t x = heap[0];
    heap[0] = heap.last();
    indices[heap[0]] = 0;
    indices[x] = -1;
    heap.pop();
    if (heap.size() > 1) siftDown(0);
    return x;
  }

  /** Removes n, which must be in the heap. */
  void remove(int32_t n)
  {
    int32_t i = indices[n];
    indices[n] = -1;
    int32_t last = heap.last();
    heap.pop();
    if (i < heap.size())
    {
      heap[i] = last;
      indices[last] = i;
      siftUp(i);
      siftDown(indices[last]);
    }
  }

  /** Drops every element at or above n from the index table too. */
  void shrinkIndices(int32_t n)
  {
    if (indices.size() > n) indices.shrink(indices.size() - n);
  }

  /** Makes the heap hold exactly ns. */
  void build(const vec<int32_t>& ns)
  {
    for (int32_t i = 0; i < heap.size(); i++) indices[heap[i]] = -1;
    heap.clear();
    for (int32_t i = 0; i < ns.size(); i++)
    {
      indices.growTo(ns[i] + 1, -1);
      indices[ns[i]] = i;
      heap.push(ns[i]);
    }
    for (int32_t i = heap.size() / 2 - 1; i >= 0; i--) siftDown(i);
  }

  void clear(bool dealloc = false)
  {
    for (int32_t i = 0; i < heap.size(); i++) indices[heap[i]] = -1;
    heap.clear(dealloc);
    if (dealloc) indices.clear(true);
  }

 private:
  static int32_t left(int32_t i) { return i * 2 + 1; }
  static int32_t right(int32_t i) { return (i + 1) * 2; }
  static int32_t parent(int32_t i) { return (i - 1) >> 1; }

  void siftUp(int32_t i)
  {
    int32_t x = heap[i];
    int32_t p = parent(i);
    while (i != 0 && lt(x, heap[p]))
    {
      heap[i] = heap[p];
      indices[heap[p]] = i;
      i = p;
      p = parent(p);
    }
    heap[i] = x;
    indices[x] = i;
  }

  void siftDown(int32_t i)
  {
    int32_t x = heap[i];
    while (left(i) < heap.size())
    {
      int32_t child
          = right(i) < heap.size() && lt(heap[right(i)], heap[left(i)])
                ? right(i)
                : left(i);
      if (!lt(heap[child], x)) break;
      heap[i] = heap[child];
      indices[heap[i]] = i;
      i = child;
    }
    heap[i] = x;
    indices[x] = i;
  }

  Comp lt;
  vec<int32_t> heap;
  vec<int32_t> indices;
};

}  // namespace tovra::internal::Minisat

#endif
