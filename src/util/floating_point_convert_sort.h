// The index records of the five conversions to floating point: each holds
// the target format. One class per operator kind keeps the kinds' payloads
// distinct types.
#ifndef TOVRA__UTIL__FLOATING_POINT_CONVERT_SORT_H
#define TOVRA__UTIL__FLOATING_POINT_CONVERT_SORT_H

#include <cstdint>
#include <iosfwd>

#include "util/floating_point_size.h"

namespace tovra::internal {

/** The common base: a target floating-point format. */
class FloatingPointConvertSort
{
 public:
  FloatingPointConvertSort(uint32_t exponentWidth, uint32_t significandWidth)
      : d_size(exponentWidth, significandWidth)
  {}
  explicit FloatingPointConvertSort(const FloatingPointSize& size)
      : d_size(size)
  {}

  const FloatingPointSize& getSize() const { return d_size; }

  bool operator==(const FloatingPointConvertSort& fpcs) const
  {
    return d_size == fpcs.d_size;
  }

 private:
  FloatingPointSize d_size;
};

/** to_fp from an IEEE bit-vector encoding. */
class FloatingPointToFPIEEEBitVector : public FloatingPointConvertSort
{
 public:
  using FloatingPointConvertSort::FloatingPointConvertSort;
};

/** to_fp from another floating-point format. */
class FloatingPointToFPFloatingPoint : public FloatingPointConvertSort
{
 public:
  using FloatingPointConvertSort::FloatingPointConvertSort;
};

/** to_fp from a real. */
class FloatingPointToFPReal : public FloatingPointConvertSort
{
 public:
  using FloatingPointConvertSort::FloatingPointConvertSort;
};

/** to_fp from a signed bit-vector. */
class FloatingPointToFPSignedBitVector : public FloatingPointConvertSort
{
 public:
  using FloatingPointConvertSort::FloatingPointConvertSort;
};

/** to_fp_unsigned from an unsigned bit-vector. */
class FloatingPointToFPUnsignedBitVector : public FloatingPointConvertSort
{
 public:
  using FloatingPointConvertSort::FloatingPointConvertSort;
};

/**
 * The hash of a record: the hash of its format XOR a constant of its own,
 * so that the five kinds over one format hash apart.
 */
template <class Record, uint64_t Salt>
struct FloatingPointConvertSortHashFunction
{
  uint64_t operator()(const Record& fpcs) const
  {
    return FloatingPointSizeHashFunction()(fpcs.getSize()) ^ Salt;
  }
};

using FloatingPointToFPIEEEBitVectorHashFunction =
    FloatingPointConvertSortHashFunction<FloatingPointToFPIEEEBitVector,
                                         0x1005300>;
using FloatingPointToFPFloatingPointHashFunction =
    FloatingPointConvertSortHashFunction<FloatingPointToFPFloatingPoint,
                                         0x2005300>;
using FloatingPointToFPRealHashFunction =
    FloatingPointConvertSortHashFunction<FloatingPointToFPReal, 0x4005300>;
using FloatingPointToFPSignedBitVectorHashFunction =
    FloatingPointConvertSortHashFunction<FloatingPointToFPSignedBitVector,
                                         0x8005300>;
using FloatingPointToFPUnsignedBitVectorHashFunction =
    FloatingPointConvertSortHashFunction<FloatingPointToFPUnsignedBitVector,
                                         0x10005300>;

/** Prints "(_ to_fp e s)", for every conversion to floating point. */
std::ostream& operator<<(std::ostream& os,
                         const FloatingPointConvertSort& fpcs);

}  // namespace tovra::internal

#endif
