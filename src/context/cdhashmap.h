// The general backtrackable hash map: entries inserted at a level disappear
// when it is popped, and data changed at a level gets its earlier value back.
#ifndef TOVRA__CONTEXT__CDHASHMAP_H
#define TOVRA__CONTEXT__CDHASHMAP_H

#include <cstddef>
#include <functional>
#include <iterator>
#include <new>
#include <utility>

#include "context/cdhashmap_table.h"
#include "context/context.h"
#include "util/fatal_stream.h"

namespace tovra::context {

template <class Key, class Data, class HashFcn = std::hash<Key>>
class CDHashMap;

/**
 * One entry of a CDHashMap. The element, not the map, is saved and
 * restored, so a change at a level costs one copy of one entry. An element
 * whose restore finds that its entry did not exist at the restored level
 * unlinks itself and asks the scope being popped to delete it.
 */
template <class Key, class Data, class HashFcn = std::hash<Key>>
class CDOhash_map : public ContextObj
{
  friend class CDHashMap<Key, Data, HashFcn>;

 public:
  using value_type = std::pair<const Key, Data>;

  ~CDOhash_map() override { destroy(); }

  CDOhash_map& operator=(const CDOhash_map&) = delete;

  const Key& getKey() const { return d_value.first; }
  const Data& get() const { return d_value.second; }
  const value_type& getValue() const { return d_value; }

  void set(const Data& data)
  {
    prepareWrite();
    d_value.second = data;
  }

  const Data& operator=(const Data& data)
  {
    set(data);
    return data;
  }

 private:
  using Map = CDHashMap<Key, Data, HashFcn>;

  /**
   * Above level 0 the first save happens before the owner is set: that copy
   * records that the entry is absent below the current level.
   */
  CDOhash_map(Context* context, Map* map, const Key& key, const Data& data)
      : ContextObj(context),
        d_value(key, data),
        d_owner(nullptr),
        d_prev(nullptr),
        d_next(nullptr)
  {
    set(data);
    d_owner = map;
    map->appendToList(this);
  }

  /** The saved copy: the default key, the current data, no list links. */
  CDOhash_map(const CDOhash_map& other)
      : ContextObj(other),
        d_value(Key(), other.d_value.second),
        d_owner(other.d_owner),
        d_prev(nullptr),
        d_next(nullptr)
  {
  }

  ContextObj* save(ContextMemoryManager* pCMM) override
  {
    return new (pCMM->newDataFor<CDOhash_map>()) CDOhash_map(*this);
  }

  void restore(ContextObj* data) override
  {
    CDOhash_map* copy = static_cast<CDOhash_map*>(data);
    // A null owner means the map is clearing this element: nothing to undo.
    if (d_owner != nullptr)
    {
      if (copy->d_owner != nullptr)
      {
        d_value.second = std::move(copy->d_value.second);
      }
      else
      {
        d_owner->removeFromTableAndList(this);
        enqueueToGarbageCollect();
      }
    }
    copy->d_value.~value_type();
  }

  value_type d_value;
  Map* d_owner;
  CDOhash_map* d_prev;
  CDOhash_map* d_next;
};

/**
 * A map from keys to data that follows the context entry by entry. Iteration
 * follows the order in which the present keys were first inserted.
 */
template <class Key, class Data, class HashFcn>
class CDHashMap : public ContextObj
{
  friend class CDOhash_map<Key, Data, HashFcn>;

 public:
  using Element = CDOhash_map<Key, Data, HashFcn>;
  using key_type = Key;
  using mapped_type = Data;
  using value_type = typename Element::value_type;

  /** Iterates over the entries in first-insertion order. */
  class const_iterator
  {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = typename Element::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() : d_element(nullptr) {}
    explicit const_iterator(const Element* element) : d_element(element) {}

    reference operator*() const { return d_element->getValue(); }
    pointer operator->() const { return &d_element->getValue(); }

