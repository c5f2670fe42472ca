// The queries about the current model and the assertions, and the commands
// that exclude models: simplify, get-value, get-model-domain-elements,
// get-assignment, get-model, block-model, block-model-values and
// get-assertions.
#ifndef TOVRA__PARSER__COMMANDS__MODEL_COMMANDS_H
#define TOVRA__PARSER__COMMANDS__MODEL_COMMANDS_H

#include <string>
#include <vector>

#include "parser/commands/cmd.h"
#include "parser/commands/term_list_query_command.h"
#include "parser/commands/term_query_command.h"
#include "parser/commands/text_query_command.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_types.h"

namespace tovra::parser {

class SimplifyCommand : public TermQueryCommand
{
 public:
  explicit SimplifyCommand(const Term& term) : d_term(term) {}
  Term getTerm() const { return d_term; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Term d_term;
};

class GetValueCommand : public Cmd
{
 public:
  explicit GetValueCommand(const Term& term) : d_terms({term}) {}
  explicit GetValueCommand(const std::vector<Term>& terms) : d_terms(terms) {}
  const std::vector<Term>& getTerms() const { return d_terms; }
  const std::vector<Term>& getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  /** ((t1 v1) (t2 v2) ...) */
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Term> d_terms;
  std::vector<Term> d_result;
};

class GetModelDomainElementsCommand : public TermListQueryCommand
{
 public:
  explicit GetModelDomainElementsCommand(const Sort& sort) : d_sort(sort) {}
  Sort getSort() const { return d_sort; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Sort d_sort;
};

/** The values of every term named with :named, as (name value) pairs. */
class GetAssignmentCommand : public TermQueryCommand
{
 public:
  GetAssignmentCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

class GetModelCommand : public TextQueryCommand
{
 public:
  GetModelCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

class BlockModelCommand : public Cmd
{
 public:
  explicit BlockModelCommand(modes::BlockModelsMode mode) : d_mode(mode) {}
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  modes::BlockModelsMode d_mode;
};

class BlockModelValuesCommand : public Cmd
{
 public:
  explicit BlockModelValuesCommand(const std::vector<Term>& terms)
      : d_terms(terms)
  {
  }
  const std::vector<Term>& getTerms() const { return d_terms; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Term> d_terms;
};

class GetAssertionsCommand : public TextQueryCommand
{
 public:
  GetAssertionsCommand() = default;
  std::string getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;
};

}  // namespace tovra::parser

#endif
