// Operators: making them with their indices, comparing them and reading
// the indices back.
#include <gtest/gtest.h>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class OpTest : public ApiTest
{
};

TEST_F(OpTest, NullAndNonIndexed)
{
  Op null;
  EXPECT_TRUE(null.isNull());
  EXPECT_FALSE(null.isIndexed());
  EXPECT_EQ(null.toString(), "NULL_TERM");
  EXPECT_EQ(null, Op());
  EXPECT_TRUE(d_tm.mkOp(Kind::NULL_TERM).isNull());
  Op add = d_tm.mkOp(Kind::ADD);
  EXPECT_FALSE(add.isNull());
  EXPECT_FALSE(add.isIndexed());
  EXPECT_EQ(add.getKind(), Kind::ADD);
  EXPECT_EQ(add.getNumIndices(), 0u);
  EXPECT_EQ(add.toString(), "ADD");
  EXPECT_EQ(add, d_tm.mkOp(Kind::ADD));
  EXPECT_NE(add, d_tm.mkOp(Kind::MULT));
  EXPECT_NE(add, null);
  // Non-indexed operators of one kind are equal across term managers.
  TermManager other;
  EXPECT_EQ(add, other.mkOp(Kind::ADD));
  expectErrors({
      {"kind of null", [&] { null.getKind(); }, "expected a non-null Kind"},
      {"indices of null", [&] { null.getNumIndices(); },
       nullObject("size_t tovra::Op::getNumIndices() const")},
      {"index of null", [&] { null[0]; },
       nullObject("Term tovra::Op::getIndexHelper(size_t)")},
      {"index of a non-indexed operator", [&] { add[0]; },
       "expected a non-null internal expression. This Op is not indexed."},
  });
}

TEST_F(OpTest, IndexedOperators)
{
  Op ext = d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {7, 3});
  EXPECT_TRUE(ext.isIndexed());
  EXPECT_EQ(ext.getKind(), Kind::BITVECTOR_EXTRACT);
  EXPECT_EQ(ext.getNumIndices(), 2u);
  EXPECT_EQ(ext.toString(), "(_ extract 7 3)");
  expectThrow<TOVRAApiException>([&] { ext[2]; }, "index out of bound");
  EXPECT_EQ(d_tm.mkOp(Kind::BITVECTOR_REPEAT, {3}),
            d_tm.mkOp(Kind::BITVECTOR_REPEAT, {3}));
  EXPECT_NE(d_tm.mkOp(Kind::BITVECTOR_REPEAT, {3}),
            d_tm.mkOp(Kind::BITVECTOR_REPEAT, {4}));
  // Low above high is accepted; the type rules refuse the application.
  EXPECT_NO_THROW(d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {3, 5}));
  Op proj = d_tm.mkOp(Kind::TUPLE_PROJECT);
  EXPECT_TRUE(proj.isIndexed());
  EXPECT_EQ(proj.getNumIndices(), 0u);
  expectThrow<TOVRAApiException>([&] { proj[0]; }, "index out of bound");
  EXPECT_NE(proj, Op());
  EXPECT_EQ(d_tm.mkOp(Kind::TUPLE_PROJECT, {2, 0, 2}).getNumIndices(), 3u);
  // Every operator kind maps back through its operator node.
  EXPECT_EQ(d_tm.mkOp(Kind::RELATION_GROUP, {1, 0}).getNumIndices(), 2u);
  EXPECT_EQ(d_tm.mkOp(Kind::TABLE_GROUP, {1}).getNumIndices(), 1u);
  EXPECT_EQ(d_tm.mkOp(Kind::REGEXP_LOOP, {1, 2}).getNumIndices(), 2u);
  EXPECT_EQ(d_tm.mkOp(Kind::DIVISIBLE, "0").getNumIndices(), 1u);
}

