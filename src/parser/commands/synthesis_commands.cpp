#include "parser/commands/synthesis_commands.h"

#include <ostream>

#include "expr/node.h"
#include "expr/type_node.h"
#include "options/io_utils.h"
#include "options/language.h"
#include "parser/sym_manager.h"
#include "printer/printer.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

using internal::Printer;

void DeclareSygusVarCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    Term var = solver->declareSygusVar(d_symbol, d_sort);
    return bindToTerm(sm, var);
  });
}

std::string DeclareSygusVarCommand::getCommandName() const
{
  return "declare-var";
}

void DeclareSygusVarCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareVar(
      out, d_symbol, sortToTypeNode(d_sort));
}

void SynthFunCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    Term fun = d_grammar == nullptr
                   ? solver->synthFun(d_symbol, d_vars, d_sort)
                   : solver->synthFun(d_symbol, d_vars, d_sort, *d_grammar);
    if (!bindToTerm(sm, fun))
    {
      return false;
    }
    sm->addFunctionToSynthesize(fun);
    return true;
  });
}

std::string SynthFunCommand::getCommandName() const { return "synth-fun"; }

void SynthFunCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSynthFun(out,
                                                d_symbol,
                                                termVectorToNodes(d_vars),
                                                sortToTypeNode(d_sort),
                                                grammarToTypeNode(d_grammar));
}

void SygusConstraintCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    if (d_isAssume)
    {
      solver->addSygusAssume(d_term);
    }
    else
    {
      solver->addSygusConstraint(d_term);
    }
  });
}

std::string SygusConstraintCommand::getCommandName() const
{
  return d_isAssume ? "assume" : "constraint";
}

void SygusConstraintCommand::toStream(std::ostream& out) const
{
  Printer* p = Printer::getPrinter(out);
  if (d_isAssume)
  {
    p->toStreamCmdAssume(out, termToNode(d_term));
  }
  else
  {
    p->toStreamCmdConstraint(out, termToNode(d_term));
  }
}

void SygusInvConstraintCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    solver->addSygusInvConstraint(
        d_predicates[0], d_predicates[1], d_predicates[2], d_predicates[3]);
  });
}

std::string SygusInvConstraintCommand::getCommandName() const
{
  return "inv-constraint";
}

void SygusInvConstraintCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdInvConstraint(
      out,
      termToNode(d_predicates[0]),
      termToNode(d_predicates[1]),
      termToNode(d_predicates[2]),
      termToNode(d_predicates[3]));
}

void CheckSynthCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    d_result = d_isNext ? solver->checkSynthNext() : solver->checkSynth();
    d_solution.str("");
    d_solution.clear();
    std::string sygusOut = solver->getOption("sygus-out");
    if (!d_result.hasSolution() || sygusOut == "status"
        || sygusOut == "status-and-def")
    {
      d_solution << (d_result.hasSolution()
                         ? "feasible"
                         : (d_result.hasNoSolution() ? "infeasible" : "fail"))
                 << std::endl;
    }
    if (d_result.hasSolution() && sygusOut != "status")
    {
      writeDefinitions(solver, sm);
    }
  });
}

void CheckSynthCommand::writeDefinitions(Solver* solver, SymManager* sm)
{
  d_solution << "(" << std::endl;
  {
    internal::options::ioutils::Scope scope(d_solution);
    internal::options::ioutils::applyOutputLanguage(
        d_solution, internal::Language::LANG_SYGUS_V2);
    Printer* p = Printer::getPrinter(d_solution);
    for (const Term& f : sm->getFunctionsToSynthesize())
    {
      Term sol = solver->getSynthSolution(f);
      std::vector<Term> formals;
      Term body = sol;
      if (sol.getKind() == Kind::LAMBDA)
      {
        for (const Term& v : sol[0])
        {
          formals.push_back(v);
        }
        body = sol[1];
      }
      Sort range = f.getSort();
      if (range.isFunction())
      {
        range = range.getFunctionCodomainSort();
      }
      p->toStreamCmdDefineFunction(d_solution,
                                   f.toString(),
                                   termVectorToNodes(formals),
                                   sortToTypeNode(range),
                                   termToNode(body));
      d_solution << std::endl;
    }
  }
  d_solution << ")" << std::endl;
}

void CheckSynthCommand::printResult(Solver* solver, std::ostream& out) const
{
  out << d_solution.str();
}

std::string CheckSynthCommand::getCommandName() const
{
  return d_isNext ? "check-synth-next" : "check-synth";
}

void CheckSynthCommand::toStream(std::ostream& out) const
{
  Printer* p = Printer::getPrinter(out);
  if (d_isNext)
  {
    p->toStreamCmdCheckSynthNext(out);
  }
  else
  {
    p->toStreamCmdCheckSynth(out);
  }
}

namespace {

void printFoundTerm(const Term& t, std::ostream& out)
{
  if (t.isNull())
  {
    out << "fail" << std::endl;
  }
  else
  {
    out << t << std::endl;
  }
}

}  // namespace

void FindSynthCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    d_result = d_grammar == nullptr ? solver->findSynth(d_fst)
                                    : solver->findSynth(d_fst, *d_grammar);
  });
}

void FindSynthCommand::printResult(Solver* solver, std::ostream& out) const
{
  printFoundTerm(d_result, out);
}

std::string FindSynthCommand::getCommandName() const { return "find-synth"; }

void FindSynthCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdFindSynth(
      out, d_fst, grammarToTypeNode(d_grammar));
}

void FindSynthNextCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->findSynthNext(); });
}

void FindSynthNextCommand::printResult(Solver* solver, std::ostream& out) const
{
  printFoundTerm(d_result, out);
}

std::string FindSynthNextCommand::getCommandName() const
{
  return "find-synth-next";
}

void FindSynthNextCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdFindSynthNext(out);
}

}  // namespace tovra::parser
