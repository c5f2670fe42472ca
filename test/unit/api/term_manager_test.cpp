// The term manager: the generic term constructor with its kind and arity
// checks, the statistics of what it makes, constants and variables, and
// the argument checks of the value makers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class TermManagerTest : public ApiTest
{
 protected:
  /** The count of kind k in the statistic "tovra::TERM". */
  uint64_t termCount(const std::string& kind)
  {
    Statistics stats = d_tm.getStatistics();
    const Stat& s = stats.get("tovra::TERM");
    if (!s.isHistogram())
    {
      return 0;
    }
    const Stat::HistogramData& h = s.getHistogram();
    auto it = h.find(kind);
    return it == h.end() ? 0 : it->second;
  }
  /** The count of constants of Boolean sort. */
  uint64_t booleanConstants()
  {
    Statistics stats = d_tm.getStatistics();
    const Stat& s = stats.get("tovra::CONSTANT");
    if (!s.isHistogram())
    {
      return 0;
    }
    auto it = s.getHistogram().find("Boolean type");
    return it == s.getHistogram().end() ? 0 : it->second;
  }
};

TEST_F(TermManagerTest, NaryKinds)
{
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  Term y = d_tm.mkConst(b, "y");
  Term z = d_tm.mkConst(b, "z");
  EXPECT_EQ(d_tm.mkTerm(Kind::EQUAL, {x, y, z}).toString(),
            "(and (= x y) (= y z))");
  EXPECT_EQ(d_tm.mkTerm(Kind::IMPLIES, {x, y, z}).toString(),
            "(=> x (=> y z))");
  EXPECT_EQ(d_tm.mkTerm(Kind::XOR, {x, y, z}).toString(),
            "(xor (xor x y) z)");
  Term conj = d_tm.mkTerm(Kind::AND, {x, y, z});
  EXPECT_EQ(conj.getKind(), Kind::AND);
  EXPECT_EQ(conj.getNumChildren(), 3u);
  EXPECT_EQ(d_tm.mkTerm(Kind::OR, {x, y}).toString(), "(or x y)");
  EXPECT_EQ(d_tm.mkTerm(Kind::DISTINCT, {x, y, z}).getNumChildren(), 3u);
}

TEST_F(TermManagerTest, NullaryKinds)
{
  EXPECT_EQ(d_tm.mkTerm(Kind::REGEXP_ALL), d_tm.mkRegexpAll());
  EXPECT_EQ(d_tm.mkRegexpAll().toString(), "re.all");
  EXPECT_EQ(d_tm.mkRegexpNone().getSort(), d_tm.getRegExpSort());
  EXPECT_EQ(d_tm.mkRegexpAllchar().getKind(), Kind::REGEXP_ALLCHAR);
  Term pi;
  TOVRA_ASSIGN_OR_SKIP(pi, d_tm.mkTerm(Kind::PI));
  EXPECT_EQ(pi, d_tm.mkPi());
  EXPECT_EQ(pi.getSort(), d_tm.getRealSort());
}

TEST_F(TermManagerTest, EmptySExpression)
{
  Term empty = d_tm.mkTerm(Kind::SEXPR);
  EXPECT_EQ(empty.getKind(), Kind::SEXPR);
  EXPECT_EQ(empty.getNumChildren(), 0u);
  EXPECT_EQ(empty, d_tm.mkTerm(Kind::SEXPR, {}));
  EXPECT_EQ(empty.toString(), "()");
  Term x = d_tm.mkConst(d_tm.getBooleanSort(), "x");
  EXPECT_EQ(d_tm.mkTerm(Kind::SEXPR, {empty, x}).toString(), "(() x)");
}

