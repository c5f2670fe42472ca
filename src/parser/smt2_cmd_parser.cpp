#include "parser/smt2_cmd_parser.h"

#include "parser/commands/commands.h"
#include "parser/scope_level_guard.h"

namespace tovra::parser {

Smt2CmdParser::Smt2CmdParser(Smt2Lexer& lex,
                             Smt2State& state,
                             Smt2TermParser& tparser)
    : d_lex(lex), d_state(state), d_tparser(tparser)
{
  for (size_t i = 0; i < s_numCommandKeywords; ++i)
  {
    const CommandKeyword& k = s_commandKeywords[i];
    if ((k.d_group == KeywordGroup::NON_STRICT && d_lex.isStrict()) ||
        (k.d_group == KeywordGroup::SYGUS && !d_lex.isSygus()))
    {
      continue;
    }
    d_table[k.d_keyword] = k.d_token;
  }
}

Token Smt2CmdParser::nextCommandToken()
{
  Token tok = d_lex.nextToken();
  if (tok == Token::SYMBOL)
  {
    auto it = d_table.find(d_lex.tokenStr());
    if (it != d_table.end())
    {
      return it->second;
    }
  }
  return tok;
}

std::unique_ptr<Cmd> Smt2CmdParser::parseNextCommand()
{
  if (d_lex.eatTokenChoice(Token::EOF_TOK, Token::LPAREN_TOK))
  {
    return nullptr;
  }
  Token tok = nextCommandToken();
  if (tok == Token::EOF_TOK)
  {
    d_lex.parseError("Expected SMT-LIBv2 command", true);
  }
  // A command that fails part way leaves no scope of its own behind.
  ScopeLevelGuard guard(d_state.getSymbolManager());
  std::unique_ptr<Cmd> cmd = parseCommand(tok);
  d_lex.eatToken(Token::RPAREN_TOK);
  guard.release();
  return cmd;
}

void Smt2CmdParser::applyNamedAssertion(const Term& t)
{
  std::pair<Term, std::string> named = d_state.lastNamedTerm();
  if (!named.first.isNull() && named.first == t)
  {
    d_state.getSymbolManager()->setExpressionName(t, named.second, true);
  }
}

Sort Smt2CmdParser::flattenDeclaredSort(std::vector<Sort>& sorts,
                                        Sort t,
                                        bool checkLogic)
{
  if (!sorts.empty() || t.isFunction())
  {
    t = d_state.flattenFunctionType(sorts, t);
    if (checkLogic && !sorts.empty())
    {
      d_state.checkLogicAllowsFunctions();
    }
  }
  return t;
}

std::unique_ptr<Cmd> Smt2CmdParser::parseCommand(Token tok)
{
  SymManager* sm = d_state.getSymbolManager();
  switch (tok)
  {
    case Token::ASSERT_TOK:
    {
      d_state.checkThatLogicIsSet();
      d_state.clearLastNamedTerm();
      Term t = d_tparser.parseTerm();
      applyNamedAssertion(t);
      return std::make_unique<AssertCommand>(t);
    }
    case Token::CHECK_SAT_ASSUMING_TOK:
    {
      d_state.checkThatLogicIsSet();
      return std::make_unique<CheckSatAssumingCommand>(
          d_tparser.parseTermList());
    }
    case Token::CHECK_SAT_TOK:
      d_state.checkThatLogicIsSet();
      if (d_state.sygus())
      {
        d_lex.parseError("Sygus does not support check-sat command.");
      }
      return std::make_unique<CheckSatCommand>();
    case Token::DECLARE_DATATYPES_TOK:
    case Token::DECLARE_CODATATYPES_TOK:
      return parseDeclareDatatypes(tok == Token::DECLARE_CODATATYPES_TOK);
    case Token::DECLARE_DATATYPE_TOK:
    case Token::DECLARE_CODATATYPE_TOK:
      return parseDeclareDatatype(tok == Token::DECLARE_CODATATYPE_TOK);
    case Token::DECLARE_CONST_TOK:
    case Token::DECLARE_FUN_TOK:
    {
      d_state.checkThatLogicIsSet();
      std::string name = d_tparser.parseSymbol(CHECK_NONE, SYM_VARIABLE);
      d_state.checkUserSymbol(name);
      std::vector<Sort> sorts;
      if (tok == Token::DECLARE_FUN_TOK)
      {
        sorts = d_tparser.parseSortList();
      }
      Sort t = flattenDeclaredSort(sorts, d_tparser.parseSort(), true);
      return std::make_unique<DeclareFunctionCommand>(name, sorts, t);
    }
    case Token::DECLARE_SORT_TOK:
    {
      d_state.checkThatLogicIsSet();
      d_state.checkLogicAllowsFreeSorts();
      std::string name = d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_SORT);
      d_state.checkUserSymbol(name);
      uint32_t arity = d_tparser.parseIntegerNumeral();
      return std::make_unique<DeclareSortCommand>(name, arity);
    }
    case Token::DECLARE_SORT_PARAMETER_TOK:
    {
      d_state.checkThatLogicIsSet();
      std::string name = d_tparser.parseSymbol(CHECK_NONE, SYM_VARIABLE);
      d_state.checkUserSymbol(name);
      d_state.warning("Sort parameters not supported in this version");
      return std::make_unique<EmptyCommand>();
    }
    case Token::DEFINE_CONST_TOK:
    {
      d_state.checkThatLogicIsSet();
      std::string name = d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_VARIABLE);
      d_state.checkUserSymbol(name);
      Sort t = d_tparser.parseSort();
      Term e = d_tparser.parseTerm();
      return std::make_unique<DefineFunctionCommand>(name, t, e);
    }
    case Token::DEFINE_FUN_TOK: return parseDefineFun();
    case Token::DEFINE_FUN_REC_TOK: return parseDefineFunRec();
    case Token::DEFINE_FUNS_REC_TOK: return parseDefineFunsRec();
    case Token::DEFINE_SORT_TOK: return parseDefineSort();
    case Token::ECHO_TOK:
    {
      std::string text;
      if (d_lex.peekToken() == Token::STRING_LITERAL)
      {
        text = d_tparser.parseStr(true);
      }
      return std::make_unique<EchoCommand>(text);
    }
    case Token::EXIT_TOK: return std::make_unique<QuitCommand>();
    case Token::GET_ASSERTIONS_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetAssertionsCommand>();
    case Token::GET_ASSIGNMENT_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetAssignmentCommand>();
    case Token::GET_INFO_TOK:
      return std::make_unique<GetInfoCommand>(d_tparser.parseKeyword());
    case Token::GET_MODEL_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetModelCommand>();
    case Token::GET_OPTION_TOK:
      return std::make_unique<GetOptionCommand>(d_tparser.parseKeyword());
    case Token::GET_PROOF_TOK:
    {
      modes::ProofComponent pc = modes::ProofComponent::FULL;
      if (d_lex.peekToken() == Token::KEYWORD)
      {
        pc = d_state.getProofComponent(d_tparser.parseKeyword());
      }
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetProofCommand>(pc);
    }
    case Token::GET_TIMEOUT_CORE_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetTimeoutCoreCommand>();
    case Token::GET_TIMEOUT_CORE_ASSUMING_TOK:
    {
      d_state.checkThatLogicIsSet();
      d_lex.eatToken(Token::LPAREN_TOK);
      std::vector<Term> assumptions;
      while (d_lex.peekToken() != Token::RPAREN_TOK)
      {
        d_state.clearLastNamedTerm();
        Term t = d_tparser.parseTerm();
        applyNamedAssertion(t);
        assumptions.push_back(t);
      }
      if (assumptions.empty())
      {
        d_lex.parseError(
            "Expected non-empty list of assumptions for "
            "get-timeout-core-assuming");
      }
      d_lex.eatToken(Token::RPAREN_TOK);
      return std::make_unique<GetTimeoutCoreCommand>(assumptions);
    }
    case Token::GET_UNSAT_ASSUMPTIONS_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetUnsatAssumptionsCommand>();
    case Token::GET_UNSAT_CORE_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetUnsatCoreCommand>();
    case Token::GET_UNSAT_CORE_LEMMAS_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetUnsatCoreLemmasCommand>();
    case Token::GET_VALUE_TOK:
    {
      d_state.checkThatLogicIsSet();
      d_state.beginGetValue();
      std::vector<Term> terms;
      try
      {
        terms = d_tparser.parseTermList();
      }
      catch (...)
      {
        d_state.endGetValue();
        throw;
      }
      std::string named = d_state.endGetValue();
      if (terms.empty())
      {
        d_lex.parseError("Expected non-empty list of terms for get-value");
      }
      if (!named.empty())
      {
        return std::make_unique<RefusedCommand>(
            "get-value",
            "a term of get-value cannot be named (name " + named + ")");
      }
      return std::make_unique<GetValueCommand>(terms);
    }
    case Token::GET_MODEL_DOMAIN_ELEMENTS_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetModelDomainElementsCommand>(
          d_tparser.parseSort());
    case Token::POP_TOK:
    case Token::PUSH_TOK:
    {
      std::optional<uint32_t> n;
      if (d_lex.peekToken() == Token::INTEGER_LITERAL)
      {
        n = d_tparser.parseIntegerNumeral();
      }
      return tok == Token::PUSH_TOK ? d_state.handlePush(n)
                                    : d_state.handlePop(n);
    }
    case Token::RESET_ASSERTIONS_TOK:
      return std::make_unique<ResetAssertionsCommand>();
    case Token::RESET_TOK:
    {
      std::unique_ptr<Cmd> cmd = std::make_unique<ResetCommand>();
      d_state.reset();
      return cmd;
    }
    case Token::SET_INFO_TOK:
    {
      std::string key = d_tparser.parseKeyword();
      Term s = d_tparser.parseSymbolicExpr();
      return std::make_unique<SetInfoCommand>(key, sexprToString(s));
    }
    case Token::SET_LOGIC_TOK:
    {
      std::string name = d_tparser.parseSymbol(CHECK_NONE, SYM_SORT);
      if (sm->isLogicForced())
      {
        return std::make_unique<EmptyCommand>();
      }
      d_state.setLogic(name);
      return std::make_unique<SetBenchmarkLogicCommand>(name);
    }
    case Token::SET_OPTION_TOK: return parseSetOption();
    // Outside strict mode.
    case Token::BLOCK_MODEL_TOK:
    {
      std::string key = d_tparser.parseKeyword();
      d_state.checkThatLogicIsSet();
      return std::make_unique<BlockModelCommand>(
          d_state.getBlockModelsMode(key));
    }
    case Token::BLOCK_MODEL_VALUES_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<BlockModelValuesCommand>(
          d_tparser.parseTermList());
    case Token::DECLARE_HEAP_TOK:
    {
      d_lex.eatToken(Token::LPAREN_TOK);
      Sort loc = d_tparser.parseSort();
      Sort data = d_tparser.parseSort();
      d_lex.eatToken(Token::RPAREN_TOK);
      return std::make_unique<DeclareHeapCommand>(loc, data);
    }
    case Token::DECLARE_ORACLE_FUN_TOK:
    {
      d_state.checkThatLogicIsSet();
      std::string name = d_tparser.parseSymbol(CHECK_NONE, SYM_VARIABLE);
      d_state.checkUserSymbol(name);
      std::vector<Sort> sorts = d_tparser.parseSortList();
      Sort t = d_tparser.parseSort();
      if (!sorts.empty())
      {
        flattenDeclaredSort(sorts, t, false);
      }
      if (d_lex.peekToken() != Token::RPAREN_TOK)
      {
        d_tparser.parseSymbol(CHECK_NONE, SYM_VARIABLE);
      }
      d_state.warning(
          "Oracles not supported via the text interface in this version");
      return std::make_unique<EmptyCommand>();
    }
    case Token::DECLARE_POOL_TOK:
    {
      d_state.checkThatLogicIsSet();
      std::string name = d_tparser.parseSymbol(CHECK_NONE, SYM_VARIABLE);
      d_state.checkUserSymbol(name);
      Sort t = d_tparser.parseSort();
      std::vector<Term> values = d_tparser.parseTermList();
      return std::make_unique<DeclarePoolCommand>(name, t, values);
    }
    case Token::FIND_SYNTH_TOK:
    {
      d_state.checkThatLogicIsSet();
      modes::FindSynthTarget fst =
          d_state.getFindSynthTarget(d_tparser.parseKeyword());
      Grammar* g = d_tparser.parseGrammarOrNull({});
      return std::make_unique<FindSynthCommand>(fst, g);
    }
    case Token::FIND_SYNTH_NEXT_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<FindSynthNextCommand>();
    case Token::GET_ABDUCT_TOK:
    case Token::GET_INTERPOL_TOK:
    {
      d_state.checkThatLogicIsSet();
      std::string name = d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_VARIABLE);
      Term conj = d_tparser.parseTerm();
      Grammar* g = d_tparser.parseGrammarOrNull({});
      if (tok == Token::GET_ABDUCT_TOK)
      {
        return std::make_unique<GetAbductCommand>(name, conj, g);
      }
      return std::make_unique<GetInterpolantCommand>(name, conj, g);
    }
    case Token::GET_ABDUCT_NEXT_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetAbductNextCommand>();
    case Token::GET_DIFFICULTY_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetDifficultyCommand>();
    case Token::GET_INTERPOL_NEXT_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetInterpolantNextCommand>();
    case Token::GET_LEARNED_LITERALS_TOK:
    {
      modes::LearnedLitType t = modes::LearnedLitType::INPUT;
      if (d_lex.peekToken() == Token::KEYWORD)
      {
        t = d_state.getLearnedLitType(d_tparser.parseKeyword());
      }
      d_state.checkThatLogicIsSet();
      return std::make_unique<GetLearnedLiteralsCommand>(t);
    }
    case Token::GET_QE_TOK:
    case Token::GET_QE_DISJUNCT_TOK:
    {
      d_state.checkThatLogicIsSet();
      Term t = d_tparser.parseTerm();
      return std::make_unique<GetQuantifierEliminationCommand>(
          t, tok == Token::GET_QE_TOK);
    }
    case Token::SIMPLIFY_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<SimplifyCommand>(d_tparser.parseTerm());
    // SyGuS.
    case Token::ASSUME_TOK:
    case Token::CONSTRAINT_TOK:
    {
      d_state.checkThatLogicIsSet();
      Term t = d_tparser.parseTerm();
      return std::make_unique<SygusConstraintCommand>(t,
                                                      tok == Token::ASSUME_TOK);
    }
    case Token::CHECK_SYNTH_TOK:
    case Token::CHECK_SYNTH_NEXT_TOK:
      d_state.checkThatLogicIsSet();
      return std::make_unique<CheckSynthCommand>(tok ==
                                                 Token::CHECK_SYNTH_NEXT_TOK);
    case Token::DECLARE_VAR_TOK:
    {
      d_state.checkThatLogicIsSet();
      std::string name = d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_VARIABLE);
      d_state.checkUserSymbol(name);
      Sort t = d_tparser.parseSort();
      return std::make_unique<DeclareSygusVarCommand>(name, t);
    }
    case Token::INV_CONSTRAINT_TOK:
    {
      std::vector<std::string> names;
      for (size_t i = 0; i < 4; ++i)
      {
        names.push_back(d_tparser.parseSymbol(CHECK_NONE, SYM_VARIABLE));
      }
      return d_state.invConstraint(names);
    }
    case Token::SET_FEATURE_TOK:
    {
      std::string key = d_tparser.parseKeyword();
      d_tparser.parseSymbolicExpr();
      if (key != "grammars" && key != "fwd-decls")
      {
        d_state.warning("SyGuS feature " + key + " not currently supported");
      }
      return std::make_unique<EmptyCommand>();
    }
    case Token::SYNTH_FUN_TOK:
    case Token::SYNTH_INV_TOK:
      return parseSynthFun(tok == Token::SYNTH_INV_TOK);
    default: d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 command");
  }
}

