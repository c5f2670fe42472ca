// The value makers of the term manager.
#include "api/api_checks.h"
#include "api/api_enum_tables.h"
#include "expr/array_store_all.h"
#include "expr/cardinality_constraint.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "tovra/tovra_term_manager.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/floating_point.h"
#include "util/floating_point_size.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra {

namespace ik = internal::kind;

namespace {

/** The first code point that strings cannot hold. */
constexpr uint32_t s_maxCodePoint = 196608;

}  // namespace

Term TermManager::mkTrue() { return Term(this, d_nm->mkConst<bool>(true)); }

Term TermManager::mkFalse() { return Term(this, d_nm->mkConst<bool>(false)); }

Term TermManager::mkBoolean(bool val)
{
  return Term(this, d_nm->mkConst<bool>(val));
}

Term TermManager::mkPi()
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::Node res = d_nm->mkNullaryOperator(d_nm->realType(), ik::PI);
  res.getType(true);
  return Term(this, res);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkInteger(const std::string& s)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_CHECK_EXPECTED(isValidInteger(s), s, "s") << "an integer ";
  Term integer = mkRealOrIntegerFromStrHelper(s, true);
  TOVRA_API_ARG_CHECK_EXPECTED(
      integer.d_node->getType() == d_nm->integerType(), s, "s")
      << "a string representing an integer";
  return integer;
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkInteger(int64_t val)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkRationalValHelper(internal::Rational(val), true);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkReal(const std::string& s)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_CHECK_EXPECTED(s != ".", s, "s")
      << "a string representing a real or rational value.";
  return mkRealOrIntegerFromStrHelper(s, false);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkReal(int64_t val)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkRationalValHelper(internal::Rational(val), false);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkReal(int64_t num, int64_t den)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(den != 0) << "invalid denominator '" << den << "'";
  return mkRationalValHelper(internal::Rational(num, den), false);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkRegexpAll()
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkTermFromKind(Kind::REGEXP_ALL);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkRegexpAllchar()
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkTermFromKind(Kind::REGEXP_ALLCHAR);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkRegexpNone()
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkTermFromKind(Kind::REGEXP_NONE);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkEmptySet(const Sort& sort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  TOVRA_API_ARG_CHECK_EXPECTED(sort.isSet(), sort, "sort")
      << "null sort or set sort";
  return mkValHelper(internal::EmptySet(*sort.d_type));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkEmptyBag(const Sort& sort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  TOVRA_API_ARG_CHECK_EXPECTED(sort.isBag(), sort, "sort")
      << "null sort or bag sort";
  return mkValHelper(internal::EmptyBag(*sort.d_type));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkSepEmp()
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkTermFromKind(Kind::SEP_EMP);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkSepNil(const Sort& sort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  internal::Node res = d_nm->mkNullaryOperator(*sort.d_type, ik::SEP_NIL);
  res.getType(true);
  return Term(this, res);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkString(const std::string& s, bool useEscSequences)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkValHelper(internal::String(s, useEscSequences));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkCodePointStringHelper(const std::vector<uint32_t>& codes)
{
  for (uint32_t c : codes)
  {
    TOVRA_API_CHECK(c < s_maxCodePoint)
        << "Expected unicode string whose characters are less than code point "
        << s_maxCodePoint;
  }
  return mkValHelper(internal::String(codes));
}

Term TermManager::mkString(const std::wstring& s)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  // Wide characters are 32 bits wide here, so they need the same bound as
  // the 32-bit form; a negative one is out of range too.
  std::vector<uint32_t> codes;
  codes.reserve(s.size());
  for (wchar_t c : s)
  {
    codes.push_back(static_cast<uint32_t>(c));
  }
  return mkCodePointStringHelper(codes);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkString(const std::u32string& s)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkCodePointStringHelper(std::vector<uint32_t>(s.begin(), s.end()));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkEmptySequence(const Sort& sort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  return Term(this, d_nm->mkConst(internal::Sequence(*sort.d_type, {})));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkUniverseSet(const Sort& sort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  return Term(this, d_nm->mkNullaryOperator(*sort.d_type, ik::SET_UNIVERSE));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkBitVector(uint32_t size, uint64_t val)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkBVFromIntHelper(size, val);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkBitVector(uint32_t size,
                              const std::string& s,
                              uint32_t base)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkBVFromStrHelper(size, s, base);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkFiniteFieldElem(const std::string& value,
                                    const Sort& sort,
                                    uint32_t base)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  TOVRA_API_ARG_CHECK_EXPECTED(sort.isFiniteField(), sort, "sort")
      << "a finite field sort";
  internal::Integer v(value, base);
  return mkValHelper(
      internal::FiniteFieldValue(v, internal::FfSize(sort.d_type->getFfSize())));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkConstArray(const Sort& sort, const Term& val)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  TOVRA_API_TM_CHECK_TERM(val, "val");
  TOVRA_API_ARG_CHECK_EXPECTED(sort.isArray(), sort, "sort")
      << "an array sort";
  TOVRA_API_CHECK(val.d_node->getType() == (*sort.d_type)[1])
      << "value does not match element sort";
  TOVRA_API_ARG_CHECK_EXPECTED(val.d_node->isConst(), val, "val")
      << "a value";
  return mkValHelper(internal::ArrayStoreAll(*sort.d_type, *val.d_node));
  TOVRA_API_TRY_CATCH_END;
}

void TermManager::checkFloatingPointSizes(uint32_t exp, uint32_t sig) const
{
  TOVRA_API_ARG_CHECK_EXPECTED(exp > 1, exp, "exp") << "exponent size > 1";
  TOVRA_API_ARG_CHECK_EXPECTED(sig > 1, sig, "sig") << "significand size > 1";
}

Term TermManager::mkFloatingPointPosInf(uint32_t exp, uint32_t sig)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  checkFloatingPointSizes(exp, sig);
  return mkValHelper(internal::FloatingPoint::makeInf(
      internal::FloatingPointSize(exp, sig), false));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkFloatingPointNegInf(uint32_t exp, uint32_t sig)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  checkFloatingPointSizes(exp, sig);
  return mkValHelper(internal::FloatingPoint::makeInf(
      internal::FloatingPointSize(exp, sig), true));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkFloatingPointNaN(uint32_t exp, uint32_t sig)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  checkFloatingPointSizes(exp, sig);
  return mkValHelper(
      internal::FloatingPoint::makeNaN(internal::FloatingPointSize(exp, sig)));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkFloatingPointPosZero(uint32_t exp, uint32_t sig)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  checkFloatingPointSizes(exp, sig);
  return mkValHelper(internal::FloatingPoint::makeZero(
      internal::FloatingPointSize(exp, sig), false));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkFloatingPointNegZero(uint32_t exp, uint32_t sig)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  checkFloatingPointSizes(exp, sig);
  return mkValHelper(internal::FloatingPoint::makeZero(
      internal::FloatingPointSize(exp, sig), true));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkRoundingMode(RoundingMode rm)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return mkValHelper(toInternal(rm));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkFloatingPoint(uint32_t exp, uint32_t sig, const Term& val)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_TERM(val, "val");
  checkFloatingPointSizes(exp, sig);
  internal::TypeNode type = val.d_node->getType();
  TOVRA_API_ARG_CHECK_EXPECTED(
      type.isBitVector() && type.getBitVectorSize() == exp + sig, val, "val")
      << "a bit-vector value with bit-width '" << exp + sig << "'";
  TOVRA_API_ARG_CHECK_EXPECTED(val.d_node->isConst(), val, "val")
      << "bit-vector value";
  return mkValHelper(internal::FloatingPoint(
      exp, sig, val.d_node->getConst<internal::BitVector>()));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkFloatingPoint(const Term& sign,
                                  const Term& exp,
                                  const Term& sig)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_TERM(sign, "sign");
  TOVRA_API_TM_CHECK_TERM(exp, "exp");
  TOVRA_API_TM_CHECK_TERM(sig, "sig");
  for (const auto& [t, name] : {std::make_pair(&sign, "sign"),
                                std::make_pair(&exp, "exp"),
                                std::make_pair(&sig, "sig")})
  {
    TOVRA_API_ARG_CHECK_EXPECTED(
        t->d_node->getType().isBitVector() && t->d_node->isConst(), *t, name)
        << "bit-vector value";
  }
  const internal::BitVector& bvSign = sign.d_node->getConst<internal::BitVector>();
  const internal::BitVector& bvExp = exp.d_node->getConst<internal::BitVector>();
  const internal::BitVector& bvSig = sig.d_node->getConst<internal::BitVector>();
  TOVRA_API_ARG_CHECK_EXPECTED(bvSign.getSize() == 1, sign, "sign")
      << "a bit-vector value of size 1";
  TOVRA_API_ARG_CHECK_EXPECTED(bvExp.getSize() > 1, exp, "exp")
      << "a bit-vector value of size > 1";
  return mkValHelper(internal::FloatingPoint(bvExp.getSize(),
                                             bvSig.getSize() + 1,
                                             bvSign.concat(bvExp).concat(bvSig)));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkCardinalityConstraint(const Sort& sort, uint32_t upperBound)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  TOVRA_API_ARG_CHECK_EXPECTED(sort.isUninterpretedSort(), sort, "sort")
      << "an uninterpreted sort";
  TOVRA_API_ARG_CHECK_EXPECTED(upperBound > 0, upperBound, "upperBound")
      << "a value > 0";
  internal::Node cco = d_nm->mkConst(internal::CardinalityConstraint(
      *sort.d_type, internal::Integer(upperBound)));
  internal::NodeBuilder nb(d_nm.get(), ik::CARDINALITY_CONSTRAINT);
  nb << cco;
  return Term(this, nb.constructNode());
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
