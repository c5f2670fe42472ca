// The most-frequent-value attributes of constant chains of writes. They are
// compiled with the type rules, whose constant test writes them.
#include "expr/node_manager.h"
#include "expr/theory_attributes.h"
#include "theory/arrays/theory_arrays_rewriter.h"

namespace tovra::internal::theory::arrays {

Node getMostFrequentValue(TNode store)
{
  return store.getAttribute(attr::ArrayConstantMostFrequentValueAttr());
}

uint64_t getMostFrequentValueCount(TNode store)
{
  return store.getAttribute(attr::ArrayConstantMostFrequentValueCountAttr());
}

void setMostFrequentValue(TNode store, TNode value)
{
  store.getNodeManager()->setAttribute(
      store, attr::ArrayConstantMostFrequentValueAttr(), value);
}

void setMostFrequentValueCount(TNode store, uint64_t count)
{
  store.getNodeManager()->setAttribute(
      store, attr::ArrayConstantMostFrequentValueCountAttr(), count);
}

}  // namespace tovra::internal::theory::arrays
