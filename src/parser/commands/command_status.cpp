#include "parser/commands/command_status.h"

#include <ostream>

#include "printer/printer.h"

namespace tovra::parser {

using internal::Printer;

CommandSuccess CommandSuccess::s_instance;
CommandInterrupted CommandInterrupted::s_instance;

void CommandSuccess::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSuccess(out);
}

const CommandStatus* CommandSuccess::clone() const
{
  return this;
}

void CommandInterrupted::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdInterrupted(out);
}

const CommandStatus* CommandInterrupted::clone() const
{
  return this;
}

void CommandUnsupported::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdUnsupported(out);
}

const CommandStatus* CommandUnsupported::clone() const
{
  return new CommandUnsupported();
}

void CommandFailure::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdFailure(out, d_message);
}

const CommandStatus* CommandFailure::clone() const
{
  return new CommandFailure(d_message);
}

void CommandRecoverableFailure::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdRecoverableFailure(out, d_message);
}

const CommandStatus* CommandRecoverableFailure::clone() const
{
  return new CommandRecoverableFailure(d_message);
}

std::ostream& operator<<(std::ostream& out, const CommandStatus& s)
{
  s.toStream(out);
  return out;
}

std::ostream& operator<<(std::ostream& out, const CommandStatus* s)
{
  if (s == nullptr)
  {
    return out << "null";
  }
  return out << *s;
}

}  // namespace tovra::parser
