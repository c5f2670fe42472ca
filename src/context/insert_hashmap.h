// A plain hash map that remembers the insertion order of its keys, so that
// the newest entries can be removed first.
#ifndef TOVRA__CONTEXT__INSERT_HASHMAP_H
#define TOVRA__CONTEXT__INSERT_HASHMAP_H

#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>

#include "util/fatal_stream.h"

namespace tovra::context {

/** The backing store of CDInsertHashMap; not backtrackable itself. */
template <class K, class V, class H = std::hash<K>>
class InsertHashMap
{
  using Index = std::unordered_map<K, V, H>;

 public:
  using const_iterator = typename Index::const_iterator;

  /**
   * Requires an absent key: popping the entry later removes it by key, so a
   * second insertion of one key would take the older entry with it.
   */
  void push_back(const K& key, const V& value)
  {
    bool inserted = d_index.emplace(key, value).second;
    AlwaysAssert(inserted) << "key inserted twice into an insert-only map";
    try
    {
      d_keys.push_back(key);
    }
    catch (...)
    {
      d_index.erase(key);
      throw;
    }
  }

  /** Removes the newest entry. Requires a non-empty map. */
  void pop_back()
  {
    d_index.erase(d_keys.back());
    d_keys.pop_back();
  }

  size_t size() const { return d_keys.size(); }
  bool empty() const { return d_keys.empty(); }

  const_iterator find(const K& key) const { return d_index.find(key); }
  bool contains(const K& key) const { return d_index.find(key) != d_index.end(); }

  /** The value of a present key; throws std::out_of_range for an absent one. */
  const V& at(const K& key) const { return d_index.at(key); }

  /** Iteration follows the hash map's order, not the insertion order. */
  const_iterator begin() const { return d_index.begin(); }
  const_iterator end() const { return d_index.end(); }

 private:
  std::deque<K> d_keys;
  Index d_index;
};

}  // namespace tovra::context

#endif
