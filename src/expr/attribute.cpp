#include "expr/attribute.h"

#include <map>

namespace tovra::internal::expr::attr {

AttributeManager::AttributeManager() : d_inGarbageCollection(false)
{
  d_bools.max_load_factor(1.0);
}

AttributeManager::~AttributeManager() {}

void AttributeManager::deleteAllAttributes(NodeValue* nv)
{
  if (!nv->d_hasAttributes)
  {
    return;
  }
  nv->d_hasAttributes = 0;
  d_bools.erase(nv);
  d_ints.eraseNode(nv);
  d_tnodes.eraseNode(nv);
  d_nodes.eraseNode(nv);
  d_types.eraseNode(nv);
  d_strings.eraseNode(nv);
}

void AttributeManager::deleteAllAttributes()
{
  d_bools.clear();
  // Releasing node values may drop counts to zero; the node manager must
  // only queue such nodes while the tables are being emptied.
  d_inGarbageCollection = true;
  d_ints.clear();
  d_tnodes.clear();
  d_nodes.clear();
  d_types.clear();
  d_strings.clear();
  d_inGarbageCollection = false;
}

void AttributeManager::deleteAttributes(const AttrIdVec& ids)
{
  std::map<uint32_t, std::vector<uint64_t>> byTable;
  for (const AttributeUniqueId* a : ids)
  {
    byTable[a->d_tableId].push_back(a->d_id);
  }
  for (auto& [tableId, group] : byTable)
  {
    std::sort(group.begin(), group.end());
    switch (tableId)
    {
      case 0:
        Unimplemented() << "delete attributes is unimplemented for bools";
        break;
      case 1: deleteAttributesFromTable(d_ints, group); break;
      case 2: deleteAttributesFromTable(d_tnodes, group); break;
      case 3: deleteAttributesFromTable(d_nodes, group); break;
      case 4: deleteAttributesFromTable(d_types, group); break;
      case 5: deleteAttributesFromTable(d_strings, group); break;
      case 6:
      case 7:
      case 8:
      case 9:
      case 10:
      case 11:
        Unimplemented() << "context-dependent attributes cannot be deleted";
        break;
      default: Unreachable();
    }
  }
}

template <class V>
void AttributeManager::deleteAttributesFromTable(AttrHash<V>& table,
                                                 const std::vector<uint64_t>& ids)
{
  d_inGarbageCollection = true;
  if (table.empty())
  {
    d_inGarbageCollection = false;
    return;
  }
  size_t before = table.size();
  if (!ids.empty())
  {
    typename AttrHash<V>::Iterator it = table.begin();
    while (it != table.end())
    {
      uint64_t id = (*it).first.first;
      auto pos = std::lower_bound(ids.begin(), ids.end(), id);
      if (pos != ids.end() && *pos == id)
      {
        it = table.erase(it);
      }
      else
      {
        ++it;
      }
    }
  }
  d_inGarbageCollection = false;
  if (table.size() < before / 8)
  {
    reconstructTable(table);
  }
}

template <class V>
void AttributeManager::reconstructTable(AttrHash<V>& table)
{
  d_inGarbageCollection = true;
  AttrHash<V> rebuilt;
  rebuilt.insert(table.begin(), table.end());
  table.swap(rebuilt);
  d_inGarbageCollection = false;
}

template void AttributeManager::deleteAttributesFromTable(
    AttrHash<uint64_t>&, const std::vector<uint64_t>&);
template void AttributeManager::deleteAttributesFromTable(
    AttrHash<TNode>&, const std::vector<uint64_t>&);
template void AttributeManager::deleteAttributesFromTable(
    AttrHash<Node>&, const std::vector<uint64_t>&);
template void AttributeManager::deleteAttributesFromTable(
    AttrHash<TypeNode>&, const std::vector<uint64_t>&);
template void AttributeManager::deleteAttributesFromTable(
    AttrHash<std::string>&, const std::vector<uint64_t>&);

}  // namespace tovra::internal::expr::attr
