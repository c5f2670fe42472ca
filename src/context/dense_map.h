// Plain maps, sets and multisets keyed by small unsigned indices (such as
// arithmetic variables): constant-time membership, insertion and removal,
// and iteration over the present keys in the order of a key list. Memory
// grows with the largest key ever set, never with the number of keys.
#ifndef TOVRA__CONTEXT__DENSE_MAP_H
#define TOVRA__CONTEXT__DENSE_MAP_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovra::internal {

template <class T>
class DenseMap
{
 public:
  using Key = uint32_t;
  using KeyList = std::vector<Key>;
  using const_iterator = KeyList::const_iterator;
  using reference = typename std::vector<T>::reference;
  using const_reference = typename std::vector<T>::const_reference;

  DenseMap() = default;

  size_t size() const { return d_keyList.size(); }
  bool empty() const { return d_keyList.empty(); }

  /** Never grows the map. */
  bool contains(Key x) const
  {
    return x < allocSize() && d_position[x] != kAbsent;
  }

  /** Makes x present with value v; a present x keeps its list position. */
  void set(Key x, const T& v)
  {
    if (x >= allocSize())
    {
      increaseSize(x);
    }
    if (d_position[x] == kAbsent)
    {
      d_position[x] = static_cast<Key>(d_keyList.size());
      d_keyList.push_back(x);
    }
    d_image[x] = v;
  }

  /** The value of a present key. */
  reference get(Key x) { return d_image[x]; }
  const_reference get(Key x) const { return d_image[x]; }

  /**
   * Removes a present key; the last key of the list takes its place, so
   * the list keeps insertion order only until the first removal.
   */
  void remove(Key x)
  {
    Key p = d_position[x];
    Key b = d_keyList.back();
    Key last = static_cast<Key>(d_keyList.size() - 1);
    d_keyList[p] = b;
    d_position[b] = p;
    d_keyList[last] = x;
    d_position[x] = last;
    pop_back();
  }

  /** Removes the last key of the list; its stored value is reset. */
  void pop_back()
  {
    Key k = d_keyList.back();
    d_position[k] = kAbsent;
    d_image[k] = T();
    d_keyList.pop_back();
  }

  Key back() const { return d_keyList.back(); }

  /** Keeps the allocated arrays, so that refilling does not reallocate. */
  void removeAll()
  {
    while (!empty())
    {
      pop_back();
    }
  }

  const_iterator begin() const { return d_keyList.begin(); }
  const_iterator end() const { return d_keyList.end(); }
  const KeyList& getKeys() const { return d_keyList; }

  /** Grows the allocated size to x + 1. */
  void increaseSize(Key x)
  {
    size_t newSize = static_cast<size_t>(x) + 1;
    d_position.resize(newSize, kAbsent);
    d_image.resize(newSize);
  }

 private:
  static constexpr Key kAbsent = 0xFFFFFFFF;

  size_t allocSize() const { return d_position.size(); }

  /** The present keys. */
  KeyList d_keyList;
  /** Per key, its position in d_keyList or kAbsent. */
  std::vector<Key> d_position;
  /** Per key, its value; absent keys hold the default of T. */
  std::vector<T> d_image;
};

/** A set of indices. */
class DenseSet
{
 public:
  using Key = uint32_t;
  using const_iterator = DenseMap<bool>::const_iterator;

  size_t size() const { return d_map.size(); }
  bool empty() const { return d_map.empty(); }
  bool contains(Key x) const { return d_map.contains(x); }
  void add(Key x) { d_map.set(x, true); }
  /** Removes a member; the last member takes its place in the list. */
  void remove(Key x) { d_map.remove(x); }
  /** The most recently inserted member still present. */
  Key back() const { return d_map.back(); }
  void pop_back() { d_map.pop_back(); }
  void removeAll() { d_map.removeAll(); }

  const_iterator begin() const { return d_map.begin(); }
  const_iterator end() const { return d_map.end(); }

 private:
  DenseMap<bool> d_map;
};

/** A multiset of indices: every present index has a count of at least 1. */
class DenseMultiset
{
 public:
  using Key = uint32_t;
  using const_iterator = DenseMap<uint32_t>::const_iterator;

  size_t size() const { return d_counts.size(); }
  bool empty() const { return d_counts.empty(); }
  bool contains(Key x) const { return d_counts.contains(x); }
  uint32_t count(Key x) const { return contains(x) ? d_counts.get(x) : 0; }

  void add(Key x)
  {
    if (contains(x))
    {
      ++d_counts.get(x);
    }
    else
    {
      d_counts.set(x, 1);
    }
  }

  void removeOnce(Key x)
  {
    uint32_t c = count(x);
    if (c == 1)
    {
      d_counts.remove(x);
    }
    else if (c > 1)
    {
      --d_counts.get(x);
    }
  }

  /** Removes one copy of every index present when the call starts. */
  void removeOneOfEverything()
  {
    std::vector<Key> keys = d_counts.getKeys();
    for (Key x : keys)
    {
      removeOnce(x);
    }
  }

  void removeAll() { d_counts.removeAll(); }

  const_iterator begin() const { return d_counts.begin(); }
  const_iterator end() const { return d_counts.end(); }

 private:
  DenseMap<uint32_t> d_counts;
};

}  // namespace tovra::internal

#endif
