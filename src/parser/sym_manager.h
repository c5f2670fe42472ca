// The state that reading SMT-LIB text and running its commands share
// besides the solver: the symbol table, the names given to terms, the
// declarations kept for models, the logic and the declaration policies.
#ifndef TOVRA__PARSER__SYM_MANAGER_H
#define TOVRA__PARSER__SYM_MANAGER_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "parser/symbol_table.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_term_manager.h"

namespace tovra::parser {

enum class NamingStatus
{
  NAMED = 0,
  HAS_NAME = 1,
  INSIDE_SCOPE = 2
};

class SymManager
{
 public:
  SymManager(TermManager& tm);
  ~SymManager();

  SymManager(const SymManager&) = delete;
  SymManager& operator=(const SymManager&) = delete;

  internal::parser::SymbolTable* getSymbolTable();
  size_t scopeLevel() const;

  bool bind(const std::string& name, Term obj, bool doOverload);
  bool bindType(const std::string& name, Sort t, bool isUser);
  bool bindType(const std::string& name,
                const std::vector<Sort>& params,
                Sort t,
                bool isUser);
  /** Binds the sorts, constructors, testers and selectors of a block. */
  bool bindMutualDatatypeTypes(const std::vector<Sort>& datatypes,
                               bool bindTesters = true);

  NamingStatus setExpressionName(Term t,
                                 const std::string& name,
                                 bool isAssertion = false);
  bool getExpressionName(Term t,
                         std::string& name,
                         bool isAssertion = false) const;
  void getExpressionNames(const std::vector<Term>& ts,
                          std::vector<std::string>& names,
                          bool areAssertions = false) const;
  std::map<Term, std::string> getExpressionNames(bool areAssertions) const;

  void addModelDeclarationSort(Sort s);
  void addModelDeclarationTerm(Term t);
  void addFunctionToSynthesize(Term f);
  std::vector<Sort> getDeclaredSorts() const;
  std::vector<Term> getDeclaredTerms() const;
  std::vector<Term> getFunctionsToSynthesize() const;
  void setLastSynthName(const std::string& name);
  const std::string& getLastSynthName() const;

  /** Opens a scope; a user scope (push) is skipped under global declarations.
   */
  void pushScope(bool isUserContext);
  /** Opens the scope of the bindings of a let, in which terms may be named. */
  void pushLetScope();
  void popScope();
  /**
   * Opens the scopes of a push command. They are counted, and opened, as
   * one scope, only when something is declared or named in them.
   */
  void pushUserScopes(uint32_t n);
  /** Opens the user scopes counted so far (see pushUserScopes). */
  void openUserScopes();
  /** Closes the scopes of a pop command; none when fewer are open. */
  void popUserScopes(uint32_t n);
  void reset();
  void resetAssertions();

  void setGlobalDeclarations(bool flag);
  bool getGlobalDeclarations() const;
  void setFreshDeclarations(bool flag);
  bool getFreshDeclarations() const;
  void setTermSortOverload(bool flag);
  bool getTermSortOverload() const;
  /**
   * Follows the value of a solver option that governs declarations
   * (global-declarations, fresh-declarations, term-sort-overload); other
   * options are none of its business. Called once the solver has accepted
   * the value, so that the two never disagree.
   */
  void followOption(const std::string& key, const std::string& value);
  /** Follows each of those options as the solver has it. */
  void followOptions(const Solver& solver);

  /** Sets the logic; a forced logic is only replaced by another forced one. */
  void setLogic(const std::string& logic, bool isForced = false);
  bool isLogicForced() const;
  bool isLogicSet() const;
  const std::string& getLogic() const;

 private:
  class Implementation;

  TermManager& d_termManager;
  std::unique_ptr<Implementation> d_implementation;
  bool d_globalDeclarations;
  bool d_freshDeclarations;
  bool d_termSortOverload;
  bool d_logicIsForced;
  bool d_logicIsSet;
  std::string d_logic;
};

}  // namespace tovra::parser

#endif
