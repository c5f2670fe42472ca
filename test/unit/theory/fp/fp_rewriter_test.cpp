#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "theory/fp/fp_expand_defs.h"
#include "theory/fp/rounding_mode_code.h"
#include "theory/fp/theory_fp_constant_fold.h"
#include "theory/fp/theory_fp_rewriter.h"
#include "util/bitvector.h"
#include "util/exception.h"
#include "util/floating_point.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_size.h"
#include "util/floating_point_to_bv.h"
#include "util/rational.h"
#include "util/rounding_mode.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteResponse;
using theory::RewriteStatus;

class FpRewriterTest : public ::testing::Test
{
 protected:
  Node fp(const FloatingPoint& v) { return d_nm.mkConst(v); }
  Node fp32(const Rational& q)
  {
    return fp(FloatingPoint(d_size, RoundingMode::ROUND_NEAREST_TIES_TO_EVEN, q));
  }
  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(k, children);
  }
  template <class Op>
  Node conv(Op op, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(d_nm.mkConst(op), children);
  }
  Node bv(uint32_t w, uint32_t v) { return d_nm.mkConst(BitVector(w, v)); }

  NodeManager d_nm;
  FloatingPointSize d_size{8, 24};
  TypeNode d_f32 = d_nm.mkFloatingPointType(8, 24);
  theory::fp::TheoryFpRewriter d_rw{&d_nm, false};
  Node d_x = d_nm.mkVar("x", d_f32);
  Node d_y = d_nm.mkVar("y", d_f32);
  Node d_m = d_nm.mkVar("m", d_nm.roundingModeType());
  Node d_rne = d_nm.mkConst(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN);
  Node d_pz = fp(FloatingPoint::makeZero(d_size, false));
  Node d_nz = fp(FloatingPoint::makeZero(d_size, true));
  Node d_inf = fp(FloatingPoint::makeInf(d_size, false));
  Node d_nan = fp(FloatingPoint::makeNaN(d_size));
};

struct Step
{
  std::string name;
  bool pre;
  Node in;
  RewriteStatus status;
  Node out;
};

