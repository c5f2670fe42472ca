#include "parser/commands/declaration_commands.h"

#include <ostream>
#include <sstream>

#include "expr/node.h"
#include "expr/type_node.h"
#include "parser/sym_manager.h"
#include "printer/printer.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

using internal::Printer;

namespace {

std::string sortBindingFailure(const std::string& symbol)
{
  return "Cannot bind " + symbol
         + " to sort, maybe it has already been defined?";
}

}  // namespace

void DeclareFunctionCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    Term fun = solver->declareFun(
        d_symbol, d_argSorts, d_sort, sm->getFreshDeclarations());
    if (!bindToTerm(sm, fun))
    {
      return false;
    }
    sm->addModelDeclarationTerm(fun);
    return true;
  });
}

std::string DeclareFunctionCommand::getCommandName() const
{
  return "declare-fun";
}

void DeclareFunctionCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareFunction(
      out, d_symbol, sortVectorToTypeNodes(d_argSorts), sortToTypeNode(d_sort));
}

void DeclarePoolCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    Term pool = solver->declarePool(d_symbol, d_sort, d_initValue);
    return bindToTerm(sm, pool);
  });
}

std::string DeclarePoolCommand::getCommandName() const
{
  return "declare-pool";
}

void DeclarePoolCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclarePool(
      out, d_symbol, sortToTypeNode(d_sort), termVectorToNodes(d_initValue));
}

void DeclareOracleFunCommand::invoke(Solver* solver, SymManager* sm)
{
  setSuccess();
}

std::string DeclareOracleFunCommand::getCommandName() const
{
  return "declare-oracle-fun";
}

void DeclareOracleFunCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareOracleFun(
      out,
      d_id,
      sortVectorToTypeNodes(d_argSorts),
      sortToTypeNode(d_sort),
      d_binName);
}

void DeclareSortCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    Sort sort = solver->declareSort(
        d_symbol, static_cast<uint32_t>(d_arity), sm->getFreshDeclarations());
    // A sort constructor carries its arity itself.
    if (!sm->bindType(d_symbol, sort, true))
    {
      setStatus(new CommandFailure(sortBindingFailure(d_symbol)));
      return false;
    }
    if (d_arity == 0)
    {
      sm->addModelDeclarationSort(sort);
    }
    return true;
  });
}

std::string DeclareSortCommand::getCommandName() const
{
  return "declare-sort";
}

void DeclareSortCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareType(out, d_symbol, d_arity);
}

void DefineSortCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    if (!sm->bindType(d_symbol, d_params, d_sort, true))
    {
      setStatus(new CommandFailure(sortBindingFailure(d_symbol)));
      return false;
    }
    return true;
  });
}

std::string DefineSortCommand::getCommandName() const { return "define-sort"; }

void DefineSortCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDefineType(
      out, d_symbol, sortVectorToTypeNodes(d_params), sortToTypeNode(d_sort));
}

void DefineFunctionCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    Term fun = solver->defineFun(
        d_symbol, d_formals, d_sort, d_formula, sm->getGlobalDeclarations());
    return bindToTerm(sm, fun);
  });
}

std::string DefineFunctionCommand::getCommandName() const
{
  return "define-fun";
}

void DefineFunctionCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDefineFunction(
      out,
      d_symbol,
      termVectorToNodes(d_formals),
      sortToTypeNode(d_sort),
      termToNode(d_formula));
}

void DefineFunctionRecCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    for (const Term& fun : d_funcs)
    {
      std::stringstream ss;
      if (!tryBindToTerm(sm, fun.getSymbol(), fun, &ss))
      {
        setStatus(new CommandFailure(ss.str()));
        return false;
      }
    }
    solver->defineFunsRec(
        d_funcs, d_formals, d_formulas, sm->getGlobalDeclarations());
    return true;
  });
}

std::string DefineFunctionRecCommand::getCommandName() const
{
  return "define-fun-rec";
}

void DefineFunctionRecCommand::toStream(std::ostream& out) const
{
  std::vector<std::vector<internal::Node>> formals;
  for (const std::vector<Term>& f : d_formals)
  {
    formals.push_back(termVectorToNodes(f));
  }
  Printer::getPrinter(out)->toStreamCmdDefineFunctionRec(
      out, termVectorToNodes(d_funcs), formals, termVectorToNodes(d_formulas));
}

void DeclareHeapCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    solver->declareSepHeap(d_locSort, d_dataSort);
    // A declared heap leaves no status, so it prints nothing even under
    // print-success.
    setStatus(nullptr);
    return false;
  });
}

std::string DeclareHeapCommand::getCommandName() const
{
  return "declare-heap";
}

void DeclareHeapCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareHeap(
      out, sortToTypeNode(d_locSort), sortToTypeNode(d_dataSort));
}

void DatatypeDeclarationCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    bool bindTesters = solver->getOption("strict-parsing") != "true";
    if (!sm->bindMutualDatatypeTypes(d_datatypes, bindTesters))
    {
      std::stringstream ss;
      ss << "Failed to implement bindings for symbols in definition of "
            "datatype in block containing "
         << d_datatypes[0];
      setStatus(new CommandFailure(ss.str()));
      return false;
    }
    return true;
  });
}

std::string DatatypeDeclarationCommand::getCommandName() const
{
  return "declare-datatypes";
}

void DatatypeDeclarationCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDatatypeDeclaration(
      out, sortVectorToTypeNodes(d_datatypes));
}

}  // namespace tovra::parser
