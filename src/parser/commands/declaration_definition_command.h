// The base of the commands that introduce a symbol, and the binding of a
// declared term to its name.
#ifndef TOVRA__PARSER__COMMANDS__DECLARATION_DEFINITION_COMMAND_H
#define TOVRA__PARSER__COMMANDS__DECLARATION_DEFINITION_COMMAND_H

#include <iosfwd>
#include <string>

#include "parser/commands/cmd.h"

namespace tovra::parser {

class DeclarationDefinitionCommand : public Cmd
{
 public:
  explicit DeclarationDefinitionCommand(const std::string& symbol)
      : d_symbol(symbol)
  {
  }
  std::string getSymbol() const { return d_symbol; }

 protected:
  /**
   * Binds the symbol to term with overloading; when the binding is refused
   * the status becomes a failure saying so, and the result is false.
   */
  bool bindToTerm(SymManager* sm, const Term& term);

  std::string d_symbol;
};

/**
 * Binds name to term with overloading; when that is refused and out is not
 * null, writes why to out. Returns whether the binding was made.
 */
bool tryBindToTerm(SymManager* sm,
                   const std::string& name,
                   const Term& term,
                   std::ostream* out);

}  // namespace tovra::parser

#endif