TEST_F(TermManagerTest, KindAndArityChecks)
{
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  Term f = d_tm.mkConst(d_tm.mkFunctionSort({b}, b), "f");
  TermManager other;
  Term foreign = other.mkTrue();
  expectErrors({
      {"AND without children",
       [&] { d_tm.mkTerm(Kind::AND); },
       "invalid kind 'AND', expected PI, REGEXP_NONE, REGEXP_ALL, "
       "REGEXP_ALLCHAR or SEP_EMP"},
      {"AND with one child",
       [&] { d_tm.mkTerm(Kind::AND, {x}); },
       "invalid kind 'AND', expected Terms with kind AND must have at least 2 "
       "children and at most 67108863 children (the one under construction "
       "has 1)"},
      {"NOT with two children",
       [&] { d_tm.mkTerm(Kind::NOT, {x, x}); },
       "invalid kind 'NOT', expected Terms with kind NOT must have at least 1 "
       "children and at most 1 children (the one under construction has 2)"},
      {"APPLY_UF with the function alone",
       [&] { d_tm.mkTerm(Kind::APPLY_UF, {f}); },
       "invalid kind 'APPLY_UF', expected Terms with kind APPLY_UF must have "
       "at least 2 children and at most 67108864 children (the one under "
       "construction has 1)"},
      {"CONSTANT",
       [&] { d_tm.mkTerm(Kind::CONSTANT, {x}); },
       "invalid kind 'CONSTANT', expected Only operator-style terms are "
       "created with mkTerm(), to create variables, constants and values see "
       "mkVar(), mkConst() and the respective theory-specific functions to "
       "create values, e.g., mkBitVector()."},
      {"LAST_KIND",
       [&] { d_tm.mkTerm(Kind::LAST_KIND, {x}); },
       "invalid kind 'LAST_KIND'"},
      {"a value past the kinds",
       [&] { d_tm.mkTerm(static_cast<Kind>(300), {x}); },
       "invalid kind 'UNDEFINED_KIND'"},
      {"INTERNAL_KIND",
       [&] { d_tm.mkTerm(Kind::INTERNAL_KIND, {x}); },
       "invalid kind 'INTERNAL_KIND'"},
      {"NULL_TERM",
       [&] { d_tm.mkTerm(Kind::NULL_TERM); },
       "invalid kind 'NULL_TERM', expected PI, REGEXP_NONE, REGEXP_ALL, "
       "REGEXP_ALLCHAR or SEP_EMP"},
      {"null child at index 0",
       [&] { d_tm.mkTerm(Kind::AND, {Term(), foreign}); },
       "invalid null term in 'children' at index 0"},
      {"foreign child at index 1",
       [&] { d_tm.mkTerm(Kind::AND, {x, foreign}); },
       "invalid term in 'children' at index 1, expected a term associated "
       "with this term manager"},
      {"null operator",
       [&] { d_tm.mkTerm(Op(), {x}); },
       "invalid null argument for 'op'"},
      {"foreign operator",
       [&] { d_tm.mkTerm(other.mkOp(Kind::AND), {x, x}); },
       "Given operator is not associated with this term manager"},
      {"ill-sorted",
       [&] { d_tm.mkTerm(Kind::AND, {x, f}); },
       "expecting a Boolean subexpression"},
  });
}

TEST_F(TermManagerTest, TheoriesNotBuiltAreRefusedAtTheirFirstTerm)
{
  // A theory without type rules yet is named at the first term of it.
  Term u = d_tm.mkConst(d_tm.mkBagSort(d_tm.getIntegerSort()), "u");
  expectThrow<TOVRAApiUnsupportedException>(
      [&] { d_tm.mkTerm(Kind::BAG_UNION_DISJOINT, {u, u}); },
      "the theory of bags is not yet supported");
  expectThrow<TOVRAApiUnsupportedException>(
      [&] { d_tm.mkTerm(Kind::BAG_UNION_MAX, {u, u}); },
      "the theory of bags is not yet supported");
  // A term of a theory that has type rules but no solver yet reaches the
  // theory later: the solver refuses it when it is checked.
  Term s = d_tm.mkConst(d_tm.getStringSort(), "s");
  Solver solver(d_tm);
  solver.setLogic("QF_S");
  solver.assertFormula(d_tm.mkTerm(Kind::EQUAL, {s, d_tm.mkString("a")}));
  expectThrow<TOVRAApiUnsupportedException>(
      [&] { solver.checkSat(); },
      "the theory of strings is not yet supported");
}

