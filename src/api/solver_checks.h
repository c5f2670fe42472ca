// The argument checks that the solver's methods share: a handle argument
// must be present and belong to the solver's term manager.
#ifndef TOVRA__API__SOLVER_CHECKS_H
#define TOVRA__API__SOLVER_CHECKS_H

#include "api/api_checks.h"
#include "expr/node.h"
#include "expr/sygus_grammar.h"

/** The null-argument and manager checks of a term argument. */
#define TOVRA_API_SOLVER_CHECK_TERM(term, name) \
  TOVRA_API_ARG_CHECK_NOT_NULL(term, name);     \
  TOVRA_API_CHECK(d_tm.isSameAs((term).d_tm))   \
      << "Given term is not associated with the term manager of this solver"

/** The null-argument and manager checks of a sort argument. */
#define TOVRA_API_SOLVER_CHECK_SORT(sort, name) \
  TOVRA_API_ARG_CHECK_NOT_NULL(sort, name);     \
  TOVRA_API_CHECK(d_tm.isSameAs((sort).d_tm))   \
      << "Given sort is not associated with the term manager of this solver"

/**
 * The null element check and the manager element check of the element at
 * index i of a vector of terms.
 */
#define TOVRA_API_SOLVER_CHECK_TERM_AT(term, name, i)           \
  TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("term", term, name, i); \
  TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(                        \
      d_tm.isSameAs((term).d_tm), "term", name, i)              \
      << "a term associated with the term manager of this solver"

/**
 * The checks of a vector of bound variables named name: each element in
 * turn must be present, of the solver's term manager and a bound variable.
 */
#define TOVRA_API_SOLVER_CHECK_BOUND_VARS(bvars, name)   \
  for (size_t i = 0, n = (bvars).size(); i < n; ++i)     \
  {                                                      \
    TOVRA_API_SOLVER_CHECK_TERM_AT((bvars)[i], name, i); \
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(               \
        (bvars)[i].getNode().getKind()                   \
            == ::tovra::internal::kind::BOUND_VARIABLE,  \
        "bound variable",                                \
        name,                                            \
        i)                                               \
        << "a bound variable";                           \
  }

/** The null-argument and manager checks of a grammar argument. */
#define TOVRA_API_SOLVER_CHECK_GRAMMAR(grammar)                           \
  TOVRA_API_CHECK((grammar).d_grammar != nullptr)                         \
      << "invalid null argument for 'grammar'";                           \
  TOVRA_API_CHECK(d_tm.isSameAs((grammar).d_tm))                          \
      << "Given grammar is not associated with the term manager of this " \
         "solver"

/** The check that every non-terminal symbol of a grammar has a rule. */
#define TOVRA_API_SOLVER_CHECK_GRAMMAR_RULES(grammar)             \
  TOVRA_API_CHECK(::tovra::hasRulesForAll(*(grammar).d_grammar))  \
      << "invalid grammar, must have at least one rule for each " \
         "non-terminal symbol"

namespace tovra {

inline bool hasRulesForAll(const internal::SygusGrammar& g)
{
  for (const internal::Node& nt : g.getNtSyms())
  {
    if (g.getRulesFor(nt).empty())
    {
      return false;
    }
  }
  return true;
}

}  // namespace tovra

#endif
