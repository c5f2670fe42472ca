// The value queries of terms: whether a term is a constant of some family,
// and its value in a plain form.
#include <limits>
#include <type_traits>
#include <ostream>

#include "api/api_checks.h"
#include "api/api_enum_tables.h"
#include "expr/array_store_all.h"
#include "expr/cardinality_constraint.h"
#include "expr/dtype.h"
#include "expr/node.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "expr/type_node.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/arith/nl/poly_conversion.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_term_manager.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/floating_point.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra {

namespace ik = internal::kind;

namespace detail {

const internal::Rational& getRational(const internal::Node& node)
{
  ik::Kind_t k = node.getKind();
  TOVRA_API_CHECK(k == ik::CONST_RATIONAL || k == ik::CONST_INTEGER)
      << "Node is not a rational.";
  return node.getConst<internal::Rational>();
}

internal::Integer getInteger(const internal::Node& node)
{
  return node.getConst<internal::Rational>().getNumerator();
}

template <class T>
bool checkIntegerBounds(const internal::Integer& i)
{
  internal::Integer lowest;
  internal::Integer highest;
  if constexpr (std::is_same_v<T, int32_t>)
  {
    lowest = -internal::Integer(uint32_t{2147483648u});
    highest = internal::Integer(std::numeric_limits<int32_t>::max());
  }
  else if constexpr (std::is_same_v<T, uint32_t>)
  {
    highest = internal::Integer(std::numeric_limits<uint32_t>::max());
  }
  else if constexpr (std::is_same_v<T, int64_t>)
  {
    lowest = internal::Integer(std::numeric_limits<int64_t>::min());
    highest = internal::Integer(std::numeric_limits<int64_t>::max());
  }
  else
  {
    static_assert(std::is_same_v<T, uint64_t>, "a machine integer type");
    highest = internal::Integer(std::numeric_limits<uint64_t>::max());
  }
  return i >= lowest && i <= highest;
}

bool checkReal32Bounds(const internal::Rational& r)
{
  return checkIntegerBounds<int32_t>(r.getNumerator())
         && checkIntegerBounds<uint32_t>(r.getDenominator());
}

bool checkReal64Bounds(const internal::Rational& r)
{
  return checkIntegerBounds<int64_t>(r.getNumerator())
         && checkIntegerBounds<uint64_t>(r.getDenominator());
}

bool isReal(const internal::Node& node)
{
  ik::Kind_t k = node.getKind();
  return k == ik::CONST_RATIONAL || k == ik::CONST_INTEGER;
}

bool isReal32(const internal::Node& node)
{
  return isReal(node)
         && checkReal32Bounds(node.getConst<internal::Rational>());
}

bool isReal64(const internal::Node& node)
{
  return isReal(node)
         && checkReal64Bounds(node.getConst<internal::Rational>());
}

bool isInteger(const internal::Node& node)
{
  return isReal(node) && node.getConst<internal::Rational>().isIntegral();
}

template <class T>
bool isIntegerIn(const internal::Node& node)
{
  return isInteger(node) && checkIntegerBounds<T>(getInteger(node));
}

}  // namespace detail

namespace {
using Real32 = std::pair<std::int32_t, std::uint32_t>;
using Real64 = std::pair<std::int64_t, std::uint64_t>;
}  // namespace

void Term::checkValue(bool isValue, const char* expectation) const
{
  TOVRA_API_ARG_CHECK_EXPECTED(isValue, d_node->toString(), "*d_node")
      << expectation;
}

int32_t Term::getRealOrIntegerValueSign() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "int32_t tovra::Term::getRealOrIntegerValueSign() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  return detail::getRational(*d_node).sgn();
  TOVRA_API_TRY_CATCH_END;
}

// Each numeric family: a test of the node and the value it reads.
#define TOVRA_TERM_NUMBER_QUERIES(                                         \
    isName, getName, T, isSig, getSig, test, read, expectation)           \
  bool Term::isName() const                                               \
  {                                                                       \
    TOVRA_API_CHECK_NOT_NULL(isSig);                                      \
    TOVRA_API_TRY_CATCH_BEGIN;                                            \
    return test(*d_node);                                                 \
    TOVRA_API_TRY_CATCH_END;                                              \
  }                                                                       \
  T Term::getName() const                                                 \
  {                                                                       \
    TOVRA_API_CHECK_NOT_NULL(getSig);                                     \
    TOVRA_API_TRY_CATCH_BEGIN;                                            \
    checkValue(test(*d_node), expectation);                               \
    const internal::Rational& r = d_node->getConst<internal::Rational>(); \
    return read;                                                          \
    TOVRA_API_TRY_CATCH_END;                                              \
  }