TEST_F(TermManagerTest, OperatorTerms)
{
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  Term y = d_tm.mkConst(b, "y");
  Op andOp = d_tm.mkOp(Kind::AND);
  EXPECT_EQ(d_tm.mkTerm(andOp, {x, y}), d_tm.mkTerm(Kind::AND, {x, y}));
  Term f = d_tm.mkConst(d_tm.mkFunctionSort({b, b}, b), "f");
  Term app = d_tm.mkTerm(d_tm.mkOp(Kind::APPLY_UF), {f, x, y});
  EXPECT_EQ(app.toString(), "(f x y)");
}

TEST_F(TermManagerTest, TermStatistics)
{
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  uint64_t before = termCount("AND");
  EXPECT_THROW(d_tm.mkTerm(Kind::AND, {x}), TOVRAApiException);
  EXPECT_EQ(termCount("AND"), before);
  d_tm.mkTerm(Kind::AND, {x, x});
  d_tm.mkTerm(d_tm.mkOp(Kind::AND), {x, x});
  EXPECT_EQ(termCount("AND"), before + 2);
}

TEST_F(TermManagerTest, ConstantsAndVariables)
{
  Sort b = d_tm.getBooleanSort();
  uint64_t before = booleanConstants();
  Term c1 = d_tm.mkConst(b, "c");
  Term c2 = d_tm.mkConst(b, "c");
  EXPECT_NE(c1, c2);
  EXPECT_EQ(c1.getSymbol(), "c");
  EXPECT_EQ(c1.getKind(), Kind::CONSTANT);
  EXPECT_EQ(booleanConstants(), before + 2);
  Term v1 = d_tm.mkVar(b, "v");
  Term v2 = d_tm.mkVar(b, "v");
  EXPECT_NE(v1, v2);
  EXPECT_EQ(v1.getKind(), Kind::VARIABLE);
  Term anonymous = d_tm.mkConst(b);
  EXPECT_FALSE(anonymous.hasSymbol());
  TermManager other;
  expectErrors({
      {"null sort",
       [&] { d_tm.mkConst(Sort()); },
       "invalid null argument for 'sort'"},
      {"foreign sort",
       [&] { d_tm.mkVar(other.getBooleanSort()); },
       "Given sort is not associated with this term manager"},
  });
}

TEST_F(TermManagerTest, NumberChecks)
{
  expectErrors({
      {"empty integer",
       [&] { d_tm.mkInteger(""); },
       "invalid argument '' for 's', expected an integer "},
      {"minus sign alone",
       [&] { d_tm.mkInteger("-"); },
       "invalid argument '-' for 's', expected an integer "},
      {"leading zero",
       [&] { d_tm.mkInteger("007"); },
       "invalid argument '007' for 's', expected an integer "},
      {"negative leading zero",
       [&] { d_tm.mkInteger("-01"); },
       "invalid argument '-01' for 's', expected an integer "},
      {"decimal integer",
       [&] { d_tm.mkInteger("1.0"); },
       "invalid argument '1.0' for 's', expected an integer "},
      {"not a digit",
       [&] { d_tm.mkInteger("1a"); },
       "invalid argument '1a' for 's', expected an integer "},
      {"lone point",
       [&] { d_tm.mkReal("."); },
       "invalid argument '.' for 's', expected a string representing a real "
       "or rational value."},
      {"zero denominator",
       [&] { d_tm.mkReal("1/0"); },
       "cannot construct Real or Int from string argument '1/0'"},
      {"zeros denominator",
       [&] { d_tm.mkReal("1/00"); },
       "cannot construct Real or Int from string argument '1/00'"},
      {"empty denominator",
       [&] { d_tm.mkReal("1/"); },
       "cannot construct Real or Int from string argument '1/'"},
      {"not a number",
       [&] { d_tm.mkReal("x"); },
       "cannot construct Real or Int from string argument 'x'"},
      {"zero denominator as number",
       [&] { d_tm.mkReal(1, 0); },
       "invalid denominator '0'"},
  });
}

