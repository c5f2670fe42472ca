// A first-in first-out ring buffer that grows by half when it fills.
#ifndef TOVRA__PROP__MINISAT__MTL__QUEUE_H
#define TOVRA__PROP__MINISAT__MTL__QUEUE_H

#include <cstdint>

#include "prop/minisat/mtl/vec.h"

namespace tovra::internal::Minisat {

template <class T>
class Queue
{
 public:
  Queue() : buf(1), first(0), end(0) {}

  void clear(bool dealloc = false)
  {
    buf.clear(dealloc);
    buf.growTo(1);
    first = end = 0;
  }
  int32_t size() const
  {
    return end >= first ? end - first : end - first + buf.size();
  }

  /** The element at position i from the front. */
  const T& operator[](int32_t i) const
  {
    int32_t index = first + i;
    return buf[index >= buf.size() ? index - buf.size() : index];
  }
  T& operator[](int32_t i)
  {
    int32_t index = first + i;
    return buf[index >= buf.size() ? index - buf.size() : index];
  }

  const T& peek() const { return buf[first]; }
  void pop()
  {
    first++;
    if (first == buf.size()) first = 0;
  }

  void insert(const T& elem)
  {
    buf[end++] = elem;
    if (end == buf.size()) end = 0;
    if (first == end)
    {
      // Full: copy into a buffer of (3 * size + 1) / 2 slots, in order.
      vec<T> tmp((buf.size() * 3 + 1) >> 1);
      int32_t i = 0;
      for (int32_t j = first; j < buf.size(); j++) tmp[i++] = buf[j];
      for (int32_t j = 0; j < end; j++) tmp[i++] = buf[j];
      first = 0;
      end = buf.size();
      tmp.moveTo(buf);
    }
  }

 private:
  vec<T> buf;
  int32_t first;
  int32_t end;
};

}  // namespace tovra::internal::Minisat

#endif