TOVRA_TERM_NUMBER_QUERIES(
    isInt32Value,
    getInt32Value,
    std::int32_t,
    "bool tovra::Term::isInt32Value() const",
    "std::int32_t tovra::Term::getInt32Value() const",
    detail::isIntegerIn<int32_t>,
    r.getNumerator().getSignedInt(),
    "Term to be a 32-bit integer value when calling getInt32Value()")
TOVRA_TERM_NUMBER_QUERIES(
    isUInt32Value,
    getUInt32Value,
    std::uint32_t,
    "bool tovra::Term::isUInt32Value() const",
    "std::uint32_t tovra::Term::getUInt32Value() const",
    detail::isIntegerIn<uint32_t>,
    r.getNumerator().getUnsignedInt(),
    "Term to be a unsigned 32-bit integer value when calling "
    "getUInt32Value()")
TOVRA_TERM_NUMBER_QUERIES(
    isInt64Value,
    getInt64Value,
    std::int64_t,
    "bool tovra::Term::isInt64Value() const",
    "std::int64_t tovra::Term::getInt64Value() const",
    detail::isIntegerIn<int64_t>,
    r.getNumerator().getSigned64(),
    "Term to be a 64-bit integer value when calling getInt64Value()")
TOVRA_TERM_NUMBER_QUERIES(
    isUInt64Value,
    getUInt64Value,
    std::uint64_t,
    "bool tovra::Term::isUInt64Value() const",
    "std::uint64_t tovra::Term::getUInt64Value() const",
    detail::isIntegerIn<uint64_t>,
    r.getNumerator().getUnsigned64(),
    "Term to be a unsigned 64-bit integer value when calling "
    "getUInt64Value()")
TOVRA_TERM_NUMBER_QUERIES(
    isIntegerValue,
    getIntegerValue,
    std::string,
    "bool tovra::Term::isIntegerValue() const",
    "std::string tovra::Term::getIntegerValue() const",
    detail::isInteger,
    r.getNumerator().toString(10),
    "Term to be an integer value when calling getIntegerValue()")
TOVRA_TERM_NUMBER_QUERIES(
    isReal32Value,
    getReal32Value,
    Real32,
    "bool tovra::Term::isReal32Value() const",
    "std::pair<std::int32_t, std::uint32_t> tovra::Term::getReal32Value() "
    "const",
    detail::isReal32,
    std::make_pair(r.getNumerator().getSignedInt(),
                   r.getDenominator().getUnsignedInt()),
    "Term to be a 32-bit rational value when calling getReal32Value()")
TOVRA_TERM_NUMBER_QUERIES(
    isReal64Value,
    getReal64Value,
    Real64,
    "bool tovra::Term::isReal64Value() const",
    "std::pair<std::int64_t, std::uint64_t> tovra::Term::getReal64Value() "
    "const",
    detail::isReal64,
    std::make_pair(r.getNumerator().getSigned64(),
                   r.getDenominator().getUnsigned64()),
    "Term to be a 64-bit rational value when calling getReal64Value()")
TOVRA_TERM_NUMBER_QUERIES(
    isRealValue,
    getRealValue,
    std::string,
    "bool tovra::Term::isRealValue() const",
    "std::string tovra::Term::getRealValue() const",
    detail::isReal,
    r.getNumerator().toString(10) + "/" + r.getDenominator().toString(10),
    "Term to be a rational value when calling getRealValue()")

#undef TOVRA_TERM_NUMBER_QUERIES

// A family of constants of one kind: its test and its value query.
#define TOVRA_TERM_KIND_TEST(isName, isSig, kind) \
  bool Term::isName() const                       \
  {                                               \
    TOVRA_API_CHECK_NOT_NULL(isSig);              \
    return d_node->getKind() == kind;             \
  }

TOVRA_TERM_KIND_TEST(isStringValue,
                     "bool tovra::Term::isStringValue() const",
                     ik::CONST_STRING)