std::unique_ptr<Cmd> Smt2CmdParser::parseDeclareDatatypes(bool isCo)
{
  d_state.checkThatLogicIsSet();
  d_lex.eatToken(Token::LPAREN_TOK);
  std::vector<std::string> dnames;
  std::vector<uint32_t> arities;
  while (d_lex.eatTokenChoice(Token::LPAREN_TOK, Token::RPAREN_TOK))
  {
    dnames.push_back(d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_SORT));
    arities.push_back(d_tparser.parseIntegerNumeral());
    d_lex.eatToken(Token::RPAREN_TOK);
  }
  if (dnames.empty())
  {
    d_lex.parseError("Empty list of datatypes");
  }
  d_lex.eatToken(Token::LPAREN_TOK);
  std::vector<DatatypeDecl> dts =
      d_tparser.parseDatatypesDef(isCo, dnames, arities);
  d_lex.eatToken(Token::RPAREN_TOK);
  return std::make_unique<DatatypeDeclarationCommand>(
      d_state.mkMutualDatatypeTypes(dts));
}

std::unique_ptr<Cmd> Smt2CmdParser::parseDeclareDatatype(bool isCo)
{
  d_state.checkThatLogicIsSet();
  std::vector<std::string> dnames{
      d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_SORT)};
  std::vector<DatatypeDecl> dts = d_tparser.parseDatatypesDef(isCo, dnames, {});
  return std::make_unique<DatatypeDeclarationCommand>(
      d_state.mkMutualDatatypeTypes(dts));
}

