// A backtrackable hash map to which entries are only added.
#ifndef TOVRA__CONTEXT__CDINSERT_HASHMAP_H
#define TOVRA__CONTEXT__CDINSERT_HASHMAP_H

#include <cstdint>
#include <functional>
#include <memory>
#include <new>

#include "context/context.h"
#include "context/insert_hashmap.h"

namespace tovra::context {

/**
 * The whole map is one backtrackable object whose saved state is its entry
 * count: popping a level removes the entries added at it, newest first.
 * There is no removal and no overwrite.
 */
template <class K, class V, class H = std::hash<K>>
class CDInsertHashMap : public ContextObj
{
  using Backing = InsertHashMap<K, V, H>;

 public:
  using const_iterator = typename Backing::const_iterator;

  CDInsertHashMap(Context* context)
      : ContextObj(context), d_backing(new Backing()), d_entryCount(0)
  {
  }

  ~CDInsertHashMap() override { destroy(); }

  CDInsertHashMap& operator=(const CDInsertHashMap&) = delete;

  /** Requires an absent key (see insert_safe). */
  void insert(const K& key, const V& value)
  {
    prepareWrite();
    d_backing->push_back(key, value);
    ++d_entryCount;
  }

  /** Inserts only an absent key; a present key saves nothing. */
  bool insert_safe(const K& key, const V& value)
  {
    if (contains(key))
    {
      return false;
    }
    insert(key, value);
    return true;
  }

  const_iterator find(const K& key) const { return d_backing->find(key); }
  bool contains(const K& key) const { return d_backing->contains(key); }

  /** The value of a present key; throws std::out_of_range for an absent one. */
  const V& operator[](const K& key) const { return d_backing->at(key); }

  uint64_t size() const { return d_entryCount; }
  bool empty() const { return d_entryCount == 0; }

  const_iterator begin() const { return d_backing->begin(); }
  const_iterator end() const { return d_backing->end(); }

 protected:
  /** The copy made by save: the entry count only. */
  CDInsertHashMap(const CDInsertHashMap& other)
      : ContextObj(other), d_entryCount(other.d_entryCount)
  {
  }

  ContextObj* save(ContextMemoryManager* pCMM) override
  {
    return new (pCMM->newDataFor<CDInsertHashMap>()) CDInsertHashMap(*this);
  }

  void restore(ContextObj* data) override
  {
    CDInsertHashMap* copy = static_cast<CDInsertHashMap*>(data);
    while (d_backing->size() > copy->d_entryCount)
    {
      d_backing->pop_back();
    }
    d_entryCount = copy->d_entryCount;
  }

 private:
  /** Null in saved copies. */
  std::unique_ptr<Backing> d_backing;
  uint64_t d_entryCount;
};

}  // namespace tovra::context

#endif
