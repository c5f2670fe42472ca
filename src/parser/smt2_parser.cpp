#include "parser/smt2_parser.h"

#include "parser/commands/cmd.h"

namespace tovra::parser {

Smt2Parser::Smt2Parser(Solver* solver,
                       SymManager* sm,
                       ParsingMode pm,
                       bool isSygus)
    : Parser(solver, sm),
      d_slex(pm == ParsingMode::STRICT, isSygus),
      d_state(this, solver, sm, pm, isSygus),
      d_termParser(d_slex, d_state),
      d_cmdParser(d_slex, d_state, d_termParser)
{
  d_lex = &d_slex;
}

Smt2Parser::~Smt2Parser()
{
}

void Smt2Parser::setLogic(const std::string& name)
{
  d_state.setLogic(name);
}

std::unique_ptr<Cmd> Smt2Parser::parseNextCommand()
{
  return d_cmdParser.parseNextCommand();
}

Term Smt2Parser::parseNextTerm()
{
  if (d_slex.peekToken() == Token::EOF_TOK)
  {
    return Term();
  }
  d_state.checkThatLogicIsSet();
  return d_termParser.parseTerm();
}

}  // namespace tovra::parser
