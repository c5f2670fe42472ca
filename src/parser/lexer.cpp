#include "parser/lexer.h"

#include <sstream>

#include "tovra/tovra_parser_exception.h"
#include "util/output.h"
#include "util/tovraostream.h"

namespace tovra::parser {

std::ostream& operator<<(std::ostream& o, const Location& l)
{
  return o << l.d_line << ":" << l.d_column;
}

std::ostream& operator<<(std::ostream& o, const Span& s)
{
  return o << s.d_start << "-" << s.d_end;
}

Lexer::Lexer()
    : d_istream(nullptr),
      d_isInteractive(false),
      d_bufferPos(0),
      d_bufferEnd(0),
      d_peekedChar(false),
      d_chPeeked(0)
{
}

Lexer::~Lexer()
{
}

void Lexer::initialize(Input* input, const std::string& inputName)
{
  d_istream = input->getStream();
  d_isInteractive = input->isInteractive();
  d_inputName = inputName;
  initSpan();
  d_peeked.clear();
  d_peekedChar = false;
  d_chPeeked = 0;
  d_bufferPos = 0;
  d_bufferEnd = 0;
}

void Lexer::initSpan()
{
  d_span.d_start = Location();
  d_span.d_end = Location();
}

int32_t Lexer::nextChar()
{
  if (d_peekedChar)
  {
    d_peekedChar = false;
    return d_chPeeked;
  }
  int32_t res;
  if (d_bufferPos < d_bufferEnd)
  {
    res = static_cast<unsigned char>(d_buffer[d_bufferPos++]);
  }
  else if (d_isInteractive)
  {
    res = d_istream->get();
    if (res == std::char_traits<char>::eof())
    {
      res = -1;
    }
  }
  else
  {
    d_istream->read(d_buffer.data(), s_bufferSize);
    d_bufferEnd = static_cast<size_t>(d_istream->gcount());
    if (d_bufferEnd == 0)
    {
      // Cleared so that text appended to the stream later can be read.
      d_istream->clear();
      d_bufferPos = 0;
      res = -1;
    }
    else
    {
      res = static_cast<unsigned char>(d_buffer[0]);
      d_bufferPos = 1;
    }
  }
  if (res == '\n')
  {
    d_span.d_end.d_line++;
    d_span.d_end.d_column = 0;
  }
  else
  {
    d_span.d_end.d_column++;
  }
  return res;
}

void Lexer::saveChar(int32_t ch)
{
  d_peekedChar = true;
  d_chPeeked = ch;
}

void Lexer::markTokenStart()
{
  d_span.d_start = d_span.d_end;
}

Token Lexer::nextToken()
{
  if (d_peeked.empty())
  {
    return nextTokenInternal();
  }
  Token t = d_peeked.back();
  d_peeked.pop_back();
  return t;
}

Token Lexer::peekToken()
{
  Token t = nextTokenInternal();
  reinsertToken(t);
  return t;
}

void Lexer::reinsertToken(Token t)
{
  d_peeked.push_back(t);
}

void Lexer::eatToken(Token t)
{
  Token tt = nextToken();
  if (t != tt)
  {
    std::stringstream ss;
    ss << "Expected a " << t;
    unexpectedTokenError(tt, ss.str());
  }
}

bool Lexer::eatTokenChoice(Token f, Token s)
{
  Token tt = nextToken();
  if (tt == f)
  {
    return true;
  }
  if (tt != s)
  {
    std::stringstream ss;
    ss << "Expected " << f << " or " << s;
    unexpectedTokenError(tt, ss.str());
  }
  return false;
}

void Lexer::unexpectedTokenError(Token t, const std::string& msg)
{
  std::stringstream ss;
  ss << msg << ", got `" << tokenStr() << "` (" << t << ").";
  parseError(ss.str(), t == Token::EOF_TOK);
}

void Lexer::parseError(const std::string& msg, bool eofException)
{
  if (eofException)
  {
    throw ParserEndOfFileException(
        msg, d_inputName, d_span.d_start.d_line, d_span.d_start.d_column);
  }
  throw ParserException(
      msg, d_inputName, d_span.d_start.d_line, d_span.d_start.d_column);
}

void Lexer::warning(const std::string& msg)
{
  internal::WarningC& channel = internal::WarningChannel;
  if (!channel.isOn())
  {
    return;
  }
  // Indented by the stream's indentation level.
  internal::Tovraostream out(&channel.getStream());
  out << d_inputName << ':' << d_span.d_start.d_line << '.'
      << d_span.d_start.d_column << ": " << msg << std::endl;
}

}  // namespace tovra::parser
