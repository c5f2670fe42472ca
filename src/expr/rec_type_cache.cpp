#include "expr/rec_type_cache.h"

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"

namespace tovra::internal {

NodeManager::RecTypeCache::~RecTypeCache()
{
  // An explicit stack: the trie is as deep as the longest record.
  std::vector<std::unique_ptr<RecTypeCache>> pending;
  auto release = [&pending](RecTypeCache& c) {
    for (auto& byType : c.d_children)
    {
      for (auto& byName : byType.second)
      {
        pending.push_back(std::move(byName.second));
      }
    }
    c.d_children.clear();
  };
  release(*this);
  while (!pending.empty())
  {
    std::unique_ptr<RecTypeCache> c = std::move(pending.back());
    pending.pop_back();
    release(*c);
  }
}

TypeNode NodeManager::RecTypeCache::getRecordType(
    NodeManager* nm, const std::vector<std::pair<std::string, TypeNode>>& fields)
{
  RecTypeCache* c = this;
  for (const auto& [name, type] : fields)
  {
    std::unique_ptr<RecTypeCache>& child = c->d_children[type][name];
    if (child == nullptr)
    {
      child = std::make_unique<RecTypeCache>();
    }
    c = child.get();
  }
  if (c->d_data.isNull())
  {
    std::string name = "__tovra_record";
    for (const auto& [fname, type] : fields)
    {
      name += "_" + fname + "_" + type.toString();
    }
    DType dt(name);
    dt.setRecord();
    auto cons = std::make_shared<DTypeConstructor>(name + "_ctor");
    for (const auto& [fname, type] : fields)
    {
      cons->addArg(fname, type);
    }
    dt.addConstructor(cons);
    c->d_data = nm->mkDatatypeTypeKeepingPlaceholders(dt);
  }
  return c->d_data;
}

}  // namespace tovra::internal