TOVRA_TERM_KIND_TEST(isConstArray,
                     "bool tovra::Term::isConstArray() const",
                     ik::STORE_ALL)
TOVRA_TERM_KIND_TEST(isBooleanValue,
                     "bool tovra::Term::isBooleanValue() const",
                     ik::CONST_BOOLEAN)
TOVRA_TERM_KIND_TEST(isBitVectorValue,
                     "bool tovra::Term::isBitVectorValue() const",
                     ik::CONST_BITVECTOR)
TOVRA_TERM_KIND_TEST(isFiniteFieldValue,
                     "bool tovra::Term::isFiniteFieldValue() const",
                     ik::CONST_FINITE_FIELD)
TOVRA_TERM_KIND_TEST(isUninterpretedSortValue,
                     "bool tovra::Term::isUninterpretedSortValue() const",
                     ik::UNINTERPRETED_SORT_VALUE)
TOVRA_TERM_KIND_TEST(isRoundingModeValue,
                     "bool tovra::Term::isRoundingModeValue() const",
                     ik::CONST_ROUNDINGMODE)
TOVRA_TERM_KIND_TEST(isFloatingPointValue,
                     "bool tovra::Term::isFloatingPointValue() const",
                     ik::CONST_FLOATINGPOINT)
TOVRA_TERM_KIND_TEST(isSequenceValue,
                     "bool tovra::Term::isSequenceValue() const",
                     ik::CONST_SEQUENCE)
TOVRA_TERM_KIND_TEST(isCardinalityConstraint,
                     "bool tovra::Term::isCardinalityConstraint() const",
                     ik::CARDINALITY_CONSTRAINT)
TOVRA_TERM_KIND_TEST(isRealAlgebraicNumber,
                     "bool tovra::Term::isRealAlgebraicNumber() const",
                     ik::REAL_ALGEBRAIC_NUMBER)
TOVRA_TERM_KIND_TEST(isSkolem, "bool tovra::Term::isSkolem() const", ik::SKOLEM)

#undef TOVRA_TERM_KIND_TEST

std::wstring Term::getStringValue() const
{
  TOVRA_API_CHECK_NOT_NULL("std::wstring tovra::Term::getStringValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::CONST_STRING,
             "Term to be a string value when calling getStringValue()");
  return d_node->getConst<internal::String>().toWString();
  TOVRA_API_TRY_CATCH_END;
}

std::u32string Term::getU32StringValue() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::u32string tovra::Term::getU32StringValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::CONST_STRING,
             "Term to be a string value when calling getU32StringValue()");
  return d_node->getConst<internal::String>().toU32String();
  TOVRA_API_TRY_CATCH_END;
}

Term Term::getConstArrayBase() const
{
  TOVRA_API_CHECK_NOT_NULL("Term tovra::Term::getConstArrayBase() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::STORE_ALL,
             "Term to be a constant array when calling getConstArrayBase()");
  return Term(d_tm, d_node->getConst<internal::ArrayStoreAll>().getValue());
  TOVRA_API_TRY_CATCH_END;
}

bool Term::getBooleanValue() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Term::getBooleanValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::CONST_BOOLEAN,
             "Term to be a Boolean value when calling getBooleanValue()");
  return d_node->getConst<bool>();
  TOVRA_API_TRY_CATCH_END;
}

std::string Term::getBitVectorValue(std::uint32_t base) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::string tovra::Term::getBitVectorValue(std::uint32_t) const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::CONST_BITVECTOR,
             "Term to be a bit-vector value when calling getBitVectorValue()");
  // The digits of larger bases are not defined.
  TOVRA_API_ARG_CHECK_EXPECTED(base >= 2 && base <= 62, base, "base")
      << "a base between 2 and 62";
  return d_node->getConst<internal::BitVector>().toString(base);
  TOVRA_API_TRY_CATCH_END;
}

std::string Term::getFiniteFieldValue() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::string tovra::Term::getFiniteFieldValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(
      d_node->getKind() == ik::CONST_FINITE_FIELD,
      "Term to be a finite field value when calling getFiniteFieldValue()");
  return d_node->getConst<internal::FiniteFieldValue>()
      .toSignedInteger()
      .toString(10);
  TOVRA_API_TRY_CATCH_END;
}