TEST_F(TermManagerTest, NumberValues)
{
  Term zero;
  TOVRA_ASSIGN_OR_SKIP(zero, d_tm.mkInteger("-0"));
  EXPECT_EQ(zero, d_tm.mkInteger(0));
  EXPECT_EQ(d_tm.mkInteger("0"), d_tm.mkInteger(int64_t{0}));
  EXPECT_EQ(d_tm.mkReal("2/4").getRealValue(), "1/2");
  EXPECT_EQ(d_tm.mkReal("1.5").getRealValue(), "3/2");
  EXPECT_EQ(d_tm.mkReal(2, -4).getRealValue(), "-1/2");
  EXPECT_EQ(d_tm.mkReal(int64_t{3}).getSort(), d_tm.getRealSort());
  EXPECT_EQ(d_tm.mkInteger("17").getSort(), d_tm.getIntegerSort());
}

TEST_F(TermManagerTest, BitVectorChecks)
{
  expectErrors({
      {"width 0",
       [&] { d_tm.mkBitVector(0, 1); },
       "invalid argument '0' for 'size', expected a bit-width > 0"},
      {"width 0 from text",
       [&] { d_tm.mkBitVector(0, "1", 2); },
       "invalid argument '0' for 'size', expected a bit-width > 0"},
      {"empty text",
       [&] { d_tm.mkBitVector(8, "", 2); },
       "invalid argument '' for 's', expected a non-empty string"},
      {"base 8",
       [&] { d_tm.mkBitVector(8, "7", 8); },
       "invalid argument '8' for 'base', expected base 2, 10, or 16"},
      {"not a number in the base",
       [&] { d_tm.mkBitVector(8, "12", 2); },
       "mpz_set_str"},
      {"below the smallest value",
       [&] { d_tm.mkBitVector(8, "-129", 10); },
       "overflow in bit-vector construction (specified bit-vector size 8 too "
       "small to hold value -129)"},
      {"above the largest value",
       [&] { d_tm.mkBitVector(8, "256", 10); },
       "overflow in bit-vector construction (specified bit-vector size 8 too "
       "small to hold value 256)"},
  });
}

TEST_F(TermManagerTest, BitVectorValues)
{
  Term minus;
  TOVRA_ASSIGN_OR_SKIP(minus, d_tm.mkBitVector(8, "-128", 10));
  EXPECT_EQ(minus.getBitVectorValue(2), "10000000");
  EXPECT_EQ(d_tm.mkBitVector(8, "255", 10).getBitVectorValue(10), "255");
  EXPECT_EQ(d_tm.mkBitVector(4, 31).getBitVectorValue(2), "1111");
  EXPECT_EQ(d_tm.mkBitVector(8, "ff", 16), d_tm.mkBitVector(8, 255));
}

TEST_F(TermManagerTest, StringChecks)
{
  expectErrors({
      {"tab",
       [&] { d_tm.mkString("a\tb"); },
       "Illegal string character: \"\t\", must use escape sequence"},
      {"byte above 0x7F with escapes",
       [&] { d_tm.mkString("\xC3", true); },
       "Illegal string character: \"\xC3\", must use escape sequence"},
      {"32-bit character 0x30000",
       [&] { d_tm.mkString(std::u32string(U"a\U00030000")); },
       "Expected unicode string whose characters are less than code point "
       "196608"},
      // Wide characters are 32 bits wide here: the same bound applies.
      {"wide character 0x30000",
       [&] { d_tm.mkString(std::wstring(L"a\U00030000")); },
       "Expected unicode string whose characters are less than code point "
       "196608"},
      {"negative wide character",
       [&] { d_tm.mkString(std::wstring(1, static_cast<wchar_t>(-1))); },
       "Expected unicode string whose characters are less than code point "
       "196608"},
  });
}

