#include "util/floating_point_literal_symfpu_traits.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

namespace tovra::internal::symfpuLiteral {
namespace {

template <class T, class = void>
struct HasDivision : std::false_type
{};
template <class T>
struct HasDivision<T,
                   std::void_t<decltype(std::declval<T>() / std::declval<T>())>>
    : std::true_type
{};

// Signed division has no meaning to SymFPU and is not offered.
static_assert(HasDivision<ubv>::value);
static_assert(!HasDivision<sbv>::value);

template <class T>
uint32_t value(const T& bv)
{
  return bv.getValue().getUnsignedInt();
}

TEST(SymfpuLiteralTraitsTest, RoundingModes)
{
  EXPECT_EQ(traits::RNE(), RoundingMode::ROUND_NEAREST_TIES_TO_EVEN);
  EXPECT_EQ(traits::RNA(), RoundingMode::ROUND_NEAREST_TIES_TO_AWAY);
  EXPECT_EQ(traits::RTP(), RoundingMode::ROUND_TOWARD_POSITIVE);
  EXPECT_EQ(traits::RTN(), RoundingMode::ROUND_TOWARD_NEGATIVE);
  EXPECT_EQ(traits::RTZ(), RoundingMode::ROUND_TOWARD_ZERO);
  // Conditions are not checked: a false one has no effect.
  traits::precondition(false);
  traits::postcondition(false);
  traits::invariant(false);
}

TEST(SymfpuLiteralTraitsTest, Construction)
{
  EXPECT_EQ(ubv(3, 13u), BitVector(3, 5u));
  EXPECT_EQ(ubv(true), BitVector(1, 1u));
  EXPECT_EQ(sbv(false), BitVector(1, 0u));
  EXPECT_EQ(sbv(8, 200u).getWidth(), 8u);
  EXPECT_EQ(ubv::one(4), BitVector(4, 1u));
  EXPECT_EQ(ubv::zero(4), BitVector(4, 0u));
  EXPECT_EQ(sbv::allOnes(4), BitVector(4, 15u));
}

TEST(SymfpuLiteralTraitsTest, Extremes)
{
  EXPECT_EQ(value(sbv::maxValue(8)), 0x7Fu);
  EXPECT_EQ(value(sbv::minValue(8)), 0x80u);
  EXPECT_EQ(value(ubv::maxValue(8)), 0xFFu);
  EXPECT_EQ(value(ubv::minValue(8)), 0u);
  EXPECT_EQ(value(sbv::maxValue(1)), 0u);
  EXPECT_EQ(value(sbv::minValue(1)), 1u);
  EXPECT_TRUE(ubv(8, 0xFF).isAllOnes());
  EXPECT_FALSE(ubv(8, 0x7F).isAllOnes());
  EXPECT_TRUE(sbv(8, 0).isAllZeros());
  EXPECT_FALSE(sbv(8, 0x10).isAllZeros());
}

TEST(SymfpuLiteralTraitsTest, ComparisonsFollowSignedness)
{
  EXPECT_TRUE(sbv(8, 0x80) < sbv(8, 0x01));
  EXPECT_FALSE(ubv(8, 0x80) < ubv(8, 0x01));
  EXPECT_TRUE(sbv(8, 0x80) <= sbv(8, 0x80));
  EXPECT_FALSE(sbv(8, 0x80) > sbv(8, 0x01));
  EXPECT_TRUE(ubv(8, 0x80) > ubv(8, 0x01));
  EXPECT_TRUE(sbv(8, 0x01) >= sbv(8, 0xFF));
  EXPECT_FALSE(ubv(8, 0x01) >= ubv(8, 0xFF));
  EXPECT_TRUE(ubv(8, 5) == ubv(8, 5));
  EXPECT_FALSE(ubv(8, 5) == ubv(8, 6));
}

TEST(SymfpuLiteralTraitsTest, ShiftsFollowSignedness)
{
  EXPECT_EQ(value(sbv(8, 0x80) >> sbv(8, 1)), 0xC0u);
  EXPECT_EQ(value(ubv(8, 0x80) >> ubv(8, 1)), 0x40u);
  EXPECT_EQ(value(ubv(8, 0x80).signExtendRightShift(ubv(8, 1))), 0xC0u);
  EXPECT_EQ(value(sbv(8, 0x80).modularRightShift(sbv(8, 1))), 0xC0u);
  EXPECT_EQ(value(ubv(8, 0x80).modularRightShift(ubv(8, 1))), 0x40u);
  EXPECT_EQ(value(ubv(8, 0x81) << ubv(8, 1)), 0x02u);
  EXPECT_EQ(value(sbv(8, 0x81).modularLeftShift(sbv(8, 1))), 0x02u);
}

TEST(SymfpuLiteralTraitsTest, Arithmetic)
{
  EXPECT_EQ(value(ubv(8, 0xF0) | ubv(8, 0x0F)), 0xFFu);
  EXPECT_EQ(value(ubv(8, 0xF0) & ubv(8, 0x3C)), 0x30u);
  EXPECT_EQ(value(ubv(8, 200) + ubv(8, 100)), 44u);
  EXPECT_EQ(value(sbv(8, 1) - sbv(8, 2)), 0xFFu);
  EXPECT_EQ(value(ubv(8, 16) * ubv(8, 17)), 16u);
  EXPECT_EQ(value(-sbv(8, 1)), 0xFFu);
  EXPECT_EQ(value(~ubv(8, 0x0F)), 0xF0u);
  EXPECT_EQ(value(ubv(8, 0xFF).increment()), 0u);
  EXPECT_EQ(value(sbv(8, 0).decrement()), 0xFFu);
  EXPECT_EQ(value(ubv(8, 7).modularIncrement()), 8u);
  EXPECT_EQ(value(ubv(8, 7).modularDecrement()), 6u);
  EXPECT_EQ(value(ubv(8, 7).modularAdd(ubv(8, 250))), 1u);
  EXPECT_EQ(value(ubv(8, 1).modularNegate()), 0xFFu);
  EXPECT_EQ(value(ubv(8, 100) / ubv(8, 7)), 14u);
  EXPECT_EQ(value(ubv(8, 100) % ubv(8, 7)), 2u);
  EXPECT_EQ(value(ubv(8, 100) / ubv(8, 0)), 0xFFu);
  EXPECT_EQ(value(ubv(8, 100) % ubv(8, 0)), 100u);
}

TEST(SymfpuLiteralTraitsTest, WidthChanges)
{
  EXPECT_EQ(sbv(8, 0x80).resize(12), BitVector(12, 0xF80u));
  EXPECT_EQ(ubv(8, 0x80).resize(12), BitVector(12, 0x080u));
  EXPECT_EQ(sbv(12, 0xF80).resize(8), BitVector(8, 0x80u));
  EXPECT_EQ(ubv(8, 0xAB).resize(8), BitVector(8, 0xABu));
  EXPECT_EQ(sbv(8, 0x80).extend(4), BitVector(12, 0xF80u));
  EXPECT_EQ(ubv(8, 0x80).extend(4), BitVector(12, 0x080u));
  EXPECT_EQ(ubv(8, 0xAB).contract(4), BitVector(4, 0xBu));
  EXPECT_EQ(sbv(4, 0x8).matchWidth(sbv(8, 0)), BitVector(8, 0xF8u));
  EXPECT_EQ(ubv(4, 0x8).matchWidth(ubv(8, 0)), BitVector(8, 0x08u));
  EXPECT_EQ(ubv(4, 0xA).append(ubv(8, 0xBC)), BitVector(12, 0xABCu));
  EXPECT_EQ(ubv(12, 0xABC).extract(7, 4), BitVector(4, 0xBu));

  sbv s = ubv(8, 0x80).toSigned();
  EXPECT_TRUE(s < sbv(8, 0));
  ubv u = sbv(8, 0x80).toUnsigned();
  EXPECT_FALSE(u < ubv(8, 0));
  EXPECT_EQ(u, BitVector(8, 0x80u));
}

TEST(SymfpuLiteralTraitsTest, IfThenElse)
{
  EXPECT_TRUE(symfpu::ITE(true, true, false));
  EXPECT_FALSE(symfpu::ITE(false, true, false));
  EXPECT_EQ(symfpu::ITE(true, ubv(4, 1), ubv(4, 2)), BitVector(4, 1u));
  EXPECT_EQ(symfpu::ITE(false, sbv(4, 1), sbv(4, 2)), BitVector(4, 2u));
}

}  // namespace
}  // namespace tovra::internal::symfpuLiteral
