// The formulas asserted to one solver engine, per user level: asserted
// formulas, definitions (of which the global ones survive pops) and the
// assumptions of the check under way. A definition becomes a top-level
// substitution so that preprocessing replaces the symbol everywhere.
#ifndef TOVRA__SMT__ASSERTIONS_H
#define TOVRA__SMT__ASSERTIONS_H

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::smt {

class Assertions : protected EnvObj
{
 public:
  explicit Assertions(Env& env);
  ~Assertions() override;

  /** Adds the global definitions missing at the current user level. */
  void refresh();
  /** Throws when formula is not Boolean; see addFormula for the rest. */
  void assertFormula(const Node& n);
  /**
   * n is the equality that defines a symbol; a global one reaches the
   * assertion list with the next refresh, at every later level.
   */
  void addDefineFunDefinition(Node n, bool global);
  /**
   * Records that funcs are being defined recursively, at the current user
   * level or, when global, for good. Throws RecoverableModalException,
   * recording nothing, when a definition of one of them is in force or
   * funcs names one twice.
   */
  void addRecDefinedFunctions(const std::vector<Node>& funcs, bool global);
  /** Each assumption is type checked, then added as a formula. */
  void setAssumptions(const std::vector<Node>& assumptions);
  /** Throws TypeCheckingExceptionPrivate unless n is Boolean. */
  void ensureBoolean(const Node& n);

  const std::vector<Node>& getAssumptions() const { return d_assumptions; }
  const context::CDList<Node>& getAssertionList() const
  {
    return d_assertionList;
  }
  const context::CDList<Node>& getAssertionListDefinitions() const
  {
    return d_definitionList;
  }
  /** The definitions at the current level. */
  std::unordered_set<Node> getCurrentAssertionListDefitions() const;

 private:
  /**
   * Appends n; a definition whose symbol does not occur in its (substituted)
   * right side becomes a top-level substitution. Throws for a free
   * variable when maybeHasFv.
   */
  void addFormula(TNode n, bool isFunDef, bool maybeHasFv);
  /** Whether the formula is a definition it has turned into a substitution. */
  bool addDefinition(TNode n, bool isFunDef);

  context::CDList<Node> d_assertionList;
  context::CDList<Node> d_definitionList;
  std::vector<Node> d_globalDefinitions;
  context::CDO<size_t> d_globalDefinitionsIndex;
  std::vector<Node> d_assumptions;
  context::CDHashSet<Node> d_recDefinedFuns;
  std::unordered_set<Node> d_globalRecDefinedFuns;
};

}  // namespace tovra::internal::smt

#endif
