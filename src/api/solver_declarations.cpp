// Declarations of function symbols, sorts and datatypes, and definitions of
// functions, ordinary and recursive.
#include "api/solver_checks.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "smt/solver_engine.h"
#include "theory/logic_info.h"
#include "theory/theory_id.h"
#include "tovra/tovra_solver.h"

namespace tovra {

/** The codomain checks of the definitions and declarations. */
#define TOVRA_API_SOLVER_CHECK_CODOMAIN_SORT(sort)                 \
  TOVRA_API_SOLVER_CHECK_SORT(sort, "sort");                       \
  TOVRA_API_ARG_CHECK_EXPECTED(!(sort).isFunction(), sort, "sort") \
      << "non-function sort as codomain sort"

/** The checks of parameters bvars, named name, against the domain sorts. */
#define TOVRA_API_SOLVER_CHECK_PARAMETERS(bvars, name, domain)               \
  TOVRA_API_ARG_SIZE_CHECK_EXPECTED((bvars).size() == (domain).size(), name) \
      << "'" << (domain).size() << "'";                                      \
  for (size_t i = 0, n = (domain).size(); i < n; ++i)                        \
  {                                                                          \
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(                                   \
        (bvars)[i].getSort() == (domain)[i], "sort of parameter", name, i)   \
        << "sort '" << (domain)[i] << "'";                                   \
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(                                   \
        (domain)[i].getTypeNode().isFirstClass(),                            \
        "domain sort",                                                       \
        "domain_sorts",                                                      \
        i)                                                                   \
        << "first-class sort of parameter of defined function";              \
  }

/** The logic checks of recursive definitions, on the user's logic. */
#define TOVRA_API_SOLVER_CHECK_RECURSION_LOGIC                          \
  {                                                                     \
    internal::LogicInfo logic = slv()->getUserLogicInfo();              \
    TOVRA_API_CHECK(logic.isQuantified())                               \
        << "recursive function definitions require a logic with "       \
           "quantifiers";                                               \
    TOVRA_API_CHECK(logic.isTheoryEnabled(internal::theory::THEORY_UF)) \
        << "recursive function definitions require a logic with "       \
           "uninterpreted functions";                                   \
  }

Term Solver::declareFun(const std::string& symbol,
                        const std::vector<Sort>& sorts,
                        const Sort& sort,
                        bool fresh) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  d_tm.checkDomainSorts(sorts, "the term manager of this solver object");
  TOVRA_API_SOLVER_CHECK_CODOMAIN_SORT(sort);
  internal::TypeNode type = *sort.d_type;
  if (!sorts.empty())
  {
    type = d_tm.getNodeManager()->mkFunctionType(
        Sort::sortVectorToTypeNodes(sorts), type);
  }
  internal::Node fun = d_tm.mkConstHelper(type, symbol, fresh);
  slv()->declareConst(fun);
  return Term(&d_tm, fun);
  TOVRA_API_TRY_CATCH_END;
}

Sort Solver::declareSort(const std::string& symbol,
                         uint32_t arity,
                         bool fresh) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::TypeNode type =
      d_tm.getNodeManager()->mkSortConstructor(symbol, arity, fresh);
  slv()->declareSort(type);
  return Sort(&d_tm, type);
  TOVRA_API_TRY_CATCH_END;
}

