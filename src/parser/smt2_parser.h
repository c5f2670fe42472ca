// The parser object of SMT-LIB 2.6 and SyGuS 2.1: the lexer, the state,
// the term parser and the command parser of one input language.
#ifndef TOVRA__PARSER__SMT2_PARSER_H
#define TOVRA__PARSER__SMT2_PARSER_H

#include "parser/parser.h"
#include "parser/smt2_cmd_parser.h"
#include "parser/smt2_lexer.h"
#include "parser/smt2_state.h"
#include "parser/smt2_term_parser.h"

namespace tovra::parser {

class Smt2Parser : public Parser
{
 public:
  Smt2Parser(Solver* solver, SymManager* sm, ParsingMode pm, bool isSygus);
  ~Smt2Parser() override;

  void setLogic(const std::string& name) override;

 protected:
  std::unique_ptr<Cmd> parseNextCommand() override;
  Term parseNextTerm() override;

 private:
  Smt2Lexer d_slex;
  Smt2State d_state;
  Smt2TermParser d_termParser;
  Smt2CmdParser d_cmdParser;
};

}  // namespace tovra::parser

#endif
