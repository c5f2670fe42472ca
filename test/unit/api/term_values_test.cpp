// The value queries of terms: each family's test and accessor, their
// refusals, and the numeric ranges.
#include <gtest/gtest.h>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class TermValuesTest : public ApiTest
{
};

TEST_F(TermValuesTest, NullTermRefused)
{
  Term null;
  expectErrors({
      {"isIntegerValue", [&] { null.isIntegerValue(); },
       nullObject("bool tovra::Term::isIntegerValue() const")},
      {"getInt32Value", [&] { null.getInt32Value(); },
       nullObject("std::int32_t tovra::Term::getInt32Value() const")},
      {"isStringValue", [&] { null.isStringValue(); },
       nullObject("bool tovra::Term::isStringValue() const")},
      {"getReal32Value", [&] { null.getReal32Value(); },
       nullObject("std::pair<std::int32_t, std::uint32_t> "
                  "tovra::Term::getReal32Value() const")},
      {"getBitVectorValue", [&] { null.getBitVectorValue(2); },
       nullObject(
           "std::string tovra::Term::getBitVectorValue(std::uint32_t) const")},
      {"isFloatingPointNaN", [&] { null.isFloatingPointNaN(); },
       nullObject("bool tovra::Term::isFloatingPointNaN() const")},
      {"getFloatingPointValue", [&] { null.getFloatingPointValue(); },
       nullObject("std::tuple<std::uint32_t, std::uint32_t, Term> "
                  "tovra::Term::getFloatingPointValue() const")},
      {"getRealOrIntegerValueSign", [&] { null.getRealOrIntegerValueSign(); },
       nullObject("int32_t tovra::Term::getRealOrIntegerValueSign() const")},
      {"isSkolem", [&] { null.isSkolem(); },
       nullObject("bool tovra::Term::isSkolem() const")},
  });
}

TEST_F(TermValuesTest, WrongFamilyRefused)
{
  Term t = d_tm.mkTrue();
  Term s = d_tm.mkString("a");
  expectErrors({
      {"integer of a Boolean",
       [&] { t.getIntegerValue(); },
       "invalid argument 'true' for '*d_node', expected Term to be an "
       "integer value when calling getIntegerValue()"},
      {"32-bit integer",
       [&] { t.getInt32Value(); },
       "invalid argument 'true' for '*d_node', expected Term to be a 32-bit "
       "integer value when calling getInt32Value()"},
      {"unsigned 64-bit integer",
       [&] { t.getUInt64Value(); },
       "invalid argument 'true' for '*d_node', expected Term to be a "
       "unsigned 64-bit integer value when calling getUInt64Value()"},
      {"rational",
       [&] { t.getRealValue(); },
       "invalid argument 'true' for '*d_node', expected Term to be a "
       "rational value when calling getRealValue()"},
      {"string of a Boolean",
       [&] { t.getStringValue(); },
       "invalid argument 'true' for '*d_node', expected Term to be a string "
       "value when calling getStringValue()"},
      {"Boolean of a string",
       [&] { s.getBooleanValue(); },
       "invalid argument '\"a\"' for '*d_node', expected Term to be a "
       "Boolean value when calling getBooleanValue()"},
      {"bit-vector",
       [&] { t.getBitVectorValue(2); },
       "invalid argument 'true' for '*d_node', expected Term to be a "
       "bit-vector value when calling getBitVectorValue()"},
      {"finite field",
       [&] { t.getFiniteFieldValue(); },
       "invalid argument 'true' for '*d_node', expected Term to be a finite "
       "field value when calling getFiniteFieldValue()"},
      {"uninterpreted sort value",
       [&] { t.getUninterpretedSortValue(); },
       "invalid argument 'true' for '*d_node', expected Term to be an "
       "abstract value when calling getUninterpretedSortValue()"},
      {"tuple",
       [&] { t.getTupleValue(); },
       "invalid argument 'true' for '*d_node', expected Term to be a tuple "
       "value when calling getTupleValue()"},
      {"rounding mode",
       [&] { t.getRoundingModeValue(); },
       "invalid argument 'true' for '*d_node', expected Term to be a "
       "floating-point rounding mode value when calling "
       "getRoundingModeValue()"},
      {"floating point",
       [&] { t.getFloatingPointValue(); },
       "invalid argument 'true' for '*d_node', expected Term to be a "
       "floating-point value when calling getFloatingPointValue()"},
      {"set",
       [&] { t.getSetValue(); },
       "invalid argument 'true' for '*d_node', expected Term to be a set "
       "value when calling getSetValue()"},
      {"sequence of a string",
       [&] { s.getSequenceValue(); },
       "invalid argument '\"a\"' for '*d_node', expected Term to be a "
       "sequence value when calling getSequenceValue()"},
      {"constant array",
       [&] { t.getConstArrayBase(); },
       "invalid argument 'true' for '*d_node', expected Term to be a "
       "constant array when calling getConstArrayBase()"},
      {"cardinality constraint",
       [&] { t.getCardinalityConstraint(); },
       "invalid argument 'true' for '*d_node', expected Term to be a "
       "cardinality constraint when calling getCardinalityConstraint()"},
      {"real algebraic number bound",
       [&] { t.getRealAlgebraicNumberLowerBound(); },
       "invalid argument 'true' for '*d_node', expected Term to be a real "
       "algebraic number when calling getRealAlgebraicNumberLowerBound()"},
      {"skolem identifier",
       [&] { t.getSkolemId(); },
       "invalid argument 'true' for '*d_node', expected Term to be a skolem "
       "when calling getSkolemId"},
      {"sign of a Boolean",
       [&] { t.getRealOrIntegerValueSign(); },
       "Node is not a rational."},
  });
}