TEST_F(FpRewriterTest, RewriteSteps)
{
  // Make y the younger term of an ordered pair.
  ASSERT_LT(d_x.getId(), d_y.getId());
  Node negX = mk(kind::FLOATINGPOINT_NEG, {d_x});
  Node notNaN = mk(kind::NOT, {mk(kind::FLOATINGPOINT_IS_NAN, {d_x})});
  Node z = d_nm.mkVar("z", d_f32);
  const std::vector<Step> steps = {
      {"x = x", true, mk(kind::EQUAL, {d_x, d_x}), RewriteStatus::DONE,
       d_nm.mkConst(true)},
      {"y = x pre", true, mk(kind::EQUAL, {d_y, d_x}), RewriteStatus::DONE,
       mk(kind::EQUAL, {d_y, d_x})},
      {"y = x post", false, mk(kind::EQUAL, {d_y, d_x}), RewriteStatus::DONE,
       mk(kind::EQUAL, {d_x, d_y})},
      {"fp.eq chain", true, mk(kind::FLOATINGPOINT_EQ, {d_x, d_y, z}),
       RewriteStatus::AGAIN_FULL,
       mk(kind::AND,
          {mk(kind::FLOATINGPOINT_EQ, {d_x, d_y}),
           mk(kind::FLOATINGPOINT_EQ, {d_x, z}),
           mk(kind::FLOATINGPOINT_EQ, {d_y, z})})},
      {"fp.eq pair", true, mk(kind::FLOATINGPOINT_EQ, {d_x, d_y}),
       RewriteStatus::DONE,
       mk(kind::AND,
          {mk(kind::AND,
              {notNaN,
               mk(kind::NOT, {mk(kind::FLOATINGPOINT_IS_NAN, {d_y})})}),
           mk(kind::OR,
              {mk(kind::EQUAL, {d_x, d_y}),
               mk(kind::AND,
                  {mk(kind::FLOATINGPOINT_IS_ZERO, {d_x}),
                   mk(kind::FLOATINGPOINT_IS_ZERO, {d_y})})})})},
      {"geq", true, mk(kind::FLOATINGPOINT_GEQ, {d_x, d_y}),
       RewriteStatus::DONE, mk(kind::FLOATINGPOINT_LEQ, {d_y, d_x})},
      {"gt", true, mk(kind::FLOATINGPOINT_GT, {d_x, d_y}), RewriteStatus::DONE,
       mk(kind::FLOATINGPOINT_LT, {d_y, d_x})},
      {"leq self pre", true, mk(kind::FLOATINGPOINT_LEQ, {d_x, d_x}),
       RewriteStatus::DONE, notNaN},
      {"leq self post", false, mk(kind::FLOATINGPOINT_LEQ, {d_x, d_x}),
       RewriteStatus::AGAIN_FULL, notNaN},
      {"lt self", false, mk(kind::FLOATINGPOINT_LT, {d_x, d_x}),
       RewriteStatus::DONE, d_nm.mkConst(false)},
      {"neg neg", false, mk(kind::FLOATINGPOINT_NEG, {negX}),
       RewriteStatus::AGAIN, d_x},
      {"abs neg", false, mk(kind::FLOATINGPOINT_ABS, {negX}),
       RewriteStatus::AGAIN, mk(kind::FLOATINGPOINT_ABS, {d_x})},
      {"isZero neg", false, mk(kind::FLOATINGPOINT_IS_ZERO, {negX}),
       RewriteStatus::AGAIN_FULL, mk(kind::FLOATINGPOINT_IS_ZERO, {d_x})},
      {"isNeg neg", false, mk(kind::FLOATINGPOINT_IS_NEG, {negX}),
       RewriteStatus::DONE, mk(kind::FLOATINGPOINT_IS_NEG, {negX})},
      {"sub", true, mk(kind::FLOATINGPOINT_SUB, {d_rne, d_x, d_y}),
       RewriteStatus::DONE,
       mk(kind::FLOATINGPOINT_ADD,
          {d_rne, d_x, mk(kind::FLOATINGPOINT_NEG, {d_y})})},
      {"rem rem", false,
       mk(kind::FLOATINGPOINT_REM,
          {mk(kind::FLOATINGPOINT_REM, {d_x, d_y}), d_y}),
       RewriteStatus::DONE, mk(kind::FLOATINGPOINT_REM, {d_x, d_y})},
      {"rem neg dividend", false, mk(kind::FLOATINGPOINT_REM, {negX, d_y}),
       RewriteStatus::AGAIN_FULL,
       mk(kind::FLOATINGPOINT_NEG, {mk(kind::FLOATINGPOINT_REM, {d_x, d_y})})},
      {"rem abs divisor", false,
       mk(kind::FLOATINGPOINT_REM,
          {d_x, mk(kind::FLOATINGPOINT_ABS, {d_y})}),
       RewriteStatus::DONE, mk(kind::FLOATINGPOINT_REM, {d_x, d_y})},
      {"min x x", false, mk(kind::FLOATINGPOINT_MIN, {d_x, d_x}),
       RewriteStatus::AGAIN, d_x},
      {"max_total x x", false,
       mk(kind::FLOATINGPOINT_MAX_TOTAL, {d_x, d_x, d_nm.mkVar("v", d_nm.mkBitVectorType(1))}),
       RewriteStatus::AGAIN, d_x},
      {"add ordered", false, mk(kind::FLOATINGPOINT_ADD, {d_rne, d_y, d_x}),
       RewriteStatus::DONE, mk(kind::FLOATINGPOINT_ADD, {d_rne, d_x, d_y})},
      {"fma ordered", false,
       mk(kind::FLOATINGPOINT_FMA, {d_rne, d_y, d_x, d_y}),
       RewriteStatus::DONE,
       mk(kind::FLOATINGPOINT_FMA, {d_rne, d_x, d_y, d_y})},
      {"rm equality kept", false, mk(kind::EQUAL, {d_m, d_rne}),
       RewriteStatus::DONE, Node()},
      {"rm bitblast kept", false, mk(kind::ROUNDINGMODE_BITBLAST, {d_m}),
       RewriteStatus::DONE, mk(kind::ROUNDINGMODE_BITBLAST, {d_m})},
  };
  for (const Step& s : steps)
  {
    RewriteResponse r = s.pre ? d_rw.preRewrite(s.in) : d_rw.postRewrite(s.in);
    Node expected = s.out.isNull() ? s.in : s.out;
    EXPECT_EQ(r.d_node, expected) << s.name;
    EXPECT_EQ(r.d_status, s.status) << s.name;
  }
}

