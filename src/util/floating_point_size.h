// The format of a floating-point type: exponent and significand widths.
#ifndef TOVRA__UTIL__FLOATING_POINT_SIZE_H
#define TOVRA__UTIL__FLOATING_POINT_SIZE_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal {

/**
 * A floating-point format (e, s): e exponent bits and s significand bits,
 * the hidden bit included, so IEEE single precision is (8, 24). The widths
 * are stored as given; the public API checks that both exceed 1.
 *
 * SymFPU uses this class as its format type, hence the packed accessors.
 */
class FloatingPointSize
{
 public:
  FloatingPointSize(uint32_t exponentWidth, uint32_t significandWidth)
      : d_exponentWidth(exponentWidth), d_significandWidth(significandWidth)
  {}

  uint32_t exponentWidth() const { return d_exponentWidth; }
  /** The significand width, hidden bit included. */
  uint32_t significandWidth() const { return d_significandWidth; }

  /** The width of the IEEE interchange encoding: sign, exponent, trailing
   * significand. */
  uint32_t packedWidth() const { return d_exponentWidth + d_significandWidth; }
  uint32_t packedExponentWidth() const { return d_exponentWidth; }
  /** The significand bits stored in the encoding (without the hidden bit). */
  uint32_t packedSignificandWidth() const { return d_significandWidth - 1; }

  bool operator==(const FloatingPointSize& fps) const
  {
    return d_exponentWidth == fps.d_exponentWidth
           && d_significandWidth == fps.d_significandWidth;
  }
  bool operator!=(const FloatingPointSize& fps) const
  {
    return !(*this == fps);
  }

 private:
  uint32_t d_exponentWidth;
  uint32_t d_significandWidth;
};

struct FloatingPointSizeHashFunction
{
  /** (e << 16) | s. */
  uint64_t operator()(const FloatingPointSize& fps) const
  {
    return (static_cast<uint64_t>(fps.exponentWidth()) << 16)
           | fps.significandWidth();
  }
};

/** Prints "(_ FloatingPoint e s)". */
std::ostream& operator<<(std::ostream& os, const FloatingPointSize& fps);

}  // namespace tovra::internal

#endif
