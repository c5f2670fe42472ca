#include "util/floating_point_size.h"

#include <gtest/gtest.h>

#include <sstream>

#include "util/floating_point_convert_sort.h"
#include "util/floating_point_to_bv.h"

namespace tovra::internal {
namespace {

template <class T>
std::string print(const T& t)
{
  std::stringstream ss;
  ss << t;
  return ss.str();
}

TEST(FloatingPointSizeTest, WidthsEqualityHashAndPrinting)
{
  FloatingPointSize single(8, 24);
  EXPECT_EQ(single.exponentWidth(), 8u);
  EXPECT_EQ(single.significandWidth(), 24u);
  EXPECT_EQ(single.packedWidth(), 32u);
  EXPECT_EQ(single.packedExponentWidth(), 8u);
  EXPECT_EQ(single.packedSignificandWidth(), 23u);
  EXPECT_EQ(print(single), "(_ FloatingPoint 8 24)");
  EXPECT_EQ(FloatingPointSizeHashFunction()(single), (8u << 16) | 24u);

  EXPECT_EQ(single, FloatingPointSize(8, 24));
  EXPECT_NE(single, FloatingPointSize(8, 23));
  EXPECT_NE(single, FloatingPointSize(11, 24));
}

TEST(FloatingPointSizeTest, ConversionToFloatingPointRecords)
{
  FloatingPointSize dbl(11, 53);
  uint64_t sizeHash = FloatingPointSizeHashFunction()(dbl);

  EXPECT_EQ(print(FloatingPointToFPIEEEBitVector(dbl)), "(_ to_fp 11 53)");
  EXPECT_EQ(print(FloatingPointToFPFloatingPoint(11, 53)), "(_ to_fp 11 53)");
  EXPECT_EQ(print(FloatingPointToFPReal(dbl)), "(_ to_fp 11 53)");
  EXPECT_EQ(print(FloatingPointToFPSignedBitVector(dbl)), "(_ to_fp 11 53)");
  EXPECT_EQ(print(FloatingPointToFPUnsignedBitVector(dbl)), "(_ to_fp 11 53)");

  EXPECT_EQ(FloatingPointToFPIEEEBitVectorHashFunction()(
                FloatingPointToFPIEEEBitVector(dbl)),
            sizeHash ^ 0x1005300);
  EXPECT_EQ(FloatingPointToFPFloatingPointHashFunction()(
                FloatingPointToFPFloatingPoint(dbl)),
            sizeHash ^ 0x2005300);
  EXPECT_EQ(FloatingPointToFPRealHashFunction()(FloatingPointToFPReal(dbl)),
            sizeHash ^ 0x4005300);
  EXPECT_EQ(FloatingPointToFPSignedBitVectorHashFunction()(
                FloatingPointToFPSignedBitVector(dbl)),
            sizeHash ^ 0x8005300);
  EXPECT_EQ(FloatingPointToFPUnsignedBitVectorHashFunction()(
                FloatingPointToFPUnsignedBitVector(dbl)),
            sizeHash ^ 0x10005300);

  EXPECT_EQ(FloatingPointToFPReal(dbl).getSize(), dbl);
  EXPECT_EQ(FloatingPointToFPReal(dbl), FloatingPointToFPReal(11, 53));
  EXPECT_FALSE(FloatingPointToFPReal(dbl) == FloatingPointToFPReal(8, 24));
}

TEST(FloatingPointSizeTest, ConversionToBitVectorRecords)
{
  EXPECT_EQ(print(FloatingPointToUBV(32)), "32");
  EXPECT_EQ(print(FloatingPointToUBVTotal(32)), "32");
  EXPECT_EQ(print(FloatingPointToSBV(8)), "8");
  EXPECT_EQ(print(FloatingPointToSBVTotal(BitVectorSize(16))), "16");

  EXPECT_EQ(FloatingPointToUBVHashFunction()(FloatingPointToUBV(32)),
            32u ^ 0x46504257u);
  EXPECT_EQ(FloatingPointToUBVTotalHashFunction()(FloatingPointToUBVTotal(32)),
            32u ^ 0x46504252u);
  EXPECT_EQ(FloatingPointToSBVHashFunction()(FloatingPointToSBV(32)),
            32u ^ 0x46504254u);
  EXPECT_EQ(FloatingPointToSBVTotalHashFunction()(FloatingPointToSBVTotal(32)),
            32u ^ 0x4650425eu);

  EXPECT_EQ(static_cast<uint32_t>(FloatingPointToSBV(8)), 8u);
  EXPECT_EQ(static_cast<uint32_t>(FloatingPointToSBV(8).getSize()), 8u);
  EXPECT_EQ(FloatingPointToUBV(8), FloatingPointToUBV(8));
  EXPECT_FALSE(FloatingPointToUBV(8) == FloatingPointToUBV(9));
}

}  // namespace
}  // namespace tovra::internal
