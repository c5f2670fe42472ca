// A plain hash map that remembers the insertion order of its keys, so that
// the newest entries can be removed first.
#ifndef TOVRA__CONTEXT__INSERT_HASHMAP_H
#define TOVRA__CONTEXT__INSERT_HASHMAP_H

#include <cstddef>
#include <functional>
#include <stdexcept>

#include "context/undo_hash_map.h"
#include "util/fatal_stream.h"

namespace tovra::context {

/**
 * The backing store of CDInsertHashMap; not backtrackable itself. Entries
 * are only added and removed newest first, which an undo map does without
 * allocating once it has grown.
 */
template <class K, class V, class H = std::hash<K>>
class InsertHashMap
{
  using Index = UndoHashMap<K, V, H>;

 public:
  using const_iterator = typename Index::const_iterator;

  /**
   * Requires an absent key: popping the entry later removes it by key, so a
   * second insertion of one key would take the older entry with it.
   */
  void push_back(const K& key, const V& value)
  {
    AlwaysAssert(!d_index.contains(key))
        << "key inserted twice into an insert-only map";
    d_index.set(key, value);
  }

  /** Removes the newest entry. Requires a non-empty map. */
  void pop_back() { d_index.undoTo(d_index.logSize() - 1); }

  size_t size() const { return d_index.size(); }
  bool empty() const { return d_index.empty(); }

  const_iterator find(const K& key) const { return d_index.findEntry(key); }
  bool contains(const K& key) const { return d_index.contains(key); }

  /** The value of a present key; throws std::out_of_range for an absent one. */
  const V& at(const K& key) const
  {
    const V* value = d_index.find(key);
    if (value == nullptr)
    {
      throw std::out_of_range("key not in the map");
    }
    return *value;
  }

  /** Iteration follows the insertion order. */
  const_iterator begin() const { return d_index.begin(); }
  const_iterator end() const { return d_index.end(); }

 private:
  Index d_index;
};

}  // namespace tovra::context

#endif
