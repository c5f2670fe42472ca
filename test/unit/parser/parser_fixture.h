// A solver, a symbol manager and an input parser, with helpers that read
// text into commands and terms, run them, and capture parse errors.
#ifndef TOVRA__TEST__UNIT__PARSER__PARSER_FIXTURE_H
#define TOVRA__TEST__UNIT__PARSER__PARSER_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "parser/sym_manager.h"
#include "tovra/tovra_command.h"
#include "tovra/tovra_parser.h"
#include "tovra/tovra_solver.h"
#include "tovra/tovra_term_manager.h"

namespace tovra::parser::test {

class ParserFixture : public ::testing::Test
{
 protected:
  void SetUp() override { makeParser(); }

  /** A fresh solver, symbol manager and input parser; options set first. */
  void makeParser(
      const std::vector<std::pair<std::string, std::string>>& options = {})
  {
    d_parser.reset();
    d_sm.reset();
    d_solver = std::make_unique<Solver>(d_tm);
    for (const auto& o : options)
    {
      d_solver->setOption(o.first, o.second);
    }
    d_sm = std::make_unique<SymbolManager>(d_tm);
    d_parser = std::make_unique<InputParser>(d_solver.get(), d_sm.get());
  }

  /** Reads and runs every command of the text; returns what they printed. */
  std::string run(const std::string& text,
                  modes::InputLanguage lang = modes::InputLanguage::SMT_LIB_2_6)
  {
    d_parser->setStringInput(lang, text, "test.smt2");
    std::stringstream out;
    for (;;)
    {
      Command cmd = d_parser->nextCommand();
      if (cmd.isNull())
      {
        return out.str();
      }
      cmd.invoke(d_solver.get(), d_sm.get(), out);
    }
  }

  /** The parse error that reading and running the text raises, or "". */
  std::string errorOf(
      const std::string& text,
      modes::InputLanguage lang = modes::InputLanguage::SMT_LIB_2_6)
  {
    try
    {
      run(text, lang);
    }
    catch (const ParserException& e)
    {
      return e.what();
    }
    return "";
  }

  /** Runs the declarations, then reads one term. */
  Term term(const std::string& decls, const std::string& text)
  {
    run(decls);
    d_parser->setStringInput(modes::InputLanguage::SMT_LIB_2_6, text, "term");
    return d_parser->nextTerm();
  }

  /** The parse error of reading one term after the declarations, or "". */
  std::string termError(const std::string& decls, const std::string& text)
  {
    try
    {
      term(decls, text);
    }
    catch (const ParserException& e)
    {
      return e.what();
    }
    return "";
  }

  TermManager d_tm;
  std::unique_ptr<Solver> d_solver;
  std::unique_ptr<SymbolManager> d_sm;
  std::unique_ptr<InputParser> d_parser;
};

}  // namespace tovra::parser::test

#endif
