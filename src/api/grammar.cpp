#include <algorithm>
#include <ostream>

#include "api/api_checks.h"
#include "expr/node.h"
#include "expr/sygus_grammar.h"
#include "expr/type_node.h"
#include "tovra/tovra_grammar.h"
#include "tovra/tovra_term_manager.h"

namespace tovra {

namespace {

constexpr const char* s_foreignTerm =
    "Given term is not associated with the term manager this object is "
    "associated with";

/** Whether n is one of nodes (identity of nodes). */
bool contains(const std::vector<internal::Node>& nodes,
              const internal::Node& n)
{
  return std::find(nodes.begin(), nodes.end(), n) != nodes.end();
}

}  // namespace

Grammar::Grammar() : d_tm(nullptr), d_grammar() {}

Grammar::Grammar(TermManager* tm,
                 const std::vector<Term>& sygusVars,
                 const std::vector<Term>& ntSymbols)
    : d_tm(tm),
      d_grammar(std::make_shared<internal::SygusGrammar>(
          Term::termVectorToNodes(sygusVars),
          Term::termVectorToNodes(ntSymbols)))
{
}

Grammar::~Grammar() {}

bool Grammar::operator==(const Grammar& grammar) const
{
  return d_grammar == grammar.d_grammar;
}

bool Grammar::operator!=(const Grammar& grammar) const
{
  return d_grammar != grammar.d_grammar;
}

bool Grammar::isNull() const { return d_grammar == nullptr; }

void Grammar::checkModifiable(const Term& ntSymbol) const
{
  TOVRA_API_CHECK(!d_grammar->isResolved())
      << "Grammar cannot be modified after passing it as an argument to "
         "synthFun";
  TOVRA_API_ARG_CHECK_NOT_NULL(ntSymbol, "ntSymbol");
  TOVRA_API_CHECK(d_tm->isSameAs(ntSymbol.d_tm)) << s_foreignTerm;
}

#define TOVRA_GRAMMAR_CHECK_NOT_NULL(sig) \
  TOVRA_API_CHECK(!isNull())              \
      << "invalid call to '" << (sig) << "', expected non-null object"

#define TOVRA_GRAMMAR_CHECK_NON_TERMINAL(ntSymbol)                          \
  TOVRA_API_ARG_CHECK_EXPECTED(                                             \
      contains(d_grammar->getNtSyms(), *(ntSymbol).d_node),                 \
      ntSymbol,                                                             \
      "ntSymbol")                                                           \
      << "ntSymbol to be one of the non-terminal symbols given in the "     \
         "predeclaration"

void Grammar::addRule(const Term& ntSymbol, const Term& rule)
{
  TOVRA_GRAMMAR_CHECK_NOT_NULL(
      "void tovra::Grammar::addRule(const Term &, const Term &)");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkModifiable(ntSymbol);
  TOVRA_API_ARG_CHECK_NOT_NULL(rule, "rule");
  TOVRA_API_CHECK(d_tm->isSameAs(rule.d_tm)) << s_foreignTerm;
  TOVRA_GRAMMAR_CHECK_NON_TERMINAL(ntSymbol);
  TOVRA_API_CHECK(
      ntSymbol.d_node->getType().isInstanceOf(rule.d_node->getType()))
      << "expected ntSymbol and rule to have the same sort";
  d_grammar->addRule(*ntSymbol.d_node, *rule.d_node);
  TOVRA_API_TRY_CATCH_END;
}

void Grammar::addRules(const Term& ntSymbol, const std::vector<Term>& rules)
{
  TOVRA_GRAMMAR_CHECK_NOT_NULL(
      "void tovra::Grammar::addRules(const Term &, const std::vector<Term> "
      "&)");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkModifiable(ntSymbol);
  internal::TypeNode ntType = ntSymbol.d_node->getType();
  for (size_t i = 0, n = rules.size(); i < n; ++i)
  {
    const Term& rule = rules[i];
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("term", rule, "rules", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
        d_tm->isSameAs(rule.d_tm), "term", "rules", i)
        << "a term associated with the term manager this object is "
           "associated with";
    TOVRA_API_CHECK(rule.d_node->getType() == ntType)
        << "Expected term with sort " << ntSymbol.getSort() << " at index "
        << i << " in rules";
  }
  TOVRA_GRAMMAR_CHECK_NON_TERMINAL(ntSymbol);
  d_grammar->addRules(*ntSymbol.d_node, Term::termVectorToNodes(rules));
  TOVRA_API_TRY_CATCH_END;
}

void Grammar::addAnyConstant(const Term& ntSymbol)
{
  TOVRA_GRAMMAR_CHECK_NOT_NULL(
      "void tovra::Grammar::addAnyConstant(const Term &)");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkModifiable(ntSymbol);
  TOVRA_GRAMMAR_CHECK_NON_TERMINAL(ntSymbol);
  d_grammar->addAnyConstant(*ntSymbol.d_node, ntSymbol.d_node->getType());
  TOVRA_API_TRY_CATCH_END;
}

void Grammar::addAnyVariable(const Term& ntSymbol)
{
  TOVRA_GRAMMAR_CHECK_NOT_NULL(
      "void tovra::Grammar::addAnyVariable(const Term &)");
  TOVRA_API_TRY_CATCH_BEGIN;
  checkModifiable(ntSymbol);
  TOVRA_GRAMMAR_CHECK_NON_TERMINAL(ntSymbol);
  d_grammar->addAnyVariable(*ntSymbol.d_node);
  TOVRA_API_TRY_CATCH_END;
}

#undef TOVRA_GRAMMAR_CHECK_NON_TERMINAL

Sort Grammar::resolve()
{
  TOVRA_GRAMMAR_CHECK_NOT_NULL("Sort tovra::Grammar::resolve()");
  TOVRA_API_TRY_CATCH_BEGIN;
  return Sort(d_tm, d_grammar->resolve(false));
  TOVRA_API_TRY_CATCH_END;
}

#undef TOVRA_GRAMMAR_CHECK_NOT_NULL

std::string Grammar::toString() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  if (d_grammar == nullptr || !d_grammar->hasRules())
  {
    return "";
  }
  return d_grammar->toString();
  TOVRA_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out, const Grammar& grammar)
{
  return out << grammar.toString();
}

}  // namespace tovra

namespace std {

size_t hash<tovra::Grammar>::operator()(const tovra::Grammar& grammar) const
{
  return grammar.d_grammar == nullptr
             ? 0
             : std::hash<const void*>()(grammar.d_grammar.get());
}

}  // namespace std
