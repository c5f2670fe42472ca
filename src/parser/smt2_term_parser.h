// Reads SMT-LIB terms, sorts, grammars, datatype definitions and symbolic
// expressions from the lexer's tokens. Nested constructs are kept on
// explicit stacks, so the input's nesting depth never reaches the machine
// stack.
#ifndef TOVRA__PARSER__SMT2_TERM_PARSER_H
#define TOVRA__PARSER__SMT2_TERM_PARSER_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parser/parse_op.h"
#include "parser/smt2_lexer.h"
#include "parser/smt2_state.h"
#include "tovra/tovra_datatype_decl.h"
#include "tovra/tovra_grammar.h"

namespace tovra::parser {

class Smt2TermParser
{
 public:
  Smt2TermParser(Smt2Lexer& lex, Smt2State& state);
  virtual ~Smt2TermParser() {}

  Term parseTerm();
  std::vector<Term> parseTermList();
  Sort parseSort();
  std::vector<Sort> parseSortList();
  std::vector<std::pair<std::string, Sort>> parseSortedVarList();
  std::vector<std::string> parseSymbolList(DeclarationCheck check,
                                           SymbolType type);
  std::vector<std::string> parseNumeralList();
  std::string parseSymbol(DeclarationCheck check, SymbolType type);
  std::string parseKeyword();
  /** A string literal; with unescape, without quotes and doubled quotes. */
  std::string parseStr(bool unescape);
  uint32_t parseIntegerNumeral();
  Term parseSymbolicExpr();
  Term parseMatchCasePattern(Sort headSort, std::vector<Term>& boundVars);
  /** A grammar when the next token opens one, else null. */
  Grammar* parseGrammarOrNull(const std::vector<Term>& sygusVars);
  Grammar* parseGrammar(const std::vector<Term>& sygusVars);
  std::vector<DatatypeDecl> parseDatatypesDef(
      bool isCo,
      const std::vector<std::string>& dnames,
      const std::vector<uint32_t>& arities);
  void parseConstructorDefinitionList(DatatypeDecl& type);

  ParseOp continueParseIndexedIdentifier(bool isOperator);
  ParseOp continueParseQualifiedIdentifier(bool isOperator);
  std::string tokenStrToSymbol(Token tok);
  void unescapeString(std::string& s);
  uint32_t tokenStrToUnsigned();

 private:
  /** Refuses a bit-vector literal wider than a width can say. */
  void checkLiteralWidth(size_t width);

  Smt2Lexer& d_lex;
  Smt2State& d_state;
};

}  // namespace tovra::parser

#endif
