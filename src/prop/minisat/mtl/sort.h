// Sorting of the MiniSat-derived code: quicksort with the middle element as
// pivot, selection sort for 15 elements or fewer. Not stable.
#ifndef TOVRA__PROP__MINISAT__MTL__SORT_H
#define TOVRA__PROP__MINISAT__MTL__SORT_H

#include <cstdint>

#include "prop/minisat/mtl/vec.h"

namespace tovra::internal::Minisat {

template <class T>
struct LessThan_default
{
  bool operator()(T x, T y) const { return x < y; }
};

template <class T, class LessThan>
void selectionSort(T* array, int32_t size, LessThan lt)
{
  for (int32_t i = 0; i < size - 1; i++)
  {
    int32_t best = i;
    for (int32_t j = i + 1; j < size; j++)
    {
      if (lt(array[j], array[best])) best = j;
    }
    T tmp = array[i];
    array[i] = array[best];
    array[best] = tmp;
  }
}

template <class T, class LessThan>
void sort(T* array, int32_t size, LessThan lt)
{
  while (size > 15)
  {
    T pivot = array[size / 2];
    int32_t i = -1;
    int32_t j = size;
    for (;;)
    {
      do
      {
        i++;
      } while (lt(array[i], pivot));
      do
      {
        j--;
      } while (lt(pivot, array[j]));
      if (i >= j) break;
      T tmp = array[i];
      array[i] = array[j];
      array[j] = tmp;
    }
    // Recurse into the smaller part, loop on the larger one, so the stack
    // stays logarithmic.
    if (i < size - i)
    {
      sort(array, i, lt);
      array += i;
      size -= i;
    }
    else
    {
      sort(array + i, size - i, lt);
      size = i;
    }
  }
  selectionSort(array, size, lt);
}

template <class T, class LessThan>
void sort(vec<T>& v, LessThan lt)
{
  sort(static_cast<T*>(v), v.size(), lt);
}

template <class T>
void sort(vec<T>& v)
{
  sort(v, LessThan_default<T>());
}

}  // namespace tovra::internal::Minisat

#endif
