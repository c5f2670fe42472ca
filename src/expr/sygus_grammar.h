// A syntax-guided synthesis grammar: the variables of the function to
// synthesise, the non-terminal symbols (the first is the start symbol) and
// the rules of each non-terminal. Resolving it into sygus datatypes needs
// the sygus datatype layer, which is not built yet.
#ifndef TOVRA__EXPR__SYGUS_GRAMMAR_H
#define TOVRA__EXPR__SYGUS_GRAMMAR_H

#include <string>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class SygusGrammar
{
 public:
  /** Each non-terminal starts with an empty rule list; unresolved. */
  SygusGrammar(const std::vector<Node>& sygusVars,
               const std::vector<Node>& ntSyms);

  /** Appends the rule unless ntSym has it already. */
  void addRule(const Node& ntSym, const Node& rule);
  void addRules(const Node& ntSym, const std::vector<Node>& rules);
  /** The rule that stands for any constant of sort tn. */
  void addAnyConstant(const Node& ntSym, const TypeNode& tn);
  /** Each sygus variable whose type ntSym's type is an instance of. */
  void addAnyVariable(const Node& ntSym);

  /** The sygus datatype sort of the start symbol, made once. */
  TypeNode resolve(bool allowAny = false);
  bool isResolved() const { return !d_resolvedType.isNull(); }
  /** Whether some non-terminal has a rule. */
  bool hasRules() const;
  const std::vector<Node>& getSygusVars() const { return d_sygusArgs; }
  const std::vector<Node>& getNtSyms() const { return d_nonTerminals; }
  /** ntSym must be a non-terminal of the grammar. */
  const std::vector<Node>& getRulesFor(const Node& ntSym) const;
  /** The grammar in SyGuS syntax, from a resolved copy. */
  std::string toString() const;

 private:
  std::vector<Node> d_sygusArgs;
  std::vector<Node> d_nonTerminals;
  std::unordered_map<Node, std::vector<Node>> d_ruleLists;
  /** Null until resolved. */
  TypeNode d_resolvedType;
};

}  // namespace tovra::internal

#endif
