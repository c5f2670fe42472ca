// The checks, scopes, named terms and mode keywords of the SMT-LIB state.
#include <sstream>

#include "parser/commands/commands.h"
#include "parser/smt2_state.h"

namespace tovra::parser {

using internal::theory::TheoryId;

namespace {

/** The value of an enumeration whose printed name is the keyword. */
template <class E>
bool findByName(const std::string& keyword, int32_t count, E& result)
{
  for (int32_t i = 0; i < count; ++i)
  {
    std::stringstream ss;
    ss << static_cast<E>(i);
    if (ss.str() == keyword)
    {
      result = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

void Smt2State::checkThatLogicIsSet()
{
  if (logicIsSet())
  {
    return;
  }
  if (isStrict())
  {
    parseError("set-logic must appear before this point.");
  }
  if (d_symman->isLogicForced())
  {
    setLogic(d_symman->getLogic());
  }
  else
  {
    warning("No set-logic command was given before this point.");
    warning("tovra will make all theories available.");
    warning(
        "Consider setting a stricter logic for (likely) better performance.");
    warning("To suppress this warning in the future use (set-logic ALL).");
    setLogic("ALL");
  }
  std::string logic = d_logicInfo.getLogicString();
  d_solver->setLogic(logic);
  d_symman->setLogic(logic, false);
}

void Smt2State::checkLogicAllowsFreeSorts()
{
  if (!isTheoryEnabled(TheoryId::THEORY_UF) &&
      !isTheoryEnabled(TheoryId::THEORY_ARRAYS) &&
      !isTheoryEnabled(TheoryId::THEORY_DATATYPES) &&
      !isTheoryEnabled(TheoryId::THEORY_SETS) &&
      !isTheoryEnabled(TheoryId::THEORY_BAGS))
  {
    parseErrorLogic("Free sort symbols not allowed in ");
  }
}

void Smt2State::checkLogicAllowsFunctions()
{
  if (!isTheoryEnabled(TheoryId::THEORY_UF) && !isHoEnabled())
  {
    parseError("Functions (of non-zero arity) cannot be declared in logic " +
               d_logicInfo.getLogicString() +
               ". Try including UF or adding the prefix HO_.");
  }
}

void Smt2State::parseErrorLogic(const std::string& msg)
{
  parseError(msg + d_logicInfo.getLogicString());
}

void Smt2State::checkUserSymbol(const std::string& name)
{
  if (d_parsingMode != ParsingMode::LENIENT && !name.empty() &&
      (name[0] == '.' || name[0] == '@'))
  {
    parseError("cannot declare or define symbol `" + name +
               "'; symbols starting with . and @ are reserved in SMT-LIB");
  }
  if (isOperatorEnabled(name))
  {
    parseError("Symbol `" + name + "' is shadowing a theory function symbol");
  }
}

void Smt2State::checkDeclaration(const std::string& name,
                                 DeclarationCheck check,
                                 SymbolType type,
                                 std::string notes)
{
  if (check == CHECK_DECLARED && !isDeclared(name, type))
  {
    auto it = d_unavailableConstants.find(name);
    if (it != d_unavailableConstants.end())
    {
      parseError(it->second);
    }
  }
  if (name.size() >= 2 && name[0] == '-' &&
      name.find_first_not_of("0123456789", 1) == std::string::npos)
  {
    notes += "You may have intended to apply unary minus: `(- " +
             name.substr(1) + ")'\n";
  }
  ParserState::checkDeclaration(name, check, type, notes);
}

std::unique_ptr<Cmd> Smt2State::handlePush(std::optional<uint32_t> scopes)
{
  checkThatLogicIsSet();
  if (!scopes)
  {
    if (isStrict())
    {
      parseError(
          "Strict compliance mode demands an integer to be provided to "
          "(push).  Maybe you want (push 1)?");
    }
    scopes = 1;
  }
  getSymbolManager()->pushUserScopes(*scopes);
  return std::make_unique<PushCommand>(*scopes);
}

std::unique_ptr<Cmd> Smt2State::handlePop(std::optional<uint32_t> scopes)
{
  checkThatLogicIsSet();
  if (!scopes)
  {
    if (isStrict())
    {
      parseError(
          "Strict compliance mode demands an integer to be provided to "
          "(pop).  Maybe you want (pop 1)?");
    }
    scopes = 1;
  }
  // A pop of more scopes than were pushed changes no binding; the solver
  // refuses it when the command runs.
  getSymbolManager()->popUserScopes(*scopes);
  return std::make_unique<PopCommand>(*scopes);
}

Term Smt2State::setupDefineFunRecScope(
    const std::string& fname,
    const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
    Sort t,
    std::vector<Term>& flattenVars)
{
  std::vector<Sort> sorts;
  for (const std::pair<std::string, Sort>& svn : sortedVarNames)
  {
    sorts.push_back(svn.second);
  }
  t = flattenFunctionType(sorts, t, flattenVars);
  if (!sorts.empty())
  {
    t = d_tm->mkFunctionSort(sorts, t);
  }
  return bindVar(fname, t, true);
}

void Smt2State::pushDefineFunRecScope(
    const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
    Term,
    const std::vector<Term>& flattenVars,
    std::vector<Term>& bvs)
{
  pushScope();
  for (const std::pair<std::string, Sort>& svn : sortedVarNames)
  {
    bvs.push_back(bindBoundVar(svn.first, svn.second, d_useFreshBinders));
  }
  bvs.insert(bvs.end(), flattenVars.begin(), flattenVars.end());
}

std::unique_ptr<Cmd> Smt2State::invConstraint(
    const std::vector<std::string>& names)
{
  checkThatLogicIsSet();
  if (names.size() != 4)
  {
    parseError("Bad syntax for inv-constraint: expected 4 arguments.");
  }
  std::vector<Term> terms;
  for (const std::string& name : names)
  {
    if (!isDeclared(name))
    {
      parseError("Function " + name + " in inv-constraint is not defined.");
    }
    terms.push_back(getVariable(name));
  }
  return std::make_unique<SygusInvConstraintCommand>(terms);
}

void Smt2State::notifyNamedExpression(Term& expr, std::string name)
{
  checkUserSymbol(name);
  if (d_inGetValue)
  {
    if (d_getValueName.empty())
    {
      d_getValueName = name;
    }
    return;
  }
  if (d_symman->setExpressionName(expr, name, false) ==
      NamingStatus::INSIDE_SCOPE)
  {
    parseError(
        "Cannot name a term in a binder (e.g., quantifiers, definitions)");
  }
  defineVar(name, expr);
  setLastNamedTerm(expr, name);
}

void Smt2State::beginGetValue()
{
  pushGetValueScope();
  d_inGetValue = true;
  d_getValueName.clear();
}

std::string Smt2State::endGetValue()
{
  d_inGetValue = false;
  popScope();
  return std::move(d_getValueName);
}

void Smt2State::setLastNamedTerm(Term e, std::string name)
{
  d_lastNamed = std::make_pair(e, name);
}

void Smt2State::clearLastNamedTerm()
{
  d_lastNamed = std::make_pair(Term(), "");
}

std::pair<Term, std::string> Smt2State::lastNamedTerm() const
{
  return d_lastNamed;
}

void Smt2State::reset()
{
  d_logicFixed = false;
  d_logicInfo = internal::LogicInfo();
  d_plainOperators.clear();
  clearLastNamedTerm();
}

Grammar* Smt2State::mkGrammar(const std::vector<Term>& boundVars,
                              const std::vector<Term>& ntSymbols)
{
  d_ownedGrammars.emplace_back(
      new Grammar(d_solver->mkGrammar(boundVars, ntSymbols)));
  return d_ownedGrammars.back().get();
}

bool Smt2State::hasGrammars() const
{
  return d_sygusInput || d_solver->getOption("produce-abducts") == "true" ||
         d_solver->getOption("produce-interpolants") == "true";
}

modes::BlockModelsMode Smt2State::getBlockModelsMode(const std::string& mode)
{
  modes::BlockModelsMode result;
  if (!findByName(mode, 2, result))
  {
    parseError("Unknown block models mode `" + mode + "'");
  }
  return result;
}

modes::LearnedLitType Smt2State::getLearnedLitType(const std::string& mode)
{
  modes::LearnedLitType result;
  if (!findByName(mode, 6, result))
  {
    parseError("Unknown learned literal type `" + mode + "'");
  }
  return result;
}

modes::ProofComponent Smt2State::getProofComponent(const std::string& pc)
{
  modes::ProofComponent result;
  if (!findByName(pc, 5, result))
  {
    parseError("Unknown proof component `" + pc + "'");
  }
  return result;
}

modes::FindSynthTarget Smt2State::getFindSynthTarget(const std::string& fst)
{
  modes::FindSynthTarget result;
  if (!findByName(fst, 5, result))
  {
    parseError("Unknown find synth target `" + fst + "'");
  }
  return result;
}

}  // namespace tovra::parser
