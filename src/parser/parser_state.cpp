#include "parser/parser_state.h"

#include <limits>
#include <sstream>

#include "tovra/tovra_datatype.h"
#include "tovra/tovra_parser_exception.h"
#include "util/exception.h"
#include "util/output.h"
#include "util/tovraostream.h"

namespace tovra::parser {

ParserState::ParserState(ParserStateCallback* psc,
                         Solver* solver,
                         SymManager* sm,
                         ParsingMode parsingMode)
    : d_solver(solver),
      d_tm(solver->getTermManager()),
      d_psc(psc),
      d_symman(sm),
      d_symtab(sm->getSymbolTable()),
      d_checksEnabled(true),
      d_parsingMode(parsingMode),
      d_parseOnly(solver->getOption("parse-only") == "true")
{
}

ParserState::~ParserState()
{
}

Term ParserState::getExpressionForNameAndType(const std::string& name, Sort t)
{
  Term expr = getVariable(name);
  if (expr.isNull())
  {
    if (t.isNull())
    {
      parseError("Overloaded constants must be type cast.");
    }
    expr = d_symtab->getOverloadedConstantForType(name, t);
    if (expr.isNull())
    {
      parseError("Cannot get overloaded constant for type ascription.");
    }
  }
  return expr;
}

bool ParserState::getTesterName(Term, std::string&)
{
  return false;
}

Sort ParserState::getParametricSort(const std::string& name,
                                    const std::vector<Sort>& params)
{
  Sort t = d_symtab->lookupType(name, params);
  if (t.isNull())
  {
    checkDeclaration(name, CHECK_DECLARED, SYM_SORT);
  }
  return t;
}

Term ParserState::getVariable(const std::string& name)
{
  Term t = d_symtab->lookup(name);
  if (t.isNull())
  {
    checkDeclaration(name, CHECK_DECLARED, SYM_VARIABLE);
  }
  return t;
}

Sort ParserState::getSort(const std::string& name)
{
  Sort t = d_symtab->lookupType(name);
  if (t.isNull())
  {
    checkDeclaration(name, CHECK_DECLARED, SYM_SORT);
  }
  return t;
}

bool ParserState::isDeclared(const std::string& name, SymbolType type)
{
  switch (type)
  {
    case SYM_VARIABLE: return d_symtab->isBound(name);
    case SYM_SORT: return d_symtab->isBoundType(name);
  }
  return false;
}

void ParserState::checkDeclaration(const std::string& name,
                                   DeclarationCheck check,
                                   SymbolType type,
                                   std::string notes)
{
  if (!d_checksEnabled || check == CHECK_NONE)
  {
    return;
  }
  bool declared = isDeclared(name, type);
  if (declared == (check == CHECK_DECLARED))
  {
    return;
  }
  std::stringstream ss;
  ss << "Symbol '" << name << "' "
     << (check == CHECK_DECLARED ? "not declared" : "previously declared")
     << " as a " << (type == SYM_VARIABLE ? "variable" : "type");
  if (!notes.empty())
  {
    ss << "\n" << notes;
  }
  parseError(ss.str());
}

bool ParserState::isFunctionLike(Term fun)
{
  if (fun.isNull())
  {
    return false;
  }
  Sort s = fun.getSort();
  return s.isFunction() || s.isDatatypeConstructor() || s.isDatatypeTester() ||
         s.isDatatypeSelector();
}

void ParserState::checkFunctionLike(Term fun)
{
  if (d_checksEnabled && !isFunctionLike(fun))
  {
    std::stringstream ss;
    ss << "Expecting function-like symbol, found '" << fun << "'";
    parseError(ss.str());
  }
}

Kind ParserState::getKindForFunction(Term fun)
{
  Sort s = fun.getSort();
  if (s.isFunction())
  {
    return Kind::APPLY_UF;
  }
  if (s.isDatatypeConstructor())
  {
    return Kind::APPLY_CONSTRUCTOR;
  }
  if (s.isDatatypeSelector())
  {
    return Kind::APPLY_SELECTOR;
  }
  if (s.isDatatypeTester())
  {
    return Kind::APPLY_TESTER;
  }
  if (s.isDatatypeUpdater())
  {
    return Kind::APPLY_UPDATER;
  }
  return Kind::UNDEFINED_KIND;
}

void ParserState::addOperator(Kind kind)
{
  d_logicOperators.insert(kind);
}

Term ParserState::bindVar(const std::string& name,
                          const Sort& type,
                          bool doOverload)
{
  Term expr = d_tm->mkConst(type, name);
  defineVar(name, expr, doOverload);
  return expr;
}

void ParserState::defineVar(const std::string& name,
                            const Term& val,
                            bool doOverload)
{
  if (!d_symman->bind(name, val, doOverload))
  {
    std::stringstream ss;
    ss << "Cannot bind " << name << " to symbol of type " << val.getSort()
       << ", maybe the symbol has already been defined?";
    parseError(ss.str());
  }
}

Term ParserState::bindBoundVar(const std::string& name,
                               const Sort& type,
                               bool fresh)
{
  Term v;
  if (fresh)
  {
    v = d_tm->mkVar(type, name);
  }
  else
  {
    std::pair<std::string, Sort> key(name, type);
    auto it = d_varCache.find(key);
    if (it == d_varCache.end())
    {
      v = d_tm->mkVar(type, name);
      d_varCache[key] = v;
    }
    else
    {
      v = it->second;
    }
  }
  defineVar(name, v);
  return v;
}

std::vector<Term> ParserState::bindBoundVars(
    const std::vector<std::pair<std::string, Sort>>& sortedVarNames, bool fresh)
{
  std::vector<Term> vars;
  for (const std::pair<std::string, Sort>& i : sortedVarNames)
  {
    vars.push_back(bindBoundVar(i.first, i.second, fresh));
  }
  return vars;
}

std::vector<Term> ParserState::bindBoundVars(
    const std::vector<std::string>& names, const Sort& type)
{
  std::vector<Term> vars;
  for (const std::string& name : names)
  {
    vars.push_back(bindBoundVar(name, type, true));
  }
  return vars;
}

std::vector<Term> ParserState::bindBoundVarsCtx(
    const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
    const std::vector<std::vector<std::pair<std::string, Term>>>& letBinders,
    bool fresh)
{
  if (fresh || letBinders.empty())
  {
    return bindBoundVars(sortedVarNames, fresh);
  }
  std::vector<Term> vars;
  for (const std::pair<std::string, Sort>& i : sortedVarNames)
  {
    bool freshVar = false;
    auto it = d_varCache.find(i);
    if (it != d_varCache.end() && d_symtab->isBound(i.first))
    {
      // A let value mentioning the cached variable would be captured.
      Term cached = it->second;
      Term dummy = d_tm->mkVar(cached.getSort(), "dummy");
      for (const auto& binders : letBinders)
      {
        for (const std::pair<std::string, Term>& b : binders)
        {
          if (b.second.substitute(cached, dummy) != b.second)
          {
            freshVar = true;
            break;
          }
        }
        if (freshVar)
        {
          break;
        }
      }
      if (freshVar && internal::WarningChannel.isOn())
      {
        internal::Tovraostream out(&internal::WarningChannel.getStream());
        out << "Constructing a fresh variable for " << i.first
            << " since this symbol occurs in a let term that is present in "
               "the current context. Set fresh-binders to true or use -q to "
               "avoid this warning."
            << std::endl;
      }
    }
    vars.push_back(bindBoundVar(i.first, i.second, freshVar));
  }
  return vars;
}

void ParserState::defineType(const std::string& name,
                             const Sort& type,
                             bool isUser)
{
  if (!isUser && isDeclared(name, SYM_SORT))
  {
    return;
  }
  d_symman->bindType(name, type, isUser);
}

void ParserState::defineType(const std::string& name,
                             const std::vector<Sort>& params,
                             const Sort& type,
                             bool isUser)
{
  d_symman->bindType(name, params, type, isUser);
}

Sort ParserState::mkSort(const std::string& name)
{
  Sort type = d_tm->mkUninterpretedSort(name);
  defineType(name, type);
  return type;
}

Sort ParserState::mkSortConstructor(const std::string& name, size_t arity)
{
  Sort type = d_tm->mkUninterpretedSortConstructorSort(arity, name);
  defineType(name, type);
  return type;
}

Sort ParserState::mkUnresolvedType(const std::string& name)
{
  Sort unresolved = d_tm->mkUnresolvedDatatypeSort(name, 0);
  defineType(name, unresolved);
  return unresolved;
}

Sort ParserState::mkUnresolvedType(const std::string& name, size_t arity)
{
  if (arity == 0)
  {
    return mkUnresolvedType(name);
  }
  return mkUnresolvedTypeConstructor(name, arity);
}

Sort ParserState::mkUnresolvedTypeConstructor(const std::string& name,
                                              size_t arity)
{
  Sort unresolved = d_tm->mkUnresolvedDatatypeSort(name, arity);
  defineType(name, unresolved);
  return unresolved;
}

Sort ParserState::mkUnresolvedTypeConstructor(const std::string& name,
                                              const std::vector<Sort>& params)
{
  Sort unresolved = d_tm->mkUnresolvedDatatypeSort(name, params.size());
  defineType(name, params, unresolved);
  getParametricSort(name, params);
  return unresolved;
}

std::vector<Sort> ParserState::mkMutualDatatypeTypes(
    std::vector<DatatypeDecl>& datatypes)
{
  try
  {
    std::vector<Sort> types = d_tm->mkDatatypeSorts(datatypes);
    for (const Sort& t : types)
    {
      Datatype dt = t.getDatatype();
      const std::string name = dt.getName();
      if (isDeclared(name, SYM_SORT))
      {
        throw ParserException(name + " already declared");
      }
      std::set<std::string> consNames;
      std::set<std::string> selNames;
      for (size_t i = 0, n = dt.getNumConstructors(); i < n; ++i)
      {
        DatatypeConstructor ctor = dt[i];
        if (!consNames.insert(ctor.getName()).second)
        {
          throw ParserException(ctor.getName() +
                                " already declared in this datatype");
        }
        for (size_t j = 0, m = ctor.getNumSelectors(); j < m; ++j)
        {
          DatatypeSelector sel = ctor[j];
          if (!selNames.insert(sel.getName()).second)
          {
            throw ParserException(sel.getName() +
                                  " already declared in this datatype");
          }
        }
      }
    }
    return types;
  }
  catch (const internal::IllegalArgumentException& e)
  {
    throw ParserException(e.getMessage());
  }
}

Sort ParserState::flattenFunctionType(std::vector<Sort>& sorts,
                                      Sort range,
                                      std::vector<Term>& flattenVars)
{
  if (range.isFunction())
  {
    std::vector<Sort> domainTypes = range.getFunctionDomainSorts();
    for (size_t i = 0, n = domainTypes.size(); i < n; ++i)
    {
      sorts.push_back(domainTypes[i]);
      std::stringstream ss;
      ss << "__flatten_var_" << i;
      flattenVars.push_back(d_tm->mkVar(domainTypes[i], ss.str()));
    }
    range = range.getFunctionCodomainSort();
  }
  return range;
}

Sort ParserState::flattenFunctionType(std::vector<Sort>& sorts, Sort range)
{
  while (range.isFunction())
  {
    std::vector<Sort> domainTypes = range.getFunctionDomainSorts();
    sorts.insert(sorts.end(), domainTypes.begin(), domainTypes.end());
    range = range.getFunctionCodomainSort();
  }
  return range;
}

Sort ParserState::mkFlatFunctionType(std::vector<Sort>& sorts, Sort range)
{
  range = flattenFunctionType(sorts, range);
  if (sorts.empty())
  {
    return range;
  }
  return d_tm->mkFunctionSort(sorts, range);
}

Term ParserState::mkHoApply(Term expr, const std::vector<Term>& args)
{
  for (const Term& arg : args)
  {
    expr = d_tm->mkTerm(Kind::HO_APPLY, {expr, arg});
  }
  return expr;
}

Term ParserState::applyTypeAscription(Term t, Sort s)
{
  switch (t.getKind())
  {
    case Kind::APPLY_CONSTRUCTOR:
      if (s.isNullable())
      {
        t = d_tm->mkNullableNull(s);
      }
      else
      {
        std::vector<Term> children(t.begin(), t.end());
        children[0] = applyTypeAscription(children[0], s);
        t = d_tm->mkTerm(Kind::APPLY_CONSTRUCTOR, children);
      }
      break;
    case Kind::SET_EMPTY: t = d_tm->mkEmptySet(s); break;
    case Kind::BAG_EMPTY: t = d_tm->mkEmptyBag(s); break;
    case Kind::SET_UNIVERSE: t = d_tm->mkUniverseSet(s); break;
    case Kind::SEP_NIL: t = d_tm->mkSepNil(s); break;
    case Kind::CONST_SEQUENCE:
    {
      if (!s.isSequence())
      {
        std::stringstream ss;
        ss << "Type ascription on empty sequence must be a sequence, got " << s;
        parseError(ss.str());
      }
      if (!t.getSequenceValue().empty())
      {
        parseError("Cannot apply a type ascription to a non-empty sequence");
      }
      t = d_tm->mkEmptySequence(s.getSequenceElementSort());
      break;
    }
    default: break;
  }
  Sort etype = t.getSort();
  if (etype.isDatatypeConstructor())
  {
    Sort codomain = etype.getDatatypeConstructorCodomainSort();
    Datatype dt = codomain.getDatatype();
    if (dt.isParametric())
    {
      t = dt.getConstructor(t.toString()).getInstantiatedTerm(s);
    }
    if (t.getSort().getDatatypeConstructorCodomainSort() != s)
    {
      std::stringstream ss;
      ss << "Type ascription on constructor not satisfied, term " << t
         << " expected sort " << s << " but has sort " << codomain;
      parseError(ss.str());
    }
    return t;
  }
  Sort checkSort = etype.isFunction() ? etype.getFunctionCodomainSort() : etype;
  if (checkSort != s)
  {
    std::stringstream ss;
    ss << "Type ascription not satisfied, term " << t
       << " expected (codomain) sort " << s << " but has sort " << etype;
    parseError(ss.str());
  }
  return t;
}

Term ParserState::mkCharConstant(const std::string& s)
{
  if (s.empty() || s.size() > 5 ||
      s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
  {
    parseError("Unexpected string for hexadecimal character: `" + s + "'");
  }
  char32_t val = static_cast<char32_t>(std::stoul(s, nullptr, 16));
  return d_tm->mkString(std::u32string(1, val));
}

std::string ParserState::stripQuotes(const std::string& s)
{
  if (s.size() < 2 || s.front() != '"' || s.back() != '"')
  {
    parseError("Expected a string delimited by quotes, got invalid string `" +
               s + "'.");
  }
  return s.substr(1, s.size() - 2);
}

uint32_t ParserState::numeralToUnsigned(const std::string& s)
{
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
  {
    parseError("Expected a numeral, got `" + s + "'");
  }
  uint64_t value = 0;
  for (char c : s)
  {
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > std::numeric_limits<uint32_t>::max())
    {
      parseError("Numeral " + s + " is too large; the largest allowed is " +
                 std::to_string(std::numeric_limits<uint32_t>::max()));
    }
  }
  return static_cast<uint32_t>(value);
}

void ParserState::parseError(const std::string& msg)
{
  d_psc->parseError(msg);
  // A callback that returned still must not let parsing go on.
  throw ParserException(msg);
}

void ParserState::unexpectedEOF(const std::string& msg)
{
  d_psc->unexpectedEOF(msg);
  throw ParserEndOfFileException(msg);
}

void ParserState::attributeNotSupported(const std::string& attr)
{
  if (d_attributesWarnedAbout.insert(attr).second)
  {
    warning("warning: Attribute '" + attr +
            "' not supported (ignoring this and all following uses)");
  }
}

void ParserState::pushScope(bool isUserContext)
{
  d_symman->pushScope(isUserContext);
}

void ParserState::pushLetScope() { d_symman->pushLetScope(); }

void ParserState::popScope()
{
  d_symman->popScope();
}

void ParserState::pushGetValueScope()
{
  pushScope(false);
  if (d_parseOnly)
  {
    return;
  }
  for (const Sort& s : d_symman->getDeclaredSorts())
  {
    std::vector<Term> elements;
    try
    {
      elements = d_solver->getModelDomainElements(s);
    }
    catch (const TOVRAApiException&)
    {
      // No model to name: the get-value command itself reports why when it
      // runs, and the rest of the script is still read.
      return;
    }
    for (const Term& e : elements)
    {
      if (e.getKind() == Kind::UNINTERPRETED_SORT_VALUE)
      {
        defineVar(e.getUninterpretedSortValue(), e);
      }
    }
  }
}

}  // namespace tovra::parser