std::unique_ptr<Cmd> Smt2CmdParser::parseDefineSort()
{
  d_state.checkThatLogicIsSet();
  std::string name = d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_SORT);
  d_state.checkUserSymbol(name);
  std::vector<std::string> snames =
      d_tparser.parseSymbolList(CHECK_UNDECLARED, SYM_SORT);
  d_state.pushScope();
  std::vector<Sort> sorts;
  for (const std::string& sname : snames)
  {
    sorts.push_back(d_state.mkSort(sname));
  }
  Sort t = d_tparser.parseSort();
  d_state.popScope();
  return std::make_unique<DefineSortCommand>(name, sorts, t);
}

std::unique_ptr<Cmd> Smt2CmdParser::parseDefineFun()
{
  d_state.checkThatLogicIsSet();
  std::string name = d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_VARIABLE);
  d_state.checkUserSymbol(name);
  std::vector<std::pair<std::string, Sort>> sortedVarNames =
      d_tparser.parseSortedVarList();
  Sort t = d_tparser.parseSort();
  std::vector<Sort> sorts;
  for (const std::pair<std::string, Sort>& svn : sortedVarNames)
  {
    sorts.push_back(svn.second);
  }
  std::vector<Term> flattenVars;
  t = d_state.flattenFunctionType(sorts, t, flattenVars);
  bool pushed = !sortedVarNames.empty();
  if (pushed)
  {
    d_state.pushScope();
  }
  std::vector<Term> terms =
      d_state.bindBoundVars(sortedVarNames, d_state.usingFreshBinders());
  Term expr = d_tparser.parseTerm();
  if (!flattenVars.empty())
  {
    expr = d_state.mkHoApply(expr, flattenVars);
    terms.insert(terms.end(), flattenVars.begin(), flattenVars.end());
  }
  if (pushed)
  {
    d_state.popScope();
  }
  return std::make_unique<DefineFunctionCommand>(name, terms, t, expr);
}

