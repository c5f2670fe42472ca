#include "parser/commands/model_commands.h"

#include <ostream>
#include <sstream>

#include "expr/node.h"
#include "expr/type_node.h"
#include "parser/sym_manager.h"
#include "printer/printer.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

using internal::Printer;

void SimplifyCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->simplify(d_term, false); });
}

std::string SimplifyCommand::getCommandName() const { return "simplify"; }

void SimplifyCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSimplify(out, termToNode(d_term));
}

void GetValueCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->getValue(d_terms); }, true);
}

void GetValueCommand::printResult(Solver* solver, std::ostream& out) const
{
  out << "(";
  for (size_t i = 0, n = d_result.size(); i < n; ++i)
  {
    out << (i == 0 ? "" : " ") << "(" << d_terms[i] << " " << d_result[i]
        << ")";
  }
  out << ")" << std::endl;
}

std::string GetValueCommand::getCommandName() const { return "get-value"; }

void GetValueCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetValue(out,
                                                termVectorToNodes(d_terms));
}

void GetModelDomainElementsCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->getModelDomainElements(d_sort); }, true);
}

std::string GetModelDomainElementsCommand::getCommandName() const
{
  return "get-model-domain-elements";
}

void GetModelDomainElementsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetModelDomainElements(
      out, sortToTypeNode(d_sort));
}

void GetAssignmentCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded(
      [&] {
        TermManager* tm = solver->getTermManager();
        std::vector<Term> terms;
        std::vector<std::string> names;
        for (const auto& [term, name] : sm->getExpressionNames(false))
        {
          terms.push_back(term);
          names.push_back(name);
        }
        std::vector<Term> values = solver->getValue(terms);
        // The variables only carry the names for printing.
        Sort boolSort = tm->getBooleanSort();
        std::vector<Term> pairs;
        for (size_t i = 0, n = terms.size(); i < n; ++i)
        {
          Term name = tm->mkVar(boolSort, names[i]);
          pairs.push_back(tm->mkTerm(Kind::SEXPR, {name, values[i]}));
        }
        d_result = tm->mkTerm(Kind::SEXPR, pairs);
      },
      true);
}

std::string GetAssignmentCommand::getCommandName() const
{
  return "get-assignment";
}

void GetAssignmentCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetAssignment(out);
}

void GetModelCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded(
      [&] {
        d_result =
            solver->getModel(sm->getDeclaredSorts(), sm->getDeclaredTerms());
      },
      true);
}

std::string GetModelCommand::getCommandName() const { return "get-model"; }

void GetModelCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetModel(out);
}

void BlockModelCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { solver->blockModel(d_mode); }, true);
}

std::string BlockModelCommand::getCommandName() const { return "block-model"; }

void BlockModelCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdBlockModel(out, d_mode);
}

void BlockModelValuesCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { solver->blockModelValues(d_terms); }, true);
}

std::string BlockModelValuesCommand::getCommandName() const
{
  return "block-model-values";
}

void BlockModelValuesCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdBlockModelValues(
      out, termVectorToNodes(d_terms));
}

void GetAssertionsCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    std::stringstream ss;
    ss << "(\n";
    for (const Term& a : solver->getAssertions())
    {
      ss << a << "\n";
    }
    ss << ")\n";
    d_result = ss.str();
  });
}

std::string GetAssertionsCommand::getCommandName() const
{
  return "get-assertions";
}

void GetAssertionsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetAssertions(out);
}

}  // namespace tovra::parser
