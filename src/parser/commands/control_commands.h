// The commands that steer the solver through a script: the empty command,
// echo, assert, push, pop, check-sat, check-sat-assuming, reset,
// reset-assertions and exit.
#ifndef TOVRA__PARSER__COMMANDS__CONTROL_COMMANDS_H
#define TOVRA__PARSER__COMMANDS__CONTROL_COMMANDS_H

#include <cstdint>
#include <string>
#include <vector>

#include "parser/commands/cmd.h"
#include "tovra/tovra_result.h"
#include "tovra/tovra_term.h"

namespace tovra::parser {

/** A command that does nothing, made for input that needs no action. */
class EmptyCommand : public Cmd
{
 public:
  explicit EmptyCommand(const std::string& name = "") : d_name(name) {}
  std::string getName() const { return d_name; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_name;
};

/**
 * A command that was read whole but cannot be run as written: running it
 * reports the refusal as its error, and the input goes on.
 */
class RefusedCommand : public Cmd
{
 public:
  RefusedCommand(const std::string& name, const std::string& refusal)
      : d_name(name), d_refusal(refusal)
  {
  }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  /** The name of the command that was refused. */
  std::string d_name;
  std::string d_refusal;
};

class EchoCommand : public Cmd
{
 public:
  explicit EchoCommand(const std::string& output = "") : d_output(output) {}
  std::string getOutput() const { return d_output; }
  void invoke(Solver* solver, SymManager* sm) override;
  /** The output as an SMT-LIB string literal on a line of its own. */
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_output;
};

class AssertCommand : public Cmd
{
 public:
  explicit AssertCommand(const Term& t) : d_term(t) {}
  Term getTerm() const { return d_term; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Term d_term;
};

class PushCommand : public Cmd
{
 public:
  explicit PushCommand(uint32_t nscopes) : d_nscopes(nscopes) {}
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  uint32_t d_nscopes;
};

class PopCommand : public Cmd
{
 public:
  explicit PopCommand(uint32_t nscopes) : d_nscopes(nscopes) {}
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  uint32_t d_nscopes;
};

class CheckSatCommand : public Cmd
{
 public:
  CheckSatCommand() = default;
  Result getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Result d_result;
};

class CheckSatAssumingCommand : public Cmd
{
 public:
  explicit CheckSatAssumingCommand(const Term& term) : d_terms({term}) {}
  explicit CheckSatAssumingCommand(const std::vector<Term>& terms)
      : d_terms(terms)
  {
  }
  const std::vector<Term>& getTerms() const { return d_terms; }
  Result getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Term> d_terms;
  Result d_result;
};

/** Empties the symbol manager, then rebuilds the solver's engine. */
class ResetCommand : public Cmd
{
 public:
  ResetCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

class ResetAssertionsCommand : public Cmd
{
 public:
  ResetAssertionsCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

/** The exit command; stopping on it is the business of the driver. */
class QuitCommand : public Cmd
{
 public:
  QuitCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

}  // namespace tovra::parser

#endif
