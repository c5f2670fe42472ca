// A plain hash map whose changes are undone newest first: the backing of
// tables that follow a search by a log and a context-dependent count
// instead of a context-dependent container. Once its arrays have grown to
// the largest size used, inserting, changing, finding and undoing
// allocate nothing.
#ifndef TOVRA__CONTEXT__UNDO_HASH_MAP_H
#define TOVRA__CONTEXT__UNDO_HASH_MAP_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "util/fatal_stream.h"

namespace tovra::context {

/**
 * Open addressing with linear probing; the entries live in a vector in the
 * order of their insertion and the slots hold their indices. Every
 * insertion and every change of a value is logged, and undoTo(n) takes the
 * log back to its first n records. Since only the newest entry is ever
 * removed, removing it just empties its slot: every entry whose probe
 * sequence passes that slot came later and is gone already. Growing
 * re-inserts the entries in insertion order, which keeps this so.
 *
 * K and V are small values compared with ==; H hashes a K (its quality
 * matters little: the slot is taken from a multiplicative mix of it).
 */
template <class K, class V, class H>
class UndoHashMap
{
  using Entry = std::pair<K, V>;

 public:
  /** Iterates over the entries in the order of their insertion. */
  using const_iterator = typename std::vector<Entry>::const_iterator;

  /** The value of key, or null; valid until the map changes. */
  const V* find(const K& key) const
  {
    uint32_t e = findIndex(key);
    return e == s_empty ? nullptr : &d_entries[e].second;
  }

  /** The entry of key, or end(); valid until the map changes. */
  const_iterator findEntry(const K& key) const
  {
    uint32_t e = findIndex(key);
    return e == s_empty ? d_entries.end() : d_entries.begin() + e;
  }

  bool contains(const K& key) const { return find(key) != nullptr; }

  /** Maps key to value; a change of a present key's value is logged. */
  void set(const K& key, const V& value)
  {
    if ((d_entries.size() + 1) * 4 > d_slots.size() * 3)
    {
      grow();
    }
    size_t i = home(key);
    for (; d_slots[i] != s_empty; i = next(i))
    {
      Entry& entry = d_entries[d_slots[i]];
      if (entry.first == key)
      {
        if (!(entry.second == value))
        {
          d_log.push_back(Change{d_slots[i], entry.second});
          entry.second = value;
        }
        return;
      }
    }
    d_slots[i] = static_cast<uint32_t>(d_entries.size());
    d_entries.emplace_back(key, value);
    d_log.push_back(Change{s_empty, V()});
  }

  /** The number of log records: a time to undo to later. */
  size_t logSize() const { return d_log.size(); }

  /** Undoes the log records from the newest down to record n. */
  void undoTo(size_t n)
  {
    Assert(n <= d_log.size());
    while (d_log.size() > n)
    {
      const Change& change = d_log.back();
      if (change.d_entry == s_empty)
      {
        removeNewest();
      }
      else
      {
        d_entries[change.d_entry].second = change.d_oldValue;
      }
      d_log.pop_back();
    }
  }

  /** Empties the map, keeping its arrays. */
  void clear() { undoTo(0); }

  size_t size() const { return d_entries.size(); }
  bool empty() const { return d_entries.empty(); }
  const_iterator begin() const { return d_entries.begin(); }
  const_iterator end() const { return d_entries.end(); }

 private:
  /** An insertion (d_entry empty) or the earlier value of an entry. */
  struct Change
  {
    uint32_t d_entry;
    V d_oldValue;
  };
  static constexpr uint32_t s_empty = UINT32_MAX;

  /** The index of key's entry, or s_empty. */
  uint32_t findIndex(const K& key) const
  {
    if (d_entries.empty())
    {
      return s_empty;
    }
    for (size_t i = home(key);; i = next(i))
    {
      uint32_t e = d_slots[i];
      if (e == s_empty || d_entries[e].first == key)
      {
        return e;
      }
    }
  }

  size_t home(const K& key) const
  {
    uint64_t h = static_cast<uint64_t>(d_hash(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> d_shift);
  }
  size_t next(size_t i) const { return (i + 1) & (d_slots.size() - 1); }

  void removeNewest()
  {
    uint32_t e = static_cast<uint32_t>(d_entries.size() - 1);
    size_t i = home(d_entries[e].first);
    while (d_slots[i] != e)
    {
      i = next(i);
    }
    d_slots[i] = s_empty;
    d_entries.pop_back();
  }

  void grow()
  {
    size_t size = d_slots.empty() ? 16 : 2 * d_slots.size();
    d_slots.assign(size, s_empty);
    d_shift = 64;
    for (size_t s = size; s > 1; s >>= 1)
    {
      --d_shift;
    }
    for (uint32_t e = 0; e < d_entries.size(); ++e)
    {
      size_t i = home(d_entries[e].first);
      while (d_slots[i] != s_empty)
      {
        i = next(i);
      }
      d_slots[i] = e;
    }
  }

  H d_hash;
  std::vector<Entry> d_entries;
  /** A power of two in size; at most three quarters in use. */
  std::vector<uint32_t> d_slots;
  /** 64 minus the number of bits of a slot index. */
  uint32_t d_shift = 64;
  std::vector<Change> d_log;
};

}  // namespace tovra::context

#endif
