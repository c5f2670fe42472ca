// What the arrays solver knows of each array term: the indices at which its
// class is read, the writes in its class and over it, whether it is marked
// non-linear, its constant array, its model representative and its edges in
// the weak-equivalence forest. Everything backtracks with the context; a
// record, once made, stays until the store is destroyed.
#ifndef TOVRA__THEORY__ARRAYS__ARRAY_INFO_H
#define TOVRA__THEORY__ARRAYS__ARRAY_INFO_H

#include <string>
#include <unordered_map>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/context.h"
#include "expr/node.h"
#include "util/statistics_registry.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::arrays {

using CTNodeList = context::CDList<TNode>;

/**
 * Whether some element of l is the node e. The lists are short: one entry
 * per index or write of a class.
 */
bool inList(const CTNodeList* l, TNode e);
/** A tracing hook over a list; it has no effect. */
void printList(CTNodeList* l);

/** The record of one term; node fields and elements are not kept alive. */
struct Info
{
  explicit Info(context::Context* c);
  ~Info();
  Info(const Info&) = delete;
  Info& operator=(const Info&) = delete;

  context::CDO<bool> isNonLinear;
  /** A mark that nothing reads. */
  context::CDO<bool> rIntro1Applied;
  context::CDO<TNode> modelRep;
  /** The STORE_ALL term known equal to the class. */
  context::CDO<TNode> constArr;
  context::CDO<TNode> weakEquivPointer;
  context::CDO<TNode> weakEquivIndex;
  context::CDO<TNode> weakEquivSecondary;
  context::CDO<TNode> weakEquivSecondaryReason;
  /** The indices of the reads of the class, without duplicates. */
  CTNodeList* indices;
  /** The STORE terms of the class. */
  CTNodeList* stores;
  /** The STORE terms whose array lies in the class. */
  CTNodeList* inStores;
};

/**
 * The caller keeps every node it hands in alive for as long as the store
 * can return it; the keys of the map are the only counted references.
 */
class ArrayInfo
{
 public:
  ArrayInfo(StatisticsRegistry& sr,
            context::Context* c,
            const std::string& statisticsPrefix);
  ~ArrayInfo();
  ArrayInfo(const ArrayInfo&) = delete;
  ArrayInfo& operator=(const ArrayInfo&) = delete;

  /* Writers make the record on first use. */

  void addIndex(const Node a, TNode i);
  void addStore(const Node a, TNode st);
  void addInStore(const TNode a, TNode st);
  void setNonLinear(const TNode a);
  void setRIntro1Applied(const TNode a);
  void setModelRep(const TNode a, const TNode b);
  void setConstArr(const TNode a, const TNode c);
  void setWeakEquivPointer(const TNode a, const TNode pointer);
  void setWeakEquivIndex(const TNode a, const TNode index);
  void setWeakEquivSecondary(const TNode a, const TNode secondary);
  void setWeakEquivSecondaryReason(const TNode a, const TNode reason);

  /* Readers answer the defaults for a term without a record. */

  const Info* getInfo(const TNode a) const;
  bool isNonLinear(const TNode a) const;
  bool rIntro1Applied(const TNode a) const;
  TNode getModelRep(const TNode a) const;
  TNode getConstArr(const TNode a) const;
  TNode getWeakEquivPointer(const TNode a) const;
  TNode getWeakEquivIndex(const TNode a) const;
  TNode getWeakEquivSecondary(const TNode a) const;
  TNode getWeakEquivSecondaryReason(const TNode a) const;
  /** The live lists of the record, or the shared empty list. */
  const CTNodeList* getIndices(const TNode a) const;
  const CTNodeList* getStores(const TNode a) const;
  const CTNodeList* getInStores(const TNode a) const;

  /**
   * Appends the lists of b to those of a, the representative of the class
   * that b joined; nothing else of either record changes.
   */
  void mergeInfo(const TNode a, const TNode b);

 private:
  using InfoMap = std::unordered_map<Node, Info*>;

  /** The record of a, made when missing. */
  Info* getOrMakeInfo(TNode a);
  /** Appends to la the elements of lb it lacks, in lb's order. */
  void mergeLists(CTNodeList* la, const CTNodeList* lb) const;
  /** Appends e to l unless present. */
  static void appendUnique(CTNodeList* l, TNode e);
  /** Adds the length of l to avg and the list counters unless empty. */
  void recordListLength(const CTNodeList* l, AverageStat& avg);

  context::Context* d_context;
  InfoMap d_infoMap;
  CTNodeList* d_emptyList;
  TimerStat d_mergeInfoTimer;
  AverageStat d_avgIndexListLength;
  AverageStat d_avgStoresListLength;
  AverageStat d_avgInStoresListLength;
  IntStat d_listsCount;
  IntStat d_callsMergeInfo;
  IntStat d_maxList;
  SizeStat<InfoMap> d_infoTableSize;
  Info* d_emptyInfo;
};

}  // namespace tovra::internal::theory::arrays

#endif
