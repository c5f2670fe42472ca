// How the last run of a command went. Success and interruption carry nothing
// and are shared singletons; the others are owned by the command that holds
// them.
#ifndef TOVRA__PARSER__COMMANDS__COMMAND_STATUS_H
#define TOVRA__PARSER__COMMANDS__COMMAND_STATUS_H

#include <iosfwd>
#include <string>

namespace tovra::parser {

class CommandStatus
{
 public:
  virtual ~CommandStatus() {}
  /** Writes the status through the printer of the stream's language. */
  virtual void toStream(std::ostream& out) const = 0;
  /** A copy owned by the caller, or the shared instance itself. */
  virtual const CommandStatus* clone() const = 0;

 protected:
  CommandStatus() = default;
  CommandStatus(const CommandStatus&) = default;
};

class CommandSuccess : public CommandStatus
{
 public:
  static const CommandSuccess* instance() { return &s_instance; }
  void toStream(std::ostream& out) const override;
  const CommandStatus* clone() const override;

 private:
  CommandSuccess() = default;
  static CommandSuccess s_instance;
};

class CommandInterrupted : public CommandStatus
{
 public:
  static const CommandInterrupted* instance() { return &s_instance; }
  void toStream(std::ostream& out) const override;
  const CommandStatus* clone() const override;

 private:
  CommandInterrupted() = default;
  static CommandInterrupted s_instance;
};

class CommandUnsupported : public CommandStatus
{
 public:
  CommandUnsupported() = default;
  void toStream(std::ostream& out) const override;
  const CommandStatus* clone() const override;
};

class CommandFailure : public CommandStatus
{
 public:
  explicit CommandFailure(std::string message) : d_message(std::move(message))
  {
  }
  const std::string& getMessage() const { return d_message; }
  void toStream(std::ostream& out) const override;
  const CommandStatus* clone() const override;

 private:
  std::string d_message;
};

/** A failure after which the solver stays usable; not a CommandFailure. */
class CommandRecoverableFailure : public CommandStatus
{
 public:
  explicit CommandRecoverableFailure(std::string message)
      : d_message(std::move(message))
  {
  }
  const std::string& getMessage() const { return d_message; }
  void toStream(std::ostream& out) const override;
  const CommandStatus* clone() const override;

 private:
  std::string d_message;
};

/** Calls toStream of the status. */
std::ostream& operator<<(std::ostream& out, const CommandStatus& s);
/** "null" for a null pointer, else toStream of the status. */
std::ostream& operator<<(std::ostream& out, const CommandStatus* s);

}  // namespace tovra::parser

#endif
