// The enumerators of the rounding-mode sort (five values) and of
// floating-point sorts (every value once, by magnitude pattern, positive
// before negative, NaN last). Defined in the header so that the enumerator
// factory needs no link to this theory.
#ifndef TOVRA__THEORY__FP__TYPE_ENUMERATOR_H
#define TOVRA__THEORY__FP__TYPE_ENUMERATOR_H

#include <cstdint>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"
#include "util/bitvector.h"
#include "util/fatal_stream.h"
#include "util/floating_point.h"
#include "util/rounding_mode.h"

namespace tovra::internal::theory::fp {

class RoundingModeEnumerator
    : public TypeEnumeratorBase<RoundingModeEnumerator>
{
 public:
  /** The properties play no part. */
  explicit RoundingModeEnumerator(const TypeNode& type,
                                  TypeEnumeratorProperties* = nullptr)
      : TypeEnumeratorBase<RoundingModeEnumerator>(type),
        d_rm(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN),
        d_finished(false)
  {
  }

  Node operator*() override
  {
    if (d_finished)
    {
      throw NoMoreValuesException(getType());
    }
    return getType().getNodeManager()->mkConst(d_rm);
  }

  RoundingModeEnumerator& operator++() override
  {
    switch (d_rm)
    {
      case RoundingMode::ROUND_NEAREST_TIES_TO_EVEN:
        d_rm = RoundingMode::ROUND_TOWARD_POSITIVE;
        break;
      case RoundingMode::ROUND_TOWARD_POSITIVE:
        d_rm = RoundingMode::ROUND_TOWARD_NEGATIVE;
        break;
      case RoundingMode::ROUND_TOWARD_NEGATIVE:
        d_rm = RoundingMode::ROUND_TOWARD_ZERO;
        break;
      case RoundingMode::ROUND_TOWARD_ZERO:
        d_rm = RoundingMode::ROUND_NEAREST_TIES_TO_AWAY;
        break;
      case RoundingMode::ROUND_NEAREST_TIES_TO_AWAY: d_finished = true; break;
      default: Unreachable() << "Unknown rounding mode?";
    }
    return *this;
  }

  bool isFinished() override { return d_finished; }

 private:
  RoundingMode d_rm;
  bool d_finished;
};

class FloatingPointEnumerator
    : public TypeEnumeratorBase<FloatingPointEnumerator>
{
 public:
  /** The properties play no part. */
  explicit FloatingPointEnumerator(const TypeNode& type,
                                   TypeEnumeratorProperties* = nullptr)
      : TypeEnumeratorBase<FloatingPointEnumerator>(type),
        d_e(type.getFloatingPointExponentSize()),
        d_s(type.getFloatingPointSignificandSize()),
        d_state(d_e + d_s, 0u),
        d_finished(false)
  {
  }

  Node operator*() override
  {
    if (d_finished)
    {
      throw NoMoreValuesException(getType());
    }
    return getType().getNodeManager()->mkConst(createFP());
  }

  FloatingPointEnumerator& operator++() override
  {
    if (d_finished || createFP().isNaN())
    {
      // NaN, the first pattern after the infinities, is the last value.
      d_finished = true;
      return *this;
    }
    d_state = d_state + BitVector(d_e + d_s, 1u);
    return *this;
  }

  bool isFinished() override { return d_finished; }

  /**
   * The value at the counter: the counter rotated right by one, so that
   * its lowest bit is the sign and the rest the magnitude pattern.
   */
  FloatingPoint createFP() const
  {
    uint32_t w = d_e + d_s;
    BitVector rotated = d_state.logicalRightShift(BitVector(w, 1u))
                        | d_state.leftShift(BitVector(w, w - 1));
    return FloatingPoint(d_e, d_s, rotated);
  }

 private:
  uint32_t d_e;
  uint32_t d_s;
  BitVector d_state;
  bool d_finished;
};

}  // namespace tovra::internal::theory::fp

#endif