TEST_F(TermValuesTest, BooleansAndStrings)
{
  Term t = d_tm.mkTrue();
  EXPECT_TRUE(t.isBooleanValue());
  EXPECT_TRUE(t.getBooleanValue());
  EXPECT_FALSE(d_tm.mkBoolean(false).getBooleanValue());
  EXPECT_FALSE(t.isIntegerValue());
  EXPECT_FALSE(t.isRealValue());
  EXPECT_FALSE(t.isFloatingPointNaN());
  EXPECT_FALSE(t.isSetValue());
  // Code points above 0xFFFF are one character each, in both forms.
  Term s = d_tm.mkString(std::u32string(U"x\U0001F600\U0002FFFF"));
  EXPECT_TRUE(s.isStringValue());
  EXPECT_FALSE(s.isSequenceValue());
  EXPECT_EQ(s.getU32StringValue(), std::u32string(U"x\U0001F600\U0002FFFF"));
  std::wstring w = s.getStringValue();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(static_cast<uint32_t>(w[1]), 0x1F600u);
  EXPECT_EQ(static_cast<uint32_t>(w[2]), 0x2FFFFu);
}

TEST_F(TermValuesTest, Sequences)
{
  Term empty = d_tm.mkEmptySequence(d_tm.getBooleanSort());
  EXPECT_TRUE(empty.isSequenceValue());
  EXPECT_FALSE(empty.isStringValue());
  EXPECT_TRUE(empty.getSequenceValue().empty());
}

TEST_F(TermValuesTest, CardinalityConstraints)
{
  Sort u = d_tm.mkUninterpretedSort("U");
  Term c = d_tm.mkCardinalityConstraint(u, 4294967295u);
  EXPECT_TRUE(c.isCardinalityConstraint());
  std::pair<Sort, uint32_t> v = c.getCardinalityConstraint();
  EXPECT_EQ(v.first, u);
  EXPECT_EQ(v.second, 4294967295u);
  EXPECT_EQ(c.getKind(), Kind::CARDINALITY_CONSTRAINT);
}

TEST_F(TermValuesTest, Skolems)
{
  Term x = d_tm.mkConst(d_tm.getBooleanSort(), "x");
  Term k = d_tm.mkSkolem(SkolemId::PURIFY, {x});
  EXPECT_TRUE(k.isSkolem());
  EXPECT_EQ(k.getSkolemId(), SkolemId::PURIFY);
  EXPECT_EQ(k.getSkolemIndices(), std::vector<Term>{x});
  EXPECT_FALSE(x.isSkolem());
}

TEST_F(TermValuesTest, Integers)
{
  Term big;
  TOVRA_ASSIGN_OR_SKIP(big, d_tm.mkInteger("2147483647"));
  struct Case
  {
    const char* d_text;
    bool d_int32;
    bool d_uint32;
    bool d_int64;
    bool d_uint64;
  };
  const Case cases[] = {
      {"2147483647", true, true, true, true},
      {"2147483648", false, true, true, true},
      {"-2147483648", true, false, true, false},
      {"-2147483649", false, false, true, false},
      {"4294967295", false, true, true, true},
      {"-1", true, false, true, false},
      {"18446744073709551615", false, false, false, true},
      {"-9223372036854775808", false, false, true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.d_text);
    Term t = d_tm.mkInteger(c.d_text);
    EXPECT_EQ(t.isInt32Value(), c.d_int32);
    EXPECT_EQ(t.isUInt32Value(), c.d_uint32);
    EXPECT_EQ(t.isInt64Value(), c.d_int64);
    EXPECT_EQ(t.isUInt64Value(), c.d_uint64);
    EXPECT_TRUE(t.isIntegerValue());
    EXPECT_EQ(t.getIntegerValue(), c.d_text);
  }
  EXPECT_EQ(big.getInt32Value(), 2147483647);
  EXPECT_EQ(d_tm.mkInteger("-2147483648").getInt32Value(), INT32_MIN);
  EXPECT_EQ(d_tm.mkInteger("18446744073709551615").getUInt64Value(),
            UINT64_MAX);
}

