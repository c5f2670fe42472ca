// The six comparison operators of every value class of this layer that
// offers a three-way compare(a, b) (negative, zero or positive).
#ifndef TOVRA__UTIL__POLY__ORDERING_H
#define TOVRA__UTIL__POLY__ORDERING_H

#include <utility>

namespace tovra::internal::poly {

template <class T>
using ThreeWayComparable =
    decltype(compare(std::declval<const T&>(), std::declval<const T&>()));

template <class T, class = ThreeWayComparable<T>>
bool operator==(const T& a, const T& b)
{
  return compare(a, b) == 0;
}
template <class T, class = ThreeWayComparable<T>>
bool operator!=(const T& a, const T& b)
{
  return compare(a, b) != 0;
}
template <class T, class = ThreeWayComparable<T>>
bool operator<(const T& a, const T& b)
{
  return compare(a, b) < 0;
}
template <class T, class = ThreeWayComparable<T>>
bool operator<=(const T& a, const T& b)
{
  return compare(a, b) <= 0;
}
template <class T, class = ThreeWayComparable<T>>
bool operator>(const T& a, const T& b)
{
  return compare(a, b) > 0;
}
template <class T, class = ThreeWayComparable<T>>
bool operator>=(const T& a, const T& b)
{
  return compare(a, b) >= 0;
}

}  // namespace tovra::internal::poly

#endif
