#include "api/api_checks.h"
#include "parser/commands/cmd.h"
#include "parser/parser.h"
#include "parser/sym_manager.h"
#include "theory/logic_info.h"
#include "tovra/tovra_command.h"
#include "tovra/tovra_parser.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

InputParser::InputParser(Solver* solver, SymbolManager* sm)
    : d_solver(solver),
      d_allocSm(nullptr),
      d_sm(sm),
      d_usingIStringStream(false),
      d_istringLang(modes::InputLanguage::SMT_LIB_2_6)
{
  initialize();
}

InputParser::InputParser(Solver* solver)
    : d_solver(solver),
      d_allocSm(new SymbolManager(solver)),
      d_sm(d_allocSm.get()),
      d_usingIStringStream(false),
      d_istringLang(modes::InputLanguage::SMT_LIB_2_6)
{
  initialize();
}

InputParser::~InputParser()
{
}

void InputParser::initialize()
{
  TOVRA_API_TRY_CATCH_BEGIN;
  SymManager* sm = d_sm->toSymManager();
  OptionInfo forceLogic = d_solver->getOptionInfo("force-logic");
  if (forceLogic.setByUser)
  {
    internal::LogicInfo tmp(forceLogic.stringValue());
    std::string logic = tmp.getLogicString();
    if (!d_solver->isLogicSet())
    {
      d_solver->setLogic(logic);
    }
    sm->setLogic(logic, true);
  }
  OptionInfo global = d_solver->getOptionInfo("global-declarations");
  if (global.setByUser)
  {
    sm->setGlobalDeclarations(global.boolValue());
  }
  OptionInfo fresh = d_solver->getOptionInfo("fresh-declarations");
  if (fresh.setByUser)
  {
    sm->setFreshDeclarations(fresh.boolValue());
  }
  OptionInfo overload = d_solver->getOptionInfo("term-sort-overload");
  if (overload.setByUser)
  {
    sm->setTermSortOverload(overload.boolValue());
  }
  TOVRA_API_TRY_CATCH_END;
}

void InputParser::initializeInternal()
{
  d_usingIStringStream = false;
  SymManager* sm = d_sm->toSymManager();
  if (d_solver->isLogicSet())
  {
    std::string slvLogic = d_solver->getLogic();
    if (sm->isLogicSet())
    {
      if (slvLogic != sm->getLogic())
      {
        std::stringstream ss;
        ss << "Logic mismatch when initializing InputParser." << std::endl
           << "The solver's logic: " << slvLogic << std::endl
           << "The symbol manager's logic: " << sm->getLogic() << std::endl;
        throw TOVRAApiException(ss.str());
      }
    }
    else
    {
      sm->setLogic(slvLogic);
    }
    d_parser->setLogic(slvLogic);
  }
  else if (sm->isLogicSet())
  {
    d_solver->setLogic(sm->getLogic());
    d_parser->setLogic(sm->getLogic());
  }
}

Solver* InputParser::getSolver()
{
  return d_solver;
}

SymbolManager* InputParser::getSymbolManager()
{
  return d_sm;
}

void InputParser::setFileInput(modes::InputLanguage lang,
                               const std::string& filename)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  d_parser = Parser::mkParser(lang, d_solver, d_sm->toSymManager());
  initializeInternal();
  d_parser->setFileInput(filename);
  TOVRA_API_TRY_CATCH_END;
}

void InputParser::setStreamInput(modes::InputLanguage lang,
                                 std::istream& input,
                                 const std::string& name)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  d_parser = Parser::mkParser(lang, d_solver, d_sm->toSymManager());
  initializeInternal();
  d_parser->setStreamInput(input, name);
  TOVRA_API_TRY_CATCH_END;
}

void InputParser::setStringInput(modes::InputLanguage lang,
                                 const std::string& input,
                                 const std::string& name)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  d_parser = Parser::mkParser(lang, d_solver, d_sm->toSymManager());
  initializeInternal();
  d_parser->setStringInput(input, name);
  TOVRA_API_TRY_CATCH_END;
}

void InputParser::makeIncrementalParser()
{
  d_parser = Parser::mkParser(d_istringLang, d_solver, d_sm->toSymManager());
  initializeInternal();
  d_istringStream.str("");
  d_istringStream.clear();
  d_parser->setStreamInput(d_istringStream, d_istringName);
  d_usingIStringStream = true;
}

void InputParser::setIncrementalStringInput(modes::InputLanguage lang,
                                            const std::string& name)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  d_istringLang = lang;
  d_istringName = name;
  makeIncrementalParser();
  TOVRA_API_TRY_CATCH_END;
}

void InputParser::appendIncrementalStringInput(const std::string& input)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(d_parser != nullptr) << "Input to parser not initialized";
  TOVRA_API_CHECK(d_usingIStringStream)
      << "Must call setIncrementalStringInput prior to using "
         "appendIncrementalStringInput";
  if (d_parser->done())
  {
    makeIncrementalParser();
  }
  d_istringStream.clear();
  d_istringStream << input;
  TOVRA_API_TRY_CATCH_END;
}

Command InputParser::nextCommand()
{
  TOVRA_API_CHECK(d_parser != nullptr) << "Input to parser not initialized";
  std::unique_ptr<Cmd> cmd = d_parser->nextCommand();
  return Command(std::shared_ptr<Cmd>(std::move(cmd)));
}

Term InputParser::nextTerm()
{
  TOVRA_API_CHECK(d_parser != nullptr) << "Input to parser not initialized";
  return d_parser->nextTerm();
}

bool InputParser::done() const
{
  return d_parser == nullptr || d_parser->done();
}

}  // namespace tovra::parser
