// Reads one SMT-LIB or SyGuS command at a time into its command object,
// doing at parse time what later commands depend on: scopes, the logic,
// named assertions and the declaration settings.
#ifndef TOVRA__PARSER__SMT2_CMD_PARSER_H
#define TOVRA__PARSER__SMT2_CMD_PARSER_H

#include <map>
#include <memory>
#include <string>

#include "parser/smt2_lexer.h"
#include "parser/smt2_state.h"
#include "parser/smt2_term_parser.h"

namespace tovra::parser {

class Cmd;

class Smt2CmdParser
{
 public:
  Smt2CmdParser(Smt2Lexer& lex, Smt2State& state, Smt2TermParser& tparser);
  virtual ~Smt2CmdParser() {}

  /** The next command; empty at the end of the input. */
  std::unique_ptr<Cmd> parseNextCommand();

 private:
  /** The next token, with a command name mapped to its command token. */
  Token nextCommandToken();
  std::unique_ptr<Cmd> parseCommand(Token tok);
  /** Records the last :named name as the assertion's name when it names t. */
  void applyNamedAssertion(const Term& t);
  /** The declaration rule: flattens a function sort result. */
  Sort flattenDeclaredSort(std::vector<Sort>& sorts, Sort t, bool checkLogic);
  std::unique_ptr<Cmd> parseDeclareDatatypes(bool isCo);
  std::unique_ptr<Cmd> parseDeclareDatatype(bool isCo);
  std::unique_ptr<Cmd> parseDefineSort();
  std::unique_ptr<Cmd> parseDefineFun();
  std::unique_ptr<Cmd> parseDefineFunRec();
  std::unique_ptr<Cmd> parseDefineFunsRec();
  std::unique_ptr<Cmd> parseSetOption();
  std::unique_ptr<Cmd> parseSynthFun(bool isInv);

  Smt2Lexer& d_lex;
  Smt2State& d_state;
  Smt2TermParser& d_tparser;
  std::map<std::string, Token> d_table;
};

}  // namespace tovra::parser

#endif
