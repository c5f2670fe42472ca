// The term manager's free constants and bound variables, tuples, nullable
// values and operations, and datatype declarations.
#include "api/api_checks.h"
#include "api/api_kind_tables.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "tovra/tovra_term_manager.h"

namespace tovra {

namespace ik = internal::kind;

Term TermManager::mkConst(const Sort& sort,
                          const std::optional<std::string>& symbol)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  return Term(this, mkConstHelper(*sort.d_type, symbol, true));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkVar(const Sort& sort,
                        const std::optional<std::string>& symbol)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  return Term(this, mkVarHelper(*sort.d_type, symbol));
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkTuple(const std::vector<Term>& terms)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  checkTerms(terms, "terms");
  std::vector<internal::TypeNode> types;
  types.reserve(terms.size());
  for (const Term& t : terms)
  {
    types.push_back(t.d_node->getType());
  }
  internal::TypeNode tt = d_nm->mkTupleType(types);
  internal::NodeBuilder nb(d_nm.get(),
                           publicToInternalKind(Kind::APPLY_CONSTRUCTOR));
  nb << tt.getDType()[0].getConstructor();
  for (const Term& t : terms)
  {
    nb << *t.d_node;
  }
  internal::Node res = nb.constructNode();
  res.getType(true);
  return Term(this, res);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkNullableSome(const Term& term)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_TERM(term, "term");
  internal::TypeNode nt = d_nm->mkNullableType(term.d_node->getType());
  internal::Node res =
      d_nm->mkNode(publicToInternalKind(Kind::APPLY_CONSTRUCTOR),
                   {nt.getDType()[1].getConstructor(), *term.d_node});
  return Term(this, res);
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkNullableNull(const Sort& sort)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_TM_CHECK_SORT(sort, "sort");
  TOVRA_API_ARG_CHECK_EXPECTED(sort.isNullable(), sort, "sort")
      << "nullable sort";
  internal::NodeBuilder nb(d_nm.get(),
                           publicToInternalKind(Kind::APPLY_CONSTRUCTOR));
  nb << sort.d_type->getDType()[0].getConstructor();
  internal::Node res = nb.constructNode();
  res.getType(true);
  return Term(this, res);
  TOVRA_API_TRY_CATCH_END;
}

// The operations on a term of a nullable sort: the checks, then the kind
// applied to the operator taken from the sort's datatype and the term.
#define TOVRA_TM_NULLABLE_OPERATION(method, kind, op)                  \
  Term TermManager::method(const Term& term)                           \
  {                                                                    \
    TOVRA_API_TRY_CATCH_BEGIN;                                         \
    TOVRA_API_TM_CHECK_TERM(term, "term");                             \
    Sort sort = term.getSort();                                        \
    TOVRA_API_ARG_CHECK_EXPECTED(sort.isNullable(), sort, "sort")      \
        << "nullable sort";                                            \
    const internal::DType& dt = sort.d_type->getDType();               \
    internal::Node res = d_nm->mkNode(kind, {op, *term.d_node});       \
    res.getType(true);                                                 \
    return Term(this, res);                                            \
    TOVRA_API_TRY_CATCH_END;                                           \
  }

TOVRA_TM_NULLABLE_OPERATION(mkNullableVal,
                            ik::APPLY_SELECTOR,
                            dt[1][0].getSelector())
TOVRA_TM_NULLABLE_OPERATION(mkNullableIsNull,
                            ik::APPLY_TESTER,
                            dt[0].getTester())
TOVRA_TM_NULLABLE_OPERATION(mkNullableIsSome,
                            ik::APPLY_TESTER,
                            dt[1].getTester())

#undef TOVRA_TM_NULLABLE_OPERATION

Term TermManager::mkNullableLift(Kind kind, const std::vector<Term>& args)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  // The lifted function applies the kind to the values alone, so it must
  // be a kind that needs no operator.
  TOVRA_API_KIND_CHECK(kind);
  internal::Kind k = publicToInternalKind(kind);
  TOVRA_API_KIND_CHECK_EXPECTED(ik::metaKindOf(k) == ik::metakind::OPERATOR,
                                kind)
      << "a kind that applies to terms without an operator";
  std::vector<internal::Node> vars;
  for (size_t i = 0, n = args.size(); i < n; ++i)
  {
    const Term& a = args[i];
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("term", a, "args", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(isSameAs(a.d_tm), "term", "args", i)
        << "a term associated with this term manager";
    internal::TypeNode type = a.d_node->getType();
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(type.isNullable(), "term", "args", i)
        << "a term of a nullable sort";
    vars.push_back(mkVarHelper(type.getNullableElementType()));
  }
  internal::Node bvl = internal::NodeBuilder(d_nm.get(), ik::BOUND_VAR_LIST)
                           .append(vars.begin(), vars.end())
                           .constructNode();
  internal::Node body = internal::NodeBuilder(d_nm.get(), k)
                            .append(vars.begin(), vars.end())
                            .constructNode();
  internal::Node lambda = d_nm->mkNode(ik::LAMBDA, bvl, body);
  internal::NodeBuilder nb(d_nm.get(), ik::NULLABLE_LIFT);
  nb << lambda;
  for (const Term& a : args)
  {
    nb << *a.d_node;
  }
  return Term(this, nb.constructNode());
  TOVRA_API_TRY_CATCH_END;
}

DatatypeConstructorDecl TermManager::mkDatatypeConstructorDecl(
    const std::string& name)
{
  return DatatypeConstructorDecl(this, name);
}

DatatypeDecl TermManager::mkDatatypeDecl(const std::string& name,
                                         bool isCoDatatype)
{
  return DatatypeDecl(this, name, isCoDatatype);
}

DatatypeDecl TermManager::mkDatatypeDecl(const std::string& name,
                                         const std::vector<Sort>& params,
                                         bool isCoDatatype)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  for (size_t i = 0, n = params.size(); i < n; ++i)
  {
    const Sort& s = params[i];
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("sort", s, "params", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(isSameAs(s.d_tm), "sort", "params", i)
        << "a sort associated with this term manager";
  }
  return DatatypeDecl(this, name, params, isCoDatatype);
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
