#include "parser/smt2_lexer.h"

#include <cstring>

namespace tovra::parser {

const char* Smt2Lexer::s_extraSymbolChars = "+-/*=%?!.$_~&^<>@";

const char* Smt2Lexer::s_printableAsciiChars =
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~ \t\r\n";

Smt2Lexer::Smt2Lexer(bool isStrict, bool isSygus)
    : d_isStrict(isStrict), d_isSygus(isSygus)
{
  d_charClass.fill(NONE);
  for (int ch : {' ', '\t', '\n', '\r'})
  {
    d_charClass[ch] |= WHITESPACE;
  }
  for (int ch = '0'; ch <= '9'; ++ch)
  {
    d_charClass[ch] |= DECIMAL_DIGIT | HEXADECIMAL_DIGIT | SYMBOL_CHAR;
  }
  d_charClass['0'] |= BIT;
  d_charClass['1'] |= BIT;
  for (int ch = 'a'; ch <= 'f'; ++ch)
  {
    d_charClass[ch] |= HEXADECIMAL_DIGIT;
    d_charClass[ch - 'a' + 'A'] |= HEXADECIMAL_DIGIT;
  }
  for (int ch = 'a'; ch <= 'z'; ++ch)
  {
    d_charClass[ch] |= SYMBOL_START | SYMBOL_CHAR;
    d_charClass[ch - 'a' + 'A'] |= SYMBOL_START | SYMBOL_CHAR;
  }
  for (const char* c = s_extraSymbolChars; *c != 0; ++c)
  {
    d_charClass[static_cast<unsigned char>(*c)] |= SYMBOL_START | SYMBOL_CHAR;
  }
  for (const char* c = s_printableAsciiChars; *c != 0; ++c)
  {
    d_charClass[static_cast<unsigned char>(*c)] |= PRINTABLE;
  }
}

Smt2Lexer::~Smt2Lexer()
{
}

const char* Smt2Lexer::tokenStr() const
{
  return d_token.empty() ? "" : d_token.data();
}

Token Smt2Lexer::nextTokenInternal()
{
  d_token.clear();
  Token t = computeNextToken();
  d_token.push_back(0);
  return t;
}

void Smt2Lexer::pushToToken(int32_t ch)
{
  d_token.push_back(static_cast<char>(ch));
}

bool Smt2Lexer::parseChar(CharacterClass cc)
{
  int32_t ch = nextChar();
  if (!isCharacterClass(ch, cc))
  {
    return false;
  }
  pushToToken(ch);
  return true;
}

bool Smt2Lexer::parseLiteralChar(int32_t chc)
{
  int32_t ch = nextChar();
  if (ch != chc)
  {
    return false;
  }
  pushToToken(ch);
  return true;
}

void Smt2Lexer::parseCharList(CharacterClass cc)
{
  int32_t ch;
  for (;;)
  {
    ch = nextChar();
    if (!isCharacterClass(ch, cc))
    {
      break;
    }
    pushToToken(ch);
  }
  saveChar(ch);
}

bool Smt2Lexer::parseNonEmptyCharList(CharacterClass cc)
{
  int32_t ch = nextChar();
  if (!isCharacterClass(ch, cc))
  {
    return false;
  }
  pushToToken(ch);
  parseCharList(cc);
  return true;
}

Token Smt2Lexer::computeNextToken()
{
  markTokenStart();
  int32_t ch;
  for (;;)
  {
    ch = nextChar();
    if (ch == -1)
    {
      return Token::EOF_TOK;
    }
    if (ch == ';')
    {
      do
      {
        ch = nextChar();
        if (ch == -1)
        {
          return Token::EOF_TOK;
        }
      } while (ch != '\n');
      continue;
    }
    if (!isCharacterClass(ch, WHITESPACE))
    {
      break;
    }
  }
  markTokenStart();
  pushToToken(ch);
  switch (ch)
  {
    case '(': return Token::LPAREN_TOK;
    case ')': return Token::RPAREN_TOK;
    case '"':
      for (;;)
      {
        ch = nextChar();
        if (ch == -1)
        {
          return Token::UNTERMINATED_STRING_LITERAL;
        }
        if (!isCharacterClass(ch, PRINTABLE))
        {
          parseError("Non-printable character in string literal");
        }
        pushToToken(ch);
        if (ch == '"')
        {
          ch = nextChar();
          if (ch != '"')
          {
            saveChar(ch);
            return Token::STRING_LITERAL;
          }
          pushToToken(ch);
        }
      }
    case '#':
      ch = nextChar();
      switch (ch)
      {
        case 'x':
          pushToToken(ch);
          if (!parseNonEmptyCharList(HEXADECIMAL_DIGIT))
          {
            parseError("Error expected hexadecimal string");
          }
          return Token::HEX_LITERAL;
        case 'b':
          pushToToken(ch);
          if (!parseNonEmptyCharList(BIT))
          {
            parseError("Error expected bit string");
          }
          return Token::BINARY_LITERAL;
        case 'f':
          pushToToken(ch);
          if (!parseNonEmptyCharList(DECIMAL_DIGIT))
          {
            parseError("Error expected decimal for finite field value");
          }
          if (!parseLiteralChar('m'))
          {
            parseError("Error bad syntax for finite field value");
          }
          if (!parseNonEmptyCharList(DECIMAL_DIGIT))
          {
            parseError("Error expected decimal for finite field size");
          }
          return Token::FIELD_LITERAL;
        default: parseError("Error finding token following #");
      }
    case ':':
      if (!parseChar(SYMBOL_START))
      {
        parseError("Error expected symbol following :");
      }
      parseCharList(SYMBOL_CHAR);
      return Token::KEYWORD;
    case '|':
      for (;;)
      {
        ch = nextChar();
        if (ch == -1)
        {
          return Token::UNTERMINATED_QUOTED_SYMBOL;
        }
        pushToToken(ch);
        if (ch == '|')
        {
          return Token::QUOTED_SYMBOL;
        }
      }
    default: break;
  }
  if (isCharacterClass(ch, DECIMAL_DIGIT))
  {
    parseCharList(DECIMAL_DIGIT);
    ch = nextChar();
    if (ch == '/' || ch == '.')
    {
      pushToToken(ch);
      if (!parseNonEmptyCharList(DECIMAL_DIGIT))
      {
        parseError("Error expected decimal string following .");
      }
      return ch == '/' ? Token::RATIONAL_LITERAL : Token::DECIMAL_LITERAL;
    }
    saveChar(ch);
    return Token::INTEGER_LITERAL;
  }
  if (isCharacterClass(ch, SYMBOL_START))
  {
    parseCharList(SYMBOL_CHAR);
    return tokenizeCurrentSymbol();
  }
  parseError("Error finding token");
}

Token Smt2Lexer::tokenizeCurrentSymbol() const
{
  const size_t len = d_token.size();
  const char* s = d_token.data();
  if (len == 1)
  {
    if (s[0] == '!')
    {
      return Token::ATTRIBUTE_TOK;
    }
    if (s[0] == '_')
    {
      return Token::INDEX_TOK;
    }
  }
  auto is = [&](const char* word) {
    return len == std::strlen(word) && std::memcmp(s, word, len) == 0;
  };
  if (is("as"))
  {
    return Token::AS_TOK;
  }
  if (is("let"))
  {
    return Token::LET_TOK;
  }
  if (is("match"))
  {
    return Token::MATCH_TOK;
  }
  if (is("par"))
  {
    return Token::PAR_TOK;
  }
  if (!d_isStrict && len >= 2 && s[0] == '-')
  {
    char separator = 0;
    for (size_t i = 1; i < len; ++i)
    {
      char c = s[i];
      if (c >= '0' && c <= '9')
      {
        continue;
      }
      if ((c == '.' || c == '/') && separator == 0 && i + 1 < len)
      {
        separator = c;
        continue;
      }
      return Token::SYMBOL;
    }
    if (separator == '.')
    {
      return Token::DECIMAL_LITERAL;
    }
    return separator == '/' ? Token::RATIONAL_LITERAL : Token::INTEGER_LITERAL;
  }
  return Token::SYMBOL;
}

}  // namespace tovra::parser
