// The sort makers of the term manager, and its skolems.
#include <algorithm>

#include "api/api_checks.h"
#include "api/api_kind_tables.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "tovra/tovra_term_manager.h"
#include "util/integer.h"

namespace tovra {

namespace ik = internal::kind;

namespace {

/** The already-resolved check of a datatype declaration, in two pieces. */
constexpr const char* s_resolvedDecl =
    "Given datatype declaration is already resolved (has already been used "
    "to create a datatype sort)";

}  // namespace

Sort TermManager::getBooleanSort() { return Sort(this, d_nm->booleanType()); }
Sort TermManager::getIntegerSort() { return Sort(this, d_nm->integerType()); }
Sort TermManager::getRealSort() { return Sort(this, d_nm->realType()); }
Sort TermManager::getRegExpSort() { return Sort(this, d_nm->regExpType()); }
Sort TermManager::getStringSort() { return Sort(this, d_nm->stringType()); }
Sort TermManager::getRoundingModeSort()
{
  return Sort(this, d_nm->roundingModeType());
}

Sort TermManager::mkArraySort(const Sort& indexSort, const Sort& elemSort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(indexSort, "indexSort");
  TOVRA_API_TM_CHECK_SORT(elemSort, "elemSort");
  return Sort(this,
              internal::NodeManager::mkArrayType(*indexSort.d_type,
                                                 *elemSort.d_type));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkBitVectorSort(uint32_t size)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_CHECK_EXPECTED(size > 0, size, "size") << "size > 0";
  return Sort(this, d_nm->mkBitVectorType(size));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkFiniteFieldSort(const std::string& size, uint32_t base)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::Integer modulus(size, base);
  TOVRA_API_ARG_CHECK_EXPECTED(modulus.isProbablePrime(), size, "modulus")
      << "modulus is prime";
  return Sort(this, d_nm->mkFiniteFieldType(modulus));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkFloatingPointSort(uint32_t exp, uint32_t sig)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_CHECK_EXPECTED(exp > 1, exp, "exp") << "exponent size > 1";
  TOVRA_API_ARG_CHECK_EXPECTED(sig > 1, sig, "sig") << "significand size > 1";
  return Sort(this, d_nm->mkFloatingPointType(exp, sig));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkDatatypeSort(const DatatypeDecl& dtypedecl)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_CHECK_NOT_NULL(dtypedecl, "dtypedecl");
  TOVRA_API_CHECK(isSameAs(dtypedecl.d_tm))
      << "Given datatype declaration is not associated with this term manager";
  TOVRA_API_CHECK(!dtypedecl.isResolved()) << s_resolvedDecl;
  TOVRA_API_ARG_CHECK_EXPECTED(
      dtypedecl.d_dtype->getNumConstructors() > 0, dtypedecl, "dtypedecl")
      << "a datatype declaration with at least one constructor";
  Sort res(this, d_nm->mkDatatypeType(*dtypedecl.d_dtype));
  const internal::DType& dt = res.d_type->getDType();
  TOVRA_API_CHECK(dt.isCodatatype() || dt.isWellFounded())
      << "Datatype sort " << dt.getName() << " is not well-founded";
  return res;
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Sort> TermManager::mkDatatypeSorts(
    const std::vector<DatatypeDecl>& dtypedecls)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  for (size_t i = 0, n = dtypedecls.size(); i < n; ++i)
  {
    const DatatypeDecl& d = dtypedecls[i];
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL(
        "datatype declaration", d, "dtypedecls", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
        isSameAs(d.d_tm), "datatype declaration", "dtypedecls", i)
        << "a datatype declaration associated with this term manager";
    TOVRA_API_CHECK(!d.isResolved()) << s_resolvedDecl;
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
        d.d_dtype->getNumConstructors() > 0,
        "datatype declaration",
        "dtypedecls",
        i)
        << "a datatype declaration with at least one constructor";
  }
  std::vector<internal::DType> dtypes;
  dtypes.reserve(dtypedecls.size());
  for (const DatatypeDecl& d : dtypedecls)
  {
    dtypes.push_back(*d.d_dtype);
  }
  std::vector<Sort> res = Sort::typeNodeVectorToSorts(
      this, d_nm->mkMutualDatatypeTypes(dtypes));
  for (const Sort& s : res)
  {
    const internal::DType& dt = s.d_type->getDType();
    TOVRA_API_CHECK(dt.isCodatatype() || dt.isWellFounded())
        << "Datatype sort " << dt.getName() << " is not well-founded";
  }
  return res;
  TOVRA_API_TRY_CATCH_END;
}

void TermManager::checkDomainSorts(const std::vector<Sort>& sorts,
                                   const char* owner) const
{
  for (size_t i = 0, n = sorts.size(); i < n; ++i)
  {
    const Sort& s = sorts[i];
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("domain sort", s, "sorts", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
        isSameAs(s.d_tm), "domain sort", "sorts", i)
        << "a sort associated with " << owner;
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
        s.d_type->isFirstClass(), "domain sort", "sorts", i)
        << "first-class sort as domain sort";
  }
}

