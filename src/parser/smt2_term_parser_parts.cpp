// The parts of SMT-LIB text that are not terms: sorts, lists, symbolic
// expressions, match patterns, grammars and datatype definitions.
#include <sstream>

#include "parser/smt2_term_parser.h"
#include "tovra/tovra_datatype.h"

namespace tovra::parser {

Sort Smt2TermParser::parseSort()
{
  // Pending sort applications: the constructor name and its arguments.
  std::vector<std::pair<std::string, std::vector<Sort>>> sstack;
  for (;;)
  {
    Sort ret;
    Token tok = d_lex.nextToken();
    switch (tok)
    {
      case Token::LPAREN_TOK:
        tok = d_lex.nextToken();
        if (tok == Token::INDEX_TOK)
        {
          std::string name = parseSymbol(CHECK_NONE, SYM_SORT);
          std::vector<std::string> numerals = parseNumeralList();
          d_lex.eatToken(Token::RPAREN_TOK);
          ret = d_state.getIndexedSort(name, numerals);
        }
        else if (tok == Token::SYMBOL || tok == Token::QUOTED_SYMBOL)
        {
          sstack.emplace_back(tokenStrToSymbol(tok), std::vector<Sort>());
        }
        else
        {
          d_lex.unexpectedTokenError(tok,
                                     "Expected SMT-LIBv2 sort constructor");
        }
        break;
      case Token::RPAREN_TOK:
        if (sstack.empty())
        {
          d_lex.unexpectedTokenError(
              tok, "Mismatched parentheses in SMT-LIBv2 sort");
        }
        ret = d_state.getParametricSort(sstack.back().first,
                                        sstack.back().second);
        sstack.pop_back();
        break;
      case Token::SYMBOL:
      case Token::QUOTED_SYMBOL:
        ret = d_state.getSort(tokenStrToSymbol(tok));
        break;
      default: d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 sort");
    }
    if (!ret.isNull())
    {
      if (sstack.empty())
      {
        return ret;
      }
      sstack.back().second.push_back(ret);
    }
  }
}

std::vector<Sort> Smt2TermParser::parseSortList()
{
  d_lex.eatToken(Token::LPAREN_TOK);
  std::vector<Sort> sorts;
  while (d_lex.peekToken() != Token::RPAREN_TOK)
  {
    sorts.push_back(parseSort());
  }
  d_lex.nextToken();
  return sorts;
}

std::vector<std::pair<std::string, Sort>> Smt2TermParser::parseSortedVarList()
{
  std::vector<std::pair<std::string, Sort>> varList;
  d_lex.eatToken(Token::LPAREN_TOK);
  while (d_lex.eatTokenChoice(Token::LPAREN_TOK, Token::RPAREN_TOK))
  {
    std::string name = parseSymbol(CHECK_NONE, SYM_VARIABLE);
    Sort t = parseSort();
    varList.emplace_back(name, t);
    d_lex.eatToken(Token::RPAREN_TOK);
  }
  return varList;
}

std::vector<std::string> Smt2TermParser::parseSymbolList(DeclarationCheck check,
                                                         SymbolType type)
{
  d_lex.eatToken(Token::LPAREN_TOK);
  std::vector<std::string> symbols;
  while (d_lex.peekToken() != Token::RPAREN_TOK)
  {
    symbols.push_back(parseSymbol(check, type));
  }
  d_lex.nextToken();
  return symbols;
}

std::vector<std::string> Smt2TermParser::parseNumeralList()
{
  std::vector<std::string> numerals;
  Token tok;
  while ((tok = d_lex.nextToken()) == Token::INTEGER_LITERAL)
  {
    numerals.push_back(d_lex.tokenStr());
  }
  d_lex.reinsertToken(tok);
  return numerals;
}

Term Smt2TermParser::parseSymbolicExpr()
{
  TermManager* tm = d_state.getSolver()->getTermManager();
  Sort boolSort = tm->getBooleanSort();
  std::vector<std::vector<Term>> sstack;
  for (;;)
  {
    Term ret;
    Token tok = d_lex.nextToken();
    switch (tok)
    {
      case Token::EOF_TOK: d_lex.parseError("Expected SMT-LIBv2 s-expression");
      case Token::LPAREN_TOK: sstack.emplace_back(); break;
      case Token::RPAREN_TOK:
        if (sstack.empty())
        {
          d_lex.unexpectedTokenError(
              tok, "Mismatched parentheses in SMT-LIBv2 s-expression");
        }
        ret = tm->mkTerm(Kind::SEXPR, sstack.back());
        sstack.pop_back();
        break;
      default: ret = tm->mkVar(boolSort, d_lex.tokenStr()); break;
    }
    if (!ret.isNull())
    {
      if (sstack.empty())
      {
        return ret;
      }
      sstack.back().push_back(ret);
    }
  }
}

Term Smt2TermParser::parseMatchCasePattern(Sort headSort,
                                           std::vector<Term>& boundVars)
{
  TermManager* tm = d_state.getSolver()->getTermManager();
  if (!d_lex.eatTokenChoice(Token::SYMBOL, Token::LPAREN_TOK))
  {
    std::string name = parseSymbol(CHECK_DECLARED, SYM_VARIABLE);
    Datatype dt = headSort.getDatatype();
    DatatypeConstructor ctor = dt.getConstructor(name);
    Term f =
        dt.isParametric() ? ctor.getInstantiatedTerm(headSort) : ctor.getTerm();
    std::vector<Sort> domain = f.getSort().getDatatypeConstructorDomainSorts();
    std::vector<Term> args{f};
    Token tok;
    while ((tok = d_lex.nextToken()) != Token::RPAREN_TOK)
    {
      if (tok != Token::SYMBOL)
      {
        d_lex.unexpectedTokenError(tok, "Expected a pattern variable");
      }
      if (args.size() > domain.size())
      {
        d_state.parseError("Too many arguments for pattern.");
      }
      Term v =
          d_state.bindBoundVar(d_lex.tokenStr(), domain[args.size() - 1], true);
      boundVars.push_back(v);
      args.push_back(v);
    }
    return tm->mkTerm(Kind::APPLY_CONSTRUCTOR, args);
  }
  std::string name = d_lex.tokenStr();
  if (d_state.isDeclared(name, SYM_VARIABLE))
  {
    Term pat = d_state.getExpressionForNameAndType(name, headSort);
    if (!pat.getSort().isDatatype())
    {
      d_lex.parseError(
          "Must apply constructors of arity greater than 0 to arguments in "
          "pattern.");
    }
    return pat;
  }
  Term pat = d_state.bindBoundVar(name, headSort, true);
  boundVars.push_back(pat);
  return pat;
}

Grammar* Smt2TermParser::parseGrammarOrNull(const std::vector<Term>& sygusVars)
{
  if (d_lex.peekToken() != Token::LPAREN_TOK)
  {
    return nullptr;
  }
  return parseGrammar(sygusVars);
}

Grammar* Smt2TermParser::parseGrammar(const std::vector<Term>& sygusVars)
{
  std::vector<std::pair<std::string, Sort>> preGroupedRuleList =
      parseSortedVarList();
  d_state.pushScope();
  std::vector<Term> ntSyms;
  for (const std::pair<std::string, Sort>& i : preGroupedRuleList)
  {
    d_state.checkDeclaration(i.first, CHECK_UNDECLARED, SYM_SORT);
    ntSyms.push_back(d_state.bindBoundVar(i.first, i.second, true));
  }
  Grammar* ret = d_state.mkGrammar(sygusVars, ntSyms);
  d_lex.eatToken(Token::LPAREN_TOK);
  for (size_t i = 0, n = preGroupedRuleList.size(); i < n; ++i)
  {
    d_lex.eatToken(Token::LPAREN_TOK);
    std::string name = parseSymbol(CHECK_DECLARED, SYM_VARIABLE);
    Sort t = parseSort();
    if (name != preGroupedRuleList[i].first)
    {
      d_lex.parseError("Grouped rule listing " + name +
                       " does not match the name (in order) from the "
                       "predeclaration (" +
                       preGroupedRuleList[i].first + ").\n");
    }
    if (t != preGroupedRuleList[i].second)
    {
      std::stringstream ss;
      ss << "Type for grouped rule listing " << name
         << " does not match the type (in order) from the predeclaration ("
         << preGroupedRuleList[i].second << ")." << std::endl;
      d_lex.parseError(ss.str());
    }
    d_lex.eatToken(Token::LPAREN_TOK);
    Token tok;
    while ((tok = d_lex.nextToken()) != Token::RPAREN_TOK)
    {
      if (tok == Token::LPAREN_TOK)
      {
        Token tok2 = d_lex.nextToken();
        std::string word = tok2 == Token::SYMBOL ? d_lex.tokenStr() : "";
        if (word == "Constant" || word == "Variable")
        {
          parseSort();
          d_lex.eatToken(Token::RPAREN_TOK);
          if (word == "Constant")
          {
            ret->addAnyConstant(ntSyms[i]);
          }
          else
          {
            ret->addAnyVariable(ntSyms[i]);
          }
          continue;
        }
        d_lex.reinsertToken(tok2);
      }
      d_lex.reinsertToken(tok);
      ret->addRule(ntSyms[i], parseTerm());
    }
    d_lex.eatToken(Token::RPAREN_TOK);
  }
  d_lex.eatToken(Token::RPAREN_TOK);
  d_state.popScope();
  return ret;
}

std::vector<DatatypeDecl> Smt2TermParser::parseDatatypesDef(
    bool isCo,
    const std::vector<std::string>& dnames,
    const std::vector<uint32_t>& arities)
{
  TermManager* tm = d_state.getSolver()->getTermManager();
  std::vector<DatatypeDecl> dts;
  d_state.pushScope();
  // Every datatype of the block may be named in the constructors.
  for (size_t i = 0, n = arities.size(); i < n; ++i)
  {
    d_state.mkUnresolvedType(dnames[i], arities[i]);
  }
  Token tok;
  while ((tok = d_lex.nextToken()) == Token::LPAREN_TOK)
  {
    if (dts.size() >= dnames.size())
    {
      d_lex.parseError("Too many datatypes defined in this block.");
    }
    std::vector<Sort> params;
    Token tok2 = d_lex.nextToken();
    bool pushedScope = tok2 == Token::PAR_TOK;
    if (pushedScope)
    {
      d_state.pushScope();
      std::vector<std::string> symList =
          parseSymbolList(CHECK_UNDECLARED, SYM_SORT);
      if (symList.empty())
      {
        d_lex.parseError("Expected non-empty parameter list");
      }
      for (const std::string& sym : symList)
      {
        params.push_back(d_state.mkSort(sym));
      }
    }
    else
    {
      d_lex.reinsertToken(tok2);
      d_lex.reinsertToken(Token::LPAREN_TOK);
    }
    size_t index = dts.size();
    dts.push_back(tm->mkDatatypeDecl(dnames[index], params, isCo));
    if (index < arities.size())
    {
      if (arities[index] != params.size())
      {
        d_lex.parseError("Wrong number of parameters for datatype.");
      }
    }
    else
    {
      d_state.mkUnresolvedType(dnames[index], params.size());
    }
    parseConstructorDefinitionList(dts.back());
    if (pushedScope)
    {
      d_lex.eatToken(Token::RPAREN_TOK);
      d_state.popScope();
    }
  }
  if (dts.size() != dnames.size())
  {
    d_lex.unexpectedTokenError(tok, "Wrong number of datatypes provided.");
  }
  d_lex.reinsertToken(tok);
  d_state.popScope();
  return dts;
}

void Smt2TermParser::parseConstructorDefinitionList(DatatypeDecl& type)
{
  TermManager* tm = d_state.getSolver()->getTermManager();
  d_lex.eatToken(Token::LPAREN_TOK);
  while (d_lex.eatTokenChoice(Token::LPAREN_TOK, Token::RPAREN_TOK))
  {
    std::string name = parseSymbol(CHECK_NONE, SYM_VARIABLE);
    DatatypeConstructorDecl ctor = tm->mkDatatypeConstructorDecl(name);
    while (d_lex.eatTokenChoice(Token::LPAREN_TOK, Token::RPAREN_TOK))
    {
      std::string selName = tokenStrToSymbol(d_lex.nextToken());
      Sort t = parseSort();
      d_lex.eatToken(Token::RPAREN_TOK);
      ctor.addSelector(selName, t);
    }
    type.addConstructor(ctor);
  }
}

}  // namespace tovra::parser
