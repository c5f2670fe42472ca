// Counts of variables at and with their bounds. For one variable each count
// is 0 or 1; the tableau keeps their sums per row so that questions such as
// "does every term of this row sit at its extreme?" need no row walk.
#ifndef TOVRA__THEORY__ARITH__LINEAR__BOUND_COUNTS_H
#define TOVRA__THEORY__ARITH__LINEAR__BOUND_COUNTS_H

#include <cstdint>

#include "theory/arith/linear/arithvar.h"

namespace tovra::internal::theory::arith::linear {

class BoundCounts
{
 public:
  BoundCounts() = default;
  BoundCounts(uint32_t lower, uint32_t upper) : d_lower(lower), d_upper(upper)
  {
  }

  uint32_t lowerBoundCount() const { return d_lower; }
  uint32_t upperBoundCount() const { return d_upper; }
  bool isZero() const { return d_lower == 0 && d_upper == 0; }

  bool operator==(const BoundCounts& bc) const
  {
    return d_lower == bc.d_lower && d_upper == bc.d_upper;
  }
  bool operator!=(const BoundCounts& bc) const { return !(*this == bc); }

  /** Lower and upper exchanged when the sign is negative. */
  BoundCounts multiplyBySgn(int32_t sgn) const
  {
    return sgn > 0 ? *this : (sgn == 0 ? BoundCounts() : BoundCounts(d_upper, d_lower));
  }
  BoundCounts operator+(const BoundCounts& bc) const
  {
    return BoundCounts(d_lower + bc.d_lower, d_upper + bc.d_upper);
  }
  BoundCounts& operator+=(const BoundCounts& bc)
  {
    d_lower += bc.d_lower;
    d_upper += bc.d_upper;
    return *this;
  }
  BoundCounts& operator-=(const BoundCounts& bc)
  {
    d_lower -= bc.d_lower;
    d_upper -= bc.d_upper;
    return *this;
  }

 private:
  uint32_t d_lower = 0;
  uint32_t d_upper = 0;
};

/** The at-bound counts, then the has-bound counts. */
class BoundsInfo
{
 public:
  BoundsInfo() = default;
  BoundsInfo(BoundCounts atBounds, BoundCounts hasBounds)
      : d_atBounds(atBounds), d_hasBounds(hasBounds)
  {
  }

  BoundCounts atBounds() const { return d_atBounds; }
  BoundCounts hasBounds() const { return d_hasBounds; }
  void addInAtBoundChange(int32_t sgn, BoundCounts before, BoundCounts after)
  {
    d_atBounds -= before.multiplyBySgn(sgn);
    d_atBounds += after.multiplyBySgn(sgn);
  }
  void addInHasBoundChange(int32_t sgn, BoundCounts before, BoundCounts after)
  {
    d_hasBounds -= before.multiplyBySgn(sgn);
    d_hasBounds += after.multiplyBySgn(sgn);
  }
  void addInSgn(BoundsInfo bi, int32_t sgn)
  {
    d_atBounds += bi.d_atBounds.multiplyBySgn(sgn);
    d_hasBounds += bi.d_hasBounds.multiplyBySgn(sgn);
  }
  void removeInSgn(BoundsInfo bi, int32_t sgn)
  {
    d_atBounds -= bi.d_atBounds.multiplyBySgn(sgn);
    d_hasBounds -= bi.d_hasBounds.multiplyBySgn(sgn);
  }
  /** Lower and upper exchanged in both pairs. */
  BoundsInfo multiplyBySgn(int32_t sgn) const
  {
    return BoundsInfo(d_atBounds.multiplyBySgn(sgn),
                      d_hasBounds.multiplyBySgn(sgn));
  }

  bool operator==(const BoundsInfo& bi) const
  {
    return d_atBounds == bi.d_atBounds && d_hasBounds == bi.d_hasBounds;
  }
  bool operator!=(const BoundsInfo& bi) const { return !(*this == bi); }

 private:
  BoundCounts d_atBounds;
  BoundCounts d_hasBounds;
};

/** Called with a variable and its bounds information before a change. */
class BoundUpdateCallback
{
 public:
  virtual ~BoundUpdateCallback() {}
  virtual void operator()(ArithVar v, const BoundsInfo& prev) = 0;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
