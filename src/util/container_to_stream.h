// Prints the elements of a container between a prefix and a postfix.
#ifndef TOVRA__UTIL__CONTAINER_TO_STREAM_H
#define TOVRA__UTIL__CONTAINER_TO_STREAM_H

#include <ostream>
#include <type_traits>
#include <utility>

namespace tovra::internal {

namespace detail {

template <typename T, typename = void>
struct IsMapEntry : std::false_type
{
};
template <typename K, typename V>
struct IsMapEntry<std::pair<K, V>> : std::true_type
{
};

template <typename T>
void elementToStream(std::ostream& out, const T& element)
{
  if constexpr (IsMapEntry<T>::value)
  {
    out << "[" << element.first << "," << element.second << "]";
  }
  else
  {
    out << element;
  }
}

}  // namespace detail

/**
 * Writes the prefix, the elements in iteration order with the separator
 * between them, and the postfix. A map entry prints as [key,value].
 */
template <typename Container>
void container_to_stream(std::ostream& out,
                         const Container& container,
                         const char* prefix = "[",
                         const char* postfix = "]",
                         const char* separator = ", ")
{
  out << prefix;
  bool first = true;
  for (const auto& element : container)
  {
    if (!first)
    {
      out << separator;
    }
    first = false;
    detail::elementToStream(out, element);
  }
  out << postfix;
}

}  // namespace tovra::internal

#endif
