#include "expr/tuple_type_cache.h"

#include <string>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"

namespace tovra::internal {

NodeManager::TupleTypeCache::~TupleTypeCache()
{
  // An explicit stack: the trie is as deep as the longest tuple.
  std::vector<std::unique_ptr<TupleTypeCache>> pending;
  for (auto& entry : d_children)
  {
    pending.push_back(std::move(entry.second));
  }
  d_children.clear();
  while (!pending.empty())
  {
    std::unique_ptr<TupleTypeCache> c = std::move(pending.back());
    pending.pop_back();
    for (auto& entry : c->d_children)
    {
      pending.push_back(std::move(entry.second));
    }
    c->d_children.clear();
  }
}

TypeNode NodeManager::TupleTypeCache::getTupleType(
    NodeManager* nm, const std::vector<TypeNode>& types)
{
  TupleTypeCache* c = this;
  for (const TypeNode& t : types)
  {
    std::unique_ptr<TupleTypeCache>& child = c->d_children[t];
    if (child == nullptr)
    {
      child = std::make_unique<TupleTypeCache>();
    }
    c = child.get();
  }
  if (c->d_data.isNull())
  {
    const std::string prefix = "__tovra_tuple";
    std::string name = prefix;
    for (const TypeNode& t : types)
    {
      name += "_" + t.toString();
    }
    DType dt(name);
    dt.setTuple();
    auto cons = std::make_shared<DTypeConstructor>(name + "_ctor");
    // Fields are named by position alone: names that repeated the
    // datatype name would make wide tuples quadratic.
    for (size_t i = 0; i < types.size(); ++i)
    {
      cons->addArg(prefix + "_stor_" + std::to_string(i), types[i]);
    }
    dt.addConstructor(cons);
    c->d_data = nm->mkDatatypeTypeKeepingPlaceholders(dt);
  }
  return c->d_data;
}

}  // namespace tovra::internal