TEST_F(TermManagerTest, StringValues)
{
  EXPECT_EQ(d_tm.mkString("a\\u0062", true).getStringValue(), L"ab");
  EXPECT_EQ(d_tm.mkString("a\\u0062").getStringValue(), L"a\\u0062");
  EXPECT_EQ(d_tm.mkString("\\u{2FFFF}", true).getU32StringValue(),
            std::u32string(U"\U0002FFFF"));
  EXPECT_EQ(d_tm.mkString("\\u{30000}", true).getStringValue().size(), 9u);
  EXPECT_EQ(d_tm.mkString("\\x", true).getStringValue(), L"\\x");
  EXPECT_EQ(d_tm.mkString(std::wstring(L"\U0002FFFF")),
            d_tm.mkString(std::u32string(U"\U0002FFFF")));
  EXPECT_EQ(d_tm.mkString(std::u32string(U"\U0001F600x")).getU32StringValue(),
            std::u32string(U"\U0001F600x"));
  EXPECT_EQ(d_tm.mkString("abc").getSort(), d_tm.getStringSort());
  EXPECT_TRUE(d_tm.mkString("").getStringValue().empty());
}

TEST_F(TermManagerTest, ContainerValueChecks)
{
  Sort i = d_tm.getIntegerSort();
  Sort r = d_tm.getRealSort();
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  TermManager other;
  expectErrors({
      {"empty set of a null sort",
       [&] { d_tm.mkEmptySet(Sort()); },
       "invalid null argument for 'sort'"},
      {"empty set of Int",
       [&] { d_tm.mkEmptySet(i); },
       "invalid argument 'Int' for 'sort', expected null sort or set sort"},
      {"empty bag of Int",
       [&] { d_tm.mkEmptyBag(i); },
       "invalid argument 'Int' for 'sort', expected null sort or bag sort"},
      {"foreign nil",
       [&] { d_tm.mkSepNil(other.getIntegerSort()); },
       "Given sort is not associated with this term manager"},
      {"constant array of a non-array sort",
       [&] { d_tm.mkConstArray(i, x); },
       "invalid argument 'Int' for 'sort', expected an array sort"},
      {"constant array with a mismatched value",
       [&] { d_tm.mkConstArray(d_tm.mkArraySort(i, r), x); },
       "value does not match element sort"},
      {"constant array of a non-value",
       [&] { d_tm.mkConstArray(d_tm.mkArraySort(i, b), x); },
       "invalid argument 'x' for 'val', expected a value"},
      {"constant array with a null value",
       [&] { d_tm.mkConstArray(d_tm.mkArraySort(i, b), Term()); },
       "invalid null argument for 'val'"},
      {"finite field element of a bit-vector sort",
       [&] { d_tm.mkFiniteFieldElem("1", d_tm.mkBitVectorSort(4)); },
       "invalid argument '(_ BitVec 4)' for 'sort', expected a finite field "
       "sort"},
      {"finite field element text",
       [&] { d_tm.mkFiniteFieldElem("z", d_tm.mkFiniteFieldSort("5")); },
       "mpz_set_str"},
      {"cardinality of Int",
       [&] { d_tm.mkCardinalityConstraint(i, 1); },
       "invalid argument 'Int' for 'sort', expected an uninterpreted sort"},
      {"cardinality 0",
       [&] { d_tm.mkCardinalityConstraint(d_tm.mkUninterpretedSort("U"), 0); },
       "invalid argument '0' for 'upperBound', expected a value > 0"},
  });
  // Any sort serves these two.
  EXPECT_TRUE(d_tm.mkEmptySequence(i).isSequenceValue());
  EXPECT_EQ(d_tm.mkUniverseSet(i).getKind(), Kind::SET_UNIVERSE);
}

