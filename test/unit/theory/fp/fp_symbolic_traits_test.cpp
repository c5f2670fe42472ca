#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../bv/bv_test_fixture.h"
#include "theory/fp/rounding_mode_code.h"
#include "theory/fp/symfpu_symbolic_traits.h"
#include "util/floating_point.h"
#include "util/floating_point_literal.h"

#include <symfpu/core/add.h>
#include <symfpu/core/multiply.h>

namespace tovra::internal::test {
namespace {

namespace sym = theory::fp::symfpuSymbolic;
using SymUF = ::symfpu::unpackedFloat<sym::traits>;
using LitUF = FloatingPointLiteral::SymFPUUnpackedFloatLiteral;

class FpSymbolicTraitsTest : public BvEnvTest
{
 protected:
  Node bits(uint32_t w, uint32_t v) { return d_nm.mkConst(BitVector(w, v)); }
  Node var(uint32_t w, const std::string& name)
  {
    return d_nm.mkVar(name, d_nm.mkBitVectorType(w));
  }
  /** The circuit evaluated: rewriting folds a term over constants. */
  Node eval(TNode t) { return rewrite(t); }
  /** The six components of a symbolic float, evaluated, against a value. */
  void expectSame(const SymUF& s, const LitUF& l, const std::string& what)
  {
    EXPECT_EQ(eval(s.getNaN()), bits(1, l.getNaN())) << what;
    EXPECT_EQ(eval(s.getInf()), bits(1, l.getInf())) << what;
    EXPECT_EQ(eval(s.getZero()), bits(1, l.getZero())) << what;
    EXPECT_EQ(eval(s.getSign()), bits(1, l.getSign())) << what;
    EXPECT_EQ(eval(s.getExponent()), d_nm.mkConst(BitVector(l.getExponent())))
        << what;
    EXPECT_EQ(eval(s.getSignificand()),
              d_nm.mkConst(BitVector(l.getSignificand())))
        << what;
  }

