#include <ostream>
#include <unordered_map>

#include "api/api_checks.h"
#include "api/api_kind_tables.h"
#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "tovra/tovra_datatype.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term_manager.h"
#include "util/integer.h"

namespace tovra {

namespace {

/** The sort kinds of the type constants, from BOOLEAN_TYPE on. */
SortKind typeConstantSortKind(internal::TypeConstant tc)
{
  switch (tc)
  {
    case internal::BOOLEAN_TYPE: return SortKind::BOOLEAN_SORT;
    case internal::REAL_TYPE: return SortKind::REAL_SORT;
    case internal::INTEGER_TYPE: return SortKind::INTEGER_SORT;
    case internal::ROUNDINGMODE_TYPE: return SortKind::ROUNDINGMODE_SORT;
    case internal::STRING_TYPE: return SortKind::STRING_SORT;
    case internal::REGEXP_TYPE: return SortKind::REGLAN_SORT;
    default: return SortKind::INTERNAL_SORT_KIND;
  }
}

using TypeCache = std::unordered_map<internal::TypeNode,
                                     internal::TypeNode,
                                     internal::TypeNodeHashFunction>;

}  // namespace

Sort::Sort(TermManager* tm, const internal::TypeNode& t)
    : d_tm(tm), d_type(std::make_shared<internal::TypeNode>(t))
{
}

Sort::Sort() : d_tm(nullptr), d_type(std::make_shared<internal::TypeNode>())
{
}

Sort::~Sort() {}

const internal::TypeNode& Sort::getTypeNode() const { return *d_type; }

std::vector<internal::TypeNode> Sort::sortVectorToTypeNodes(
    const std::vector<Sort>& sorts)
{
  std::vector<internal::TypeNode> types;
  types.reserve(sorts.size());
  for (const Sort& s : sorts)
  {
    types.push_back(*s.d_type);
  }
  return types;
}

std::vector<Sort> Sort::typeNodeVectorToSorts(
    TermManager* tm, const std::vector<internal::TypeNode>& types)
{
  std::vector<Sort> sorts;
  sorts.reserve(types.size());
  for (const internal::TypeNode& t : types)
  {
    sorts.push_back(Sort(tm, t));
  }
  return sorts;
}

bool Sort::isNullHelper() const { return d_type->isNull(); }

bool Sort::operator==(const Sort& s) const { return *d_type == *s.d_type; }
bool Sort::operator!=(const Sort& s) const { return *d_type != *s.d_type; }
bool Sort::operator<(const Sort& s) const { return *d_type < *s.d_type; }
bool Sort::operator>(const Sort& s) const { return *d_type > *s.d_type; }
bool Sort::operator<=(const Sort& s) const { return *d_type <= *s.d_type; }
bool Sort::operator>=(const Sort& s) const { return *d_type >= *s.d_type; }

SortKind Sort::getKind() const
{
  TOVRA_API_CHECK_NOT_NULL("SortKind tovra::Sort::getKind() const");
  if (d_type->getKind() == internal::kind::TYPE_CONSTANT)
  {
    return typeConstantSortKind(d_type->getConst<internal::TypeConstant>());
  }
  return internalToPublicSortKind(d_type->getKind());
}

bool Sort::hasSymbol() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Sort::hasSymbol() const");
  return d_type->hasName();
}

std::string Sort::getSymbol() const
{
  const char* sig = "std::string tovra::Sort::getSymbol() const";
  TOVRA_API_CHECK_NOT_NULL(sig);
  TOVRA_API_CHECK(d_type->hasName())
      << "invalid call to '" << sig << "', expected the sort to have a symbol.";
  return d_type->getName();
}

bool Sort::isNull() const { return isNullHelper(); }