TEST_F(FpRewriterTest, RoundingModeCaseSplit)
{
  Node one = fp32(Rational(1));
  Node two = fp32(Rational(2));
  Node add = mk(kind::FLOATINGPOINT_ADD, {d_m, one, two});
  RewriteResponse r = d_rw.postRewrite(add);
  EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL);
  Node n = r.d_node;
  for (RoundingMode rm : theory::fp::s_roundingModes)
  {
    Node c = d_nm.mkConst(rm);
    Node branch = add.substitute(d_m, c);
    if (rm == RoundingMode::ROUND_TOWARD_ZERO)
    {
      EXPECT_EQ(n, branch);
      break;
    }
    ASSERT_EQ(n.getKind(), kind::ITE);
    EXPECT_EQ(n[0], mk(kind::EQUAL, {d_m, c}));
    EXPECT_EQ(n[1], branch);
    n = n[2];
  }
  // A variable operand keeps the term from folding.
  Node withVar = mk(kind::FLOATINGPOINT_ADD, {d_rne, d_x, one});
  EXPECT_EQ(d_rw.postRewrite(withVar).d_node, withVar);
}

TEST_F(FpRewriterTest, SignedOneBitConversion)
{
  Node b = d_nm.mkVar("b", d_nm.mkBitVectorType(1));
  Node sbv = conv(FloatingPointToFPSignedBitVector(8, 24), {d_rne, b});
  RewriteResponse r = d_rw.postRewrite(sbv);
  EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL);
  Node u = conv(FloatingPointToFPUnsignedBitVector(8, 24), {d_rne, b});
  EXPECT_EQ(r.d_node,
            mk(kind::ITE,
               {mk(kind::EQUAL, {b, bv(1, 1)}),
                mk(kind::FLOATINGPOINT_NEG, {u}),
                u}));
  Node wide = conv(FloatingPointToFPSignedBitVector(8, 24),
                   {d_rne, d_nm.mkVar("w", d_nm.mkBitVectorType(2))});
  EXPECT_EQ(d_rw.postRewrite(wide).d_node, wide);
}

