#include "api/api_checks.h"
#include "parser/sym_manager.h"
#include "tovra/tovra_parser.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

SymbolManager::SymbolManager(TermManager& tm)
    : d_sm(std::make_shared<SymManager>(tm))
{
}

SymbolManager::SymbolManager(Solver* slv)
    : d_sm(std::make_shared<SymManager>(*slv->getTermManager()))
{
}

SymbolManager::~SymbolManager()
{
}

bool SymbolManager::isLogicSet() const
{
  return d_sm->isLogicSet();
}

const std::string& SymbolManager::getLogic() const
{
  TOVRA_API_CHECK(d_sm->isLogicSet())
      << "invalid call to 'getLogic', logic has not yet been set";
  return d_sm->getLogic();
}

std::vector<Sort> SymbolManager::getDeclaredSorts() const
{
  return d_sm->getDeclaredSorts();
}

std::vector<Term> SymbolManager::getDeclaredTerms() const
{
  return d_sm->getDeclaredTerms();
}

std::map<Term, std::string> SymbolManager::getNamedTerms() const
{
  return d_sm->getExpressionNames(false);
}

SymManager* SymbolManager::toSymManager()
{
  return d_sm.get();
}

}  // namespace tovra::parser