std::unique_ptr<Cmd> Smt2CmdParser::parseDefineFunRec()
{
  d_state.checkThatLogicIsSet();
  d_state.pushScope();
  std::string fname = d_tparser.parseSymbol(CHECK_NONE, SYM_VARIABLE);
  d_state.checkUserSymbol(fname);
  std::vector<std::pair<std::string, Sort>> sortedVarNames =
      d_tparser.parseSortedVarList();
  Sort t = d_tparser.parseSort();
  std::vector<Term> flattenVars;
  Term func =
      d_state.setupDefineFunRecScope(fname, sortedVarNames, t, flattenVars);
  std::vector<Term> bvs;
  d_state.pushDefineFunRecScope(sortedVarNames, func, flattenVars, bvs);
  Term expr = d_tparser.parseTerm();
  d_state.popScope();
  if (!flattenVars.empty())
  {
    expr = d_state.mkHoApply(expr, flattenVars);
  }
  std::unique_ptr<Cmd> cmd =
      std::make_unique<DefineFunctionRecCommand>(func, bvs, expr);
  d_state.popScope();
  return cmd;
}

std::unique_ptr<Cmd> Smt2CmdParser::parseDefineFunsRec()
{
  d_state.checkThatLogicIsSet();
  d_state.pushScope();
  d_lex.eatToken(Token::LPAREN_TOK);
  std::vector<Term> funcs;
  std::vector<std::vector<std::pair<std::string, Sort>>> sortedVarNamesList;
  std::vector<std::vector<Term>> flattenVarsList;
  while (d_lex.eatTokenChoice(Token::LPAREN_TOK, Token::RPAREN_TOK))
  {
    std::string fname = d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_VARIABLE);
    d_state.checkUserSymbol(fname);
    std::vector<std::pair<std::string, Sort>> sortedVarNames =
        d_tparser.parseSortedVarList();
    Sort t = d_tparser.parseSort();
    std::vector<Term> flattenVars;
    funcs.push_back(
        d_state.setupDefineFunRecScope(fname, sortedVarNames, t, flattenVars));
    sortedVarNamesList.push_back(sortedVarNames);
    flattenVarsList.push_back(flattenVars);
    d_lex.eatToken(Token::RPAREN_TOK);
  }
  d_lex.eatToken(Token::LPAREN_TOK);
  std::vector<std::vector<Term>> formals;
  std::vector<Term> bodies;
  for (size_t i = 0, n = funcs.size(); i < n; ++i)
  {
    std::vector<Term> bvs;
    d_state.pushDefineFunRecScope(
        sortedVarNamesList[i], funcs[i], flattenVarsList[i], bvs);
    bodies.push_back(d_tparser.parseTerm());
    formals.push_back(bvs);
    d_state.popScope();
  }
  d_lex.eatToken(Token::RPAREN_TOK);
  std::unique_ptr<Cmd> cmd =
      std::make_unique<DefineFunctionRecCommand>(funcs, formals, bodies);
  d_state.popScope();
  return cmd;
}

