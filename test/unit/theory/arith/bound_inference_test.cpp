// Bounds collected from literals: integer tightening, strictness at equal
// values, fixed terms and their origins, the printers, and the interval
// assignment read off the bounds.
#include <gtest/gtest.h>

#include <sstream>

#include "arith_rewriter_fixture.h"
#include "theory/arith/bound_inference.h"
#include "theory/arith/nl/poly_conversion.h"

namespace tovra::internal::test {
namespace {

using theory::arith::BoundInference;
using theory::arith::Bounds;

class BoundInferenceTest : public ArithRewriterTest
{
 protected:
  BoundInferenceTest() : d_bi(d_env) {}

  BoundInference d_bi;
};

TEST_F(BoundInferenceTest, IntegerBoundsAreTightened)
{
  Node notGeq3 = mk(kind::GEQ, d_x, mkInt(3)).notNode();
  EXPECT_TRUE(d_bi.add(notGeq3));
  Bounds b = d_bi.get(d_x);
  EXPECT_EQ(b.upper_value, mkInt(2));
  EXPECT_FALSE(b.upper_strict);
  EXPECT_EQ(b.upper_bound, rewrite(mk(kind::LEQ, d_x, mkInt(2))));
  EXPECT_EQ(b.upper_origin, notGeq3);
  EXPECT_TRUE(d_bi.add(mk(kind::GT, d_x, mkReal(5, 2))));
  b = d_bi.get(d_x);
  EXPECT_EQ(b.lower_value, mkInt(3));
  EXPECT_FALSE(b.lower_strict);
}

TEST_F(BoundInferenceTest, StrictnessAtEqualValues)
{
  Node gt2 = mk(kind::GT, d_p, mkReal(2));
  Node geq2 = mk(kind::GEQ, d_p, mkReal(2));
  EXPECT_TRUE(d_bi.add(gt2));
  EXPECT_TRUE(d_bi.add(geq2));
  Bounds b = d_bi.get(d_p);
  EXPECT_TRUE(b.lower_strict);
  EXPECT_EQ(b.lower_origin, gt2);

  d_bi.reset();
  EXPECT_TRUE(d_bi.add(geq2));
  EXPECT_FALSE(d_bi.get(d_p).lower_strict);
  EXPECT_TRUE(d_bi.add(gt2));
  b = d_bi.get(d_p);
  EXPECT_TRUE(b.lower_strict);
  EXPECT_EQ(b.lower_origin, gt2);
  EXPECT_EQ(b.lower_bound, rewrite(gt2));
  Node geq3 = mk(kind::GEQ, d_p, mkReal(3));
  EXPECT_TRUE(d_bi.add(geq3));
  b = d_bi.get(d_p);
  EXPECT_EQ(b.lower_value.getConst<Rational>(), Rational(3));
  EXPECT_FALSE(b.lower_strict);
  EXPECT_EQ(b.lower_origin, geq3);
  // A weaker upper bound leaves the recorded one and its origin alone.
  Node leq5 = mk(kind::LEQ, d_p, mkReal(5));
  EXPECT_TRUE(d_bi.add(leq5));
  EXPECT_TRUE(d_bi.add(mk(kind::LEQ, d_p, mkReal(7))));
  EXPECT_EQ(d_bi.get(d_p).upper_origin, leq5);
  EXPECT_EQ(d_bi.get(d_p).upper_value.getConst<Rational>(), Rational(5));
}

TEST_F(BoundInferenceTest, FixedTermsAndTheirOrigins)
{
  Node geq2 = mk(kind::GEQ, d_p, mkReal(2));
  Node leq2 = mk(kind::LEQ, d_p, mkReal(2));
  EXPECT_TRUE(d_bi.add(geq2));
  EXPECT_TRUE(d_bi.add(leq2));
  Bounds b = d_bi.get(d_p);
  Node eq = rewrite(mk(kind::EQUAL, d_p, mkReal(2)));
  EXPECT_EQ(b.lower_bound, eq);
  EXPECT_EQ(b.upper_bound, eq);
  Node other = mk(kind::GEQ, d_q, mkReal(1));
  std::vector<Node> conflict{eq, other};
  d_bi.replaceByOrigins(conflict);
  EXPECT_EQ(conflict, (std::vector<Node>{geq2, other, leq2}));
}

TEST_F(BoundInferenceTest, BoundLiteralsAreReplacedByOrigins)
{
  Node notGeq3 = mk(kind::GEQ, d_x, mkInt(3)).notNode();
  Node gt0 = mk(kind::GT, d_x, mkInt(0));
  d_bi.add(notGeq3);
  d_bi.add(gt0);
  std::vector<Node> conflict{d_bi.get(d_x).upper_bound,
                             d_bi.get(d_x).lower_bound};
  d_bi.replaceByOrigins(conflict);
  EXPECT_EQ(conflict, (std::vector<Node>{notGeq3, gt0}));
  std::vector<Node> empty;
  d_bi.replaceByOrigins(empty);
  EXPECT_TRUE(empty.empty());
}

TEST_F(BoundInferenceTest, LiteralsThatAreNoBounds)
{
  Node sum = mk(kind::ADD, d_x, d_y);
  std::vector<Node> refused{
      mk(kind::GEQ, mkInt(1), mkInt(0)),
      mk(kind::EQUAL, d_x, mkInt(1)).notNode(),
      mk(kind::GEQ, sum, mkInt(1)),
  };
  for (const Node& n : refused)
  {
    EXPECT_FALSE(d_bi.add(n)) << n;
  }
  EXPECT_TRUE(d_bi.get().empty());
  // Sums are terms of their own when not only variables are admitted.
  EXPECT_TRUE(d_bi.add(mk(kind::GEQ, sum, mkInt(1)), false));
  EXPECT_EQ(d_bi.get().size(), 1u);
  EXPECT_EQ(d_bi.get().begin()->second.lower_value, mkInt(1));
}

TEST_F(BoundInferenceTest, Printers)
{
  EXPECT_TRUE(d_bi.add(mk(kind::GEQ, d_p, mkReal(1))));
  EXPECT_TRUE(d_bi.add(mk(kind::LT, d_p, mkReal(4))));
  std::stringstream record;
  record << d_bi.get(d_p);
  EXPECT_EQ(record.str(), "[1 .. 4)");
  std::stringstream none;
  none << Bounds();
  EXPECT_EQ(none.str(), "(null .. null)");
  std::stringstream all;
  all << d_bi;
  EXPECT_EQ(all.str(), "Bounds:\n\tp -> 1..4\n");
}

TEST_F(BoundInferenceTest, IntervalAssignment)
{
  d_bi.add(mk(kind::GT, d_p, mkReal(1)));
  d_bi.add(mk(kind::LEQ, d_p, mkReal(4)));
  d_bi.add(mk(kind::GEQ, d_q, mkReal(0)));
  theory::arith::nl::VariableMapper vm(d_nm.getPolyContext());
  poly::IntervalAssignment ia = theory::arith::nl::getBounds(vm, d_bi);
  poly::Interval ip = ia.get(vm(d_p));
  EXPECT_EQ(ip.getLower(), poly::Value(poly::Integer(1)));
  EXPECT_TRUE(ip.isLowerOpen());
  EXPECT_EQ(ip.getUpper(), poly::Value(poly::Integer(4)));
  EXPECT_FALSE(ip.isUpperOpen());
  poly::Interval iq = ia.get(vm(d_q));
  EXPECT_FALSE(iq.isLowerOpen());
  EXPECT_EQ(iq.getUpper(), poly::Value::plus_infinity());
  EXPECT_TRUE(iq.isUpperOpen());
}

}  // namespace
}  // namespace tovra::internal::test
