#include "theory/arrays/array_info.h"

#include <set>

namespace tovra::internal::theory::arrays {

bool inList(const CTNodeList* l, TNode e)
{
  for (TNode x : *l)
  {
    if (x == e)
    {
      return true;
    }
  }
  return false;
}

void printList(CTNodeList*) {}

Info::Info(context::Context* c)
    : isNonLinear(c, false),
      rIntro1Applied(c, false),
      modelRep(c, TNode()),
      constArr(c, TNode()),
      weakEquivPointer(c, TNode()),
      weakEquivIndex(c, TNode()),
      weakEquivSecondary(c, TNode()),
      weakEquivSecondaryReason(c, TNode()),
      indices(new CTNodeList(c)),
      stores(new CTNodeList(c)),
      inStores(new CTNodeList(c))
{
}

Info::~Info()
{
  indices->deleteObject();
  stores->deleteObject();
  inStores->deleteObject();
}

ArrayInfo::ArrayInfo(StatisticsRegistry& sr,
                     context::Context* c,
                     const std::string& statisticsPrefix)
    : d_context(c),
      d_emptyList(new CTNodeList(c)),
      d_mergeInfoTimer(sr.registerTimer(statisticsPrefix + "mergeInfoTimer", true)),
      d_avgIndexListLength(
          sr.registerAverage(statisticsPrefix + "avgIndexListLength", true)),
      d_avgStoresListLength(
          sr.registerAverage(statisticsPrefix + "avgStoresListLength", true)),
      d_avgInStoresListLength(
          sr.registerAverage(statisticsPrefix + "avgInStoresListLength", true)),
      d_listsCount(sr.registerInt(statisticsPrefix + "listsCount", true)),
      d_callsMergeInfo(sr.registerInt(statisticsPrefix + "callsMergeInfo", true)),
      d_maxList(sr.registerInt(statisticsPrefix + "maxList", true)),
      d_infoTableSize(sr.registerStat<SizeStat<InfoMap>>(
          statisticsPrefix + "infoTableSize", true)),
      d_emptyInfo(new Info(c))
{
  d_infoTableSize.set(d_infoMap);
}

ArrayInfo::~ArrayInfo()
{
  for (auto& entry : d_infoMap)
  {
    if (entry.second != d_emptyInfo)
    {
      delete entry.second;
    }
  }
  d_emptyList->deleteObject();
  delete d_emptyInfo;
  d_infoTableSize.commit();
}

Info* ArrayInfo::getOrMakeInfo(TNode a)
{
  auto it = d_infoMap.find(a);
  if (it != d_infoMap.end())
  {
    return it->second;
  }
  Info* info = new Info(d_context);
  d_infoMap.emplace(a, info);
  return info;
}

void ArrayInfo::appendUnique(CTNodeList* l, TNode e)
{
  if (!inList(l, e))
  {
    l->push_back(e);
  }
}

void ArrayInfo::addIndex(const Node a, TNode i)
{
  appendUnique(getOrMakeInfo(a)->indices, i);
}

void ArrayInfo::addStore(const Node a, TNode st)
{
  appendUnique(getOrMakeInfo(a)->stores, st);
}

void ArrayInfo::addInStore(const TNode a, TNode st)
{
  appendUnique(getOrMakeInfo(a)->inStores, st);
}

void ArrayInfo::setNonLinear(const TNode a)
{
  getOrMakeInfo(a)->isNonLinear.set(true);
}

void ArrayInfo::setRIntro1Applied(const TNode a)
{
  getOrMakeInfo(a)->rIntro1Applied.set(true);
}

void ArrayInfo::setModelRep(const TNode a, const TNode b)
{
  getOrMakeInfo(a)->modelRep.set(b);
}

void ArrayInfo::setConstArr(const TNode a, const TNode c)
{
  getOrMakeInfo(a)->constArr.set(c);
}

void ArrayInfo::setWeakEquivPointer(const TNode a, const TNode pointer)
{
  getOrMakeInfo(a)->weakEquivPointer.set(pointer);
}

void ArrayInfo::setWeakEquivIndex(const TNode a, const TNode index)
{
  getOrMakeInfo(a)->weakEquivIndex.set(index);
}

void ArrayInfo::setWeakEquivSecondary(const TNode a, const TNode secondary)
{
  getOrMakeInfo(a)->weakEquivSecondary.set(secondary);
}

void ArrayInfo::setWeakEquivSecondaryReason(const TNode a, const TNode reason)
{
  getOrMakeInfo(a)->weakEquivSecondaryReason.set(reason);
}

const Info* ArrayInfo::getInfo(const TNode a) const
{
  auto it = d_infoMap.find(a);
  return it == d_infoMap.end() ? d_emptyInfo : it->second;
}

bool ArrayInfo::isNonLinear(const TNode a) const
{
  return getInfo(a)->isNonLinear.get();
}

bool ArrayInfo::rIntro1Applied(const TNode a) const
{
  return getInfo(a)->rIntro1Applied.get();
}

TNode ArrayInfo::getModelRep(const TNode a) const
{
  return getInfo(a)->modelRep.get();
}

TNode ArrayInfo::getConstArr(const TNode a) const
{
  return getInfo(a)->constArr.get();
}

TNode ArrayInfo::getWeakEquivPointer(const TNode a) const
{
  return getInfo(a)->weakEquivPointer.get();
}

TNode ArrayInfo::getWeakEquivIndex(const TNode a) const
{
  return getInfo(a)->weakEquivIndex.get();
}

TNode ArrayInfo::getWeakEquivSecondary(const TNode a) const
{
  return getInfo(a)->weakEquivSecondary.get();
}

TNode ArrayInfo::getWeakEquivSecondaryReason(const TNode a) const
{
  return getInfo(a)->weakEquivSecondaryReason.get();
}

const CTNodeList* ArrayInfo::getIndices(const TNode a) const
{
  auto it = d_infoMap.find(a);
  return it == d_infoMap.end() ? d_emptyList : it->second->indices;
}

const CTNodeList* ArrayInfo::getStores(const TNode a) const
{
  auto it = d_infoMap.find(a);
  return it == d_infoMap.end() ? d_emptyList : it->second->stores;
}

const CTNodeList* ArrayInfo::getInStores(const TNode a) const
{
  auto it = d_infoMap.find(a);
  return it == d_infoMap.end() ? d_emptyList : it->second->inStores;
}

void ArrayInfo::mergeLists(CTNodeList* la, const CTNodeList* lb) const
{
  std::set<uint64_t> present;
  for (TNode x : *la)
  {
    present.insert(x.getId());
  }
  for (TNode x : *lb)
  {
    if (present.count(x.getId()) == 0)
    {
      la->push_back(x);
    }
  }
}

void ArrayInfo::recordListLength(const CTNodeList* l, AverageStat& avg)
{
  uint64_t s = l->size();
  d_maxList.maxAssign(static_cast<int64_t>(s));
  if (s != 0)
  {
    avg << static_cast<double>(s);
    ++d_listsCount;
  }
}

void ArrayInfo::mergeInfo(const TNode a, const TNode b)
{
  CodeTimer timer(d_mergeInfoTimer);
  ++d_callsMergeInfo;
  auto ita = d_infoMap.find(a);
  auto itb = d_infoMap.find(b);
  if (itb == d_infoMap.end())
  {
    return;
  }
  const Info* ib = itb->second;
  if (ita == d_infoMap.end())
  {
    Info* ia = getOrMakeInfo(a);
    mergeLists(ia->indices, ib->indices);
    mergeLists(ia->stores, ib->stores);
    mergeLists(ia->inStores, ib->inStores);
    return;
  }
  Info* ia = ita->second;
  mergeLists(ia->indices, ib->indices);
  mergeLists(ia->stores, ib->stores);
  mergeLists(ia->inStores, ib->inStores);
  recordListLength(ia->stores, d_avgStoresListLength);
  recordListLength(ia->inStores, d_avgInStoresListLength);
}

}  // namespace tovra::internal::theory::arrays