std::unique_ptr<Cmd> Smt2CmdParser::parseSetOption()
{
  std::string key = d_tparser.parseKeyword();
  Term s = d_tparser.parseSymbolicExpr();
  std::string value = sexprToString(s);
  if (key == "diagnostic-output-channel" || key == "regular-output-channel" ||
      key == "in" || key == "out")
  {
    value = d_state.stripQuotes(value);
  }
  if (key == "use-portfolio")
  {
    d_lex.parseError("Can only enable use-portfolio via the command line");
  }
  // The symbol manager follows the options that govern declarations when
  // the command runs and the solver has accepted the value.
  return std::make_unique<SetOptionCommand>(key, value);
}

std::unique_ptr<Cmd> Smt2CmdParser::parseSynthFun(bool isInv)
{
  d_state.checkThatLogicIsSet();
  std::string name = d_tparser.parseSymbol(CHECK_UNDECLARED, SYM_VARIABLE);
  std::vector<std::pair<std::string, Sort>> sortedVarNames =
      d_tparser.parseSortedVarList();
  Sort range = isInv ? d_state.getSolver()->getTermManager()->getBooleanSort()
                     : d_tparser.parseSort();
  d_state.pushScope();
  std::vector<Term> sygusVars = d_state.bindBoundVars(sortedVarNames, true);
  Grammar* g = d_tparser.parseGrammarOrNull(sygusVars);
  d_state.popScope();
  return std::make_unique<SynthFunCommand>(name, sygusVars, range, g);
}

}  // namespace tovra::parser