bool Sort::isBoolean() const { return d_type->isBoolean(); }
bool Sort::isInteger() const { return d_type->isInteger(); }
bool Sort::isReal() const { return d_type->isReal() && !d_type->isInteger(); }
bool Sort::isString() const { return d_type->isString(); }
bool Sort::isRegExp() const { return d_type->isRegExp(); }
bool Sort::isRoundingMode() const { return d_type->isRoundingMode(); }
bool Sort::isBitVector() const { return d_type->isBitVector(); }
bool Sort::isFloatingPoint() const { return d_type->isFloatingPoint(); }
bool Sort::isDatatype() const { return d_type->isDatatype(); }
bool Sort::isDatatypeConstructor() const
{
  return d_type->getKind() == internal::kind::CONSTRUCTOR_TYPE;
}
bool Sort::isDatatypeSelector() const { return d_type->isDatatypeSelector(); }
bool Sort::isDatatypeTester() const { return d_type->isDatatypeTester(); }
bool Sort::isDatatypeUpdater() const { return d_type->isDatatypeUpdater(); }
bool Sort::isFunction() const
{
  return d_type->getKind() == internal::kind::FUNCTION_TYPE;
}
bool Sort::isPredicate() const
{
  return isFunction() && d_type->getRangeType().isBoolean();
}
bool Sort::isTuple() const { return d_type->isTuple(); }
bool Sort::isNullable() const { return d_type->isNullable(); }
bool Sort::isRecord() const { return d_type->isRecord(); }
bool Sort::isArray() const
{
  return d_type->getKind() == internal::kind::ARRAY_TYPE;
}
bool Sort::isFiniteField() const
{
  return d_type->getKind() == internal::kind::FINITE_FIELD_TYPE;
}
bool Sort::isSet() const
{
  return d_type->getKind() == internal::kind::SET_TYPE;
}
bool Sort::isBag() const { return d_type->isBag(); }
bool Sort::isSequence() const
{
  return d_type->getKind() == internal::kind::SEQUENCE_TYPE;
}
bool Sort::isAbstract() const { return d_type->isAbstract(); }
bool Sort::isUninterpretedSort() const { return d_type->isUninterpretedSort(); }
bool Sort::isUninterpretedSortConstructor() const
{
  return d_type->isUninterpretedSortConstructor();
}

bool Sort::isInstantiated() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Sort::isInstantiated() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  return d_type->isInstantiated();
  TOVRA_API_TRY_CATCH_END;
}

Sort Sort::getUninterpretedSortConstructor() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::Sort::getUninterpretedSortConstructor() const");
  TOVRA_API_CHECK(d_type->isInstantiatedUninterpretedSort())
      << "expected instantiated uninterpreted sort.";
  return Sort(d_tm, d_type->getUninterpretedSortConstructor());
}

Datatype Sort::getDatatype() const
{
  TOVRA_API_CHECK_NOT_NULL("Datatype tovra::Sort::getDatatype() const");
  TOVRA_API_CHECK(isDatatype()) << "expected datatype sort.";
  TOVRA_API_TRY_CATCH_BEGIN;
  return Datatype(d_tm, d_type->getDType());
  TOVRA_API_TRY_CATCH_END;
}

Sort Sort::instantiate(const std::vector<Sort>& params) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::Sort::instantiate(const std::vector<Sort> &) const");
  for (size_t i = 0, n = params.size(); i < n; ++i)
  {
    const Sort& s = params[i];
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("sort", s, "params", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
        d_tm->isSameAs(s.d_tm), "sort", "params", i)
        << "a sort associated with the term manager this object is "
           "associated with";
    TOVRA_API_ARG_CHECK_EXPECTED(s.d_type->isFirstClass(), s, "s")
        << "first-class sort as domain sort";
  }
  bool isParametric = d_type->isParametricDatatype();
  TOVRA_API_CHECK(isParametric || d_type->isUninterpretedSortConstructor())
      << "expected parametric datatype or sort constructor sort.";
  if (isParametric)
  {
    TOVRA_API_CHECK(d_type->getNumChildren() == params.size() + 1)
        << "arity mismatch for instantiated parametric datatype";
  }
  else
  {
    TOVRA_API_CHECK(d_type->getUninterpretedSortConstructorArity()
                    == params.size())
        << "arity mismatch for instantiated sort constructor";
  }
  TOVRA_API_TRY_CATCH_BEGIN;
  return Sort(d_tm, d_type->instantiate(sortVectorToTypeNodes(params)));
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Sort> Sort::getInstantiatedParameters() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::vector<Sort> tovra::Sort::getInstantiatedParameters() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(d_type->isInstantiated())
      << "expected instantiated parametric sort";
  return typeNodeVectorToSorts(d_tm, d_type->getInstantiatedParamTypes());
  TOVRA_API_TRY_CATCH_END;
}

Sort Sort::substitute(const Sort& sort, const Sort& replacement) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::Sort::substitute(const Sort &, const Sort &) const");
  TOVRA_API_ARG_CHECK_NOT_NULL(sort, "sort");
  TOVRA_API_CHECK(d_tm->isSameAs(sort.d_tm))
      << "Given sort is not associated with the term manager this object "
         "is associated with";
  TOVRA_API_ARG_CHECK_NOT_NULL(replacement, "replacement");
  TOVRA_API_CHECK(d_tm->isSameAs(replacement.d_tm))
      << "Given sort is not associated with the term manager this object "
         "is associated with";
  TOVRA_API_TRY_CATCH_BEGIN;
  TypeCache cache;
  return Sort(d_tm,
              d_type->substitute(*sort.d_type, *replacement.d_type, cache));
  TOVRA_API_TRY_CATCH_END;
}

