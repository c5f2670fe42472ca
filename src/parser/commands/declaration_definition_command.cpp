#include "parser/commands/declaration_definition_command.h"

#include <sstream>

#include "parser/sym_manager.h"
#include "tovra/tovra_term.h"

namespace tovra::parser {

bool DeclarationDefinitionCommand::bindToTerm(SymManager* sm, const Term& term)
{
  std::stringstream ss;
  if (tryBindToTerm(sm, d_symbol, term, &ss))
  {
    return true;
  }
  setStatus(new CommandFailure(ss.str()));
  return false;
}

bool tryBindToTerm(SymManager* sm,
                   const std::string& name,
                   const Term& term,
                   std::ostream* out)
{
  if (sm->bind(name, term, true))
  {
    return true;
  }
  if (out != nullptr)
  {
    (*out) << "Cannot bind " << name << " to symbol of type "
           << term.getSort()
           << ", maybe the symbol has already been defined?";
  }
  return false;
}

}  // namespace tovra::parser
