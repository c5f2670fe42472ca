// The scoped names of an input: term names to terms (possibly overloaded)
// and sort names to sorts with their parameters. Bindings live on a
// private context, so popping a scope undoes every binding made in it.
#ifndef TOVRA__PARSER__SYMBOL_TABLE_H
#define TOVRA__PARSER__SYMBOL_TABLE_H

#include <memory>
#include <string>
#include <vector>

#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"
#include "util/exception.h"

namespace tovra::internal::parser {

/** A pop with no scope left to pop. */
class ScopeException : public Exception
{
 public:
  ScopeException() : Exception() {}
};

class SymbolTable
{
 public:
  SymbolTable();
  ~SymbolTable();

  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;

  /**
   * Binds a term name; with overloading, false (and nothing bound) when the
   * new term clashes with the visible binding.
   */
  bool bind(const std::string& name, Term obj, bool doOverload = false);
  /** Binds a placeholder term that keeps a sort name from term use. */
  bool bindDummySortTerm(const std::string& name, Term t);
  void bindType(const std::string& name, Sort t);
  void bindType(const std::string& name,
                const std::vector<Sort>& params,
                Sort t);

  bool isBound(const std::string& name) const;
  bool isBoundType(const std::string& name) const;
  /** The visible term, or null when none or when it is overloaded. */
  Term lookup(const std::string& name) const;
  Sort lookupType(const std::string& name) const;
  Sort lookupType(const std::string& name,
                  const std::vector<Sort>& params) const;
  size_t lookupArity(const std::string& name);

  void pushScope();
  void popScope();
  size_t getLevel() const;
  void reset();
  void resetAssertions();

  bool isOverloadedFunction(Term fun) const;
  Term getOverloadedConstantForType(const std::string& name, Sort t) const;
  Term getOverloadedFunctionForTypes(const std::string& name,
                                     const std::vector<Sort>& argTypes) const;

 private:
  class Implementation;
  std::unique_ptr<Implementation> d_implementation;
};

}  // namespace tovra::internal::parser

#endif
