#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "expr/node_manager.h"
#include "theory/fp/type_enumerator.h"
#include "theory/fp/theory_fp_utils.h"
#include "util/floating_point.h"
#include "util/floating_point_size.h"
#include "util/rational.h"
#include "util/rounding_mode.h"

namespace tovra::internal::test {
namespace {

using theory::fp::FloatingPointEnumerator;
using theory::fp::RoundingModeEnumerator;
using theory::NoMoreValuesException;
using theory::TypeEnumeratorInterface;

class FpEnumeratorTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
};

TEST_F(FpEnumeratorTest, RoundingModes)
{
  std::unique_ptr<TypeEnumeratorInterface> e =
      theory::TypeEnumerator::mkTypeEnumerator(d_nm.roundingModeType(),
                                               nullptr);
  const std::vector<RoundingMode> order = {
      RoundingMode::ROUND_NEAREST_TIES_TO_EVEN,
      RoundingMode::ROUND_TOWARD_POSITIVE,
      RoundingMode::ROUND_TOWARD_NEGATIVE,
      RoundingMode::ROUND_TOWARD_ZERO,
      RoundingMode::ROUND_NEAREST_TIES_TO_AWAY,
  };
  for (RoundingMode rm : order)
  {
    ASSERT_FALSE(e->isFinished());
    EXPECT_EQ(**e, d_nm.mkConst(rm));
    ++*e;
  }
  EXPECT_TRUE(e->isFinished());
  EXPECT_THROW(**e, NoMoreValuesException);
  ++*e;
  EXPECT_TRUE(e->isFinished());
}

TEST_F(FpEnumeratorTest, AllValuesOfTheSmallestFormat)
{
  TypeNode t = d_nm.mkFloatingPointType(2, 2);
  FloatingPointSize size(2, 2);
  auto value = [&](int num, int den) {
    return d_nm.mkConst(FloatingPoint(
        size, RoundingMode::ROUND_NEAREST_TIES_TO_EVEN, Rational(num, den)));
  };
  std::vector<Node> expected = {
      d_nm.mkConst(FloatingPoint::makeZero(size, false)),
      d_nm.mkConst(FloatingPoint::makeZero(size, true)),
      value(1, 2), value(-1, 2), value(1, 1), value(-1, 1), value(3, 2),
      value(-3, 2), value(2, 1), value(-2, 1), value(3, 1), value(-3, 1),
      d_nm.mkConst(FloatingPoint::makeInf(size, false)),
      d_nm.mkConst(FloatingPoint::makeInf(size, true)),
      d_nm.mkConst(FloatingPoint::makeNaN(size)),
  };
  ASSERT_EQ(theory::fp::utils::getCardinality(t), Integer(int32_t{15}));
  FloatingPointEnumerator e(t);
  for (size_t i = 0; i < expected.size(); ++i)
  {
    ASSERT_FALSE(e.isFinished()) << i;
    EXPECT_EQ(*e, expected[i]) << i;
    ++e;
  }
  EXPECT_TRUE(e.isFinished());
  EXPECT_THROW(*e, NoMoreValuesException);
  ++e;
  EXPECT_TRUE(e.isFinished());
}

TEST_F(FpEnumeratorTest, Float32StartsWithSubnormalsAndClonesIndependently)
{
  TypeNode t = d_nm.mkFloatingPointType(8, 24);
  FloatingPointSize size(8, 24);
  FloatingPointEnumerator e(t);
  ++e;
  ++e;
  EXPECT_EQ(*e, d_nm.mkConst(FloatingPoint::makeMinSubnormal(size, false)));
  ++e;
  std::unique_ptr<TypeEnumeratorInterface> clone = e.clone();
  EXPECT_EQ(**clone, d_nm.mkConst(FloatingPoint::makeMinSubnormal(size, true)));
  ++*clone;
  EXPECT_EQ(*e, d_nm.mkConst(FloatingPoint::makeMinSubnormal(size, true)));
}

}  // namespace
}  // namespace tovra::internal::test
