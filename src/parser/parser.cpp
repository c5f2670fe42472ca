#include "parser/parser.h"

#include <new>

#include "parser/commands/cmd.h"
#include "parser/smt2_parser.h"
#include "tovra/tovra_parser_exception.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

Parser::Parser(Solver* solver, SymManager* sm)
    : d_solver(solver), d_sm(sm), d_lex(nullptr), d_done(true)
{
}

Parser::~Parser()
{
}

std::unique_ptr<Parser> Parser::mkParser(modes::InputLanguage lang,
                                         Solver* solver,
                                         SymManager* sm)
{
  if (lang != modes::InputLanguage::SMT_LIB_2_6 &&
      lang != modes::InputLanguage::SYGUS_2_1)
  {
    throw TOVRAApiException(
        "unable to detect input file format, set the option lang");
  }
  std::string mode = solver->getOption("parsing-mode");
  ParsingMode pm = mode == "strict"    ? ParsingMode::STRICT
                   : mode == "lenient" ? ParsingMode::LENIENT
                                       : ParsingMode::DEFAULT;
  return std::make_unique<Smt2Parser>(
      solver, sm, pm, lang == modes::InputLanguage::SYGUS_2_1);
}

void Parser::warning(const std::string& msg)
{
  d_lex->warning(msg);
}

void Parser::parseError(const std::string& msg)
{
  d_lex->parseError(msg);
}

void Parser::unexpectedEOF(const std::string& msg)
{
  d_lex->parseError(msg, true);
}

void Parser::setInput(std::unique_ptr<Input> input, const std::string& name)
{
  d_input = std::move(input);
  d_done = false;
  d_lex->initialize(d_input.get(), name);
}

void Parser::setFileInput(const std::string& filename)
{
  setInput(Input::mkFileInput(filename), filename);
}

void Parser::setStreamInput(std::istream& input, const std::string& name)
{
  setInput(Input::mkStreamInput(input), name);
}

void Parser::setStringInput(const std::string& input, const std::string& name)
{
  setInput(Input::mkStringInput(input), name);
}

std::unique_ptr<Cmd> Parser::nextCommand()
{
  if (d_input == nullptr)
  {
    // The input could not be set (a file that did not open).
    d_done = true;
    return nullptr;
  }
  try
  {
    std::unique_ptr<Cmd> cmd = parseNextCommand();
    d_done = cmd == nullptr;
    return cmd;
  }
  catch (const ParserException&)
  {
    d_done = true;
    throw;
  }
  catch (const std::bad_alloc&)
  {
    // Running out of memory says nothing about the input.
    d_done = true;
    throw;
  }
  catch (const std::exception& e)
  {
    d_done = true;
    d_lex->parseError(e.what());
  }
}

Term Parser::nextTerm()
{
  if (d_done)
  {
    return Term();
  }
  try
  {
    Term t = parseNextTerm();
    d_done = t.isNull();
    return t;
  }
  catch (const ParserException&)
  {
    d_done = true;
    throw;
  }
  catch (const std::bad_alloc&)
  {
    // Running out of memory says nothing about the input.
    d_done = true;
    throw;
  }
  catch (const std::exception& e)
  {
    d_done = true;
    d_lex->parseError(e.what());
  }
}

}  // namespace tovra::parser