  sym::SymFpuNM d_guard{&d_nm};
};

TEST_F(FpSymbolicTraitsTest, Constants)
{
  const std::vector<std::pair<sym::rm, uint32_t>> modes = {
      {sym::traits::RNE(), 1}, {sym::traits::RNA(), 2}, {sym::traits::RTP(), 4},
      {sym::traits::RTN(), 8}, {sym::traits::RTZ(), 16}};
  for (const auto& [m, code] : modes)
  {
    EXPECT_EQ(static_cast<const Node&>(m), bits(5, code));
    EXPECT_EQ(eval(m.valid()), bits(1, 1)) << code;
  }
  EXPECT_EQ(eval(sym::rm(0u).valid()), bits(1, 0));
  EXPECT_EQ(eval(sym::rm(3u).valid()), bits(1, 0));
  EXPECT_EQ(static_cast<const Node&>(sym::prop(true)), bits(1, 1));
  EXPECT_EQ(static_cast<const Node&>(sym::prop(false)), bits(1, 0));
  EXPECT_EQ(eval(sym::sbv::maxValue(8)), bits(8, 0x7f));
  EXPECT_EQ(eval(sym::sbv::minValue(8)), bits(8, 0x80));
  EXPECT_EQ(eval(sym::ubv::maxValue(8)), bits(8, 0xff));
  EXPECT_EQ(eval(sym::ubv::minValue(8)), bits(8, 0));
}

TEST_F(FpSymbolicTraitsTest, BitVectorOperations)
{
  sym::ubv x(var(8, "x"));
  sym::sbv s(var(8, "s"));
  EXPECT_EQ(static_cast<const Node&>(x.resize(8)), static_cast<const Node&>(x));
  EXPECT_EQ(x.resize(12).getKind(), kind::BITVECTOR_ZERO_EXTEND);
  EXPECT_EQ(s.resize(12).getKind(), kind::BITVECTOR_SIGN_EXTEND);
  EXPECT_EQ(x.contract(3).getWidth(), 5u);
  EXPECT_EQ(eval(sym::ubv(8, 0xb7).contract(3)), bits(5, 0x17));
  EXPECT_EQ(eval(sym::ubv(4, 0xa).append(sym::ubv(4, 0x5))), bits(8, 0xa5));
  sym::ubv y(var(8, "y"));
  EXPECT_EQ(static_cast<const Node&>(x > y),
            NodeManager::mkNode(kind::BITVECTOR_ULTBV, y, x));
  EXPECT_EQ(eval(sym::sbv(8, 0xff) < sym::sbv(8, 1)), bits(1, 1));
  EXPECT_EQ(eval(sym::ubv(8, 0xff) < sym::ubv(8, 1)), bits(1, 0));
}

TEST_F(FpSymbolicTraitsTest, IteMerges)
{
  Node c = var(1, "c");
  Node d = var(1, "d");
  Node l = var(4, "l");
  Node r = var(4, "r");
  Node v = var(4, "v");
  auto ite = [](TNode a, TNode b, TNode e) {
    return NodeManager::mkNode(kind::BITVECTOR_ITE, a, b, e);
  };
  auto bvAnd = [](TNode a, TNode b) {
    return NodeManager::mkNode(kind::BITVECTOR_AND, a, b);
  };
  auto bvNot = [](TNode a) {
    return NodeManager::mkNode(kind::BITVECTOR_NOT, a);
  };
  EXPECT_EQ(sym::iteOp(bits(1, 1), l, r), l);
  EXPECT_EQ(sym::iteOp(bits(1, 0), l, r), r);
  EXPECT_EQ(sym::iteOp(c, ite(d, r, v), r), ite(bvAnd(c, bvNot(d)), v, r));
  EXPECT_EQ(sym::iteOp(c, ite(d, v, r), r), ite(bvAnd(c, d), v, r));
  EXPECT_EQ(sym::iteOp(c, l, ite(d, l, v)),
            ite(bvAnd(bvNot(c), bvNot(d)), v, l));
  EXPECT_EQ(sym::iteOp(c, l, ite(d, v, l)), ite(bvAnd(bvNot(c), d), v, l));
  // The left branch is an ITE without r: no merge, whatever r is.
  Node lIte = ite(d, v, var(4, "w"));
  Node rIte = ite(d, lIte, v);
  EXPECT_EQ(sym::iteOp(c, lIte, rIte), ite(c, lIte, rIte));
  EXPECT_EQ(sym::iteOp(c, l, l), ite(c, l, l));
}

TEST_F(FpSymbolicTraitsTest, CircuitsAgreeWithValues)
{
  // Pairs of values of a small format (sign, 3 exponent bits, 2 trailing
  // significand bits): zeros, subnormals, normals, infinities and NaN of
  // both signs, under every rounding mode. The circuit over constants folds
  // to the value SymFPU computes.
  FloatingPointSize size(3, 3);
  sym::fpt fmt(3, 3);
  std::vector<FloatingPoint> values;
  for (uint32_t b : {0, 32, 1, 33, 4, 13, 45, 19, 27, 59, 28, 60, 29})
  {
    values.emplace_back(size, BitVector(6u, b));
  }
  for (RoundingMode rm : theory::fp::s_roundingModes)
  {
    sym::rm srm(theory::fp::roundingModeCode(rm));
    for (const FloatingPoint& a : values)
    {
      SymUF sa(a.getLiteral()->getSymUF());
      for (const FloatingPoint& b : values)
      {
        SymUF sb(b.getLiteral()->getSymUF());
        std::string what = a.toString() + " " + b.toString();
        expectSame(::symfpu::add<sym::traits>(fmt, srm, sa, sb, sym::prop(true)),
                   a.add(rm, b).getLiteral()->getSymUF(),
                   "add " + what);
        expectSame(::symfpu::multiply<sym::traits>(fmt, srm, sa, sb),
                   a.mult(rm, b).getLiteral()->getSymUF(),
                   "mult " + what);
      }
    }
  }
}

}  // namespace
}  // namespace tovra::internal::test
