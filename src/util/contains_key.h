// Map membership.
#ifndef TOVRA__UTIL__CONTAINS_KEY_H
#define TOVRA__UTIL__CONTAINS_KEY_H

namespace tovra::internal {

/** Whether the map has an entry for the key. */
template <typename Map>
bool ContainsKey(const Map& map, typename Map::key_type key)
{
  return map.find(key) != map.end();
}

}  // namespace tovra::internal

#endif
