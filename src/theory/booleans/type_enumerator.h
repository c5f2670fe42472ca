// The enumerator of the Boolean type: false, then true. Defined in the
// header so that the enumerator factory needs no link to this theory.
#ifndef TOVRA__THEORY__BOOLEANS__TYPE_ENUMERATOR_H
#define TOVRA__THEORY__BOOLEANS__TYPE_ENUMERATOR_H

#include <cstdint>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"

namespace tovra::internal::theory::booleans {

class BooleanEnumerator : public TypeEnumeratorBase<BooleanEnumerator>
{
 public:
  /** The properties do not concern Booleans. */
  explicit BooleanEnumerator(const TypeNode& type,
                             TypeEnumeratorProperties* = nullptr)
      : TypeEnumeratorBase<BooleanEnumerator>(type), d_value(FALSE)
  {
  }

  Node operator*() override
  {
    if (d_value == DONE)
    {
      throw NoMoreValuesException(getType());
    }
    return getType().getNodeManager()->mkConst(d_value == TRUE);
  }

  BooleanEnumerator& operator++() override
  {
    d_value = d_value == FALSE ? TRUE : DONE;
    return *this;
  }

  bool isFinished() override { return d_value == DONE; }

 private:
  /** The next value, or none. */
  enum Value : uint8_t
  {
    FALSE,
    TRUE,
    DONE,
  };
  Value d_value;
};

}  // namespace tovra::internal::theory::booleans

#endif
