// The base of every command object: a run step against a solver and the
// symbol manager, the status the run left, printing of the result or the
// status, and printing of the command itself as text.
#ifndef TOVRA__PARSER__COMMANDS__CMD_H
#define TOVRA__PARSER__COMMANDS__CMD_H

#include <iosfwd>
#include <string>
#include <type_traits>
#include <vector>

#include "parser/commands/command_status.h"
#include "tovra/tovra_exception.h"
#include "tovra/tovra_fwd.h"

namespace tovra::internal {
class TypeNode;
}

namespace tovra::parser {

class SymManager;

class Cmd
{
 public:
  Cmd();
  /** Takes a copy of the other command's status. */
  Cmd(const Cmd& cmd);
  Cmd& operator=(const Cmd&) = delete;
  virtual ~Cmd();

  /** The run step: calls the solver and the symbol manager, sets the status. */
  virtual void invoke(Solver* solver, SymManager* sm) = 0;
  /** Runs the command, then prints its result or its status on out. */
  virtual void invoke(Solver* solver, SymManager* sm, std::ostream& out);
  /** As invoke, printing on the solver's regular output stream. */
  virtual void invokeAndPrintResult(Solver* solver, SymManager* sm);
  /** The SMT-LIB name of the command. */
  virtual std::string getCommandName() const = 0;
  /** Prints the command through the printer of the stream's language. */
  virtual void toStream(std::ostream& out) const = 0;
  /**
   * Prints the result of the last run; the base prints the success status
   * only under the option "print-success", and any other status always.
   */
  virtual void printResult(Solver* solver, std::ostream& out) const;

  /** True before the first run and after a successful one. */
  bool ok() const;
  /** True when the last run ended in a (non-recoverable) failure. */
  bool fail() const;
  bool interrupted() const;
  /** The status of the last run; null before the first. */
  const CommandStatus* getCommandStatus() const { return d_status; }
  std::string toString() const;

  /**
   * Rebuilds the engine and the options of the solver from the option
   * values it was built with; the solver object itself stays the same.
   */
  static void resetSolver(Solver* solver);

  // Conversions for the printer.
  static internal::Node termToNode(const Term& term);
  static std::vector<internal::Node> termVectorToNodes(
      const std::vector<Term>& terms);
  static internal::TypeNode sortToTypeNode(const Sort& sort);
  static std::vector<internal::TypeNode> sortVectorToTypeNodes(
      const std::vector<Sort>& sorts);
  /** The type of the grammar's resolved sort; the null type for null. */
  static internal::TypeNode grammarToTypeNode(Grammar* grammar);

 protected:
  /** Replaces the status, freeing the previous one unless it is shared. */
  void setStatus(const CommandStatus* status);
  void setSuccess() { setStatus(CommandSuccess::instance()); }
  /** What a run step makes of the solver's unsupported exception. */
  enum class Unsupported
  {
    /** As any other recoverable exception. */
    AS_RECOVERABLE,
    /** The unsupported status. */
    AS_UNSUPPORTED,
    /** Success: the request is ignored. */
    AS_SUCCESS
  };
  /**
   * Runs f, then sets success, unless f returns false (having set its own
   * status). An exception becomes a status with its message: a recoverable
   * API exception a recoverable failure when recoverable is set, any other
   * standard exception a failure; unsupported says what the unsupported
   * exception becomes.
   */
  template <class F>
  void runGuarded(F&& f,
                  bool recoverable = false,
                  Unsupported unsupported = Unsupported::AS_RECOVERABLE);

 private:
  /** A recoverable failure when recoverable is set, else a failure. */
  void setFailure(const std::string& message, bool recoverable);

  const CommandStatus* d_status;
};

template <class F>
void Cmd::runGuarded(F&& f, bool recoverable, Unsupported unsupported)
{
  try
  {
    if constexpr (std::is_same_v<decltype(f()), bool>)
    {
      if (!f())
      {
        return;
      }
    }
    else
    {
      f();
    }
    setSuccess();
  }
  catch (const TOVRAApiUnsupportedException& e)
  {
    if (unsupported == Unsupported::AS_UNSUPPORTED)
    {
      setStatus(new CommandUnsupported());
    }
    else if (unsupported == Unsupported::AS_SUCCESS)
    {
      setSuccess();
    }
    else
    {
      setFailure(e.what(), recoverable);
    }
  }
  catch (const TOVRAApiRecoverableException& e)
  {
    setFailure(e.what(), recoverable);
  }
  catch (const std::exception& e)
  {
    setFailure(e.what(), false);
  }
}

/** Writes toString of the command. */
std::ostream& operator<<(std::ostream& out, const Cmd& c);
/** "null" for a null pointer, else toString of the command. */
std::ostream& operator<<(std::ostream& out, const Cmd* c);

/**
 * Renders a symbolic expression: a term with a symbol as the symbol, any
 * other term as its children between parentheses, separated by spaces.
 */
std::string sexprToString(const Term& sexpr);

}  // namespace tovra::parser

#endif
