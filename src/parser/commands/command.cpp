#include "tovra/tovra_command.h"

#include <ostream>

#include "api/api_checks.h"
#include "parser/commands/cmd.h"
#include "tovra/tovra_parser.h"

namespace tovra::parser {

Command::Command() {}

Command::Command(std::shared_ptr<Cmd> cmd) : d_cmd(std::move(cmd)) {}

bool Command::isNull() const { return d_cmd == nullptr; }

void Command::invoke(Solver* solver, SymbolManager* sm, std::ostream& out)
{
  TOVRA_API_CHECK(!isNull()) << "Invoking a null command";
  TOVRA_API_CHECK(solver != nullptr) << "invalid null argument for 'solver'";
  TOVRA_API_CHECK(sm != nullptr) << "invalid null argument for 'sm'";
  d_cmd->invoke(solver, sm->toSymManager(), out);
}

std::string Command::toString() const
{
  return isNull() ? "null" : d_cmd->toString();
}

std::string Command::getCommandName() const
{
  TOVRA_API_CHECK(!isNull()) << "getCommandName called on a null command";
  return d_cmd->getCommandName();
}

std::ostream& operator<<(std::ostream& out, const Command& c)
{
  return out << c.toString();
}

}  // namespace tovra::parser
