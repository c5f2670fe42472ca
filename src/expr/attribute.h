// Facts attached to nodes. An attribute kind is a tag type with a value
// type; its identifier is fixed at load time, densely per value type. The
// attribute manager of a node manager keeps one table per value type.
#ifndef TOVRA__EXPR__ATTRIBUTE_H
#define TOVRA__EXPR__ATTRIBUTE_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/node_value.h"
#include "expr/type_node.h"
#include "util/fatal_stream.h"

namespace tovra::internal::expr {

namespace attr {

/** The identifier counter of one attribute value type. */
template <class V>
struct LastAttributeId
{
  static uint64_t& raw_id()
  {
    static uint64_t s_id = 0;
    return s_id;
  }
  static uint64_t getNextId() { return raw_id()++; }
};

/** The hash of a key node: its id, as stored. */
struct AttrBoolHashFunction
{
  size_t operator()(const NodeValue* nv) const { return nv->getId(); }
};

/** The table of one non-boolean value type. */
template <class V>
class AttrHash
{
 public:
  /** The attributes of one node, sorted by identifier. */
  class IdMap
  {
   public:
    using Entry = std::pair<uint64_t, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    iterator begin() { return d_entries.begin(); }
    iterator end() { return d_entries.end(); }
    const_iterator begin() const { return d_entries.begin(); }
    const_iterator end() const { return d_entries.end(); }
    size_t size() const { return d_entries.size(); }
    bool empty() const { return d_entries.empty(); }
    void reserve(size_t n) { d_entries.reserve(n); }

    const_iterator find(uint64_t id) const
    {
      const_iterator i = lowerBound(id);
      return (i != end() && i->first == id) ? i : end();
    }
    iterator find(uint64_t id)
    {
      iterator i = lowerBound(id);
      return (i != end() && i->first == id) ? i : end();
    }
    V& operator[](uint64_t id)
    {
      iterator i = lowerBound(id);
      if (i == end() || i->first != id)
      {
        i = d_entries.insert(i, Entry(id, V()));
      }
      return i->second;
    }
    /** Inserts (id, v) unless id is present; reports whether it inserted. */
    std::pair<iterator, bool> emplace(uint64_t id, const V& v)
    {
      iterator i = lowerBound(id);
      if (i != end() && i->first == id)
      {
        return {end(), false};
      }
      return {d_entries.insert(i, Entry(id, v)), true};
    }
    iterator erase(iterator i) { return d_entries.erase(i); }

   private:
    iterator lowerBound(uint64_t id)
    {
      return std::lower_bound(
          d_entries.begin(), d_entries.end(), id,
          [](const Entry& e, uint64_t k) { return e.first < k; });
    }
    const_iterator lowerBound(uint64_t id) const
    {
      return std::lower_bound(
          d_entries.begin(), d_entries.end(), id,
          [](const Entry& e, uint64_t k) { return e.first < k; });
    }

    std::vector<Entry> d_entries;
  };

  using Map = std::unordered_map<NodeValue*, IdMap, AttrBoolHashFunction>;
  using Key = std::pair<uint64_t, NodeValue*>;

  /** Walks every pair: the nodes in map order, each by identifier. */
  class Iterator
  {
    friend class AttrHash;

   public:
    bool operator==(const Iterator& i) const
    {
      return d_end == i.d_end
             && (d_end || (d_node == i.d_node && d_pair == i.d_pair));
    }
    bool operator!=(const Iterator& i) const { return !(*this == i); }
    std::pair<Key, V&> operator*() const
    {
      return {Key(d_pair->first, d_node->first), d_pair->second};
    }
    Iterator& operator++()
    {
      ++d_pair;
      settle();
      return *this;
    }

   private:
    Iterator(Map* map, typename Map::iterator node)
        : d_map(map), d_node(node), d_end(node == map->end())
    {
      if (!d_end)
      {
        d_pair = d_node->second.begin();
        settle();
      }
    }
    Iterator(Map* map, typename Map::iterator node, typename IdMap::iterator p)
        : d_map(map), d_node(node), d_pair(p), d_end(false)
    {
    }
    /** Moves past nodes whose pairs are exhausted. */
    void settle()
    {
      while (d_pair == d_node->second.end())
      {
        if (++d_node == d_map->end())
        {
          d_end = true;
          return;
        }
        d_pair = d_node->second.begin();
      }
    }

    Map* d_map;
    typename Map::iterator d_node;
    typename IdMap::iterator d_pair;
    bool d_end;
  };

  AttrHash() { d_map.max_load_factor(1.0); }

  Iterator begin() { return Iterator(&d_map, d_map.begin()); }
  Iterator end() { return Iterator(&d_map, d_map.end()); }