TEST_F(FpRewriterTest, Folding)
{
  Node one = fp32(Rational(1));
  Node minusOne = fp32(Rational(-1));
  Node zBit = d_nm.mkVar("zb", d_nm.mkBitVectorType(1));
  Node dflt = d_nm.mkVar("d", d_nm.mkBitVectorType(8));
  struct Fold
  {
    std::string name;
    Node in;
    Node out;  // null: unchanged
  };
  const std::vector<Fold> folds = {
      {"add", mk(kind::FLOATINGPOINT_ADD, {d_rne, one, one}), fp32(Rational(2))},
      {"min of opposite zeros", mk(kind::FLOATINGPOINT_MIN, {d_pz, d_nz}),
       Node()},
      {"max of opposite zeros", mk(kind::FLOATINGPOINT_MAX, {d_nz, d_pz}),
       Node()},
      {"min_total chooses", mk(kind::FLOATINGPOINT_MIN_TOTAL, {d_pz, d_nz, bv(1, 1)}),
       d_pz},
      {"min_total other choice",
       mk(kind::FLOATINGPOINT_MIN_TOTAL, {d_pz, d_nz, bv(1, 0)}), d_nz},
      {"min_total open", mk(kind::FLOATINGPOINT_MIN_TOTAL, {d_pz, d_nz, zBit}),
       Node()},
      {"to_ubv nan", conv(FloatingPointToUBV(8), {d_rne, d_nan}), Node()},
      {"to_ubv inf", conv(FloatingPointToUBV(8), {d_rne, d_inf}), Node()},
      {"to_ubv out of range", conv(FloatingPointToUBV(8), {d_rne, fp32(Rational(256))}),
       Node()},
      {"to_ubv", conv(FloatingPointToUBV(8), {d_rne, fp32(Rational(255))}),
       bv(8, 255)},
      {"to_ubv_total default", conv(FloatingPointToUBVTotal(8), {d_rne, d_inf, bv(8, 7)}),
       bv(8, 7)},
      {"to_ubv_total open", conv(FloatingPointToUBVTotal(8), {d_rne, d_inf, dflt}),
       Node()},
      {"to_sbv -1", conv(FloatingPointToSBV(1), {d_rne, minusOne}), bv(1, 1)},
      {"to_real inf", mk(kind::FLOATINGPOINT_TO_REAL, {d_inf}), Node()},
      {"to_real_total inf",
       mk(kind::FLOATINGPOINT_TO_REAL_TOTAL, {d_inf, d_nm.mkConstReal(Rational(5))}),
       d_nm.mkConstReal(Rational(5))},
      {"sbv 2-bit three", conv(FloatingPointToFPSignedBitVector(8, 24), {d_rne, bv(2, 3)}),
       minusOne},
      {"fp literal", mk(kind::FLOATINGPOINT_FP, {bv(1, 0), bv(8, 127), bv(23, 0)}),
       one},
      {"sign of -0", mk(kind::FLOATINGPOINT_COMPONENT_SIGN, {d_nz}), bv(1, 1)},
      {"fp.eq of zeros", mk(kind::EQUAL, {d_pz, d_nz}), d_nm.mkConst(false)},
      {"leq of zeros", mk(kind::FLOATINGPOINT_LEQ, {d_nz, d_pz}), d_nm.mkConst(true)},
      {"nan test", mk(kind::FLOATINGPOINT_IS_NAN, {d_nan}), d_nm.mkConst(true)},
  };
  for (const Fold& f : folds)
  {
    RewriteResponse r = d_rw.postRewrite(f.in);
    EXPECT_EQ(r.d_status, RewriteStatus::DONE) << f.name;
    EXPECT_EQ(r.d_node, f.out.isNull() ? f.in : f.out) << f.name;
  }
  // A 1-bit signed conversion is split by the rewriter before folding; its
  // folding reads the bit 1 as -1.
  const std::vector<std::pair<uint32_t, Node>> oneBit = {{1, minusOne},
                                                         {0, d_pz}};
  for (const auto& [b, expected] : oneBit)
  {
    Node n = conv(FloatingPointToFPSignedBitVector(8, 24), {d_rne, bv(1, b)});
    EXPECT_EQ(theory::fp::constantFold::convertFromSBV(&d_nm, n, false).d_node,
              expected);
  }
}

