#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "expr/node_manager.h"
#include "theory/fp/floating_point_properties.h"
#include "theory/fp/theory_fp_type_rules.h"
#include "theory/fp/theory_fp_utils.h"
#include "util/bitvector.h"
#include "util/exception.h"
#include "util/floating_point.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_size.h"
#include "util/floating_point_to_bv.h"
#include "util/rounding_mode.h"

namespace tovra::internal::test {
namespace {

class FpTypeRulesTest : public ::testing::Test
{
 protected:
  /** The complaint of a type computation of n, or "" when typed. */
  std::string complaint(TNode n, bool check = true)
  {
    std::stringstream ss;
    TypeNode t = NodeManager::getType(n, check, &ss);
    return t.isNull() ? ss.str() : "";
  }
  Node var(const std::string& name, const TypeNode& t)
  {
    return d_nm.mkVar(name, t);
  }
  Node bvVar(uint32_t w) { return var("b" + std::to_string(w), d_nm.mkBitVectorType(w)); }
  template <class Op>
  Node conv(Op op, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(d_nm.mkConst(op), children);
  }

  NodeManager d_nm;
  TypeNode d_f32 = d_nm.mkFloatingPointType(8, 24);
  TypeNode d_f64 = d_nm.mkFloatingPointType(11, 53);
  TypeNode d_rmT = d_nm.roundingModeType();
  TypeNode d_abstract = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
  Node d_x = var("x", d_f32);
  Node d_y = var("y", d_f32);
  Node d_z = var("z", d_f64);
  Node d_rm = var("rm", d_rmT);
  Node d_i = var("i", d_nm.integerType());
  Node d_r = var("r", d_nm.realType());
  Node d_absFp = var("af", d_nm.mkAbstractType(kind::FLOATINGPOINT_TYPE));
  Node d_absBv = var("ab", d_nm.mkAbstractType(kind::BITVECTOR_TYPE));
  Node d_any = var("any", d_abstract);
};

TEST_F(FpTypeRulesTest, Messages)
{
  Node rne = d_nm.mkConst(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN);
  struct Case
  {
    Node term;
    const char* message;  // "" when the term is well typed
  };
  const std::vector<Case> cases = {
      {d_nm.mkNode(kind::FLOATINGPOINT_FP, bvVar(2), bvVar(8), bvVar(23)),
       "sign bit vector in fp must be 1 bit long"},
      {d_nm.mkNode(kind::FLOATINGPOINT_FP, bvVar(1), bvVar(1), bvVar(23)),
       "exponent bit vector in fp is an invalid size"},
      {d_nm.mkNode(kind::FLOATINGPOINT_FP, bvVar(1), bvVar(8), bvVar(1)),
       "significand bit vector in fp is an invalid size"},
      {d_nm.mkNode(kind::FLOATINGPOINT_FP, bvVar(1), d_i, bvVar(23)),
       "arguments to fp must be bit vectors"},
      {d_nm.mkNode(kind::FLOATINGPOINT_EQ, d_x, d_z),
       "floating-point test applied to mixed sorts"},
      {d_nm.mkNode(kind::FLOATINGPOINT_IS_NAN, d_i),
       "floating-point test applied to a non floating-point sort"},
      {d_nm.mkNode(kind::FLOATINGPOINT_ABS, d_i),
       "floating-point operation applied to a non floating-point sort"},
      {d_nm.mkNode(kind::FLOATINGPOINT_MIN, d_x, d_z),
       "floating-point operation applied to mixed sorts"},
      {d_nm.mkNode(kind::FLOATINGPOINT_ADD, d_x, d_x, d_y),
       "first argument must be a rounding mode"},
      {d_nm.mkNode(kind::FLOATINGPOINT_ADD, d_any, d_x, d_y), ""},
      {d_nm.mkNode(kind::FLOATINGPOINT_ADD, d_absBv, d_x, d_y),
       "first argument must be a rounding mode"},
      {d_nm.mkNode(kind::FLOATINGPOINT_MULT, rne, d_x, d_z),
       "floating-point operation applied to mixed sorts"},
      {d_nm.mkNode(kind::FLOATINGPOINT_MIN_TOTAL, d_x, d_y, bvVar(2)),
       "floating-point partial operation final argument must be a bit-vector "
       "of length 1"},
      {d_nm.mkNode(kind::FLOATINGPOINT_MIN_TOTAL, d_x, d_z, bvVar(1)),
       "floating-point partial operation applied to mixed sorts"},
      {d_nm.mkNode(kind::FLOATINGPOINT_MAX_TOTAL, d_x, d_y, d_absBv), ""},
      {conv(FloatingPointToFPIEEEBitVector(8, 24), {bvVar(32)}), ""},
      {conv(FloatingPointToFPIEEEBitVector(8, 24), {bvVar(31)}),
       "conversion to floating-point from bit vector used with bit vector "
       "length that does not match floating point parameters"},
      {conv(FloatingPointToFPIEEEBitVector(8, 24), {d_i}),
       "conversion to floating-point from bit vector used with sort other "
       "than bit vector"},
      {conv(FloatingPointToFPReal(8, 24), {rne, d_i}),
       "conversion to floating-point from real used with sort other than "
       "real"},
      {conv(FloatingPointToFPFloatingPoint(8, 24), {d_x, d_z}),
       "first argument must be a rounding mode"},
      {conv(FloatingPointToFPSignedBitVector(8, 24), {rne, d_x}),
       "conversion to floating-point from signed bit vector used with sort "
       "other than bit vector"},
      {conv(FloatingPointToFPUnsignedBitVector(8, 24), {rne, d_x}),
       "conversion to floating-point from unsigned bit vector used with sort "
       "other than bit vector"},
      {conv(FloatingPointToUBV(16), {rne, d_i}),
       "conversion to unsigned bit vector used with a sort other than "
       "floating-point"},
      {conv(FloatingPointToUBVTotal(16), {rne, d_x, bvVar(8)}),
       "conversion to unsigned bit vector totalneeds a bit vector of the same "
       "lengthas last argument"},
      {conv(FloatingPointToUBVTotal(16), {rne, d_x, d_absBv}), ""},
      {conv(FloatingPointToSBVTotal(16), {rne, d_i, bvVar(16)}),
       "conversion to signed bit vector used with a sort other than "
       "floating-point"},
      {conv(FloatingPointToSBVTotal(16), {rne, d_x, bvVar(8)}),
       "conversion to signed bit vector totalneeds a bit vector of the same "
       "lengthas last argument"},
      {d_nm.mkNode(kind::FLOATINGPOINT_TO_REAL, d_i),
       "floating-point to real applied to a non floating-point sort"},
      {d_nm.mkNode(kind::FLOATINGPOINT_TO_REAL_TOTAL, d_x, d_i),
       "floating-point to real total needs a real second argument"},
      {d_nm.mkNode(kind::FLOATINGPOINT_COMPONENT_SIGN,
                   d_nm.mkNode(kind::FLOATINGPOINT_ADD, rne, d_x, d_y)),
       "floating-point bit component applied to a non leaf / to_fp leaf "
       "node"},
      {d_nm.mkNode(kind::FLOATINGPOINT_COMPONENT_EXPONENT,
                   d_nm.mkNode(kind::FLOATINGPOINT_ABS, d_x)),
       "floating-point exponent component applied to a non leaf / to_fp "
       "node"},
      {d_nm.mkNode(kind::FLOATINGPOINT_COMPONENT_SIGN,
                   conv(FloatingPointToFPReal(8, 24), {rne, d_r})),
       ""},
      {d_nm.mkNode(kind::FLOATINGPOINT_COMPONENT_NAN, d_i),
       "floating-point bit component applied to a non floating-point sort"},
      {d_nm.mkNode(kind::ROUNDINGMODE_BITBLAST, d_x),
       "rounding mode bit-blast applied to a non rounding-mode sort"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(complaint(c.term), c.message) << c.term;
  }
}

TEST_F(FpTypeRulesTest, ResultTypes)
{
  Node rne = d_nm.mkConst(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN);
  Node fp = d_nm.mkNode(kind::FLOATINGPOINT_FP, bvVar(1), bvVar(8), bvVar(23));
  EXPECT_EQ(fp.getType(true), d_f32);
  // Without checking, a wrong sign width is not looked at.
  Node wideSign =
      d_nm.mkNode(kind::FLOATINGPOINT_FP, bvVar(2), bvVar(5), bvVar(10));
  EXPECT_EQ(wideSign.getType(false), d_nm.mkFloatingPointType(5, 11));
  // An abstract exponent gives the abstract floating-point sort.
  Node abstractFp =
      d_nm.mkNode(kind::FLOATINGPOINT_FP, bvVar(1), d_absBv, bvVar(23));
  EXPECT_EQ(abstractFp.getType(true),
            d_nm.mkAbstractType(kind::FLOATINGPOINT_TYPE));
  EXPECT_EQ(d_nm.mkNode(kind::FLOATINGPOINT_ADD, d_any, d_x, d_y).getType(),
            d_f32);
  EXPECT_EQ(d_nm.mkNode(kind::FLOATINGPOINT_ABS, d_absFp).getType(true),
            d_absFp.getType());
  EXPECT_EQ(conv(FloatingPointToSBV(7), {rne, d_x}).getType(true),
            d_nm.mkBitVectorType(7));
  EXPECT_EQ(conv(FloatingPointToFPFloatingPoint(5, 11), {rne, d_z}).getType(),
            d_nm.mkFloatingPointType(5, 11));
  EXPECT_EQ(d_nm.mkConst(FloatingPoint::makeNaN(FloatingPointSize(3, 5)))
                .getType(true),
            d_nm.mkFloatingPointType(3, 5));
  EXPECT_EQ(rne.getType(true), d_rmT);
  // Components: unpacked widths over leaves and other theories' terms.
  Node g = var("g", d_nm.mkFunctionType(d_nm.integerType(), d_f32));
  Node app = d_nm.mkNode(kind::APPLY_UF, g, d_i);
  const std::vector<std::pair<Node, uint32_t>> widths = {
      {d_nm.mkNode(kind::FLOATINGPOINT_COMPONENT_EXPONENT, d_x), 9},
      {d_nm.mkNode(kind::FLOATINGPOINT_COMPONENT_EXPONENT, d_z), 12},
      {d_nm.mkNode(kind::FLOATINGPOINT_COMPONENT_SIGNIFICAND, d_x), 24},
      {d_nm.mkNode(kind::FLOATINGPOINT_COMPONENT_SIGNIFICAND, d_z), 53},
      {d_nm.mkNode(kind::FLOATINGPOINT_COMPONENT_ZERO, app), 1},
      {d_nm.mkNode(kind::ROUNDINGMODE_BITBLAST, d_rm), 5},
  };
  for (const auto& [n, w] : widths)
  {
    EXPECT_EQ(n.getType(true), d_nm.mkBitVectorType(w)) << n;
  }
  EXPECT_TRUE(theory::fp::isMaybeRoundingMode(d_abstract));
  EXPECT_FALSE(theory::fp::isMaybeRoundingMode(d_absFp.getType()));
}

TEST_F(FpTypeRulesTest, Cardinality)
{
  const std::vector<std::tuple<uint32_t, uint32_t, const char*>> cases = {
      {2, 2, "15"},
      {5, 11, "63491"},
      {8, 24, "4278190083"},
      {11, 53, "18437736874454810627"},
  };
  for (const auto& [e, s, card] : cases)
  {
    Cardinality c = theory::fp::FloatingPointProperties::computeCardinality(
        d_nm.mkFloatingPointType(e, s));
    EXPECT_EQ(c.getFiniteCardinality(), Integer(card)) << e << "/" << s;
  }
}

TEST_F(FpTypeRulesTest, SizeGuards)
{
  using theory::fp::utils::checkForExperimentalFloatingPointType;
  Node half = var("h", d_nm.mkFloatingPointType(5, 11));
  try
  {
    checkForExperimentalFloatingPointType(half);
    FAIL();
  }
  catch (const SafeLogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "FP term h with type whose size is 5/11 is not supported, only "
              "Float32 (8/24) or Float64 (11/53) types are supported in "
              "default mode. Try the experimental solver via --fp-exp. Note: "
              "There are known issues with the experimental solver, use at "
              "your own risk.");
  }
  EXPECT_THROW(checkForExperimentalFloatingPointType(
                   var("w", d_nm.mkFloatingPointType(8, 53))),
               SafeLogicException);
  for (const Node& ok : {d_x, d_z, d_rm, var("p", d_nm.booleanType())})
  {
    EXPECT_NO_THROW(checkForExperimentalFloatingPointType(ok)) << ok;
  }
  // Above the cap every size is refused, also by the cardinality.
  TypeNode huge = d_nm.mkFloatingPointType(25, 24);
  try
  {
    theory::fp::utils::getCardinality(huge);
    FAIL();
  }
  catch (const SafeLogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "floating-point sort of size 25/24 is not supported: exponent "
              "widths up to 24 and significand widths up to 4096 are "
              "supported");
  }
  EXPECT_THROW(theory::fp::utils::checkFloatingPointSizeCap(
                   d_nm.mkFloatingPointType(8, 4097)),
               SafeLogicException);
  EXPECT_NO_THROW(theory::fp::utils::checkFloatingPointSizeCap(
      d_nm.mkFloatingPointType(19, 237)));
}

}  // namespace
}  // namespace tovra::internal::test