TEST_F(TermValuesTest, Reals)
{
  Term five;
  TOVRA_ASSIGN_OR_SKIP(five, d_tm.mkReal("5.0"));
  EXPECT_TRUE(five.isIntegerValue());
  EXPECT_TRUE(five.isInt32Value());
  EXPECT_EQ(five.getIntegerValue(), "5");
  EXPECT_EQ(five.getRealValue(), "5/1");
  EXPECT_EQ(five.getRealOrIntegerValueSign(), 1);
  Term third = d_tm.mkReal(1, 3);
  EXPECT_TRUE(third.isRealValue());
  EXPECT_TRUE(third.isReal32Value());
  EXPECT_FALSE(third.isIntegerValue());
  EXPECT_EQ(third.getReal32Value(), std::make_pair(int32_t{1}, uint32_t{3}));
  Term tiny = d_tm.mkReal("1/4294967296");
  EXPECT_TRUE(tiny.isReal64Value());
  EXPECT_FALSE(tiny.isReal32Value());
  EXPECT_EQ(d_tm.mkReal(-1, 2).getRealOrIntegerValueSign(), -1);
  EXPECT_EQ(d_tm.mkInteger(0).getRealOrIntegerValueSign(), 0);
  EXPECT_EQ(d_tm.mkReal(0).getRealValue(), "0/1");
  expectThrow<TOVRAApiException>(
      [&] { d_tm.mkReal(1, 2).getIntegerValue(); },
      "invalid argument '(/ 1 2)' for '*d_node', expected Term to be an "
      "integer value when calling getIntegerValue()");
}

TEST_F(TermValuesTest, BitVectors)
{
  Term one;
  TOVRA_ASSIGN_OR_SKIP(one, d_tm.mkBitVector(8, 1));
  EXPECT_TRUE(one.isBitVectorValue());
  EXPECT_EQ(one.getBitVectorValue(2), "00000001");
  EXPECT_EQ(one.getBitVectorValue(16), "1");
  EXPECT_EQ(d_tm.mkBitVector(4, 5).getBitVectorValue(2), "0101");
  EXPECT_EQ(d_tm.mkBitVector(4, 5).getBitVectorValue(10), "5");
  EXPECT_EQ(d_tm.mkBitVector(8, 255).getBitVectorValue(16), "ff");
  EXPECT_EQ(d_tm.mkBitVector(8, 0).getBitVectorValue(10), "0");
  EXPECT_EQ(d_tm.mkBitVector(8, 35).getBitVectorValue(62), "Z");
  // Bases without digits are refused, not handed to the number printer.
  for (uint32_t base : {0u, 1u, 63u, 1000u})
  {
    SCOPED_TRACE(base);
    expectThrow<TOVRAApiException>(
        [&] { one.getBitVectorValue(base); },
        "invalid argument '" + std::to_string(base)
            + "' for 'base', expected a base between 2 and 62");
  }
}

TEST_F(TermValuesTest, FiniteFields)
{
  Term four;
  TOVRA_ASSIGN_OR_SKIP(
      four, d_tm.mkFiniteFieldElem("-1", d_tm.mkFiniteFieldSort("5")));
  EXPECT_EQ(four.getFiniteFieldValue(), "-1");
  Sort f7 = d_tm.mkFiniteFieldSort("7");
  const std::pair<const char*, const char*> cases[] = {
      {"3", "3"}, {"4", "-3"}, {"6", "-1"}, {"0", "0"}};
  for (const auto& [in, out] : cases)
  {
    EXPECT_EQ(d_tm.mkFiniteFieldElem(in, f7).getFiniteFieldValue(), out);
  }
}

TEST_F(TermValuesTest, FloatingPoint)
{
  Term inf;
  TOVRA_ASSIGN_OR_SKIP(inf, d_tm.mkFloatingPointNegInf(5, 11));
  EXPECT_TRUE(inf.isFloatingPointValue());
  EXPECT_TRUE(inf.isFloatingPointNegInf());
  EXPECT_FALSE(inf.isFloatingPointPosInf());
  auto [exp, sig, bits] = inf.getFloatingPointValue();
  EXPECT_EQ(exp, 5u);
  EXPECT_EQ(sig, 11u);
  EXPECT_EQ(bits.getBitVectorValue(2), "1111110000000000");
  Term rm = d_tm.mkRoundingMode(RoundingMode::ROUND_TOWARD_POSITIVE);
  EXPECT_TRUE(rm.isRoundingModeValue());
  EXPECT_EQ(rm.getRoundingModeValue(), RoundingMode::ROUND_TOWARD_POSITIVE);
}

}  // namespace
}  // namespace tovra::test
