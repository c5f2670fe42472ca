#include "parser/commands/proof_core_commands.h"

#include <ostream>
#include <sstream>

#include "expr/node.h"
#include "expr/type_node.h"
#include "parser/sym_manager.h"
#include "printer/printer.h"
#include "smt/unsat_core.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

using internal::Printer;

namespace {

/**
 * Writes a core by the names of its named assertions, or by its formulas
 * under the option "print-cores-full".
 */
void printCore(Solver* solver,
               SymManager* sm,
               const std::vector<Term>& core,
               std::ostream& out)
{
  if (solver->getOption("print-cores-full") == "true")
  {
    internal::UnsatCore(Term::termVectorToNodes(core)).toStream(out);
    return;
  }
  std::vector<std::string> names;
  sm->getExpressionNames(core, names, true);
  internal::UnsatCore(names).toStream(out);
}

}  // namespace

void GetProofCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded(
      [&] {
        std::vector<Proof> proofs = solver->getProof(d_component);
        bool full = d_component == modes::ProofComponent::FULL;
        bool wrapped = !full && d_component != modes::ProofComponent::SAT;
        std::stringstream ss;
        if (!full)
        {
          ss << "(\n";
        }
        for (Proof& p : proofs)
        {
          if (wrapped)
          {
            ss << "(!\n";
          }
          ss << solver->proofToString(
              p,
              full ? modes::ProofFormat::DEFAULT : modes::ProofFormat::NONE,
              sm->getExpressionNames(true));
          if (wrapped)
          {
            ss << ":proves " << p.getResult() << ")\n";
          }
        }
        if (!full)
        {
          ss << ")\n";
        }
        d_result = ss.str();
      },
      true);
}

std::string GetProofCommand::getCommandName() const { return "get-proof"; }

void GetProofCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetProof(out, d_component);
}

bool GetInstantiationsCommand::isEnabled(Solver* solver, const Result& res)
{
  return res.isSat() || res.isUnsat()
         || (res.isUnknown()
             && res.getUnknownExplanation() == UnknownExplanation::INCOMPLETE);
}

void GetInstantiationsCommand::invoke(Solver* solver, SymManager* sm)
{
  // Asked here rather than when printing, so that a refusal becomes the
  // command's status instead of an exception out of the print.
  runGuarded([&] { d_result = solver->getInstantiations(); }, true);
}

std::string GetInstantiationsCommand::getCommandName() const
{
  return "get-instantiations";
}

void GetInstantiationsCommand::toStream(std::ostream& out) const
{
  // The printers know this command only by the fallback text.
  out << "(" << getCommandName() << ")";
}

void GetInterpolantCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    sm->setLastSynthName(d_name);
    d_result = d_grammar == nullptr
                   ? solver->getInterpolant(d_conj)
                   : solver->getInterpolant(d_conj, *d_grammar);
  });
}

std::string GetInterpolantCommand::getCommandName() const
{
  return "get-interpolant";
}

void GetInterpolantCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetInterpol(
      out, d_name, termToNode(d_conj), grammarToTypeNode(d_grammar));
}

void GetInterpolantNextCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    d_name = sm->getLastSynthName();
    d_result = solver->getInterpolantNext();
  });
}

std::string GetInterpolantNextCommand::getCommandName() const
{
  return "get-interpolant-next";
}

void GetInterpolantNextCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetInterpolNext(out);
}

void GetAbductCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    sm->setLastSynthName(d_name);
    d_result = d_grammar == nullptr ? solver->getAbduct(d_conj)
                                    : solver->getAbduct(d_conj, *d_grammar);
  });
}

std::string GetAbductCommand::getCommandName() const { return "get-abduct"; }

void GetAbductCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetAbduct(
      out, d_name, termToNode(d_conj), grammarToTypeNode(d_grammar));
}

void GetAbductNextCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    d_name = sm->getLastSynthName();
    d_result = solver->getAbductNext();
  });
}

std::string GetAbductNextCommand::getCommandName() const
{
  return "get-abduct-next";
}

void GetAbductNextCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetAbductNext(out);
}

void GetQuantifierEliminationCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] {
    d_result = d_doFull ? solver->getQuantifierElimination(d_term)
                        : solver->getQuantifierEliminationDisjunct(d_term);
  });
}

std::string GetQuantifierEliminationCommand::getCommandName() const
{
  return d_doFull ? "get-qe" : "get-qe-disjunct";
}

void GetQuantifierEliminationCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetQuantifierElimination(
      out, termToNode(d_term), d_doFull);
}

void GetUnsatAssumptionsCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->getUnsatAssumptions(); }, true);
}

std::string GetUnsatAssumptionsCommand::getCommandName() const
{
  return "get-unsat-assumptions";
}

void GetUnsatAssumptionsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetUnsatAssumptions(out);
}

void GetUnsatCoreCommand::invoke(Solver* solver, SymManager* sm)
{
  d_solver = solver;
  d_sm = sm;
  runGuarded([&] { d_result = solver->getUnsatCore(); }, true);
}

void GetUnsatCoreCommand::printResult(Solver* solver, std::ostream& out) const
{
  if (d_solver != nullptr)
  {
    printCore(d_solver, d_sm, d_result, out);
  }
}

std::string GetUnsatCoreCommand::getCommandName() const
{
  return "get-unsat-core";
}

void GetUnsatCoreCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetUnsatCore(out);
}

void GetUnsatCoreLemmasCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->getUnsatCoreLemmas(); }, true);
}

void GetUnsatCoreLemmasCommand::printResult(Solver* solver,
                                            std::ostream& out) const
{
  internal::UnsatCore(termVectorToNodes(d_result)).toStream(out);
}

std::string GetUnsatCoreLemmasCommand::getCommandName() const
{
  return "get-unsat-core-lemmas";
}

void GetUnsatCoreLemmasCommand::toStream(std::ostream& out) const
{
  // The printers have no operation of their own for this command.
  out << "(" << getCommandName() << ")";
}

void GetDifficultyCommand::invoke(Solver* solver, SymManager* sm)
{
  d_sm = sm;
  runGuarded([&] { d_result = solver->getDifficulty(); }, true);
}

void GetDifficultyCommand::printResult(Solver* solver, std::ostream& out) const
{
  out << "(" << std::endl;
  for (const auto& [assertion, value] : d_result)
  {
    out << "(";
    std::string name;
    if (d_sm != nullptr && d_sm->getExpressionName(assertion, name, true))
    {
      out << name;
    }
    else
    {
      out << assertion;
    }
    out << " " << value << ")" << std::endl;
  }
  out << ")" << std::endl;
}

std::string GetDifficultyCommand::getCommandName() const
{
  return "get-difficulty";
}

void GetDifficultyCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetDifficulty(out);
}

void GetTimeoutCoreCommand::invoke(Solver* solver, SymManager* sm)
{
  d_solver = solver;
  d_sm = sm;
  runGuarded(
      [&] {
        std::pair<Result, std::vector<Term>> res =
            d_assumptions.empty()
                ? solver->getTimeoutCore()
                : solver->getTimeoutCoreAssuming(d_assumptions);
        d_result = res.first;
        d_core = res.second;
      },
      true);
}

void GetTimeoutCoreCommand::printResult(Solver* solver,
                                        std::ostream& out) const
{
  out << d_result << std::endl;
  if (d_solver != nullptr
      && (d_result.isUnsat()
          || (d_result.isUnknown()
              && d_result.getUnknownExplanation()
                     == UnknownExplanation::TIMEOUT)))
  {
    printCore(d_solver, d_sm, d_core, out);
  }
}

std::string GetTimeoutCoreCommand::getCommandName() const
{
  return d_assumptions.empty() ? "get-timeout-core"
                               : "get-timeout-core-assuming";
}

void GetTimeoutCoreCommand::toStream(std::ostream& out) const
{
  Printer* p = Printer::getPrinter(out);
  if (d_assumptions.empty())
  {
    p->toStreamCmdGetTimeoutCore(out);
  }
  else
  {
    p->toStreamCmdGetTimeoutCoreAssuming(out, termVectorToNodes(d_assumptions));
  }
}

void GetLearnedLiteralsCommand::invoke(Solver* solver, SymManager* sm)
{
  runGuarded([&] { d_result = solver->getLearnedLiterals(d_type); }, true);
}

void GetLearnedLiteralsCommand::printResult(Solver* solver,
                                            std::ostream& out) const
{
  out << "(" << std::endl;
  for (const Term& lit : d_result)
  {
    out << lit << std::endl;
  }
  out << ")" << std::endl;
}

std::string GetLearnedLiteralsCommand::getCommandName() const
{
  return "get-learned-literals";
}

void GetLearnedLiteralsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetLearnedLiterals(out, d_type);
}

}  // namespace tovra::parser