    const_iterator& operator++()
    {
      const Element* next = d_element->d_next;
      d_element = next == d_element->d_owner->d_first ? nullptr : next;
      return *this;
    }

    const_iterator operator++(int)
    {
      const_iterator old = *this;
      ++(*this);
      return old;
    }

    bool operator==(const const_iterator& other) const
    {
      return d_element == other.d_element;
    }
    bool operator!=(const const_iterator& other) const
    {
      return d_element != other.d_element;
    }

   private:
    const Element* d_element;
  };

  CDHashMap(Context* context)
      : ContextObj(context), d_first(nullptr), d_context(context)
  {
  }

  ~CDHashMap() override
  {
    destroy();
    clear();
  }

  CDHashMap(const CDHashMap&) = delete;
  CDHashMap& operator=(const CDHashMap&) = delete;

  /**
   * Returns true when the key was absent and an entry was created at the
   * current level; otherwise replaces the data with a restore point for the
   * current level and returns false.
   */
  bool insert(const Key& key, const Data& data)
  {
    typename Table::Probe probe;
    if (Element* present = d_table.findForInsert(key, &probe))
    {
      present->set(data);
      return false;
    }
    d_table.fill(probe, newElement(key, data));
    return true;
  }

  /**
   * The key's element, created with the default data at the current level
   * when absent. A present element is returned without a restore point;
   * assigning through it makes one.
   */
  Element& operator[](const Key& key)
  {
    typename Table::Probe probe;
    Element* element = d_table.findForInsert(key, &probe);
    if (element == nullptr)
    {
      element = newElement(key, Data());
      d_table.fill(probe, element);
    }
    return *element;
  }

  const_iterator find(const Key& key) const
  {
    return const_iterator(d_table.find(key));
  }

  const_iterator begin() const { return const_iterator(d_first); }
  const_iterator end() const { return const_iterator(); }

  size_t size() const { return d_table.size(); }
  bool empty() const { return d_table.empty(); }

  /** Removes every entry for good: no later pop brings any back. */
  void clear()
  {
    // In insertion order: elements made one after the other are neighbours
    // in their scope list too, so unlinking them stays in cache.
    Element* first = d_first;
    Element* element = first;
    while (element != nullptr)
    {
      Element* next = element->d_next == first ? nullptr : element->d_next;
      element->d_owner = nullptr;
      element->deleteObject();
      element = next;
    }
    d_table.clear();
    d_first = nullptr;
  }

 protected:
  // The map itself never changes level: only its elements are saved.
  ContextObj* save(ContextMemoryManager*) override
  {
    Unreachable();
    return nullptr;
  }

  void restore(ContextObj*) override { Unreachable(); }

 private:
  using Table = CDHashMapTable<Key, Element, HashFcn>;

  /** Leaves the table untouched, so that a probe stays valid across it. */
  Element* newElement(const Key& key, const Data& data)
  {
    // Elements are released by deleteObject, never by the ordinary delete.
    void* storage = ::operator new(sizeof(Element));
    try
    {
      return ::new (storage) Element(d_context, this, key, data);
    }
    catch (...)
    {
      ::operator delete(storage);
      throw;
    }
  }

  void appendToList(Element* element)
  {
    if (d_first == nullptr)
    {
      element->d_prev = element;
      element->d_next = element;
      d_first = element;
    }
    else
    {
      Element* newest = d_first->d_prev;
      element->d_prev = newest;
      element->d_next = d_first;
      newest->d_next = element;
      d_first->d_prev = element;
    }
  }

  void removeFromTableAndList(Element* element)
  {
    d_table.erase(element);
    if (element == d_first)
    {
      d_first = element->d_next == element ? nullptr : element->d_next;
    }
    element->d_next->d_prev = element->d_prev;
    element->d_prev->d_next = element->d_next;
  }

  Table d_table;
  Element* d_first;
  Context* d_context;
};

}  // namespace tovra::context

#endif
