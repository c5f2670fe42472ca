// The queries about what the solver derived after a check: proofs,
// instantiations, interpolants, abducts, quantifier elimination, unsat
// assumptions and cores, difficulty, timeout cores and learned literals.
#ifndef TOVRA__PARSER__COMMANDS__PROOF_CORE_COMMANDS_H
#define TOVRA__PARSER__COMMANDS__PROOF_CORE_COMMANDS_H

#include <map>
#include <string>
#include <vector>

#include "parser/commands/cmd.h"
#include "parser/commands/synth_answer_command.h"
#include "parser/commands/term_list_query_command.h"
#include "parser/commands/term_query_command.h"
#include "parser/commands/text_query_command.h"
#include "tovra/tovra_grammar.h"
#include "tovra/tovra_result.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_types.h"

namespace tovra::parser {

class GetProofCommand : public TextQueryCommand
{
 public:
  explicit GetProofCommand(
      modes::ProofComponent c = modes::ProofComponent::FULL)
      : d_component(c)
  {
  }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  modes::ProofComponent d_component;
};

class GetInstantiationsCommand : public TextQueryCommand
{
 public:
  GetInstantiationsCommand() = default;
  /** Whether instantiations may be asked after a check with result res. */
  static bool isEnabled(Solver* solver, const Result& res);
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

class GetInterpolantCommand : public SynthConjectureCommand
{
 public:
  /** The grammar may be null; it is not owned and must outlive the command. */
  GetInterpolantCommand(const std::string& name,
                        const Term& conj,
                        Grammar* g = nullptr)
      : SynthConjectureCommand(name, conj, g)
  {
  }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

/** Answers under the name of the last interpolant or abduct query. */
class GetInterpolantNextCommand : public SynthAnswerCommand
{
 public:
  GetInterpolantNextCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

class GetAbductCommand : public SynthConjectureCommand
{
 public:
  /** The grammar may be null; it is not owned and must outlive the command. */
  GetAbductCommand(const std::string& name,
                   const Term& conj,
                   Grammar* g = nullptr)
      : SynthConjectureCommand(name, conj, g)
  {
  }
  std::string getAbductName() const { return d_name; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

/** Answers under the name of the last interpolant or abduct query. */
class GetAbductNextCommand : public SynthAnswerCommand
{
 public:
  GetAbductNextCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

/** get-qe, or without doFull get-qe-disjunct. */
class GetQuantifierEliminationCommand : public TermQueryCommand
{
 public:
  GetQuantifierEliminationCommand() : d_doFull(true) {}
  GetQuantifierEliminationCommand(const Term& term, bool doFull)
      : d_term(term), d_doFull(doFull)
  {
  }
  Term getTerm() const { return d_term; }
  bool getDoFull() const { return d_doFull; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Term d_term;
  bool d_doFull;
};

class GetUnsatAssumptionsCommand : public TermListQueryCommand
{
 public:
  GetUnsatAssumptionsCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

/**
 * Prints the core by the names of its named assertions, or in full under
 * "print-cores-full"; the solver and symbol manager of the last run must
 * still be alive when it prints.
 */
class GetUnsatCoreCommand : public Cmd
{
 public:
  GetUnsatCoreCommand() = default;
  const std::vector<Term>& getUnsatCore() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Solver* d_solver = nullptr;
  SymManager* d_sm = nullptr;
  std::vector<Term> d_result;
};

class GetUnsatCoreLemmasCommand : public Cmd
{
 public:
  GetUnsatCoreLemmasCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Term> d_result;
};

/** The symbol manager of the last run must still be alive when it prints. */
class GetDifficultyCommand : public Cmd
{
 public:
  GetDifficultyCommand() = default;
  const std::map<Term, Term>& getDifficultyMap() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  SymManager* d_sm = nullptr;
  std::map<Term, Term> d_result;
};

/**
 * get-timeout-core, or with assumptions get-timeout-core-assuming; the
 * solver and symbol manager of the last run must still be alive when it
 * prints.
 */
class GetTimeoutCoreCommand : public Cmd
{
 public:
  GetTimeoutCoreCommand() = default;
  explicit GetTimeoutCoreCommand(const std::vector<Term>& assumptions)
      : d_assumptions(assumptions)
  {
  }
  Result getResult() const { return d_result; }
  const std::vector<Term>& getTimeoutCore() const { return d_core; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Solver* d_solver = nullptr;
  SymManager* d_sm = nullptr;
  std::vector<Term> d_assumptions;
  Result d_result;
  std::vector<Term> d_core;
};

class GetLearnedLiteralsCommand : public Cmd
{
 public:
  explicit GetLearnedLiteralsCommand(modes::LearnedLitType t) : d_type(t) {}
  const std::vector<Term>& getLearnedLiterals() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Term> d_result;
  modes::LearnedLitType d_type;
};

}  // namespace tovra::parser

#endif