std::string Term::getUninterpretedSortValue() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::string tovra::Term::getUninterpretedSortValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::UNINTERPRETED_SORT_VALUE,
             "Term to be an abstract value when calling "
             "getUninterpretedSortValue()");
  return d_node->getConst<internal::UninterpretedSortValue>().getSymbol();
  TOVRA_API_TRY_CATCH_END;
}

bool Term::isTupleValue() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Term::isTupleValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  return d_node->getKind() == ik::APPLY_CONSTRUCTOR && d_node->isConst()
         && d_node->getType().getDType().isTuple();
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Term::getTupleValue() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::vector<Term> tovra::Term::getTupleValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::APPLY_CONSTRUCTOR && d_node->isConst()
                 && d_node->getType().getDType().isTuple(),
             "Term to be a tuple value when calling getTupleValue()");
  std::vector<Term> fields;
  for (const internal::Node& c : *d_node)
  {
    fields.push_back(Term(d_tm, c));
  }
  return fields;
  TOVRA_API_TRY_CATCH_END;
}

RoundingMode Term::getRoundingModeValue() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "RoundingMode tovra::Term::getRoundingModeValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::CONST_ROUNDINGMODE,
             "Term to be a floating-point rounding mode value when calling "
             "getRoundingModeValue()");
  return toPublic(d_node->getConst<internal::RoundingMode>());
  TOVRA_API_TRY_CATCH_END;
}

// The classes of floating-point values; false for any other term.
#define TOVRA_TERM_FLOATING_POINT_TEST(isName, isSig, cond)            \
  bool Term::isName() const                                           \
  {                                                                   \
    TOVRA_API_CHECK_NOT_NULL(isSig);                                  \
    if (d_node->getKind() != ik::CONST_FLOATINGPOINT)                 \
    {                                                                 \
      return false;                                                   \
    }                                                                 \
    const internal::FloatingPoint& fp =                               \
        d_node->getConst<internal::FloatingPoint>();                  \
    return cond;                                                      \
  }

TOVRA_TERM_FLOATING_POINT_TEST(
    isFloatingPointPosZero,
    "bool tovra::Term::isFloatingPointPosZero() const",
    fp.isZero() && fp.isPositive())
TOVRA_TERM_FLOATING_POINT_TEST(
    isFloatingPointNegZero,
    "bool tovra::Term::isFloatingPointNegZero() const",
    fp.isZero() && fp.isNegative())
TOVRA_TERM_FLOATING_POINT_TEST(
    isFloatingPointPosInf,
    "bool tovra::Term::isFloatingPointPosInf() const",
    fp.isInfinite() && fp.isPositive())
TOVRA_TERM_FLOATING_POINT_TEST(
    isFloatingPointNegInf,
    "bool tovra::Term::isFloatingPointNegInf() const",
    fp.isInfinite() && fp.isNegative())
TOVRA_TERM_FLOATING_POINT_TEST(isFloatingPointNaN,
                               "bool tovra::Term::isFloatingPointNaN() const",
                               fp.isNaN())

#undef TOVRA_TERM_FLOATING_POINT_TEST

std::tuple<std::uint32_t, std::uint32_t, Term> Term::getFloatingPointValue()
    const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::tuple<std::uint32_t, std::uint32_t, Term> "
      "tovra::Term::getFloatingPointValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(
      d_node->getKind() == ik::CONST_FLOATINGPOINT,
      "Term to be a floating-point value when calling getFloatingPointValue()");
  const internal::FloatingPoint& fp =
      d_node->getConst<internal::FloatingPoint>();
  const internal::FloatingPointSize& size = fp.getSize();
  return std::make_tuple(size.exponentWidth(),
                         size.significandWidth(),
                         d_tm->mkValHelper<internal::BitVector>(fp.pack()));
  TOVRA_API_TRY_CATCH_END;
}

bool Term::isSetValue() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Term::isSetValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  return d_node->getType().getKind() == ik::SET_TYPE && d_node->isConst();
  TOVRA_API_TRY_CATCH_END;
}

void Term::collectSet(std::set<Term>& set,
                      const internal::Node& n,
                      TermManager* tm)
{
  // Unions may nest as deep as the set is large.
  std::vector<internal::Node> stack{n};
  while (!stack.empty())
  {
    internal::Node cur = stack.back();
    stack.pop_back();
    switch (cur.getKind())
    {
      case ik::SET_EMPTY: break;
      case ik::SET_SINGLETON: set.insert(Term(tm, cur[0])); break;
      case ik::SET_UNION:
        for (const internal::Node& c : cur)
        {
          stack.push_back(c);
        }
        break;
      default:
        TOVRA_API_ARG_CHECK_EXPECTED(false, cur.toString(), "node")
            << "Term to be a set value when calling getSetValue()";
    }
  }
}