TEST_F(OpTest, EveryIndexedKind)
{
  const std::pair<Kind, std::vector<uint32_t>> cases[] = {
      {Kind::IAND, {8}},
      {Kind::DIVISIBLE, {3}},
      {Kind::BITVECTOR_EXTRACT, {3, 1}},
      {Kind::BITVECTOR_REPEAT, {2}},
      {Kind::BITVECTOR_ZERO_EXTEND, {2}},
      {Kind::BITVECTOR_SIGN_EXTEND, {2}},
      {Kind::BITVECTOR_ROTATE_LEFT, {2}},
      {Kind::BITVECTOR_ROTATE_RIGHT, {2}},
      {Kind::INT_TO_BITVECTOR, {8}},
      {Kind::BITVECTOR_BIT, {1}},
      {Kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV, {8, 24}},
      {Kind::FLOATINGPOINT_TO_FP_FROM_FP, {8, 24}},
      {Kind::FLOATINGPOINT_TO_FP_FROM_REAL, {8, 24}},
      {Kind::FLOATINGPOINT_TO_FP_FROM_SBV, {8, 24}},
      {Kind::FLOATINGPOINT_TO_FP_FROM_UBV, {8, 24}},
      {Kind::FLOATINGPOINT_TO_UBV, {8}},
      {Kind::FLOATINGPOINT_TO_SBV, {8}},
      {Kind::TUPLE_PROJECT, {0, 1}},
      {Kind::RELATION_TABLE_JOIN, {0, 1}},
      {Kind::RELATION_GROUP, {0, 1}},
      {Kind::RELATION_AGGREGATE, {0, 1}},
      {Kind::RELATION_PROJECT, {0, 1}},
      {Kind::TABLE_PROJECT, {0, 1}},
      {Kind::TABLE_AGGREGATE, {0, 1}},
      {Kind::TABLE_JOIN, {0, 1}},
      {Kind::TABLE_GROUP, {0, 1}},
      {Kind::REGEXP_REPEAT, {2}},
      {Kind::REGEXP_LOOP, {1, 2}},
  };
  for (const auto& [kind, indices] : cases)
  {
    SCOPED_TRACE(std::to_string(kind));
    Op op = d_tm.mkOp(kind, indices);
    EXPECT_TRUE(op.isIndexed());
    EXPECT_EQ(op.getKind(), kind);
    EXPECT_EQ(op.getNumIndices(), indices.size());
  }
}

TEST_F(OpTest, IndexValues)
{
  Op ext = d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {7, 3});
  Term high;
  TOVRA_ASSIGN_OR_SKIP(high, ext[0]);
  EXPECT_EQ(high, d_tm.mkInteger(7));
  EXPECT_EQ(ext[1], d_tm.mkInteger(3));
  Op group = d_tm.mkOp(Kind::RELATION_GROUP, {1, 0});
  EXPECT_EQ(group[0], d_tm.mkInteger(1));
  EXPECT_EQ(group[1], d_tm.mkInteger(0));
  EXPECT_EQ(d_tm.mkOp(Kind::DIVISIBLE, "12")[0], d_tm.mkInteger(12));
  EXPECT_EQ(d_tm.mkOp(Kind::DIVISIBLE, "-4")[0], d_tm.mkInteger(-4));
  Op fp = d_tm.mkOp(Kind::FLOATINGPOINT_TO_FP_FROM_FP, {5, 11});
  EXPECT_EQ(fp[0], d_tm.mkInteger(5));
  EXPECT_EQ(fp[1], d_tm.mkInteger(11));
}

TEST_F(OpTest, MakerChecks)
{
  expectErrors({
      {"non-indexed kind with an index",
       [&] { d_tm.mkOp(Kind::EQUAL, {1}); },
       "invalid kind 'EQUAL', expected operator kind with 1 uint32_t "
       "arguments"},
      {"IAND without index",
       [&] { d_tm.mkOp(Kind::IAND); },
       "invalid number of indices for operator IAND, expected 1 but got 0."},
      {"extract with one index",
       [&] { d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {7}); },
       "invalid number of indices for operator BITVECTOR_EXTRACT, expected 2 "
       "but got 1."},
      {"divisible by 0",
       [&] { d_tm.mkOp(Kind::DIVISIBLE, {0}); },
       "invalid value '0' at index 0 for operator, expected a value != 0"},
      {"conversion exponent",
       [&] { d_tm.mkOp(Kind::FLOATINGPOINT_TO_FP_FROM_FP, {1, 24}); },
       "invalid value '1' at index 0 for operator, expected a value > 1"},
      {"conversion significand",
       [&] { d_tm.mkOp(Kind::FLOATINGPOINT_TO_FP_FROM_REAL, {8, 1}); },
       "invalid value '1' at index 1 for operator, expected a value > 1"},
      {"LAST_KIND",
       [&] { d_tm.mkOp(Kind::LAST_KIND); },
       "invalid kind 'LAST_KIND'"},
      {"INTERNAL_KIND",
       [&] { d_tm.mkOp(Kind::INTERNAL_KIND); },
       "invalid kind 'INTERNAL_KIND'"},
      {"UNDEFINED_KIND from text",
       [&] { d_tm.mkOp(Kind::UNDEFINED_KIND, "1"); },
       "invalid kind 'UNDEFINED_KIND'"},
      {"text for IAND",
       [&] { d_tm.mkOp(Kind::IAND, "1"); },
       "invalid kind 'IAND', expected DIVISIBLE"},
      {"lone point",
       [&] { d_tm.mkOp(Kind::DIVISIBLE, "."); },
       "invalid argument '.' for 'arg', expected a string representing an "
       "integer, real or rational value."},
      {"decimal divisor", [&] { d_tm.mkOp(Kind::DIVISIBLE, "1.5"); },
       "mpz_set_str"},
      {"empty divisor", [&] { d_tm.mkOp(Kind::DIVISIBLE, ""); },
       "mpz_set_str"},
  });
}

}  // namespace
}  // namespace tovra::test
