#include "parser/sym_manager.h"

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/context.h"
#include "tovra/tovra_datatype.h"
#include "tovra/tovra_solver.h"
#include "util/lazy_level_stack.h"

namespace tovra::parser {

using internal::parser::ScopeException;
using internal::parser::SymbolTable;

class SymManager::Implementation
{
 public:
  Implementation()
      : d_context(),
        d_names(&d_context),
        d_namedAssertions(&d_context),
        d_declaredSorts(&d_context),
        d_declaredTerms(&d_context),
        d_functionsToSynthesize(&d_context),
        d_hasPushedScope(&d_context, false),
        d_inBinder(&d_context, false),
        d_lastSynthName(&d_context),
        d_userScopes(0)
  {
    // Level 0 stays below everything, so a reset can restore the empty state.
    d_context.push();
  }

  ~Implementation()
  {
    while (d_context.getLevel() > 0)
    {
      d_context.pop();
    }
  }

  NamingStatus setExpressionName(const Term& t,
                                 const std::string& name,
                                 bool isAssertion)
  {
    if (d_inBinder.get())
    {
      return NamingStatus::INSIDE_SCOPE;
    }
    if (isAssertion)
    {
      d_namedAssertions.insert(t);
    }
    if (d_names.find(t) != d_names.end())
    {
      return NamingStatus::HAS_NAME;
    }
    d_names.insert(t, name);
    return NamingStatus::NAMED;
  }

  bool getExpressionName(const Term& t,
                         std::string& name,
                         bool isAssertion) const
  {
    auto it = d_names.find(t);
    if (it == d_names.end())
    {
      return false;
    }
    if (isAssertion && !d_namedAssertions.contains(t))
    {
      return false;
    }
    name = it->second;
    return true;
  }

  /**
   * A binder scope binds variables, so terms in it cannot be named; a let
   * scope only binds abbreviations of terms.
   */
  void pushScope(bool isUserContext, bool isBinder)
  {
    d_context.push();
    if (!isUserContext)
    {
      d_hasPushedScope = true;
    }
    if (isBinder)
    {
      d_inBinder = true;
    }
    d_symbolTable.pushScope();
  }

  void popScope()
  {
    d_symbolTable.popScope();
    if (d_context.getLevel() == 0)
    {
      throw ScopeException();
    }
    d_context.pop();
  }

  void resetAssertions(bool globalDeclarations)
  {
    d_userScopes = 0;
    d_userScopeStack.clear();
    while (d_context.getLevel() > 1)
    {
      d_context.pop();
    }
    if (!globalDeclarations)
    {
      d_symbolTable.resetAssertions();
      // As the table does: what comes next lives above the base level, so
      // that the next reset-assertions removes its names and declarations.
      d_context.push();
    }
  }

  void reset()
  {
    d_userScopes = 0;
    d_userScopeStack.clear();
    d_symbolTable.reset();
    while (d_context.getLevel() > 0)
    {
      d_context.pop();
    }
    d_context.push();
  }

