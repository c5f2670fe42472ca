#include "parser/symbol_table.h"

#include <sstream>
#include <utility>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/context.h"
#include "parser/overloaded_type_trie.h"

namespace tovra::internal::parser {

class SymbolTable::Implementation
{
 public:
  Implementation()
      : d_context(),
        d_dummySortTerms(&d_context),
        d_termBindings(&d_context),
        d_sortBindings(&d_context),
        d_overloads(&d_context, false)
  {
  }

  ~Implementation()
  {
    // Pop before the members go, so each restores while all still exist.
    while (d_context.getLevel() > 0)
    {
      d_context.pop();
    }
  }

  bool bind(const std::string& name, Term obj, bool doOverload)
  {
    if (doOverload && !bindWithOverloading(name, obj))
    {
      return false;
    }
    d_termBindings.insert(name, obj);
    return true;
  }

  bool bindDummySortTerm(const std::string& name, Term t)
  {
    d_termBindings.insert(name, t);
    d_dummySortTerms.insert(t);
    return true;
  }

  void bindType(const std::string& name,
                const std::vector<Sort>& params,
                Sort t)
  {
    d_sortBindings.insert(name, std::make_pair(params, t));
  }

  bool isBound(const std::string& name) const
  {
    return d_termBindings.find(name) != d_termBindings.end();
  }

  bool isBoundType(const std::string& name) const
  {
    return d_sortBindings.find(name) != d_sortBindings.end();
  }

  Term lookup(const std::string& name) const
  {
    auto it = d_termBindings.find(name);
    if (it == d_termBindings.end() ||
        d_overloads.isOverloadedFunction(it->second))
    {
      return d_nullTerm;
    }
    return it->second;
  }

  Sort lookupType(const std::string& name) const
  {
    auto it = d_sortBindings.find(name);
    if (it == d_sortBindings.end())
    {
      return d_nullSort;
    }
    size_t arity = arityOf(it->second);
    if (arity != 0)
    {
      throw Exception(arityMessage(name, arity, 0));
    }
    return it->second.second;
  }

  Sort lookupType(const std::string& name,
                  const std::vector<Sort>& params) const
  {
    auto it = d_sortBindings.find(name);
    if (it == d_sortBindings.end())
    {
      return d_nullSort;
    }
    const std::vector<Sort>& bound = it->second.first;
    const Sort& s = it->second.second;
    size_t arity = arityOf(it->second);
    if (arity != params.size())
    {
      throw Exception(arityMessage(name, arity, params.size()));
    }
    if (arity == 0)
    {
      return s;
    }
    if (s.isDatatype() || s.isUninterpretedSortConstructor())
    {
      return s.instantiate(params);
    }
    return s.substitute(bound, params);
  }

  size_t lookupArity(const std::string& name) const
  {
    auto it = d_sortBindings.find(name);
    return it == d_sortBindings.end() ? 0 : arityOf(it->second);
  }

  void popScope()
  {
    if (d_context.getLevel() == 0)
    {
      throw ScopeException();
    }
    d_context.pop();
  }

  void resetAssertions()
  {
    while (d_context.getLevel() > 0)
    {
      d_context.pop();
    }
    d_context.push();
  }

  context::Context d_context;
  context::CDHashSet<Term> d_dummySortTerms;
  context::CDHashMap<std::string, Term> d_termBindings;
  context::CDHashMap<std::string, std::pair<std::vector<Sort>, Sort>>
      d_sortBindings;
  Term d_nullTerm;
  Sort d_nullSort;
  OverloadedTypeTrie d_overloads;

 private:
  /**
   * The parameters bound with the name, or for a sort constructor bound
   * without them its own arity: an arity is never spelled out as that many
   * placeholder parameters, it may be as large as a numeral.
   */
  static size_t arityOf(const std::pair<std::vector<Sort>, Sort>& binding)
  {
    const Sort& s = binding.second;
    if (binding.first.empty() && s.isUninterpretedSortConstructor())
    {
      return s.getUninterpretedSortConstructorArity();
    }
    return binding.first.size();
  }

  static std::string arityMessage(const std::string& name,
                                  size_t params,
                                  size_t args)
  {
    std::stringstream ss;
    ss << "type constructor arity is wrong: `" << name << "' requires "
       << params << " parameters but was provided " << args;
    return ss.str();
  }

  bool bindWithOverloading(const std::string& name, const Term& obj)
  {
    auto it = d_termBindings.find(name);
    if (it == d_termBindings.end())
    {
      return true;
    }
    const Term prev = it->second;
    if (prev == obj)
    {
      return true;
    }
    if (d_dummySortTerms.contains(prev))
    {
      return false;
    }
    return d_overloads.bind(name, prev, obj);
  }
};

SymbolTable::SymbolTable() : d_implementation(new Implementation())
{
}

SymbolTable::~SymbolTable()
{
}

bool SymbolTable::bind(const std::string& name, Term obj, bool doOverload)
{
  return d_implementation->bind(name, obj, doOverload);
}

bool SymbolTable::bindDummySortTerm(const std::string& name, Term t)
{
  return d_implementation->bindDummySortTerm(name, t);
}

void SymbolTable::bindType(const std::string& name, Sort t)
{
  d_implementation->bindType(name, {}, t);
}

void SymbolTable::bindType(const std::string& name,
                           const std::vector<Sort>& params,
                           Sort t)
{
  d_implementation->bindType(name, params, t);
}

bool SymbolTable::isBound(const std::string& name) const
{
  return d_implementation->isBound(name);
}

bool SymbolTable::isBoundType(const std::string& name) const
{
  return d_implementation->isBoundType(name);
}

Term SymbolTable::lookup(const std::string& name) const
{
  return d_implementation->lookup(name);
}

Sort SymbolTable::lookupType(const std::string& name) const
{
  return d_implementation->lookupType(name);
}

Sort SymbolTable::lookupType(const std::string& name,
                             const std::vector<Sort>& params) const
{
  return d_implementation->lookupType(name, params);
}

size_t SymbolTable::lookupArity(const std::string& name)
{
  return d_implementation->lookupArity(name);
}

void SymbolTable::pushScope()
{
  d_implementation->d_context.push();
}

void SymbolTable::popScope()
{
  d_implementation->popScope();
}

size_t SymbolTable::getLevel() const
{
  return d_implementation->d_context.getLevel();
}

void SymbolTable::reset()
{
  d_implementation.reset(new Implementation());
}

void SymbolTable::resetAssertions()
{
  d_implementation->resetAssertions();
}

bool SymbolTable::isOverloadedFunction(Term fun) const
{
  return d_implementation->d_overloads.isOverloadedFunction(fun);
}

Term SymbolTable::getOverloadedConstantForType(const std::string& name,
                                               Sort t) const
{
  return d_implementation->d_overloads.getOverloadedConstantForType(name, t);
}

Term SymbolTable::getOverloadedFunctionForTypes(
    const std::string& name, const std::vector<Sort>& argTypes) const
{
  return d_implementation->d_overloads.getOverloadedFunctionForTypes(name,
                                                                     argTypes);
}

}  // namespace tovra::internal::parser