Sort Sort::substitute(const std::vector<Sort>& sorts,
                      const std::vector<Sort>& replacements) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::Sort::substitute(const std::vector<Sort> &, const "
      "std::vector<Sort> &) const");
  TOVRA_API_CHECK(sorts.size() == replacements.size())
      << "expected vectors of the same arity in substitute";
  for (const auto* v : {&sorts, &replacements})
  {
    const char* name = v == &sorts ? "sorts" : "replacements";
    for (size_t i = 0, n = v->size(); i < n; ++i)
    {
      const Sort& s = (*v)[i];
      TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("sort", s, name, i);
      TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
          d_tm->isSameAs(s.d_tm), "sort", name, i)
          << "a sort associated with term manager this object is associated "
             "with";
    }
  }
  TOVRA_API_TRY_CATCH_BEGIN;
  std::vector<internal::TypeNode> from = sortVectorToTypeNodes(sorts);
  std::vector<internal::TypeNode> to = sortVectorToTypeNodes(replacements);
  TypeCache cache;
  return Sort(d_tm,
              d_type->substitute(
                  from.begin(), from.end(), to.begin(), to.end(), cache));
  TOVRA_API_TRY_CATCH_END;
}

std::string Sort::toString() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return d_type->toString();
  TOVRA_API_TRY_CATCH_END;
}

size_t Sort::getDatatypeConstructorArity() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "size_t tovra::Sort::getDatatypeConstructorArity() const");
  TOVRA_API_CHECK(isDatatypeConstructor())
      << "not a constructor sort: " << *this;
  return d_type->getNumChildren() - 1;
}

std::vector<Sort> Sort::getDatatypeConstructorDomainSorts() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::vector<Sort> tovra::Sort::getDatatypeConstructorDomainSorts() "
      "const");
  TOVRA_API_CHECK(isDatatypeConstructor())
      << "not a constructor sort: " << *this;
  return typeNodeVectorToSorts(d_tm, d_type->getArgTypes());
}

Sort Sort::getDatatypeConstructorCodomainSort() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::Sort::getDatatypeConstructorCodomainSort() const");
  TOVRA_API_CHECK(isDatatypeConstructor())
      << "not a constructor sort: " << *this;
  return Sort(d_tm, (*d_type)[d_type->getNumChildren() - 1]);
}

Sort Sort::getDatatypeSelectorDomainSort() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::Sort::getDatatypeSelectorDomainSort() const");
  TOVRA_API_CHECK(isDatatypeSelector()) << "not a selector sort: " << *this;
  return Sort(d_tm, (*d_type)[0]);
}

Sort Sort::getDatatypeSelectorCodomainSort() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::Sort::getDatatypeSelectorCodomainSort() const");
  TOVRA_API_CHECK(isDatatypeSelector()) << "not a selector sort: " << *this;
  return Sort(d_tm, (*d_type)[1]);
}

Sort Sort::getDatatypeTesterDomainSort() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::Sort::getDatatypeTesterDomainSort() const");
  TOVRA_API_CHECK(isDatatypeTester()) << "not a tester sort: " << *this;
  return Sort(d_tm, d_type->getDatatypeTesterDomainType());
}

Sort Sort::getDatatypeTesterCodomainSort() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::Sort::getDatatypeTesterCodomainSort() const");
  TOVRA_API_CHECK(isDatatypeTester()) << "not a tester sort: " << *this;
  return Sort(d_tm, d_tm->getNodeManager()->booleanType());
}

size_t Sort::getFunctionArity() const
{
  TOVRA_API_CHECK_NOT_NULL("size_t tovra::Sort::getFunctionArity() const");
  TOVRA_API_CHECK(isFunction()) << "not a function sort: " << *this;
  return d_type->getNumChildren() - 1;
}

std::vector<Sort> Sort::getFunctionDomainSorts() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::vector<Sort> tovra::Sort::getFunctionDomainSorts() const");
  TOVRA_API_CHECK(isFunction()) << "not a function sort: " << *this;
  return typeNodeVectorToSorts(d_tm, d_type->getArgTypes());
}

Sort Sort::getFunctionCodomainSort() const
{
  TOVRA_API_CHECK_NOT_NULL("Sort tovra::Sort::getFunctionCodomainSort() const");
  TOVRA_API_CHECK(isFunction()) << "not a function sort" << *this;
  return Sort(d_tm, d_type->getRangeType());
}

Sort Sort::getArrayIndexSort() const
{
  TOVRA_API_CHECK_NOT_NULL("Sort tovra::Sort::getArrayIndexSort() const");
  TOVRA_API_CHECK(isArray()) << "not an array sort.";
  return Sort(d_tm, (*d_type)[0]);
}

