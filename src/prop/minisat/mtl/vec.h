// The growable array of the MiniSat-derived code: 32-bit size and capacity,
// storage kept on clear unless released.
#ifndef TOVRA__PROP__MINISAT__MTL__VEC_H
#define TOVRA__PROP__MINISAT__MTL__VEC_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "prop/minisat/mtl/out_of_memory_exception.h"

namespace tovra::internal::Minisat {

template <class T>
class vec
{
 public:
  vec() : data(nullptr), sz(0), cap(0) {}
  explicit vec(int32_t size) : data(nullptr), sz(0), cap(0) { growTo(size); }
  vec(int32_t size, const T& pad) : data(nullptr), sz(0), cap(0)
  {
    growTo(size, pad);
  }
  ~vec() { clear(true); }
  vec(const vec&) = delete;
  vec& operator=(const vec&) = delete;
  /** Takes over the storage; lets vectors of vectors grow. */
  vec(vec&& other) noexcept : data(other.data), sz(other.sz), cap(other.cap)
  {
    other.data = nullptr;
    other.sz = 0;
    other.cap = 0;
  }
  vec& operator=(vec&&) = delete;

  /** Raw access, valid until the next growth. */
  operator T*() { return data; }
  operator const T*() const { return data; }

  int32_t size() const { return sz; }
  /** Drops the last nelems elements. */
  void shrink(int32_t nelems)
  {
    for (int32_t i = 0; i < nelems; i++)
    {
      sz--;
      data[sz].~T();
    }
  }
  int32_t capacity() const { return cap; }
  void capacity(int32_t minCap);
  void growTo(int32_t size);
  void growTo(int32_t size, const T& pad);
  void clear(bool dealloc = false);

  void push()
  {
    if (sz == cap) capacity(sz + 1);
    new (&data[sz]) T();
    sz++;
  }
  void push(const T& elem)
  {
    if (sz == cap) capacity(sz + 1);
    new (&data[sz]) T(elem);
    sz++;
  }
  /** Appends without a capacity check; the caller reserved the room. */
  void push_(const T& elem)
  {
    new (&data[sz]) T(elem);
    sz++;
  }
  void pop()
  {
    sz--;
    data[sz].~T();
  }
  const T& last() const { return data[sz - 1]; }
  T& last() { return data[sz - 1]; }

  const T& operator[](int32_t index) const { return data[index]; }
  T& operator[](int32_t index) { return data[index]; }

  void copyTo(vec<T>& copy) const
  {
    copy.clear();
    copy.growTo(sz);
    for (int32_t i = 0; i < sz; i++) copy[i] = data[i];
  }
  void moveTo(vec<T>& dest)
  {
    dest.clear(true);
    dest.data = data;
    dest.sz = sz;
    dest.cap = cap;
    data = nullptr;
    sz = 0;
    cap = 0;
  }

 private:
  T* data;
  int32_t sz;
  int32_t cap;
};

template <class T>
void vec<T>::capacity(int32_t minCap)
{
  if (cap >= minCap) return;
  // Grow by at least half the capacity, in even steps.
  int32_t add = std::max((minCap - cap + 1) & ~1, ((cap >> 1) + 2) & ~1);
  if (add > std::numeric_limits<int32_t>::max() - cap)
  {
    throw OutOfMemoryException();
  }
  int32_t newCap = cap + add;
  if constexpr (std::is_trivially_copyable_v<T>)
  {
    void* mem = std::realloc(static_cast<void*>(data),
                             static_cast<size_t>(newCap) * sizeof(T));
    if (mem == nullptr) throw OutOfMemoryException();
    data = static_cast<T*>(mem);
  }
  else
  {
    T* mem
        = static_cast<T*>(std::malloc(static_cast<size_t>(newCap) * sizeof(T)));
    if (mem == nullptr) throw OutOfMemoryException();
    for (int32_t i = 0; i < sz; i++)
    {
      new (&mem[i]) T(std::move(data[i]));
      data[i].~T();
    }
    std::free(data);
    data = mem;
  }
  cap = newCap;
}

template <class T>
void vec<T>::growTo(int32_t size, const T& pad)
{
  if (sz >= size) return;
  capacity(size);
  for (int32_t i = sz; i < size; i++) new (&data[i]) T(pad);
  sz = size;
}

template <class T>
void vec<T>::growTo(int32_t size)
{
  if (sz >= size) return;
  capacity(size);
  for (int32_t i = sz; i < size; i++) new (&data[i]) T();
  sz = size;
}

template <class T>
void vec<T>::clear(bool dealloc)
{
  if (data == nullptr) return;
  for (int32_t i = 0; i < sz; i++) data[i].~T();
  sz = 0;
  if (dealloc)
  {
    std::free(data);
    data = nullptr;
    cap = 0;
  }
}

}  // namespace tovra::internal::Minisat

#endif
