// The parser state of the SMT-LIB 2.6 and SyGuS 2.1 reader: the logic and
// the operator symbols it enables, the building of terms from parsed
// operators, and the checks, scopes and named terms of the language.
#ifndef TOVRA__PARSER__SMT2_STATE_H
#define TOVRA__PARSER__SMT2_STATE_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "parser/parse_op.h"
#include "parser/parser_state.h"
#include "parser/smt2_operator_tables.h"
#include "theory/logic_info.h"
#include "tovra/expr/skolem_id_enum.h"
#include "tovra/tovra_enums.h"
#include "tovra/tovra_grammar.h"

namespace tovra::parser {

class Cmd;

class Smt2State : public ParserState
{
 public:
  Smt2State(ParserStateCallback* psc,
            Solver* solver,
            SymManager* sm,
            ParsingMode parsingMode,
            bool isSygus = false);
  ~Smt2State() override;

  // Logic set-up and operator tables.

  /** Loads the operator symbols, sorts and constants of the logic. */
  void setLogic(std::string name);
  bool logicIsSet() override { return d_logicFixed; }
  bool isTheoryEnabled(internal::theory::TheoryId theory) const;
  bool isHoEnabled() const;
  bool hasCardinalityConstraints() const;
  bool isOperatorEnabled(const std::string& name) const;
  bool isIndexedOperatorEnabled(const std::string& name) const;
  Kind getOperatorKind(const std::string& name) const;

  // Building terms from parse operators.

  Term applyParseOp(ParseOp& p, std::vector<Term>& args);
  Term mkIndexedOp(Kind k,
                   const std::vector<std::string>& symbols,
                   const std::vector<Term>& args);
  Term parseOpToExpr(ParseOp& p);
  void parseOpApplyTypeAscription(ParseOp& p, Sort type);
  Term mkIndexedConstant(const std::string& name,
                         const std::vector<uint32_t>& numerals);
  Term mkIndexedConstant(const std::string& name,
                         const std::vector<std::string>& symbols);
  Kind getIndexedOpKind(const std::string& name);
  Kind getClosureKind(const std::string& name);
  bool isClosure(const std::string& name) const;
  Sort getIndexedSort(const std::string& name,
                      const std::vector<std::string>& numerals);
  Sort getParametricSort(const std::string& name,
                         const std::vector<Sort>& args) override;
  bool getTesterName(Term cons, std::string& name) override;
  bool isAbstractValue(const std::string& name) const;
  Term mkRealOrIntFromNumeral(const std::string& str);
  Term mkAnd(const std::vector<Term>& es) const;
  static bool isConstBv(const Term& t)
  {
    return t.getKind() == Kind::CONST_BITVECTOR;
  }

  // Checks, scopes, named terms and mode keywords.

  void checkThatLogicIsSet();
  void checkLogicAllowsFreeSorts();
  void checkLogicAllowsFunctions();
  [[noreturn]] void parseErrorLogic(const std::string& msg);
  void checkUserSymbol(const std::string& name);
  void checkDeclaration(const std::string& name,
                        DeclarationCheck check,
                        SymbolType type = SYM_VARIABLE,
                        std::string notes = "") override;
  std::unique_ptr<Cmd> handlePush(std::optional<uint32_t> scopes);
  std::unique_ptr<Cmd> handlePop(std::optional<uint32_t> scopes);
  Term setupDefineFunRecScope(
      const std::string& fname,
      const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
      Sort t,
      std::vector<Term>& flattenVars);
  void pushDefineFunRecScope(
      const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
      Term func,
      const std::vector<Term>& flattenVars,
      std::vector<Term>& bvs);
  std::unique_ptr<Cmd> invConstraint(const std::vector<std::string>& names);
  void notifyNamedExpression(Term& expr, std::string name);
  /**
   * Opens the scope in which the terms of a get-value command are read.
   * Such terms may not be named: a name given in them is not bound, and
   * endGetValue returns the first such name (empty when there was none)
   * after closing the scope.
   */
  void beginGetValue();
  std::string endGetValue();
  void setLastNamedTerm(Term e, std::string name);
  void clearLastNamedTerm();
  std::pair<Term, std::string> lastNamedTerm() const;
  void reset() override;
  bool sygus() const { return d_sygusInput; }
  bool usingFreshBinders() const { return d_useFreshBinders; }
  Grammar* mkGrammar(const std::vector<Term>& boundVars,
                     const std::vector<Term>& ntSymbols);
  bool hasGrammars() const;
  modes::BlockModelsMode getBlockModelsMode(const std::string& mode);
  modes::LearnedLitType getLearnedLitType(const std::string& mode);
  modes::ProofComponent getProofComponent(const std::string& pc);
  modes::FindSynthTarget getFindSynthTarget(const std::string& fst);

 private:
  /** Inserts the entries of a group, skipping non-strict ones in strict mode.
   */
  void addOperatorGroup(const OperatorGroup& group);
  /**
   * Defines a constant of a theory symbol; one whose theory cannot build
   * it yet is remembered, and a use of its name fails with the reason.
   */
  void defineTheoryConstant(const std::string& name,
                            const std::function<Term()>& make);
  void addOperator(Kind k, const std::string& name);
  void addIndexedOperator(Kind k, const std::string& name);
  void addClosureKind(Kind k, const std::string& name);
  void addSkolemId(SkolemId id, const std::string& name);
  void addCoreSymbols();
  void addSkolemSymbols();
  void addDatatypesSymbols();
  void addStringSymbols();
  void addFloatingPointSymbols();
  void addSepSymbols();
  bool isStrict() const { return d_parsingMode == ParsingMode::STRICT; }
  /** The builtin operator step of applyParseOp. */
  Term applyBuiltinOp(Kind kind, const ParseOp& p, std::vector<Term>& args);
  /**
   * Refuses n arguments for the operator name of the kind when they are too
   * few or too many for it, saying how many it takes.
   */
  void checkArity(Kind kind, const std::string& name, size_t n);

  bool d_sygusInput;
  bool d_useFreshBinders;
  bool d_logicFixed;
  internal::LogicInfo d_logicInfo;
  std::unordered_map<std::string, Kind> d_plainOperators;
  std::unordered_map<std::string, SkolemId> d_skolemSymbols;
  std::unordered_map<std::string, Kind> d_indexedOperators;
  std::unordered_map<std::string, Kind> d_binderKinds;
  std::unordered_map<std::string, std::string> d_unavailableConstants;
  std::pair<Term, std::string> d_lastNamed;
  /** Whether the terms of a get-value command are being read. */
  bool d_inGetValue = false;
  /** The first name given to such a term. */
  std::string d_getValueName;
  std::vector<std::unique_ptr<Grammar>> d_ownedGrammars;
};

}  // namespace tovra::parser

#endif
