#include "parser/smt2_term_parser.h"

#include <limits>

#include "parser/scope_level_guard.h"

namespace tovra::parser {

namespace {

/** What the entry on top of the parse stack is reading. */
enum class ParseCtx : uint32_t
{
  NEXT_ARG = 0,
  CLOSURE_NEXT_ARG = 1,
  LET_NEXT_BIND = 2,
  LET_BODY = 3,
  MATCH_HEAD = 4,
  MATCH_NEXT_CASE = 5,
  TERM_ANNOTATE_BODY = 6,
  TERM_ANNOTATE_NEXT_ATTR = 7
};

using LetBinders = std::vector<std::pair<std::string, Term>>;

}  // namespace

Smt2TermParser::Smt2TermParser(Smt2Lexer& lex, Smt2State& state)
    : d_lex(lex), d_state(state)
{
}

Term Smt2TermParser::parseTerm()
{
  // A parse error part way leaves no binder, let or match scope behind.
  ScopeLevelGuard guard(d_state.getSymbolManager());
  TermManager* tm = d_state.getSolver()->getTermManager();
  std::vector<ParseCtx> xstack;
  std::vector<std::pair<ParseOp, std::vector<Term>>> tstack;
  std::vector<LetBinders> letBinders;
  // The names given in each open let body: a let binds abbreviations, not
  // variables, so these names outlive its scope.
  std::vector<LetBinders> letNames;
  Term ret;
  bool needsUpdateCtx = false;
  do
  {
    Token tok = d_lex.nextToken();
    switch (tok)
    {
      case Token::LPAREN_TOK:
      {
        tok = d_lex.nextToken();
        switch (tok)
        {
          case Token::AS_TOK:
          {
            ParseOp op = continueParseQualifiedIdentifier(false);
            ret = op.d_expr;
            if (ret.isNull() || op.d_kind == Kind::INTERNAL_KIND)
            {
              d_lex.parseError("Unexpected qualified identifier");
            }
            break;
          }
          case Token::INDEX_TOK:
          {
            ParseOp op = continueParseIndexedIdentifier(false);
            ret = op.d_expr;
            if (ret.isNull())
            {
              d_lex.parseError("Unexpected indexed symbol");
            }
            break;
          }
          case Token::LPAREN_TOK:
          {
            tok = d_lex.nextToken();
            ParseOp op;
            if (tok == Token::INDEX_TOK)
            {
              op = continueParseIndexedIdentifier(true);
            }
            else if (tok == Token::AS_TOK)
            {
              op = continueParseQualifiedIdentifier(true);
            }
            else
            {
              d_lex.unexpectedTokenError(
                  tok, "Expected SMT-LIBv2 qualified indentifier");
            }
            xstack.push_back(ParseCtx::NEXT_ARG);
            tstack.emplace_back(op, std::vector<Term>());
            break;
          }
          case Token::ATTRIBUTE_TOK:
            xstack.push_back(ParseCtx::TERM_ANNOTATE_BODY);
            tstack.emplace_back(ParseOp(), std::vector<Term>());
            break;
          case Token::LET_TOK:
            xstack.push_back(ParseCtx::LET_NEXT_BIND);
            tstack.emplace_back(ParseOp(), std::vector<Term>());
            letBinders.emplace_back();
            needsUpdateCtx = true;
            break;
          case Token::MATCH_TOK:
            xstack.push_back(ParseCtx::MATCH_HEAD);
            tstack.emplace_back(ParseOp(), std::vector<Term>());
            break;
          case Token::SYMBOL:
          case Token::QUOTED_SYMBOL:
          {
            ParseOp op;
            op.d_name = tokenStrToSymbol(tok);
            std::vector<Term> args;
            ParseCtx ctx = ParseCtx::NEXT_ARG;
            if (d_state.isClosure(op.d_name))
            {
              d_state.pushScope();
              std::vector<std::pair<std::string, Sort>> sortedVarNames =
                  parseSortedVarList();
              if (sortedVarNames.empty())
              {
                d_lex.parseError("Expected non-empty sorted variable list");
              }
              std::vector<Term> vs = d_state.bindBoundVarsCtx(
                  sortedVarNames, letBinders, d_state.usingFreshBinders());
              args.push_back(tm->mkTerm(Kind::VARIABLE_LIST, vs));
              ctx = ParseCtx::CLOSURE_NEXT_ARG;
            }
            xstack.push_back(ctx);
            tstack.emplace_back(op, args);
            break;
          }
          case Token::UNTERMINATED_QUOTED_SYMBOL:
            d_lex.parseError("Expected SMT-LIBv2 operator", true);
          default:
            d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 operator");
        }
        break;
      }
      case Token::RPAREN_TOK:
      {
        if (tstack.empty() || (xstack.back() != ParseCtx::NEXT_ARG &&
                               xstack.back() != ParseCtx::CLOSURE_NEXT_ARG))
        {
          d_lex.unexpectedTokenError(
              tok, "Mismatched parentheses in SMT-LIBv2 term");
        }
        ret = d_state.applyParseOp(tstack.back().first, tstack.back().second);
        if (xstack.back() == ParseCtx::CLOSURE_NEXT_ARG)
        {
          d_state.popScope();
        }
        xstack.pop_back();
        tstack.pop_back();
        break;
      }
      case Token::INTEGER_LITERAL:
        ret = d_state.mkRealOrIntFromNumeral(d_lex.tokenStr());
        break;
      case Token::DECIMAL_LITERAL:
      case Token::RATIONAL_LITERAL: ret = tm->mkReal(d_lex.tokenStr()); break;
      case Token::HEX_LITERAL:
      {
        std::string hex = d_lex.tokenStr() + 2;
        checkLiteralWidth(hex.size() * 4);
        ret = tm->mkBitVector(static_cast<uint32_t>(hex.size() * 4), hex, 16);
        break;
      }
      case Token::BINARY_LITERAL:
      {
        std::string bin = d_lex.tokenStr() + 2;
        checkLiteralWidth(bin.size());
        ret = tm->mkBitVector(static_cast<uint32_t>(bin.size()), bin, 2);
        break;
      }
      case Token::FIELD_LITERAL:
      {
        std::string ff = d_lex.tokenStr();
        size_t mPos = ff.find('m');
        std::string value = ff.substr(2, mPos - 2);
        std::string size = ff.substr(mPos + 1);
        Sort ffSort = tm->mkFiniteFieldSort(size, 10);
        ret = tm->mkFiniteFieldElem(value, ffSort, 10);
        break;
      }
      case Token::STRING_LITERAL:
      {
        std::string s = d_lex.tokenStr();
        unescapeString(s);
        ret = tm->mkString(s, true);
        break;
      }
      case Token::SYMBOL:
      case Token::QUOTED_SYMBOL:
      {
        // An overloaded name needs a type ascription here: no argument
        // sorts can choose among its symbols.
        std::string name = tokenStrToSymbol(tok);
        ret = d_state.getExpressionForNameAndType(name, Sort());
        break;
      }
      case Token::UNTERMINATED_QUOTED_SYMBOL:
        d_lex.parseError("Expected SMT-LIBv2 term", true);
      default: d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 term");
    }

    while (!tstack.empty() && (!ret.isNull() || needsUpdateCtx))
    {
      needsUpdateCtx = false;
      ParseOp& op = tstack.back().first;
      std::vector<Term>& args = tstack.back().second;
      switch (xstack.back())
      {
        case ParseCtx::NEXT_ARG:
        case ParseCtx::CLOSURE_NEXT_ARG:
          args.push_back(ret);
          ret = Term();
          break;
        case ParseCtx::LET_NEXT_BIND:
        {
          if (!ret.isNull())
          {
            letBinders.back().emplace_back(op.d_name, ret);
            ret = Term();
            d_lex.eatToken(Token::RPAREN_TOK);
          }
          else
          {
            d_lex.eatToken(Token::LPAREN_TOK);
          }
          if (d_lex.eatTokenChoice(Token::LPAREN_TOK, Token::RPAREN_TOK))
          {
            op.d_name = parseSymbol(CHECK_NONE, SYM_VARIABLE);
          }
          else
          {
            // Parallel bindings: every value was read before the scope.
            xstack.back() = ParseCtx::LET_BODY;
            d_state.pushLetScope();
            letNames.emplace_back();
            for (const std::pair<std::string, Term>& b : letBinders.back())
            {
              d_state.defineVar(b.first, b.second);
            }
          }
          break;
        }
        case ParseCtx::LET_BODY:
        {
          d_lex.eatToken(Token::RPAREN_TOK);
          xstack.pop_back();
          tstack.pop_back();
          d_state.popScope();
          letBinders.pop_back();
          LetBinders names = std::move(letNames.back());
          letNames.pop_back();
          for (const std::pair<std::string, Term>& n : names)
          {
            d_state.defineVar(n.first, n.second);
            if (!letNames.empty())
            {
              letNames.back().push_back(n);
            }
          }
          break;
        }
        case ParseCtx::MATCH_HEAD:
        {
          args.push_back(ret);
          Sort headSort = ret.getSort();
          if (!headSort.isDatatype())
          {
            d_lex.parseError("Cannot match on non-datatype term.");
          }
          op.d_kind = Kind::INTERNAL_KIND;
          op.d_expr = tm->mkConst(headSort);
          ret = Term();
          xstack.back() = ParseCtx::MATCH_NEXT_CASE;
          needsUpdateCtx = true;
          break;
        }
        case ParseCtx::MATCH_NEXT_CASE:
        {
          if (!ret.isNull())
          {
            args.push_back(ret);
            ret = Term();
            d_state.popScope();
          }
          else
          {
            d_lex.eatToken(Token::LPAREN_TOK);
          }
          if (!d_lex.eatTokenChoice(Token::LPAREN_TOK, Token::RPAREN_TOK))
          {
            op.d_kind = Kind::MATCH;
            op.d_expr = Term();
            xstack.back() = ParseCtx::NEXT_ARG;
            // The match's own ")" follows and applies it.
            break;
          }
          Sort headSort = op.d_expr.getSort();
          d_state.pushScope();
          std::vector<Term> boundVars;
          Term pattern = parseMatchCasePattern(headSort, boundVars);
          ParseOp caseOp;
          std::vector<Term> caseArgs;
          if (boundVars.empty())
          {
            caseOp.d_kind = Kind::MATCH_CASE;
          }
          else
          {
            caseOp.d_kind = Kind::MATCH_BIND_CASE;
            caseArgs.push_back(tm->mkTerm(Kind::VARIABLE_LIST, boundVars));
          }
          caseArgs.push_back(pattern);
          xstack.push_back(ParseCtx::NEXT_ARG);
          tstack.emplace_back(caseOp, caseArgs);
          break;
        }
        case ParseCtx::TERM_ANNOTATE_BODY:
          op.d_expr = ret;
          ret = Term();
          xstack.back() = ParseCtx::TERM_ANNOTATE_NEXT_ATTR;
          if (d_lex.peekToken() == Token::RPAREN_TOK)
          {
            d_lex.parseError(
                "Expecting at least one attribute for term annotation.");
          }
          needsUpdateCtx = true;
          break;
        case ParseCtx::TERM_ANNOTATE_NEXT_ATTR:
        {
          if (!ret.isNull())
          {
            if (op.d_kind != Kind::NULL_TERM)
            {
              ret = tm->mkTerm(op.d_kind, {ret});
              op.d_kind = Kind::NULL_TERM;
            }
            args.push_back(ret);
            ret = Term();
          }
          Token tok2 = d_lex.nextToken();
          if (tok2 == Token::RPAREN_TOK)
          {
            ret = op.d_expr;
            Term patterns;
            if (!args.empty())
            {
              patterns = tm->mkTerm(Kind::INST_PATTERN_LIST, args);
            }
            xstack.pop_back();
            tstack.pop_back();
            if (!patterns.isNull())
            {
              if (tstack.empty() ||
                  xstack.back() != ParseCtx::CLOSURE_NEXT_ARG ||
                  tstack.back().second.size() != 1)
              {
                d_lex.parseError(
                    "Patterns and quantifier attributes should be applied to "
                    "quantified formula bodies only.");
              }
              tstack.back().second.push_back(ret);
              tstack.back().second.push_back(patterns);
              ret = Term();
            }
            break;
          }
          d_lex.reinsertToken(tok2);
          d_lex.eatToken(Token::KEYWORD);
          std::string key = d_lex.tokenStr();
          if (key == ":named")
          {
            std::string name = parseSymbol(CHECK_UNDECLARED, SYM_VARIABLE);
            d_state.notifyNamedExpression(op.d_expr, name);
            if (!letNames.empty())
            {
              letNames.back().emplace_back(name, op.d_expr);
            }
            needsUpdateCtx = true;
          }
          else if (key == ":pattern" || key == ":pool" ||
                   key == ":inst-add-to-pool" || key == ":skolem-add-to-pool")
          {
            d_lex.eatToken(Token::LPAREN_TOK);
            Kind k = key == ":pattern"            ? Kind::INST_PATTERN
                     : key == ":pool"             ? Kind::INST_POOL
                     : key == ":inst-add-to-pool" ? Kind::INST_ADD_TO_POOL
                                                  : Kind::SKOLEM_ADD_TO_POOL;
            if (d_lex.peekToken() == Token::RPAREN_TOK)
            {
              if (k != Kind::INST_PATTERN)
              {
                d_lex.parseError("Expecting at least one term in annotation.");
              }
              d_lex.nextToken();
              needsUpdateCtx = true;
            }
            else
            {
              xstack.push_back(ParseCtx::NEXT_ARG);
              tstack.emplace_back(ParseOp(k), std::vector<Term>());
            }
          }
          else if (key == ":no-pattern")
          {
            op.d_kind = Kind::INST_NO_PATTERN;
          }
          else if (key == ":qid" || key == ":quant-inst-max-level")
          {
            Term value;
            if (key == ":qid")
            {
              std::string sym = parseSymbol(CHECK_NONE, SYM_VARIABLE);
              value = tm->mkConst(tm->getBooleanSort(), sym);
            }
            else
            {
              d_lex.eatToken(Token::INTEGER_LITERAL);
              value = tm->mkInteger(d_lex.tokenStr());
            }
            Term keyword = tm->mkString(key.substr(1));
            args.push_back(tm->mkTerm(Kind::INST_ATTRIBUTE, {keyword, value}));
            needsUpdateCtx = true;
          }
          else
          {
            d_state.attributeNotSupported(key);
            Token next = d_lex.peekToken();
            if (next != Token::KEYWORD && next != Token::RPAREN_TOK)
            {
              parseSymbolicExpr();
            }
            needsUpdateCtx = true;
          }
          break;
        }
      }
    }
  } while (!tstack.empty());
  return ret;
}

void Smt2TermParser::checkLiteralWidth(size_t width)
{
  if (width > std::numeric_limits<uint32_t>::max())
  {
    d_lex.parseError("Bit-vector literal too wide; the widest allowed has " +
                     std::to_string(std::numeric_limits<uint32_t>::max()) +
                     " bits");
  }
}

std::vector<Term> Smt2TermParser::parseTermList()
{
  d_lex.eatToken(Token::LPAREN_TOK);
  std::vector<Term> terms;
  while (d_lex.peekToken() != Token::RPAREN_TOK)
  {
    terms.push_back(parseTerm());
  }
  d_lex.nextToken();
  return terms;
}

ParseOp Smt2TermParser::continueParseIndexedIdentifier(bool isOperator)
{
  ParseOp p;
  std::string name = parseSymbol(CHECK_NONE, SYM_VARIABLE);
  std::vector<uint32_t> numerals;
  std::vector<std::string> symbols;
  for (;;)
  {
    Token tok = d_lex.nextToken();
    if (tok == Token::RPAREN_TOK)
    {
      break;
    }
    switch (tok)
    {
      case Token::INTEGER_LITERAL:
        if (symbols.empty())
        {
          numerals.push_back(tokenStrToUnsigned());
        }
        else
        {
          symbols.push_back(d_lex.tokenStr());
        }
        break;
      case Token::SYMBOL:
      case Token::HEX_LITERAL: symbols.push_back(d_lex.tokenStr()); break;
      case Token::QUOTED_SYMBOL:
        symbols.push_back(tokenStrToSymbol(tok));
        break;
      default:
        d_lex.unexpectedTokenError(
            tok, "Expected index while parsing indexed identifier");
    }
  }
  if (!numerals.empty())
  {
    if (isOperator)
    {
      p.d_kind = Kind::UNDEFINED_KIND;
      p.d_name = name;
      p.d_indices = numerals;
    }
    else
    {
      p.d_expr = d_state.mkIndexedConstant(name, numerals);
    }
  }
  else if (symbols.empty())
  {
    d_lex.parseError("No indices provided for symbol " + name);
  }
  else if (isOperator)
  {
    Kind k = d_state.getIndexedOpKind(name);
    if (k != Kind::APPLY_TESTER && k != Kind::APPLY_UPDATER &&
        k != Kind::NULLABLE_LIFT)
    {
      d_lex.parseError("Unexpected indexed symbol " + name);
    }
    if (symbols.size() != 1)
    {
      d_lex.parseError("Unexpected number of indices for " + name);
    }
    p.d_kind = k;
    p.d_name = symbols[0];
  }
  else
  {
    p.d_expr = d_state.mkIndexedConstant(name, symbols);
  }
  return p;
}

ParseOp Smt2TermParser::continueParseQualifiedIdentifier(bool isOperator)
{
  ParseOp op;
  Token tok = d_lex.nextToken();
  switch (tok)
  {
    case Token::LPAREN_TOK:
      tok = d_lex.nextToken();
      if (tok != Token::INDEX_TOK)
      {
        d_lex.unexpectedTokenError(
            tok,
            "Expected (indexed) identifier while parsing qualified identifier");
      }
      op = continueParseIndexedIdentifier(isOperator);
      break;
    case Token::SYMBOL:
    case Token::QUOTED_SYMBOL: op.d_name = tokenStrToSymbol(tok); break;
    case Token::UNTERMINATED_QUOTED_SYMBOL:
      d_lex.parseError("Expected identifier while parsing qualified identifier",
                       true);
    default:
      d_lex.unexpectedTokenError(
          tok, "Expected identifier while parsing qualified identifier");
  }
  Sort type = parseSort();
  d_lex.eatToken(Token::RPAREN_TOK);
  d_state.parseOpApplyTypeAscription(op, type);
  return op;
}

std::string Smt2TermParser::tokenStrToSymbol(Token tok)
{
  switch (tok)
  {
    case Token::SYMBOL: return d_lex.tokenStr();
    case Token::QUOTED_SYMBOL:
    {
      std::string s = d_lex.tokenStr();
      return s.substr(1, s.size() - 2);
    }
    case Token::UNTERMINATED_QUOTED_SYMBOL:
      d_lex.parseError("Expected SMT-LIBv2 symbol", true);
    default: d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 symbol");
  }
}

std::string Smt2TermParser::parseSymbol(DeclarationCheck check, SymbolType type)
{
  Token tok = d_lex.nextToken();
  std::string id = tokenStrToSymbol(tok);
  if (!d_state.isAbstractValue(id))
  {
    d_state.checkDeclaration(id, check, type);
  }
  return id;
}

std::string Smt2TermParser::parseKeyword()
{
  d_lex.eatToken(Token::KEYWORD);
  return d_lex.tokenStr() + 1;
}

std::string Smt2TermParser::parseStr(bool unescape)
{
  d_lex.eatToken(Token::STRING_LITERAL);
  std::string s = d_lex.tokenStr();
  if (unescape)
  {
    unescapeString(s);
  }
  return s;
}

void Smt2TermParser::unescapeString(std::string& s)
{
  s = s.substr(1, s.size() - 2);
  for (char c : s)
  {
    if (static_cast<unsigned char>(c) >= 128)
    {
      d_lex.parseError(
          "Extended/unprintable characters are not part of SMT-LIB, and they "
          "must be encoded as escape sequences");
    }
  }
  size_t dst = 0;
  for (size_t src = 0; src < s.size(); ++src, ++dst)
  {
    s[dst] = s[src];
    if (s[src] == '"')
    {
      ++src;
    }
  }
  s.resize(dst);
}

uint32_t Smt2TermParser::parseIntegerNumeral()
{
  d_lex.eatToken(Token::INTEGER_LITERAL);
  return tokenStrToUnsigned();
}

uint32_t Smt2TermParser::tokenStrToUnsigned()
{
  std::string token = d_lex.tokenStr();
  if (d_lex.isStrict() && token.size() > 1 && token[0] == '0')
  {
    d_lex.parseError("Numerals with leading zeroes are forbidden");
  }
  if (token.size() > 1 && token[0] == '-')
  {
    d_lex.parseError("Negative numerals are forbidden in indices");
  }
  return d_state.numeralToUnsigned(token);
}

}  // namespace tovra::parser