TEST_F(FpRewriterTest, RoundingModeEncodings)
{
  // Enumeration order, the value of the mode and its one-hot code.
  const std::vector<std::pair<RoundingMode, uint32_t>> table = {
      {RoundingMode::ROUND_NEAREST_TIES_TO_EVEN, 1},
      {RoundingMode::ROUND_NEAREST_TIES_TO_AWAY, 2},
      {RoundingMode::ROUND_TOWARD_POSITIVE, 4},
      {RoundingMode::ROUND_TOWARD_NEGATIVE, 8},
      {RoundingMode::ROUND_TOWARD_ZERO, 16},
  };
  ASSERT_EQ(theory::fp::s_roundingModes.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i)
  {
    auto [rm, code] = table[i];
    EXPECT_EQ(theory::fp::s_roundingModes[i], rm);
    EXPECT_EQ(theory::fp::roundingModeCode(rm), code);
    Node blast = mk(kind::ROUNDINGMODE_BITBLAST, {d_nm.mkConst(rm)});
    EXPECT_EQ(d_rw.postRewrite(blast).d_node, bv(5, code)) << rm;
  }
}

TEST_F(FpRewriterTest, SizeRefusals)
{
  Node half = mk(kind::FLOATINGPOINT_ABS,
                 {d_nm.mkVar("h", d_nm.mkFloatingPointType(5, 11))});
  EXPECT_THROW(d_rw.preRewrite(half), SafeLogicException);
  theory::fp::TheoryFpRewriter experimental(&d_nm, true);
  EXPECT_EQ(experimental.preRewrite(half).d_node, half);
  Node huge = mk(kind::FLOATINGPOINT_ABS,
                 {d_nm.mkVar("g", d_nm.mkFloatingPointType(30, 24))});
  EXPECT_THROW(experimental.preRewrite(huge), SafeLogicException);
}

TEST_F(FpRewriterTest, ExpandDefinitions)
{
  theory::fp::FpExpandDefs ex(&d_nm);
  Node min1 = ex.expandDefinition(mk(kind::FLOATINGPOINT_MIN, {d_x, d_y}));
  Node min2 = ex.expandDefinition(mk(kind::FLOATINGPOINT_MIN, {d_x, d_y}));
  ASSERT_EQ(min1.getKind(), kind::FLOATINGPOINT_MIN_TOTAL);
  EXPECT_EQ(min1, min2);
  Node minSwapped = ex.expandDefinition(mk(kind::FLOATINGPOINT_MIN, {d_y, d_x}));
  EXPECT_NE(min1[2], minSwapped[2]);
  EXPECT_EQ(min1[2].getOperator(), minSwapped[2].getOperator());
  Node max = ex.expandDefinition(mk(kind::FLOATINGPOINT_MAX, {d_x, d_y}));
  EXPECT_NE(min1[2].getOperator(), max[2].getOperator());
  Node u8 = ex.expandDefinition(conv(FloatingPointToUBV(8), {d_rne, d_x}));
  Node u16 = ex.expandDefinition(conv(FloatingPointToUBV(16), {d_rne, d_x}));
  Node s8 = ex.expandDefinition(conv(FloatingPointToSBV(8), {d_rne, d_x}));
  EXPECT_EQ(u8.getKind(), kind::FLOATINGPOINT_TO_UBV_TOTAL);
  EXPECT_EQ(s8.getKind(), kind::FLOATINGPOINT_TO_SBV_TOTAL);
  EXPECT_NE(u8[2].getOperator(), u16[2].getOperator());
  EXPECT_NE(u8[2].getOperator(), s8[2].getOperator());
  EXPECT_EQ(u8.getType(true), d_nm.mkBitVectorType(8));
  // Shallow: only the outer operator is expanded.
  Node inner = mk(kind::FLOATINGPOINT_MIN, {d_x, d_y});
  Node toReal = ex.expandDefinition(mk(kind::FLOATINGPOINT_TO_REAL, {inner}));
  EXPECT_EQ(toReal.getKind(), kind::FLOATINGPOINT_TO_REAL_TOTAL);
  EXPECT_EQ(toReal[0], inner);
  EXPECT_TRUE(ex.expandDefinition(min1).isNull());
  EXPECT_TRUE(ex.expandDefinition(d_x).isNull());
}

}  // namespace
}  // namespace tovra::internal::test
