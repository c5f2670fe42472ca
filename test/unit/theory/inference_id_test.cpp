#include "theory/inference_id.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "expr/node_manager.h"
#include "util/rational.h"

namespace tovra::internal::theory {
namespace {

TEST(InferenceIdTest, NamesAtTheGroupBoundaries)
{
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "NONE"},
      {2, "EQ_CONSTANT_MERGE"},
      {7, "EXTT_SIMPLIFY"},
      {8, "ARITH_BLACK_BOX"},
      {75, "ARITH_NL_ICP_PROPAGATION"},
      {76, "FF_LEMMA"},
      {77, "ARRAYS_EXT"},
      {83, "BAGS_NON_NEGATIVE_COUNT"},
      {106, "TABLES_PRODUCT_UP"},
      {117, "BV_BITBLAST_CONFLICT"},
      {124, "DATATYPES_PURIFY"},
      {151, "FP_PREPROCESS"},
      {154, "QUANTIFIERS_INST_E_MATCHING"},
      {227, "QUANTIFIERS_CEGQI_WITNESS"},
      {228, "SEP_PTO_NEG_PROP"},
      {241, "SETS_SKOLEM"},
      {299, "STRINGS_I_NORM_S"},
      {385, "STRINGS_RE_EQ_ELIM_EQUIV"},
      {386, "UF_BREAK_SYMMETRY"},
      {403, "HO_LAMBDA_UNIV_EQ"},
      {407, "UF_ARITH_BV_CONV_VALUE_REFINE"},
      {408, "PARTITION_GENERATOR_PARTITION"},
      {409, "PLUGIN_LEMMA"},
      {410, "?"},
      {411, "?Unhandled"},
      {0xffffffff, "?Unhandled"},
  };
  for (const auto& [value, name] : cases)
  {
    InferenceId id = static_cast<InferenceId>(value);
    EXPECT_STREQ(toString(id), name) << value;
    std::stringstream ss;
    ss << id;
    EXPECT_EQ(ss.str(), name);
  }
  EXPECT_EQ(static_cast<uint32_t>(InferenceId::UNKNOWN), 410u);
  EXPECT_EQ(static_cast<uint32_t>(InferenceId::DATATYPES_CYCLE), 137u);
}

TEST(InferenceIdTest, NamesAreDistinct)
{
  std::set<std::string> names;
  for (uint32_t i = 0; i <= 410; ++i)
  {
    names.insert(toString(static_cast<InferenceId>(i)));
  }
  EXPECT_EQ(names.size(), 411u);
}

TEST(InferenceIdTest, IntegerConstantsInProofs)
{
  NodeManager nm;
  Node n = mkInferenceIdNode(&nm, InferenceId::EQ_CONSTANT_MERGE);
  EXPECT_EQ(n.getKind(), kind::CONST_INTEGER);
  EXPECT_EQ(n, nm.mkConstInt(Rational(2)));

  InferenceId id = InferenceId::NONE;
  EXPECT_TRUE(getInferenceId(n, id));
  EXPECT_EQ(id, InferenceId::EQ_CONSTANT_MERGE);
  // Beyond the last identifier still reads; the caller checks the range.
  EXPECT_TRUE(getInferenceId(nm.mkConstInt(Rational(uint32_t(4000000000u))), id));
  EXPECT_EQ(static_cast<uint32_t>(id), 4000000000u);

  id = InferenceId::INPUT;
  for (Node bad : {nm.mkConstInt(Rational(-1)),
                   nm.mkConstReal(Rational(1, 2)),
                   nm.mkConstInt(Rational(uint64_t(1) << 32)),
                   nm.mkConst(true),
                   nm.mkVar("x", nm.integerType())})
  {
    EXPECT_FALSE(getInferenceId(bad, id)) << bad;
    EXPECT_EQ(id, InferenceId::INPUT);
  }
}

}  // namespace
}  // namespace tovra::internal::theory
