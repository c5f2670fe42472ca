// The enumerator of an uninterpreted sort: its values with indices 0, 1, 2,
// ..., as many as the model has classes of the sort when the properties fix
// that number. Defined in the header so that the enumerator factory needs
// no link to this theory.
#ifndef TOVRA__THEORY__BUILTIN__TYPE_ENUMERATOR_H
#define TOVRA__THEORY__BUILTIN__TYPE_ENUMERATOR_H

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/type_enumerator.h"
#include "util/integer.h"

namespace tovra::internal::theory::builtin {

class UninterpretedSortEnumerator
    : public TypeEnumeratorBase<UninterpretedSortEnumerator>
{
 public:
  /**
   * With properties whose fixed-cardinality flag is set, the number of
   * values is the sort's entry there, or 1 without one; otherwise the
   * enumeration never ends.
   */
  explicit UninterpretedSortEnumerator(const TypeNode& type,
                                       TypeEnumeratorProperties* tep = nullptr)
      : TypeEnumeratorBase<UninterpretedSortEnumerator>(type),
        d_count(0),
        d_hasFixedBound(false),
        d_fixedBound(1)
  {
    if (tep != nullptr && tep->d_fixedUsortCard)
    {
      d_hasFixedBound = true;
      auto it = tep->d_fixedCard.find(type);
      if (it != tep->d_fixedCard.end())
      {
        d_fixedBound = it->second;
      }
    }
  }

  Node operator*() override
  {
    if (isFinished())
    {
      throw NoMoreValuesException(getType());
    }
    return getType().getNodeManager()->mkConst(
        UninterpretedSortValue(getType(), d_count));
  }

  UninterpretedSortEnumerator& operator++() override
  {
    d_count += 1;
    return *this;
  }

  bool isFinished() override
  {
    return d_hasFixedBound && d_count >= d_fixedBound;
  }

 private:
  /** The index of the current value. */
  Integer d_count;
  bool d_hasFixedBound;
  Integer d_fixedBound;
};

}  // namespace tovra::internal::theory::builtin

#endif
