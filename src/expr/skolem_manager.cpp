#include "expr/skolem_manager.h"

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/node_manager_attributes.h"
#include "util/rational.h"

namespace tovra::internal {

SkolemManager::SkolemManager(NodeManager* nm) : d_nm(nm), d_nameCounter(0) {}

SkolemManager::~SkolemManager() {}

Node SkolemManager::mkDummySkolem(const std::string& prefix,
                                  const TypeNode& type,
                                  SkolemFlags flags)
{
  return mkSkolemNode(kind::DUMMY_SKOLEM, prefix, type, flags);
}

Node SkolemManager::mkSkolemNode(Kind kind,
                                 const std::string& prefix,
                                 const TypeNode& type,
                                 SkolemFlags flags)
{
  Node n = NodeBuilder(d_nm, kind).constructNode();
  std::string name = prefix;
  if ((static_cast<uint8_t>(flags) & static_cast<uint8_t>(SkolemFlags::NAME_AS_GIVEN))
      == 0)
  {
    name += "_" + std::to_string(++d_nameCounter);
  }
  d_nm->setAttribute(n, VarNameAttr(), name);
  d_nm->setAttribute(n, TypeAttr(), type);
  d_nm->setAttribute(n, TypeCheckedAttr(), true);
  return n;
}

bool SkolemManager::isSkolemFunction(TNode k)
{
  return k.getKind() == kind::SKOLEM;
}

const SkolemManager::Key* SkolemManager::findKey(TNode k) const
{
  if (k.getKind() != kind::SKOLEM)
  {
    return nullptr;
  }
  auto it = d_keysBySkolem.find(Node(k));
  return it == d_keysBySkolem.end() ? nullptr : &it->second;
}

SkolemId SkolemManager::getId(TNode k) const
{
  const Key* key = findKey(k);
  return key == nullptr ? SkolemId::NONE : std::get<0>(*key);
}

std::vector<Node> SkolemManager::getIndices(TNode k) const
{
  const Key* key = findKey(k);
  if (key == nullptr || std::get<2>(*key).isNull())
  {
    return {};
  }
  const Node& cacheVal = std::get<2>(*key);
  if (cacheVal.getKind() == kind::SEXPR)
  {
    return std::vector<Node>(cacheVal.begin(), cacheVal.end());
  }
  return {cacheVal};
}

InternalSkolemId SkolemManager::getInternalId(TNode k) const
{
  const Key* key = findKey(k);
  if (key == nullptr || std::get<0>(*key) != SkolemId::INTERNAL)
  {
    return InternalSkolemId::NONE;
  }
  const Node& cacheVal = std::get<2>(*key);
  TNode first = cacheVal.getKind() == kind::SEXPR ? TNode(cacheVal[0])
                                                  : TNode(cacheVal);
  return static_cast<InternalSkolemId>(
      first.getConst<Rational>().getNumerator().getUnsignedInt());
}

}  // namespace tovra::internal
