// The enumerator of a bit-vector sort: the values 0, 1, ..., 2^w - 1 in
// increasing unsigned order. Defined in the header so that the enumerator
// factory needs no link to this theory.
#ifndef TOVRA__THEORY__BV__TYPE_ENUMERATOR_H
#define TOVRA__THEORY__BV__TYPE_ENUMERATOR_H

#include <cstdint>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"
#include "util/bitvector.h"
#include "util/integer.h"

namespace tovra::internal::theory::bv {

class BitVectorEnumerator : public TypeEnumeratorBase<BitVectorEnumerator>
{
 public:
  /** The properties play no part. */
  explicit BitVectorEnumerator(const TypeNode& type,
                               TypeEnumeratorProperties* tep = nullptr)
      : TypeEnumeratorBase<BitVectorEnumerator>(type),
        d_size(type.getBitVectorSize()),
        d_bits(0)
  {
  }

  Node operator*() override
  {
    if (isFinished())
    {
      throw NoMoreValuesException(getType());
    }
    return getType().getNodeManager()->mkConst(BitVector(d_size, d_bits));
  }

  BitVectorEnumerator& operator++() override
  {
    d_bits += 1;
    return *this;
  }

  /** Whether the counter reached 2^w. */
  bool isFinished() override { return d_bits != d_bits.modByPow2(d_size); }

 private:
  uint32_t d_size;
  Integer d_bits;
};

}  // namespace tovra::internal::theory::bv

#endif
