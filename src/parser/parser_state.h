// The language-independent state of reading one input: the solver and its
// term manager, the symbol manager, declaration checks, the cache of bound
// variables, and the helpers that turn parsed names into terms and sorts.
#ifndef TOVRA__PARSER__PARSER_STATE_H
#define TOVRA__PARSER__PARSER_STATE_H

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "parser/parser_state_callback.h"
#include "parser/sym_manager.h"
#include "parser/symbol_table.h"
#include "tovra/tovra_datatype_decl.h"
#include "tovra/tovra_kind.h"
#include "tovra/tovra_solver.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_term_manager.h"

namespace tovra::parser {

enum DeclarationCheck
{
  CHECK_DECLARED = 0,
  CHECK_UNDECLARED = 1,
  CHECK_NONE = 2
};

enum SymbolType
{
  SYM_VARIABLE = 0,
  SYM_SORT = 1
};

enum class ParsingMode
{
  DEFAULT = 0,
  STRICT = 1,
  LENIENT = 2
};

class ParserState
{
 public:
  ParserState(ParserStateCallback* psc,
              Solver* solver,
              SymManager* sm,
              ParsingMode parsingMode);
  virtual ~ParserState();

  ParserState(const ParserState&) = delete;
  ParserState& operator=(const ParserState&) = delete;

  Solver* getSolver() const { return d_solver; }
  SymManager* getSymbolManager() const { return d_symman; }
  ParsingMode getParsingMode() const { return d_parsingMode; }

  virtual bool logicIsSet() { return false; }
  /** The term of a name; an overloaded name needs the sort to choose. */
  virtual Term getExpressionForNameAndType(const std::string& name, Sort t);
  virtual bool getTesterName(Term cons, std::string& name);
  virtual Sort getParametricSort(const std::string& name,
                                 const std::vector<Sort>& params);
  virtual void reset() {}

  Term getVariable(const std::string& name);
  Sort getSort(const std::string& name);
  bool isDeclared(const std::string& name, SymbolType type = SYM_VARIABLE);
  virtual void checkDeclaration(const std::string& name,
                                DeclarationCheck check,
                                SymbolType type = SYM_VARIABLE,
                                std::string notes = "");
  bool isFunctionLike(Term fun);
  void checkFunctionLike(Term fun);
  Kind getKindForFunction(Term fun);
  void addOperator(Kind kind);

  Term bindVar(const std::string& name,
               const Sort& type,
               bool doOverload = false);
  void defineVar(const std::string& name,
                 const Term& val,
                 bool doOverload = false);
  Term bindBoundVar(const std::string& name,
                    const Sort& type,
                    bool fresh = true);
  std::vector<Term> bindBoundVars(
      const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
      bool fresh = true);
  std::vector<Term> bindBoundVars(const std::vector<std::string>& names,
                                  const Sort& type);
  /** As bindBoundVars, fresh for a name whose cached variable a let binding
   * mentions. */
  std::vector<Term> bindBoundVarsCtx(
      const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
      const std::vector<std::vector<std::pair<std::string, Term>>>& letBinders,
      bool fresh = true);
  void defineType(const std::string& name,
                  const Sort& type,
                  bool isUser = true);
  void defineType(const std::string& name,
                  const std::vector<Sort>& params,
                  const Sort& type,
                  bool isUser = true);

  Sort mkSort(const std::string& name);
  Sort mkSortConstructor(const std::string& name, size_t arity);
  Sort mkUnresolvedType(const std::string& name);
  Sort mkUnresolvedType(const std::string& name, size_t arity);
  Sort mkUnresolvedTypeConstructor(const std::string& name, size_t arity);
  Sort mkUnresolvedTypeConstructor(const std::string& name,
                                   const std::vector<Sort>& params);
  std::vector<Sort> mkMutualDatatypeTypes(std::vector<DatatypeDecl>& datatypes);
  Sort flattenFunctionType(std::vector<Sort>& sorts,
                           Sort range,
                           std::vector<Term>& flattenVars);
  Sort flattenFunctionType(std::vector<Sort>& sorts, Sort range);
  Sort mkFlatFunctionType(std::vector<Sort>& sorts, Sort range);

  Term mkHoApply(Term expr, const std::vector<Term>& args);
  Term applyTypeAscription(Term t, Sort s);
  Term mkCharConstant(const std::string& s);
  std::string stripQuotes(const std::string& s);
  /**
   * The value of a numeral used as an index, width or count; a parse error
   * when it is not a numeral or does not fit in 32 bits.
   */
  uint32_t numeralToUnsigned(const std::string& s);

  void warning(const std::string& msg) { d_psc->warning(msg); }
  /** Raises a parse error at the current position. */
  [[noreturn]] void parseError(const std::string& msg);
  [[noreturn]] void unexpectedEOF(const std::string& msg);
  void attributeNotSupported(const std::string& attr);

  size_t scopeLevel() const { return d_symman->scopeLevel(); }
  void pushScope(bool isUserContext = false);
  /** Opens the scope of the bindings of a let. */
  void pushLetScope();
  void popScope();
  /** Opens the scope of get-value, with the model's values of declared sorts
   * named. */
  void pushGetValueScope();

 protected:
  Solver* d_solver;
  TermManager* d_tm;
  ParserStateCallback* d_psc;
  SymManager* d_symman;
  internal::parser::SymbolTable* d_symtab;
  bool d_checksEnabled;
  ParsingMode d_parsingMode;
  bool d_parseOnly;
  std::set<Kind> d_logicOperators;
  std::set<std::string> d_attributesWarnedAbout;
  std::map<std::pair<std::string, Sort>, Term> d_varCache;
};

}  // namespace tovra::parser

#endif