  Iterator find(const Key& key)
  {
    typename Map::iterator n = d_map.find(key.second);
    if (n == d_map.end())
    {
      return end();
    }
    typename IdMap::iterator p = n->second.find(key.first);
    if (p == n->second.end())
    {
      return end();
    }
    return Iterator(&d_map, n, p);
  }
  /** The stored value, or null when absent; never creates an entry. */
  const V* lookup(uint64_t id, const NodeValue* nv) const
  {
    typename Map::const_iterator n = d_map.find(const_cast<NodeValue*>(nv));
    if (n == d_map.end())
    {
      return nullptr;
    }
    typename IdMap::const_iterator p = n->second.find(id);
    return p == n->second.end() ? nullptr : &p->second;
  }
  /** The node's IdMap, created empty when absent. */
  IdMap& operator[](NodeValue* nv) { return d_map[nv]; }

  /** Removes one pair; returns the iterator of the following pair. */
  Iterator erase(Iterator it)
  {
    typename Map::iterator n = it.d_node;
    typename IdMap::iterator next = n->second.erase(it.d_pair);
    if (n->second.empty())
    {
      return Iterator(&d_map, d_map.erase(n));
    }
    Iterator r(&d_map, n, next);
    r.settle();
    return r;
  }
  /** Removes every pair of one node. */
  void eraseNode(NodeValue* nv) { d_map.erase(nv); }

  /** The number of pairs, over all nodes. */
  size_t size() const
  {
    size_t n = 0;
    for (const auto& e : d_map)
    {
      n += e.second.size();
    }
    return n;
  }
  bool empty() const { return d_map.empty(); }
  void clear() { d_map.clear(); }
  void swap(AttrHash& other) { d_map.swap(other.d_map); }

  /** Bulk insertion; pairs already in the table keep their values. */
  void insert(Iterator first, Iterator last)
  {
    std::vector<std::pair<Key, V>> pairs;
    for (Iterator i = first; i != last; ++i)
    {
      auto p = *i;
      pairs.emplace_back(p.first, p.second);
    }
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
      return a.first.second != b.first.second
                 ? a.first.second < b.first.second
                 : a.first.first < b.first.first;
    });
    size_t distinct = 0;
    for (size_t i = 0; i < pairs.size(); ++i)
    {
      if (i == 0 || pairs[i].first.second != pairs[i - 1].first.second)
      {
        ++distinct;
      }
    }
    d_map.reserve(d_map.size() + distinct);
    for (size_t i = 0; i < pairs.size();)
    {
      size_t j = i;
      while (j < pairs.size() && pairs[j].first.second == pairs[i].first.second)
      {
        ++j;
      }
      IdMap& m = d_map[pairs[i].first.second];
      m.reserve(m.size() + (j - i));
      for (; i < j; ++i)
      {
        m.emplace(pairs[i].first.first, pairs[i].second);
      }
    }
  }

 private:
  Map d_map;
};

/** The table number and identifier of one attribute kind. */
struct AttributeUniqueId
{
  uint32_t d_tableId;
  uint64_t d_id;
};
using AttrIdVec = std::vector<const AttributeUniqueId*>;

/** The table number of each value type, for deletion by identifier. */
template <class V>
struct TableId;
template <>
struct TableId<bool>
{
  static constexpr uint32_t value = 0;
};
template <>
struct TableId<uint64_t>
{
  static constexpr uint32_t value = 1;
};
template <>
struct TableId<TNode>
{
  static constexpr uint32_t value = 2;
};
template <>
struct TableId<Node>
{
  static constexpr uint32_t value = 3;
};
template <>
struct TableId<TypeNode>
{
  static constexpr uint32_t value = 4;
};
template <>
struct TableId<std::string>
{
  static constexpr uint32_t value = 5;
};

class AttributeManager;

/** Selects the table of a value type. */
template <class V>
struct TableOf;

}  // namespace attr

/** An attribute kind: tag T, value type value_t. */
template <class T, class value_t>
class Attribute
{
 public:
  using value_type = value_t;
  static inline const uint64_t s_id =
      attr::LastAttributeId<value_t>::getNextId();
  /** The table number and identifier, for deletion by kind. */
  static const attr::AttributeUniqueId& getUniqueId()
  {
    // Made on first use: the static initialisers run in no fixed order.
    static const attr::AttributeUniqueId id{attr::TableId<value_t>::value,
                                            s_id};
    return id;
  }
};

/** A boolean attribute kind: one bit of the node's attribute word. */
template <class T>
class Attribute<T, bool>
{
 public:
  using value_type = bool;
  /** The next free bit; a 65th boolean kind is fatal. */
  static uint64_t registerAttribute()
  {
    uint64_t id = attr::LastAttributeId<bool>::getNextId();
    AlwaysAssert(id <= 63)
        << "Too many boolean node attributes registered during "
           "initialization !";
    return id;
  }
  static inline const uint64_t s_id = registerAttribute();
  static const attr::AttributeUniqueId& getUniqueId()
  {
    static const attr::AttributeUniqueId id{0, s_id};
    return id;
  }
};