std::set<Term> Term::getSetValue() const
{
  TOVRA_API_CHECK_NOT_NULL("std::set<Term> tovra::Term::getSetValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getType().getKind() == ik::SET_TYPE && d_node->isConst(),
             "Term to be a set value when calling getSetValue()");
  std::set<Term> set;
  collectSet(set, *d_node, d_tm);
  return set;
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Term::getSequenceValue() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::vector<Term> tovra::Term::getSequenceValue() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::CONST_SEQUENCE,
             "Term to be a sequence value when calling getSequenceValue()");
  return nodeVectorToTerms(d_tm,
                           d_node->getConst<internal::Sequence>().getVec());
  TOVRA_API_TRY_CATCH_END;
}

std::pair<Sort, uint32_t> Term::getCardinalityConstraint() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::pair<Sort, uint32_t> tovra::Term::getCardinalityConstraint() "
      "const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::CARDINALITY_CONSTRAINT,
             "Term to be a cardinality constraint when calling "
             "getCardinalityConstraint()");
  const internal::CardinalityConstraint& cc =
      d_node->getOperator().getConst<internal::CardinalityConstraint>();
  checkValue(detail::checkIntegerBounds<uint32_t>(cc.getUpperBound()),
             "Upper bound for cardinality constraint does not fit uint32_t");
  return std::make_pair(Sort(d_tm, cc.getType()),
                        cc.getUpperBound().getUnsignedInt());
  TOVRA_API_TRY_CATCH_END;
}

Term Term::getRealAlgebraicNumberDefiningPolynomial(const Term& v) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Term tovra::Term::getRealAlgebraicNumberDefiningPolynomial(const Term "
      "&) const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::REAL_ALGEBRAIC_NUMBER,
             "Term to be a real algebraic number when calling "
             "getRealAlgebraicNumberDefiningPolynomial()");
  TOVRA_API_ARG_CHECK_EXPECTED(v.getKind() == Kind::VARIABLE, v, "v")
      << "expected a variable as argument when calling "
         "getRealAlgebraicNumberDefiningPolynomial()";
  return Term(d_tm,
              internal::PolyConverter::ran_to_defining_polynomial(
                  d_node->getOperator().getConst<internal::RealAlgebraicNumber>(),
                  *v.d_node));
  TOVRA_API_TRY_CATCH_END;
}

Term Term::getRealAlgebraicNumberLowerBound() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Term tovra::Term::getRealAlgebraicNumberLowerBound() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::REAL_ALGEBRAIC_NUMBER,
             "Term to be a real algebraic number when calling "
             "getRealAlgebraicNumberLowerBound()");
  return Term(d_tm,
              internal::PolyConverter::ran_to_lower(
                  d_tm->getNodeManager(),
                  d_node->getOperator().getConst<internal::RealAlgebraicNumber>()));
  TOVRA_API_TRY_CATCH_END;
}

Term Term::getRealAlgebraicNumberUpperBound() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Term tovra::Term::getRealAlgebraicNumberUpperBound() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::REAL_ALGEBRAIC_NUMBER,
             "Term to be a real algebraic number when calling "
             "getRealAlgebraicNumberUpperBound()");
  return Term(d_tm,
              internal::PolyConverter::ran_to_upper(
                  d_tm->getNodeManager(),
                  d_node->getOperator().getConst<internal::RealAlgebraicNumber>()));
  TOVRA_API_TRY_CATCH_END;
}

SkolemId Term::getSkolemId() const
{
  TOVRA_API_CHECK_NOT_NULL("SkolemId tovra::Term::getSkolemId() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::SKOLEM,
             "Term to be a skolem when calling getSkolemId");
  return d_node->getSkolemId();
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Term::getSkolemIndices() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::vector<Term> tovra::Term::getSkolemIndices() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkValue(d_node->getKind() == ik::SKOLEM,
             "Term to be a skolem when calling getSkolemIndices");
  return nodeVectorToTerms(d_tm, d_node->getSkolemIndices());
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
