// The commands that set and read the logic, information attributes and
// options: set-logic, set-info, get-info, set-option and get-option.
// Keywords and option names are held without their leading colon.
#ifndef TOVRA__PARSER__COMMANDS__INFO_COMMANDS_H
#define TOVRA__PARSER__COMMANDS__INFO_COMMANDS_H

#include <string>

#include "parser/commands/cmd.h"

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

class SetInfoCommand : public Cmd
{
 public:
  SetInfoCommand(const std::string& flag, const std::string& value)
      : d_flag(flag), d_value(value)
  {
  }
  const std::string& getFlag() const { return d_flag; }
  const std::string& getValue() const { return d_value; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_flag;
  std::string d_value;
};

class GetInfoCommand : public Cmd
{
 public:
  explicit GetInfoCommand(std::string flag) : d_flag(std::move(flag)) {}
  std::string getFlag() const { return d_flag; }
  std::string getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_flag;
  std::string d_result;
};

class SetOptionCommand : public Cmd
{
 public:
  SetOptionCommand(const std::string& flag, const std::string& value)
      : d_flag(flag), d_value(value)
  {
  }
  const std::string& getFlag() const { return d_flag; }
  const std::string& getValue() const { return d_value; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_flag;
  std::string d_value;
};

class GetOptionCommand : public Cmd
{
 public:
  explicit GetOptionCommand(std::string flag) : d_flag(std::move(flag)) {}
  std::string getFlag() const { return d_flag; }
  std::string getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_flag;
  std::string d_result;
};

}  // namespace tovra::parser

#endif