TEST_F(TermManagerTest, FloatingPointChecks)
{
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  expectErrors({
      {"NaN exponent",
       [&] { d_tm.mkFloatingPointNaN(1, 24); },
       "invalid argument '1' for 'exp', expected exponent size > 1"},
      {"infinity significand",
       [&] { d_tm.mkFloatingPointPosInf(8, 1); },
       "invalid argument '1' for 'sig', expected significand size > 1"},
      {"zero exponent",
       [&] { d_tm.mkFloatingPointNegZero(0, 2); },
       "invalid argument '0' for 'exp', expected exponent size > 1"},
      {"null value",
       [&] { d_tm.mkFloatingPoint(8, 24, Term()); },
       "invalid null argument for 'val'"},
      {"value of the wrong sort",
       [&] { d_tm.mkFloatingPoint(8, 24, x); },
       "invalid argument 'x' for 'val', expected a bit-vector value with "
       "bit-width '32'"},
      {"sign of the wrong sort",
       [&] { d_tm.mkFloatingPoint(x, x, x); },
       "invalid argument 'x' for 'sign', expected bit-vector value"},
      {"null significand before the values",
       [&] { d_tm.mkFloatingPoint(x, x, Term()); },
       "invalid null argument for 'sig'"},
  });
}

TEST_F(TermManagerTest, FloatingPointValues)
{
  Term nan;
  TOVRA_ASSIGN_OR_SKIP(nan, d_tm.mkFloatingPointNaN(8, 24));
  EXPECT_TRUE(nan.isFloatingPointNaN());
  EXPECT_TRUE(d_tm.mkFloatingPointNegZero(8, 24).isFloatingPointNegZero());
  EXPECT_TRUE(d_tm.mkFloatingPointPosInf(8, 24).isFloatingPointPosInf());
  Term fp = d_tm.mkFloatingPoint(
      d_tm.mkBitVector(1, 0), d_tm.mkBitVector(8, 0), d_tm.mkBitVector(23, 0));
  EXPECT_EQ(fp.getSort(), d_tm.mkFloatingPointSort(8, 24));
  EXPECT_TRUE(fp.isFloatingPointPosZero());
  expectThrow<TOVRAApiException>(
      [&] {
        d_tm.mkFloatingPoint(
            d_tm.mkBitVector(1, 0), d_tm.mkBitVector(1, 0),
            d_tm.mkBitVector(3, 0));
      },
      "invalid argument '#b0' for 'exp', expected a bit-vector value of size "
      "> 1");
  expectThrow<TOVRAApiException>(
      [&] { d_tm.mkFloatingPoint(8, 24, d_tm.mkBitVector(16, 0)); },
      "invalid argument '#b0000000000000000' for 'val', expected a "
      "bit-vector value with bit-width '32'");
}

TEST_F(TermManagerTest, RoundingModeOutOfRange)
{
  expectThrow<TOVRAApiException>(
      [&] { d_tm.mkRoundingMode(static_cast<RoundingMode>(7)); },
      "invalid RoundingMode value '7'");
}

