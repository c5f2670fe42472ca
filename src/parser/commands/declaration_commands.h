// The commands that declare or define names: declare-fun, declare-pool,
// declare-oracle-fun, declare-sort, define-sort, define-fun, define-fun-rec
// (also for define-funs-rec), declare-heap and declare-datatypes.
#ifndef TOVRA__PARSER__COMMANDS__DECLARATION_COMMANDS_H
#define TOVRA__PARSER__COMMANDS__DECLARATION_COMMANDS_H

#include <cstddef>
#include <string>
#include <vector>

#include "parser/commands/declaration_definition_command.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"

namespace tovra::parser {

class DeclareFunctionCommand : public DeclarationDefinitionCommand
{
 public:
  DeclareFunctionCommand(const std::string& id,
                         const std::vector<Sort>& argSorts,
                         const Sort& sort)
      : DeclarationDefinitionCommand(id), d_argSorts(argSorts), d_sort(sort)
  {
  }
  std::vector<Sort> getArgSorts() const { return d_argSorts; }
  Sort getSort() const { return d_sort; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Sort> d_argSorts;
  Sort d_sort;
};

class DeclarePoolCommand : public DeclarationDefinitionCommand
{
 public:
  DeclarePoolCommand(const std::string& id,
                     const Sort& sort,
                     const std::vector<Term>& initValue)
      : DeclarationDefinitionCommand(id), d_sort(sort), d_initValue(initValue)
  {
  }
  Sort getSort() const { return d_sort; }
  const std::vector<Term>& getInitialValue() const { return d_initValue; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Sort d_sort;
  std::vector<Term> d_initValue;
};

/** Kept for printing only: running it registers nothing. */
class DeclareOracleFunCommand : public Cmd
{
 public:
  DeclareOracleFunCommand(const std::string& id,
                          const std::vector<Sort>& argSorts,
                          const Sort& sort,
                          const std::string& binName = "")
      : d_id(id), d_argSorts(argSorts), d_sort(sort), d_binName(binName)
  {
  }
  const std::string& getIdentifier() const { return d_id; }
  Sort getSort() const { return d_sort; }
  const std::string& getBinaryName() const { return d_binName; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::string d_id;
  std::vector<Sort> d_argSorts;
  Sort d_sort;
  std::string d_binName;
};

class DeclareSortCommand : public DeclarationDefinitionCommand
{
 public:
  DeclareSortCommand(const std::string& id, size_t arity)
      : DeclarationDefinitionCommand(id), d_arity(arity)
  {
  }
  size_t getArity() const { return d_arity; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  size_t d_arity;
};

class DefineSortCommand : public DeclarationDefinitionCommand
{
 public:
  DefineSortCommand(const std::string& id, const Sort& sort)
      : DeclarationDefinitionCommand(id), d_sort(sort)
  {
  }
  DefineSortCommand(const std::string& id,
                    const std::vector<Sort>& params,
                    const Sort& sort)
      : DeclarationDefinitionCommand(id), d_params(params), d_sort(sort)
  {
  }
  const std::vector<Sort>& getParameters() const { return d_params; }
  Sort getSort() const { return d_sort; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Sort> d_params;
  Sort d_sort;
};

class DefineFunctionCommand : public DeclarationDefinitionCommand
{
 public:
  DefineFunctionCommand(const std::string& id,
                        const Sort& sort,
                        const Term& formula)
      : DeclarationDefinitionCommand(id), d_sort(sort), d_formula(formula)
  {
  }
  DefineFunctionCommand(const std::string& id,
                        const std::vector<Term>& formals,
                        const Sort& sort,
                        const Term& formula)
      : DeclarationDefinitionCommand(id),
        d_formals(formals),
        d_sort(sort),
        d_formula(formula)
  {
  }
  const std::vector<Term>& getFormals() const { return d_formals; }
  Sort getSort() const { return d_sort; }
  Term getFormula() const { return d_formula; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Term> d_formals;
  Sort d_sort;
  Term d_formula;
};

/** One or more mutually recursive definitions; the lists are parallel. */
class DefineFunctionRecCommand : public Cmd
{
 public:
  DefineFunctionRecCommand(const Term& func,
                           const std::vector<Term>& formals,
                           const Term& formula)
      : d_funcs({func}), d_formals({formals}), d_formulas({formula})
  {
  }
  DefineFunctionRecCommand(const std::vector<Term>& funcs,
                           const std::vector<std::vector<Term>>& formals,
                           const std::vector<Term>& formulas)
      : d_funcs(funcs), d_formals(formals), d_formulas(formulas)
  {
  }
  const std::vector<Term>& getFunctions() const { return d_funcs; }
  const std::vector<std::vector<Term>>& getFormals() const { return d_formals; }
  const std::vector<Term>& getFormulas() const { return d_formulas; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Term> d_funcs;
  std::vector<std::vector<Term>> d_formals;
  std::vector<Term> d_formulas;
};

/** Declares the separation-logic heap; a success prints nothing. */
class DeclareHeapCommand : public Cmd
{
 public:
  DeclareHeapCommand(const Sort& locSort, const Sort& dataSort)
      : d_locSort(locSort), d_dataSort(dataSort)
  {
  }
  Sort getLocationSort() const { return d_locSort; }
  Sort getDataSort() const { return d_dataSort; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  Sort d_locSort;
  Sort d_dataSort;
};

/** Binds the names of one block of (mutually recursive) datatypes. */
class DatatypeDeclarationCommand : public Cmd
{
 public:
  explicit DatatypeDeclarationCommand(const Sort& datatype)
      : d_datatypes({datatype})
  {
  }
  explicit DatatypeDeclarationCommand(const std::vector<Sort>& datatypes)
      : d_datatypes(datatypes)
  {
  }
  const std::vector<Sort>& getDatatypes() const { return d_datatypes; }
  void invoke(Solver* solver, SymManager* sm) override;
  std::string getCommandName() const override;
  void toStream(std::ostream& out) const override;

 private:
  std::vector<Sort> d_datatypes;
};

}  // namespace tovra::parser

#endif
