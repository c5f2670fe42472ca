// The index records of the four conversions from floating point to
// bit-vectors: each holds the target width. One class per operator kind
// keeps the kinds' payloads distinct types.
#ifndef TOVRA__UTIL__FLOATING_POINT_TO_BV_H
#define TOVRA__UTIL__FLOATING_POINT_TO_BV_H

#include <cstdint>
#include <iosfwd>

#include "util/bitvector.h"

namespace tovra::internal {

/** The common base: a target bit-vector width. */
class FloatingPointToBV
{
 public:
  explicit FloatingPointToBV(uint32_t width) : d_bvSize(width) {}
  explicit FloatingPointToBV(const BitVectorSize& size) : d_bvSize(size) {}

  const BitVectorSize& getSize() const { return d_bvSize; }
  operator uint32_t() const { return d_bvSize; }

  bool operator==(const FloatingPointToBV& fpbv) const
  {
    return d_bvSize == fpbv.d_bvSize;
  }

 private:
  BitVectorSize d_bvSize;
};

/** fp.to_ubv. */
class FloatingPointToUBV : public FloatingPointToBV
{
 public:
  using FloatingPointToBV::FloatingPointToBV;
};

/** fp.to_ubv with an explicit result where it is undefined. */
class FloatingPointToUBVTotal : public FloatingPointToBV
{
 public:
  using FloatingPointToBV::FloatingPointToBV;
};

/** fp.to_sbv. */
class FloatingPointToSBV : public FloatingPointToBV
{
 public:
  using FloatingPointToBV::FloatingPointToBV;
};

/** fp.to_sbv with an explicit result where it is undefined. */
class FloatingPointToSBVTotal : public FloatingPointToBV
{
 public:
  using FloatingPointToBV::FloatingPointToBV;
};

/**
 * The hash of a record: its width XOR a constant of its own, so that the
 * four kinds over one width hash apart.
 */
template <class Record, uint64_t Salt>
struct FloatingPointToBVHashFunction
{
  uint64_t operator()(const Record& fpbv) const
  {
    return static_cast<uint64_t>(static_cast<uint32_t>(fpbv)) ^ Salt;
  }
};

using FloatingPointToUBVHashFunction =
    FloatingPointToBVHashFunction<FloatingPointToUBV, 0x46504257>;
using FloatingPointToUBVTotalHashFunction =
    FloatingPointToBVHashFunction<FloatingPointToUBVTotal, 0x46504252>;
using FloatingPointToSBVHashFunction =
    FloatingPointToBVHashFunction<FloatingPointToSBV, 0x46504254>;
using FloatingPointToSBVTotalHashFunction =
    FloatingPointToBVHashFunction<FloatingPointToSBVTotal, 0x4650425e>;

/** Prints the width in decimal, for every conversion to a bit-vector. */
std::ostream& operator<<(std::ostream& os, const FloatingPointToBV& fpbv);

}  // namespace tovra::internal

#endif
