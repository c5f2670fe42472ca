// The handle of a syntax-guided synthesis grammar: bound variables,
// non-terminal symbols (the first is the start symbol) and the rules of
// each. Copies share the grammar; once resolved it can no longer change.
#ifndef TOVRA__TOVRA_GRAMMAR_H
#define TOVRA__TOVRA_GRAMMAR_H

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "tovra/tovra_fwd.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"

namespace tovra {

class Grammar
{
  friend class Solver;
  friend struct std::hash<Grammar>;

 public:
  /** The null grammar. */
  Grammar();
  ~Grammar();
  Grammar(const Grammar& g) = default;
  Grammar& operator=(const Grammar& g) = default;

  /** Identity of the internal grammars; two null grammars are equal. */
  bool operator==(const Grammar& grammar) const;
  bool operator!=(const Grammar& grammar) const;

  bool isNull() const;
  /** A rule of ntSymbol; a rule it has already is ignored. */
  void addRule(const Term& ntSymbol, const Term& rule);
  /** The rules in order; nothing is added when one is refused. */
  void addRules(const Term& ntSymbol, const std::vector<Term>& rules);
  /** Lets ntSymbol produce any constant of its sort. */
  void addAnyConstant(const Term& ntSymbol);
  /** Lets ntSymbol produce the bound variables of a fitting sort. */
  void addAnyVariable(const Term& ntSymbol);
  /** The grammar in SyGuS syntax; empty while no symbol has a rule. */
  std::string toString() const;

  // For the library's own use.
  /**
   * The grammar made by the solver's mkGrammar, which checks the bound
   * variables and the symbols.
   */
  Grammar(TermManager* tm,
          const std::vector<Term>& sygusVars,
          const std::vector<Term>& ntSymbols);
  /** Resolves the grammar once; the sort of the start symbol's datatype. */
  Sort resolve();

 private:
  /** The checks that every change makes first. */
  void checkModifiable(const Term& ntSymbol) const;

  TermManager* d_tm;
  std::shared_ptr<internal::SygusGrammar> d_grammar;
};

/** Writes toString of the grammar. */
std::ostream& operator<<(std::ostream& out, const Grammar& grammar);

}  // namespace tovra

namespace std {

/** The identity of the internal grammar; 0 for the null grammar. */
template <>
struct hash<tovra::Grammar>
{
  size_t operator()(const tovra::Grammar& grammar) const;
};

}  // namespace std

#endif
