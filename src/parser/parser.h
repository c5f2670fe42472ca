// The language-independent front of the text parser: it owns the input,
// knows the solver and the symbol manager, and turns requests for the next
// command or term into calls of its language parser, marking itself done
// at the end of the input or after an error.
#ifndef TOVRA__PARSER__PARSER_H
#define TOVRA__PARSER__PARSER_H

#include <istream>
#include <memory>
#include <string>

#include "parser/input.h"
#include "parser/lexer.h"
#include "parser/parser_state_callback.h"
#include "tovra/tovra_enums.h"
#include "tovra/tovra_term.h"

namespace tovra {

class Solver;

namespace parser {

class Cmd;
class SymManager;

class Parser : public ParserStateCallback
{
 public:
  Parser(Solver* solver, SymManager* sm);
  ~Parser() override;

  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  /** The parser of a language; refuses a language without one. */
  static std::unique_ptr<Parser> mkParser(modes::InputLanguage lang,
                                          Solver* solver,
                                          SymManager* sm);

  void warning(const std::string& msg) override;
  [[noreturn]] void parseError(const std::string& msg) override;
  [[noreturn]] void unexpectedEOF(const std::string& msg) override;
  /** Reacts to a logic that the input parser has settled. */
  virtual void setLogic(const std::string&) {}

  void setFileInput(const std::string& filename);
  void setStreamInput(std::istream& input, const std::string& name);
  void setStringInput(const std::string& input, const std::string& name);

  /** The next command; empty at the end of the input. */
  std::unique_ptr<Cmd> nextCommand();
  /** The next term; null at the end of the input. */
  Term nextTerm();
  bool done() const { return d_done; }

 protected:
  virtual std::unique_ptr<Cmd> parseNextCommand() = 0;
  virtual Term parseNextTerm() = 0;

  Solver* d_solver;
  SymManager* d_sm;
  Lexer* d_lex;

 private:
  void setInput(std::unique_ptr<Input> input, const std::string& name);

  std::unique_ptr<Input> d_input;
  bool d_done;
};

}  // namespace parser
}  // namespace tovra

#endif