  SymbolTable d_symbolTable;
  context::Context d_context;
  context::CDHashMap<Term, std::string> d_names;
  context::CDHashSet<Term> d_namedAssertions;
  context::CDList<Sort> d_declaredSorts;
  context::CDList<Term> d_declaredTerms;
  context::CDList<Term> d_functionsToSynthesize;
  /** Whether a scope other than that of a push is open. */
  context::CDO<bool> d_hasPushedScope;
  /** Whether the scope of a quantifier, lambda or match case is open. */
  context::CDO<bool> d_inBinder;
  context::CDO<std::string> d_lastSynthName;
  // The scopes of push commands not yet popped. The level of the symbol
  // table cannot tell them: the logic's symbols have a scope of their own.
  uint64_t d_userScopes;
  // Their scopes, counted until something is declared in them.
  internal::LazyLevelStack d_userScopeStack;
};

SymManager::SymManager(TermManager& tm)
    : d_termManager(tm),
      d_implementation(new Implementation()),
      d_globalDeclarations(false),
      d_freshDeclarations(true),
      d_termSortOverload(true),
      d_logicIsForced(false),
      d_logicIsSet(false),
      d_logic()
{
}

SymManager::~SymManager()
{
}

internal::parser::SymbolTable* SymManager::getSymbolTable()
{
  return &d_implementation->d_symbolTable;
}

size_t SymManager::scopeLevel() const
{
  return d_implementation->d_symbolTable.getLevel();
}

bool SymManager::bind(const std::string& name, Term obj, bool doOverload)
{
  openUserScopes();
  return d_implementation->d_symbolTable.bind(name, obj, doOverload);
}

bool SymManager::bindType(const std::string& name, Sort t, bool isUser)
{
  return bindType(name, {}, t, isUser);
}

bool SymManager::bindType(const std::string& name,
                          const std::vector<Sort>& params,
                          Sort t,
                          bool isUser)
{
  openUserScopes();
  SymbolTable& table = d_implementation->d_symbolTable;
  if (isUser && !d_termSortOverload)
  {
    // Keeps the sort name from being used as a term name as well.
    Sort dummyType = d_termManager.mkUninterpretedSort("Type");
    Term dummy = d_termManager.mkConst(dummyType, name);
    table.bindDummySortTerm(name, dummy);
  }
  if (params.empty())
  {
    table.bindType(name, t);
  }
  else
  {
    table.bindType(name, params, t);
  }
  return true;
}

bool SymManager::bindMutualDatatypeTypes(const std::vector<Sort>& datatypes,
                                         bool bindTesters)
{
  for (const Sort& s : datatypes)
  {
    Datatype dt = s.getDatatype();
    std::string name = dt.getName();
    if (dt.isParametric())
    {
      bindType(name, dt.getParameters(), s, true);
    }
    else
    {
      bindType(name, s, true);
    }
    for (size_t i = 0, n = dt.getNumConstructors(); i < n; ++i)
    {
      DatatypeConstructor ctor = dt[i];
      Term constructor = ctor.getTerm();
      if (ctor.getNumSelectors() == 0)
      {
        // A constant constructor's name denotes the constant itself.
        constructor =
            d_termManager.mkTerm(Kind::APPLY_CONSTRUCTOR, {constructor});
      }
      if (!bind(ctor.getName(), constructor, true))
      {
        return false;
      }
      if (bindTesters &&
          !bind("is-" + ctor.getName(), ctor.getTesterTerm(), true))
      {
        return false;
      }
      for (size_t j = 0, m = ctor.getNumSelectors(); j < m; ++j)
      {
        DatatypeSelector sel = ctor[j];
        if (!bind(sel.getName(), sel.getTerm(), true))
        {
          return false;
        }
      }
    }
  }
  return true;
}

NamingStatus SymManager::setExpressionName(Term t,
                                           const std::string& name,
                                           bool isAssertion)
{
  openUserScopes();
  return d_implementation->setExpressionName(t, name, isAssertion);
}

bool SymManager::getExpressionName(Term t,
                                   std::string& name,
                                   bool isAssertion) const
{
  return d_implementation->getExpressionName(t, name, isAssertion);
}

void SymManager::getExpressionNames(const std::vector<Term>& ts,
                                    std::vector<std::string>& names,
                                    bool areAssertions) const
{
  for (const Term& t : ts)
  {
    std::string name;
    if (getExpressionName(t, name, areAssertions))
    {
      names.push_back(name);
    }
  }
}

std::map<Term, std::string> SymManager::getExpressionNames(
    bool areAssertions) const
{
  std::map<Term, std::string> result;
  for (const auto& entry : d_implementation->d_names)
  {
    if (areAssertions &&
        !d_implementation->d_namedAssertions.contains(entry.first))
    {
      continue;
    }
    result[entry.first] = entry.second;
  }
  return result;
}

void SymManager::addModelDeclarationSort(Sort s)
{
  openUserScopes();
  d_implementation->d_declaredSorts.push_back(s);
}

void SymManager::addModelDeclarationTerm(Term t)
{
  openUserScopes();
  d_implementation->d_declaredTerms.push_back(t);
}

void SymManager::addFunctionToSynthesize(Term f)
{
  openUserScopes();
  d_implementation->d_functionsToSynthesize.push_back(f);
}

std::vector<Sort> SymManager::getDeclaredSorts() const
{
  const auto& list = d_implementation->d_declaredSorts;
  return std::vector<Sort>(list.begin(), list.end());
}

std::vector<Term> SymManager::getDeclaredTerms() const
{
  const auto& list = d_implementation->d_declaredTerms;
  return std::vector<Term>(list.begin(), list.end());
}

std::vector<Term> SymManager::getFunctionsToSynthesize() const
{
  const auto& list = d_implementation->d_functionsToSynthesize;
  return std::vector<Term>(list.begin(), list.end());
}

void SymManager::setLastSynthName(const std::string& name)
{
  openUserScopes();
  d_implementation->d_lastSynthName = name;
}

const std::string& SymManager::getLastSynthName() const
{
  return d_implementation->d_lastSynthName.get();
}

void SymManager::pushScope(bool isUserContext)
{
  if (isUserContext && d_globalDeclarations)
  {
    return;
  }
  openUserScopes();
  d_implementation->pushScope(isUserContext, !isUserContext);
}

void SymManager::pushLetScope()
{
  openUserScopes();
  d_implementation->pushScope(false, false);
}

void SymManager::openUserScopes()
{
  Implementation* impl = d_implementation.get();
  impl->d_userScopeStack.open([impl] { impl->pushScope(true, false); });
}

void SymManager::popScope()
{
  if (d_globalDeclarations && !d_implementation->d_hasPushedScope.get())
  {
    return;
  }
  d_implementation->popScope();
}

void SymManager::pushUserScopes(uint32_t n)
{
  if (!d_globalDeclarations)
  {
    d_implementation->d_userScopeStack.push(n);
  }
  d_implementation->d_userScopes += n;
}

void SymManager::popUserScopes(uint32_t n)
{
  if (n > d_implementation->d_userScopes)
  {
    return;
  }
  if (!d_globalDeclarations)
  {
    Implementation* impl = d_implementation.get();
    impl->d_userScopeStack.pop(n, [impl] { impl->popScope(); });
  }
  d_implementation->d_userScopes -= n;
}

void SymManager::reset()
{
  d_implementation->reset();
}

void SymManager::resetAssertions()
{
  d_implementation->resetAssertions(d_globalDeclarations);
}

void SymManager::setGlobalDeclarations(bool flag)
{
  d_globalDeclarations = flag;
}

bool SymManager::getGlobalDeclarations() const
{
  return d_globalDeclarations;
}

void SymManager::setFreshDeclarations(bool flag)
{
  d_freshDeclarations = flag;
}

bool SymManager::getFreshDeclarations() const
{
  return d_freshDeclarations;
}

namespace {

const char* const s_followedOptions[] = {
    "global-declarations", "fresh-declarations", "term-sort-overload"};

}  // namespace

void SymManager::followOption(const std::string& key, const std::string& value)
{
  const bool on = value == "true";
  if (key == "global-declarations")
  {
    setGlobalDeclarations(on);
  }
  else if (key == "fresh-declarations")
  {
    setFreshDeclarations(on);
  }
  else if (key == "term-sort-overload")
  {
    setTermSortOverload(on);
  }
}

void SymManager::followOptions(const Solver& solver)
{
  for (const char* key : s_followedOptions)
  {
    followOption(key, solver.getOption(key));
  }
}

void SymManager::setTermSortOverload(bool flag)
{
  d_termSortOverload = flag;
}

bool SymManager::getTermSortOverload() const
{
  return d_termSortOverload;
}

void SymManager::setLogic(const std::string& logic, bool isForced)
{
  if (!d_logicIsForced || isForced)
  {
    d_logicIsForced = isForced;
    d_logic = logic;
  }
  d_logicIsSet = true;
}

bool SymManager::isLogicForced() const
{
  return d_logicIsForced;
}

bool SymManager::isLogicSet() const
{
  return d_logicIsSet;
}

const std::string& SymManager::getLogic() const
{
  return d_logic;
}

}  // namespace tovra::parser