Sort TermManager::mkFunctionSort(const std::vector<Sort>& sorts,
                                 const Sort& codomain)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_SIZE_CHECK_EXPECTED(!sorts.empty(), "sorts")
      << "at least one parameter sort for function sort";
  checkDomainSorts(sorts);
  TOVRA_API_TM_CHECK_SORT(codomain, "codomain");
  TOVRA_API_ARG_CHECK_EXPECTED(!codomain.isFunction(), codomain, "codomain")
      << "non-function sort as codomain sort";
  return Sort(this,
              d_nm->mkFunctionType(Sort::sortVectorToTypeNodes(sorts),
                                   *codomain.d_type));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkPredicateSort(const std::vector<Sort>& sorts)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_SIZE_CHECK_EXPECTED(!sorts.empty(), "sorts")
      << "at least one parameter sort for predicate sort";
  checkDomainSorts(sorts);
  return Sort(this, d_nm->mkPredicateType(Sort::sortVectorToTypeNodes(sorts)));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkRecordSort(
    const std::vector<std::pair<std::string, Sort>>& fields)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  std::vector<std::pair<std::string, internal::TypeNode>> f;
  for (size_t i = 0, n = fields.size(); i < n; ++i)
  {
    const Sort& s = fields[i].second;
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("sort", s, "fields", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(isSameAs(s.d_tm), "sort", "fields", i)
        << "a sort associated with this term manager";
    f.emplace_back(fields[i].first, *s.d_type);
  }
  return Sort(this, d_nm->mkRecordType(f));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkSetSort(const Sort& elemSort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(elemSort, "elemSort");
  return Sort(this, d_nm->mkTypeNode(ik::SET_TYPE, *elemSort.d_type));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkBagSort(const Sort& elemSort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(elemSort, "elemSort");
  return Sort(this, d_nm->mkBagType(*elemSort.d_type));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkSequenceSort(const Sort& elemSort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(elemSort, "elemSort");
  return Sort(this, d_nm->mkSequenceType(*elemSort.d_type));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkAbstractSort(SortKind k)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::Kind kind = publicToInternalSortKind(k);
  TOVRA_API_CHECK(internal::NodeManager::isSortKindAbstractable(kind))
      << "cannot construct abstract type for kind " << k;
  return Sort(this, d_nm->mkAbstractType(kind));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkUninterpretedSort(const std::optional<std::string>& symbol)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return Sort(this, symbol ? d_nm->mkSort(*symbol, true) : d_nm->mkSort());
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkUnresolvedDatatypeSort(const std::string& symbol,
                                           size_t arity)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return Sort(this, d_nm->mkUnresolvedDatatypeSort(symbol, arity));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkUninterpretedSortConstructorSort(
    size_t arity, const std::optional<std::string>& symbol)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_CHECK_EXPECTED(arity > 0, arity, "arity") << "an arity > 0";
  return Sort(this, d_nm->mkSortConstructor(symbol.value_or(""), arity, true));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkTupleSort(const std::vector<Sort>& sorts)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  checkDomainSorts(sorts);
  return mkTupleSortHelper(sorts);
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkNullableSort(const Sort& sort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  TOVRA_API_ARG_CHECK_EXPECTED(sort.d_type->isFirstClass(), sort, "sort")
      << "first-class sort as domain sort";
  return Sort(this, d_nm->mkNullableType(*sort.d_type));
  TOVRA_API_TRY_CATCH_END;
}

Sort TermManager::mkParamSort(const std::optional<std::string>& symbol)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return Sort(this, symbol ? d_nm->mkSort(*symbol, true) : d_nm->mkSort());
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkSkolem(SkolemId id, const std::vector<Term>& indices)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  // The skolem manager knows no number of indices for some identifiers;
  // those have no skolem to make.
  TOVRA_API_CHECK(internal::SkolemManager::hasNumIndicesForSkolemId(id))
      << "invalid skolem identifier " << id
      << ", expected one that is made from indices";
  internal::SkolemManager* sm = d_nm->getSkolemManager();
  size_t n = sm->getNumIndicesForSkolemId(id);
  TOVRA_API_CHECK(indices.size() == n)
      << "invalid number of indices, expected " << n << " got "
      << indices.size();
  // The skolem's sort comes from the indices, so they must be usable.
  checkTerms(indices, "indices");
  std::vector<internal::Node> nodes = Term::termVectorToNodes(indices);
  if (internal::SkolemManager::isCommutativeSkolemId(id))
  {
    std::sort(nodes.begin(),
              nodes.end(),
              [](const internal::Node& a, const internal::Node& b) {
                return a.getId() < b.getId();
              });
  }
  return Term(this, sm->mkSkolemFunction(id, nodes));
  TOVRA_API_TRY_CATCH_END;
}

size_t TermManager::getNumIndicesForSkolemId(SkolemId id)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(internal::SkolemManager::hasNumIndicesForSkolemId(id))
      << "invalid skolem identifier " << id
      << ", expected one that is made from indices";
  return d_nm->getSkolemManager()->getNumIndicesForSkolemId(id);
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