Sort Solver::declareDatatype(
    const std::string& symbol,
    const std::vector<DatatypeConstructorDecl>& ctors) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_CHECK_EXPECTED(!ctors.empty(), ctors, "ctors")
      << "a datatype declaration with at least one constructor";
  for (size_t i = 0, n = ctors.size(); i < n; ++i)
  {
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL(
        "datatype constructor declaration", ctors[i], "ctorsr", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(d_tm.isSameAs(ctors[i].d_tm),
                                          "datatype constructor declaration",
                                          "ctorsr",
                                          i)
        << "a datatype constructor declaration associated with the term "
           "manager of this solver object";
    TOVRA_API_CHECK(!ctors[i].d_ctor->isResolved())
        << "cannot use a constructor for multiple datatypes";
  }
  DatatypeDecl decl(&d_tm, symbol);
  for (const DatatypeConstructorDecl& ctor : ctors)
  {
    decl.addConstructor(ctor);
  }
  return Sort(&d_tm, d_tm.getNodeManager()->mkDatatypeType(*decl.d_dtype));
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::mkDefinedSymbol(const std::string& symbol,
                             const std::vector<Term>& boundVars,
                             const Sort& sort) const
{
  TOVRA_API_SOLVER_CHECK_BOUND_VARS(boundVars, "bound_vars");
  std::vector<Sort> domain;
  for (const Term& v : boundVars)
  {
    domain.push_back(v.getSort());
  }
  Sort funSort = domain.empty() ? sort : d_tm.mkFunctionSort(domain, sort);
  Term fun = d_tm.mkConst(funSort, symbol);
  TOVRA_API_SOLVER_CHECK_PARAMETERS(boundVars, "bound_vars", domain);
  return fun;
}

Term Solver::defineFun(const std::string& symbol,
                       const std::vector<Term>& boundVars,
                       const Sort& sort,
                       const Term& term,
                       bool global) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_CODOMAIN_SORT(sort);
  TOVRA_API_SOLVER_CHECK_TERM(term, "term");
  TOVRA_API_CHECK(sort == term.getSort())
      << "invalid sort of function body '" << term << "', expected '" << sort
      << "', found '" << term.getSort() << "'";
  Term fun = mkDefinedSymbol(symbol, boundVars, sort);
  d_slv->defineFunction(
      *fun.d_node, Term::termVectorToNodes(boundVars), *term.d_node, global);
  return fun;
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::defineFunRec(const std::string& symbol,
                          const std::vector<Term>& boundVars,
                          const Sort& sort,
                          const Term& term,
                          bool global) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_RECURSION_LOGIC;
  TOVRA_API_SOLVER_CHECK_TERM(term, "term");
  TOVRA_API_SOLVER_CHECK_CODOMAIN_SORT(sort);
  TOVRA_API_CHECK(sort == term.getSort())
      << "invalid sort of function body '" << term << "', expected '" << sort
      << "'";
  Term fun = mkDefinedSymbol(symbol, boundVars, sort);
  d_slv->defineFunctionRec(
      *fun.d_node, Term::termVectorToNodes(boundVars), *term.d_node, global);
  return fun;
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::defineFunRec(const Term& fun,
                          const std::vector<Term>& boundVars,
                          const Term& term,
                          bool global) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_RECURSION_LOGIC;
  TOVRA_API_SOLVER_CHECK_TERM(fun, "fun");
  TOVRA_API_SOLVER_CHECK_TERM(term, "term");
  if (fun.getSort().isFunction())
  {
    std::vector<Sort> domain = fun.getSort().getFunctionDomainSorts();
    TOVRA_API_SOLVER_CHECK_PARAMETERS(boundVars, "bound_vars", domain);
    Sort codomain = fun.getSort().getFunctionCodomainSort();
    TOVRA_API_CHECK(codomain == term.getSort())
        << "invalid sort of function body '" << term << "', expected '"
        << codomain << "'";
  }
  else
  {
    TOVRA_API_SOLVER_CHECK_BOUND_VARS(boundVars, "bound_vars");
    TOVRA_API_ARG_CHECK_EXPECTED(boundVars.empty(), fun, "fun")
        << "function or nullary symbol";
  }
  d_slv->defineFunctionRec(
      *fun.d_node, Term::termVectorToNodes(boundVars), *term.d_node, global);
  return fun;
  TOVRA_API_TRY_CATCH_END;
}

void Solver::defineFunsRec(const std::vector<Term>& funs,
                           const std::vector<std::vector<Term>>& boundVars,
                           const std::vector<Term>& terms,
                           bool global) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_RECURSION_LOGIC;
  for (size_t i = 0, n = funs.size(); i < n; ++i)
  {
    TOVRA_API_SOLVER_CHECK_TERM_AT(funs[i], "funs", i);
  }
  for (size_t i = 0, n = terms.size(); i < n; ++i)
  {
    TOVRA_API_SOLVER_CHECK_TERM_AT(terms[i], "terms", i);
  }
  size_t nfuns = funs.size();
  TOVRA_API_ARG_SIZE_CHECK_EXPECTED(boundVars.size() == nfuns, "bound_vars")
      << "'" << nfuns << "'";
  TOVRA_API_ARG_SIZE_CHECK_EXPECTED(terms.size() == nfuns, "terms")
      << "'" << nfuns << "'";
  for (size_t j = 0; j < nfuns; ++j)
  {
    const Term& fun = funs[j];
    const std::vector<Term>& bvars = boundVars[j];
    if (fun.getSort().isFunction())
    {
      std::vector<Sort> domain = fun.getSort().getFunctionDomainSorts();
      TOVRA_API_SOLVER_CHECK_BOUND_VARS(bvars, "bvars");
      TOVRA_API_SOLVER_CHECK_PARAMETERS(bvars, "bvars", domain);
      Sort codomain = fun.getSort().getFunctionCodomainSort();
      TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
          codomain == terms[j].getSort(), "sort of function body", "terms", j)
          << "'" << codomain << "'";
    }
    else
    {
      TOVRA_API_SOLVER_CHECK_BOUND_VARS(bvars, "bvars");
      TOVRA_API_ARG_CHECK_EXPECTED(bvars.empty(), fun, "fun")
          << "function or nullary symbol";
    }
  }
  std::vector<std::vector<internal::Node>> formals;
  for (const std::vector<Term>& bvars : boundVars)
  {
    formals.push_back(Term::termVectorToNodes(bvars));
  }
  slv()->defineFunctionsRec(Term::termVectorToNodes(funs),
                            formals,
                            Term::termVectorToNodes(terms),
                            global);
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