namespace attr {

class AttributeManager
{
 public:
  AttributeManager();
  ~AttributeManager();
  AttributeManager(const AttributeManager&) = delete;
  AttributeManager& operator=(const AttributeManager&) = delete;

  bool inGarbageCollection() const { return d_inGarbageCollection; }
  void debugHook(int) {}

  template <class AttrKind>
  typename AttrKind::value_type getAttribute(const NodeValue* nv,
                                             const AttrKind&) const
  {
    using V = typename AttrKind::value_type;
    if (!nv->d_hasAttributes)
    {
      return V();
    }
    if constexpr (std::is_same_v<V, bool>)
    {
      auto i = d_bools.find(const_cast<NodeValue*>(nv));
      return i != d_bools.end() && ((i->second >> (AttrKind::s_id & 63)) & 1);
    }
    else
    {
      const V* v = table<V>().lookup(AttrKind::s_id, nv);
      return v == nullptr ? V() : *v;
    }
  }

  /** The presence test of a non-boolean kind; copies the value when present. */
  template <class AttrKind>
  bool hasAttribute(const NodeValue* nv,
                    const AttrKind&,
                    typename AttrKind::value_type* ret = nullptr) const
  {
    using V = typename AttrKind::value_type;
    static_assert(!std::is_same_v<V, bool>,
                  "absence and false read alike for boolean kinds");
    if (!nv->d_hasAttributes)
    {
      return false;
    }
    const V* v = table<V>().lookup(AttrKind::s_id, nv);
    if (v == nullptr)
    {
      return false;
    }
    if (ret != nullptr)
    {
      *ret = *v;
    }
    return true;
  }

  template <class AttrKind>
  void setAttribute(NodeValue* nv,
                    const AttrKind&,
                    const typename AttrKind::value_type& value)
  {
    using V = typename AttrKind::value_type;
    nv->d_hasAttributes = 1;
    if constexpr (std::is_same_v<V, bool>)
    {
      uint64_t& word = d_bools[nv];
      uint64_t bit = uint64_t(1) << (AttrKind::s_id & 63);
      word = value ? (word | bit) : (word & ~bit);
    }
    else
    {
      table<V>()[nv][AttrKind::s_id] = value;
    }
  }

  /** Removes every attribute of one node. */
  void deleteAllAttributes(NodeValue* nv);
  /** Empties every table. */
  void deleteAllAttributes();
  /** Deletes every pair of the listed attribute kinds. */
  void deleteAttributes(const AttrIdVec& ids);

  template <class V>
  void deleteAttributesFromTable(AttrHash<V>& table,
                                 const std::vector<uint64_t>& ids);
  template <class V>
  void reconstructTable(AttrHash<V>& table);

  /** The number of pairs in the table of a value type (for tests). */
  template <class V>
  size_t tableSize() const
  {
    if constexpr (std::is_same_v<V, bool>)
    {
      return d_bools.size();
    }
    else
    {
      return table<V>().size();
    }
  }

 private:
  template <class V>
  AttrHash<V>& table();
  template <class V>
  const AttrHash<V>& table() const
  {
    return const_cast<AttributeManager*>(this)->table<V>();
  }

  bool d_inGarbageCollection;
  std::unordered_map<NodeValue*, uint64_t, AttrBoolHashFunction> d_bools;
  AttrHash<uint64_t> d_ints;
  AttrHash<TNode> d_tnodes;
  AttrHash<Node> d_nodes;
  AttrHash<TypeNode> d_types;
  AttrHash<std::string> d_strings;
};

template <>
inline AttrHash<uint64_t>& AttributeManager::table<uint64_t>()
{
  return d_ints;
}
template <>
inline AttrHash<TNode>& AttributeManager::table<TNode>()
{
  return d_tnodes;
}
template <>
inline AttrHash<Node>& AttributeManager::table<Node>()
{
  return d_nodes;
}
template <>
inline AttrHash<TypeNode>& AttributeManager::table<TypeNode>()
{
  return d_types;
}
template <>
inline AttrHash<std::string>& AttributeManager::table<std::string>()
{
  return d_strings;
}

/**
 * Has-and-get of a kind. has_default false marks a kind without a default
 * value, which every kind of the system is.
 */
template <bool has_default, class AttrKind>
struct HasAttribute;

template <class AttrKind>
struct HasAttribute<false, AttrKind>
{
  /** True and the value in ret when present; false, ret untouched, else. */
  static bool getAttribute(const AttributeManager* am,
                           const NodeValue* nv,
                           typename AttrKind::value_type& ret)
  {
    return am->hasAttribute(nv, AttrKind(), &ret);
  }
};

}  // namespace attr
}  // namespace tovra::internal::expr

#endif
