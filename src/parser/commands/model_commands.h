// The queries about the current model and the assertions, and the commands
// that exclude models: simplify, get-value, get-model-domain-elements,
// get-assignment, get-model, block-model, block-model-values and
// get-assertions.
#ifndef TOVRA__PARSER__COMMANDS__MODEL_COMMANDS_H
#define TOVRA__PARSER__COMMANDS__MODEL_COMMANDS_H

#include <string>
#include <vector>

#include "parser/commands/cmd.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_types.h"

namespace tovra::parser {

class SimplifyCommand : public Cmd
{
 public:
  explicit SimplifyCommand(const Term& term) : d_term(term) {}
  Term getTerm() const { return d_term; }
  Term getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Term d_term;
  Term d_result;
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

class GetModelDomainElementsCommand : public Cmd
{
 public:
  explicit GetModelDomainElementsCommand(const Sort& sort) : d_sort(sort) {}
  Sort getSort() const { return d_sort; }
  const std::vector<Term>& getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Sort d_sort;
  std::vector<Term> d_result;
};

/** The values of every term named with :named, as (name value) pairs. */
class GetAssignmentCommand : public Cmd
{
 public:
  GetAssignmentCommand() = default;
  Term getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Term d_result;
};

class GetModelCommand : public Cmd
{
 public:
  GetModelCommand() = default;
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_result;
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

class GetAssertionsCommand : public Cmd
{
 public:
  GetAssertionsCommand() = default;
  std::string getResult() const { return d_result; }
  void invoke(Solver* solver, SymManager* sm) override;
  void printResult(Solver* solver, std::ostream& out) const override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_result;
};

}  // namespace tovra::parser

#endif