Sort Sort::getArrayElementSort() const
{
  TOVRA_API_CHECK_NOT_NULL("Sort tovra::Sort::getArrayElementSort() const");
  TOVRA_API_CHECK(isArray()) << "not an array sort.";
  return Sort(d_tm, (*d_type)[1]);
}

Sort Sort::getSetElementSort() const
{
  TOVRA_API_CHECK_NOT_NULL("Sort tovra::Sort::getSetElementSort() const");
  TOVRA_API_CHECK(isSet()) << "not a set sort.";
  return Sort(d_tm, (*d_type)[0]);
}

Sort Sort::getBagElementSort() const
{
  TOVRA_API_CHECK_NOT_NULL("Sort tovra::Sort::getBagElementSort() const");
  TOVRA_API_CHECK(isBag()) << "not a bag sort.";
  return Sort(d_tm, d_type->getBagElementType());
}

Sort Sort::getSequenceElementSort() const
{
  TOVRA_API_CHECK_NOT_NULL("Sort tovra::Sort::getSequenceElementSort() const");
  TOVRA_API_CHECK(isSequence()) << "not a sequence sort.";
  return Sort(d_tm, d_type->getSequenceElementType());
}

SortKind Sort::getAbstractedKind() const
{
  TOVRA_API_CHECK_NOT_NULL("SortKind tovra::Sort::getAbstractedKind() const");
  TOVRA_API_CHECK(isAbstract()) << "not an abstract sort.";
  return internalToPublicSortKind(d_type->getAbstractedKind());
}

size_t Sort::getUninterpretedSortConstructorArity() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "size_t tovra::Sort::getUninterpretedSortConstructorArity() const");
  TOVRA_API_CHECK(isUninterpretedSortConstructor())
      << "not a sort constructor sort.";
  return d_type->getUninterpretedSortConstructorArity();
}

uint32_t Sort::getBitVectorSize() const
{
  TOVRA_API_CHECK_NOT_NULL("uint32_t tovra::Sort::getBitVectorSize() const");
  TOVRA_API_CHECK(isBitVector()) << "not a bit-vector sort.";
  return d_type->getBitVectorSize();
}

std::string Sort::getFiniteFieldSize() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::string tovra::Sort::getFiniteFieldSize() const");
  TOVRA_API_CHECK(isFiniteField()) << "not a finite field sort.";
  return d_type->getFfSize().toString(10);
}

uint32_t Sort::getFloatingPointExponentSize() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "uint32_t tovra::Sort::getFloatingPointExponentSize() const");
  TOVRA_API_CHECK(isFloatingPoint()) << "not a floating-point sort.";
  return d_type->getFloatingPointExponentSize();
}

uint32_t Sort::getFloatingPointSignificandSize() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "uint32_t tovra::Sort::getFloatingPointSignificandSize() const");
  TOVRA_API_CHECK(isFloatingPoint()) << "not a floating-point sort.";
  return d_type->getFloatingPointSignificandSize();
}

size_t Sort::getDatatypeArity() const
{
  TOVRA_API_CHECK_NOT_NULL("size_t tovra::Sort::getDatatypeArity() const");
  TOVRA_API_CHECK(isDatatype()) << "not a datatype sort.";
  return d_type->isParametricDatatype() ? d_type->getNumChildren() - 1 : 0;
}

size_t Sort::getTupleLength() const
{
  TOVRA_API_CHECK_NOT_NULL("size_t tovra::Sort::getTupleLength() const");
  TOVRA_API_CHECK(isTuple()) << "not a tuple sort.";
  return d_type->getTupleLength();
}

std::vector<Sort> Sort::getTupleSorts() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::vector<Sort> tovra::Sort::getTupleSorts() const");
  TOVRA_API_CHECK(isTuple()) << "not a tuple sort.";
  return typeNodeVectorToSorts(d_tm, d_type->getTupleTypes());
}

Sort Sort::getNullableElementSort() const
{
  TOVRA_API_CHECK_NOT_NULL("Sort tovra::Sort::getNullableElementSort() const");
  TOVRA_API_CHECK(isNullable()) << "not a nullable sort.";
  return Sort(d_tm, d_type->getNullableElementType());
}

std::ostream& operator<<(std::ostream& out, const Sort& s)
{
  return out << s.toString();
}

}  // namespace tovra

namespace std {

size_t hash<tovra::Sort>::operator()(const tovra::Sort& s) const
{
  return std::hash<tovra::internal::TypeNode>()(*s.d_type);
}

}  // namespace std
