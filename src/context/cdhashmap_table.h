// The index of a CDHashMap: from keys to the map's elements.
#ifndef TOVRA__CONTEXT__CDHASHMAP_TABLE_H
#define TOVRA__CONTEXT__CDHASHMAP_TABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovra::context {

/**
 * Open addressing with linear probing over slots of (hash, element). The key
 * is read from the element (its getKey()), so only a matching hash costs a
 * visit to the element; a lookup is one probe sequence in one array, which
 * keeps the map close to the plain hash maps in speed. Erasure shifts the
 * following slots back, so no tombstones build up. At most 3/4 of the slots
 * are in use.
 */
template <class Key, class Element, class HashFcn>
class CDHashMapTable
{
 public:
  /** Where an absent key's element goes; valid until the table changes. */
  struct Probe
  {
    size_t slot = 0;
    size_t hash = 0;
  };

  size_t size() const { return d_size; }
  bool empty() const { return d_size == 0; }

  /** The element of the key, or null. */
  Element* find(const Key& key) const
  {
    if (d_slots.empty())
    {
      return nullptr;
    }
    size_t hash = d_hashFcn(key);
    for (size_t i = home(hash);; i = next(i))
    {
      const Slot& slot = d_slots[i];
      if (slot.element == nullptr)
      {
        return nullptr;
      }
      if (slot.hash == hash && slot.element->getKey() == key)
      {
        return slot.element;
      }
    }
  }

  /**
   * The element of the key; or null, and then probe tells where fill puts
   * the element for the key. Makes room for one more element first.
   */
  Element* findForInsert(const Key& key, Probe* probe)
  {
    if ((d_size + 1) * 4 > d_slots.size() * 3)
    {
      grow();
    }
    size_t hash = d_hashFcn(key);
    size_t i = home(hash);
    for (;; i = next(i))
    {
      const Slot& slot = d_slots[i];
      if (slot.element == nullptr)
      {
        break;
      }
      if (slot.hash == hash && slot.element->getKey() == key)
      {
        return slot.element;
      }
    }
    probe->slot = i;
    probe->hash = hash;
    return nullptr;
  }

  void fill(const Probe& probe, Element* element)
  {
    d_slots[probe.slot] = Slot{probe.hash, element};
    ++d_size;
  }

  /** Removes a present element. */
  void erase(const Element* element)
  {
    size_t hole = home(d_hashFcn(element->getKey()));
    while (d_slots[hole].element != element)
    {
      hole = next(hole);
    }
    // Move back every following slot of the run whose home does not lie
    // cyclically in (hole, j]: it could no longer be found past the hole.
    for (size_t j = next(hole); d_slots[j].element != nullptr; j = next(j))
    {
      size_t h = home(d_slots[j].hash);
      bool reachable = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
      if (!reachable)
      {
        d_slots[hole] = d_slots[j];
        hole = j;
      }
    }
    d_slots[hole] = Slot{0, nullptr};
    --d_size;
  }

  /** Forgets every element and releases the slots. */
  void clear()
  {
    std::vector<Slot>().swap(d_slots);
    d_size = 0;
    d_shift = 64;
  }

 private:
  struct Slot
  {
    size_t hash;
    Element* element;  // null: the slot is free
  };

  /** The first slot to try: Fibonacci hashing spreads patterned hashes. */
  size_t home(size_t hash) const
  {
    return static_cast<size_t>((static_cast<uint64_t>(hash) * 0x9e3779b97f4a7c15ull)
                               >> d_shift);
  }

  size_t next(size_t i) const { return (i + 1) & (d_slots.size() - 1); }

  void grow()
  {
    std::vector<Slot> old;
    old.swap(d_slots);
    d_slots.resize(old.empty() ? 8 : 2 * old.size());
    d_shift = 64 - static_cast<unsigned>(__builtin_ctzll(d_slots.size()));
    for (const Slot& slot : old)
    {
      if (slot.element != nullptr)
      {
        size_t i = home(slot.hash);
        while (d_slots[i].element != nullptr)
        {
          i = next(i);
        }
        d_slots[i] = slot;
      }
    }
  }

  std::vector<Slot> d_slots;
  size_t d_size = 0;
  /** 64 minus the base-2 logarithm of the number of slots. */
  unsigned d_shift = 64;
  HashFcn d_hashFcn;
};

}  // namespace tovra::context

#endif
