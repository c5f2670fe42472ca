// The commands of the SyGuS language: declare-var, synth-fun, constraint,
// assume, inv-constraint, check-synth(-next) and find-synth(-next).
#ifndef TOVRA__PARSER__COMMANDS__SYNTHESIS_COMMANDS_H
#define TOVRA__PARSER__COMMANDS__SYNTHESIS_COMMANDS_H

#include <sstream>
#include <string>
#include <vector>

#include "parser/commands/declaration_definition_command.h"
#include "tovra/tovra_grammar.h"
#include "tovra/tovra_result.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_types.h"

namespace tovra::parser {

class DeclareSygusVarCommand : public DeclarationDefinitionCommand
{
 public:
  DeclareSygusVarCommand(const std::string& id, const Sort& sort)
      : DeclarationDefinitionCommand(id), d_sort(sort)
  {
  }
  Sort getSort() const { return d_sort; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Sort d_sort;
};

class SynthFunCommand : public DeclarationDefinitionCommand
{
 public:
  /** The grammar may be null; it is not owned and must outlive the command. */
  SynthFunCommand(const std::string& id,
                  const std::vector<Term>& vars,
                  const Sort& sort,
                  Grammar* g = nullptr)
      : DeclarationDefinitionCommand(id),
        d_vars(vars),
        d_sort(sort),
        d_grammar(g)
  {
  }
  const std::vector<Term>& getVars() const { return d_vars; }
  Sort getSort() const { return d_sort; }
  Grammar* getGrammar() const { return d_grammar; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Term> d_vars;
  Sort d_sort;
  Grammar* d_grammar;
};

/** A constraint, or with isAssume an assumption, of a synthesis problem. */
class SygusConstraintCommand : public Cmd
{
 public:
  SygusConstraintCommand(const Term& t, bool isAssume = false)
      : d_term(t), d_isAssume(isAssume)
  {
  }
  Term getTerm() const { return d_term; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Term d_term;
  bool d_isAssume;
};

/** The invariant, precondition, transition relation and postcondition. */
class SygusInvConstraintCommand : public Cmd
{
 public:
  /** predicates holds exactly four terms, in the order above. */
  explicit SygusInvConstraintCommand(const std::vector<Term>& predicates)
      : d_predicates(predicates)
  {
  }
  SygusInvConstraintCommand(const Term& inv,
                            const Term& pre,
                            const Term& trans,
                            const Term& post)
      : d_predicates({inv, pre, trans, post})
  {
  }
  const std::vector<Term>& getPredicates() const { return d_predicates; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Term> d_predicates;
};

/** check-synth, or with isNext check-synth-next; prints the solutions. */
class CheckSynthCommand : public Cmd
{
 public:
  explicit CheckSynthCommand(bool isNext = false) : d_isNext(isNext) {}
  SynthResult getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  /** Writes the solution of every function to synthesize, in SyGuS syntax. */
  void writeDefinitions(Solver* solver, SymManager* sm);

  bool d_isNext;
  SynthResult d_result;
  std::stringstream d_solution;
};

class FindSynthCommand : public Cmd
{
 public:
  /** The grammar may be null; it is not owned and must outlive the command. */
  FindSynthCommand(modes::FindSynthTarget fst, Grammar* g)
      : d_fst(fst), d_grammar(g)
  {
  }
  Term getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  /** The term found, or "fail". */
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  modes::FindSynthTarget d_fst;
  Grammar* d_grammar;
  Term d_result;
};

class FindSynthNextCommand : public Cmd
{
 public:
  FindSynthNextCommand() = default;
  Term getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  /** The term found, or "fail". */
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Term d_result;
};

}  // namespace tovra::parser

#endif