TEST_F(TermManagerTest, TuplesAndNullables)
{
  Sort b = d_tm.getBooleanSort();
  Sort i = d_tm.getIntegerSort();
  Term x = d_tm.mkConst(b, "x");
  Term n = d_tm.mkConst(d_tm.mkNullableSort(b), "n");
  TermManager other;
  expectErrors({
      {"null tuple element",
       [&] { d_tm.mkTuple({x, Term()}); },
       "invalid null term in 'terms' at index 1"},
      {"foreign tuple element",
       [&] { d_tm.mkTuple({other.mkTrue()}); },
       "invalid term in 'terms' at index 0, expected a term associated with "
       "this term manager"},
      {"null of a non-nullable sort",
       [&] { d_tm.mkNullableNull(i); },
       "invalid argument 'Int' for 'sort', expected nullable sort"},
      {"value of a non-nullable term",
       [&] { d_tm.mkNullableVal(x); },
       "invalid argument 'Bool' for 'sort', expected nullable sort"},
      {"is-null of a non-nullable term",
       [&] { d_tm.mkNullableIsNull(x); },
       "invalid argument 'Bool' for 'sort', expected nullable sort"},
      {"is-some of a null term",
       [&] { d_tm.mkNullableIsSome(Term()); },
       "invalid null argument for 'term'"},
      {"lift with a null argument",
       [&] { d_tm.mkNullableLift(Kind::AND, {Term()}); },
       "invalid null term in 'args' at index 0"},
      {"lift of a non-nullable argument",
       [&] { d_tm.mkNullableLift(Kind::AND, {n, x}); },
       "invalid term in 'args' at index 1, expected a term of a nullable "
       "sort"},
      {"lift of a kind that needs an operator",
       [&] { d_tm.mkNullableLift(Kind::APPLY_UF, {n}); },
       "invalid kind 'APPLY_UF', expected a kind that applies to terms "
       "without an operator"},
      {"lift of no kind",
       [&] { d_tm.mkNullableLift(static_cast<Kind>(1000), {n}); },
       "invalid kind 'UNDEFINED_KIND'"},
  });
  Term some = d_tm.mkNullableSome(x);
  EXPECT_EQ(some.getKind(), Kind::APPLY_CONSTRUCTOR);
  EXPECT_EQ(some[1], x);
  Term lifted = d_tm.mkNullableLift(Kind::AND, {n, n});
  EXPECT_EQ(lifted.getKind(), Kind::NULLABLE_LIFT);
  EXPECT_EQ(lifted.getNumChildren(), 3u);
  EXPECT_EQ(lifted[0].getKind(), Kind::LAMBDA);
  EXPECT_EQ(lifted[0][1].getKind(), Kind::AND);
  Term tuple;
  TOVRA_ASSIGN_OR_SKIP(tuple, d_tm.mkTuple({x, x}));
  EXPECT_EQ(tuple.getSort(), d_tm.mkTupleSort({b, b}));
  EXPECT_EQ(d_tm.mkTuple({}).getSort(), d_tm.mkTupleSort({}));
  EXPECT_EQ(some.getSort(), d_tm.mkNullableSort(b));
  EXPECT_EQ(d_tm.mkNullableIsNull(n).getSort(), b);
  EXPECT_EQ(d_tm.mkNullableVal(n).getSort(), b);
}

TEST_F(TermManagerTest, Skolems)
{
  Sort a = d_tm.mkArraySort(d_tm.getBooleanSort(), d_tm.getBooleanSort());
  Term x = d_tm.mkConst(a, "x");
  Term y = d_tm.mkConst(a, "y");
  EXPECT_EQ(d_tm.getNumIndicesForSkolemId(SkolemId::BAGS_MAP_INDEX), 5u);
  EXPECT_EQ(d_tm.getNumIndicesForSkolemId(SkolemId::DIV_BY_ZERO), 0u);
  expectErrors({
      {"count",
       [&] { d_tm.mkSkolem(SkolemId::ARRAY_DEQ_DIFF, {x}); },
       "invalid number of indices, expected 2 got 1"},
      {"identifier without indices",
       [&] { d_tm.mkSkolem(SkolemId::INTERNAL, {}); },
       "invalid skolem identifier internal, expected one that is made from "
       "indices"},
      {"count of an identifier without indices",
       [&] { d_tm.getNumIndicesForSkolemId(SkolemId::NONE); },
       "invalid skolem identifier none, expected one that is made from "
       "indices"},
      {"null index",
       [&] { d_tm.mkSkolem(SkolemId::PURIFY, {Term()}); },
       "invalid null term in 'indices' at index 0"},
  });
  // The two indices of a commutative identifier are unordered.
  Term k = d_tm.mkSkolem(SkolemId::ARRAY_DEQ_DIFF, {x, y});
  EXPECT_EQ(k, d_tm.mkSkolem(SkolemId::ARRAY_DEQ_DIFF, {y, x}));
  EXPECT_TRUE(k.isSkolem());
  EXPECT_EQ(k.getSkolemId(), SkolemId::ARRAY_DEQ_DIFF);
  EXPECT_EQ(k.getSkolemIndices().size(), 2u);
}

TEST_F(TermManagerTest, CurrentTermManagerPerThread)
{
  TermManager* mine = &TermManager::currentTM();
  EXPECT_EQ(mine, &TermManager::currentTM());
  TermManager* theirs = nullptr;
  std::thread t([&theirs] {
    theirs = &TermManager::currentTM();
    theirs->mkTrue();
  });
  t.join();
  EXPECT_NE(mine, theirs);
}

}  // namespace
}  // namespace tovra::test
