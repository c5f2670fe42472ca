#include "util/poly/polynomial.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tovra::internal::poly {
namespace {

std::string str(const Polynomial& p)
{
  std::stringstream ss;
  ss << p;
  return ss.str();
}

class PolynomialTest : public ::testing::Test
{
 protected:
  Context d_ctx;
  Variable d_vx = d_ctx.newVariable("x");
  Variable d_vy = d_ctx.newVariable("y");
  Polynomial d_x{d_ctx, d_vx};
  Polynomial d_y{d_ctx, d_vy};
  Polynomial d_one{d_ctx, Integer(1)};
};

TEST_F(PolynomialTest, ArithmeticInTermOrder)
{
  Polynomial p = (d_x + d_y) * (d_x - d_y);
  EXPECT_EQ(str(p), "-y^2 + x^2");
  Polynomial q = d_x * d_x * d_y * Integer(3) - d_y + d_one;
  EXPECT_EQ(str(q), "3*x^2*y - y + 1");
  EXPECT_EQ(str((d_x + d_one) * (d_x + d_one)), "x^2 + 2*x + 1");
  EXPECT_EQ(str(-(d_x - d_one)), "-x + 1");
  EXPECT_EQ(str(Polynomial(d_ctx)), "0");
  EXPECT_EQ(str(Polynomial(d_ctx, Integer(-7))), "-7");

  // Cancellation leaves the zero polynomial.
  EXPECT_TRUE(is_zero(p - (d_x * d_x - d_y * d_y)));
  EXPECT_TRUE(is_zero(q * Integer(0)));
  EXPECT_TRUE(is_constant(q - q + d_one));
  EXPECT_FALSE(is_constant(q));
  EXPECT_EQ(p, d_x * d_x - d_y * d_y);
  EXPECT_NE(p, d_x * d_x);

  // Self-referencing updates.
  Polynomial r = d_x + d_one;
  r += r;
  EXPECT_EQ(str(r), "2*x + 2");
  r *= r;
  EXPECT_EQ(str(r), "4*x^2 + 8*x + 4");
  r -= r;
  EXPECT_TRUE(is_zero(r));
}

TEST_F(PolynomialTest, TermsAreVisibleForTraversal)
{
  Polynomial p = d_x * d_x * d_y * Integer(3) + d_y * Integer(-2);
  const std::vector<Monomial>& terms = p.getMonomials();
  ASSERT_EQ(terms.size(), 2u);
  EXPECT_EQ(terms[0].getCoefficient(), Integer(3));
  EXPECT_EQ(terms[0].getPowers(),
            (std::vector<VariablePower>{{d_vx, 2}, {d_vy, 1}}));
  EXPECT_EQ(terms[0].getTotalDegree(), 3u);
  EXPECT_EQ(terms[1].getCoefficient(), Integer(-2));
  EXPECT_EQ(terms[1].getPowers(), (std::vector<VariablePower>{{d_vy, 1}}));
}

TEST_F(PolynomialTest, ContextlessZeroJoinsAContext)
{
  Polynomial sum;
  EXPECT_EQ(sum.getContext(), nullptr);
  sum += d_x;
  EXPECT_EQ(sum.getContext(), &d_ctx);
  EXPECT_EQ(str(sum), "x");
}

}  // namespace
}  // namespace tovra::internal::poly
