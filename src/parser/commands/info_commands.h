// The commands that set and read the logic, information attributes and
// options: set-logic, set-info, get-info, set-option and get-option.
// Keywords and option names are held without their leading colon.
#ifndef TOVRA__PARSER__COMMANDS__INFO_COMMANDS_H
#define TOVRA__PARSER__COMMANDS__INFO_COMMANDS_H

#include <string>
#include <utility>

#include "parser/commands/cmd.h"
#include "parser/commands/keyword_query_command.h"
#include "parser/commands/keyword_value_command.h"

namespace tovra::parser {

class SetBenchmarkLogicCommand : public Cmd
{
 public:
  explicit SetBenchmarkLogicCommand(std::string logic)
      : d_logic(std::move(logic))
  {
  }
  std::string getLogic() const { return d_logic; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_logic;
};

class SetInfoCommand : public KeywordValueCommand
{
 public:
  SetInfoCommand(const std::string& flag, const std::string& value)
      : KeywordValueCommand(flag, value)
  {
  }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

class GetInfoCommand : public KeywordQueryCommand
{
 public:
  explicit GetInfoCommand(std::string flag) : KeywordQueryCommand(std::move(flag)) {}
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

class SetOptionCommand : public KeywordValueCommand
{
 public:
  SetOptionCommand(const std::string& flag, const std::string& value)
      : KeywordValueCommand(flag, value)
  {
  }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

class GetOptionCommand : public KeywordQueryCommand
{
 public:
  explicit GetOptionCommand(std::string flag) : KeywordQueryCommand(std::move(flag)) {}
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

}  // namespace tovra::parser

#endif
