// The language-independent part of a lexer: characters from an input with
// line and column tracking, one character of put-back, a stack of tokens
// handed back by the parser, and errors stamped with the token's position.
#ifndef TOVRA__PARSER__LEXER_H
#define TOVRA__PARSER__LEXER_H

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "parser/input.h"
#include "parser/token.h"

namespace tovra::parser {

struct Location
{
  Location() : d_line(1), d_column(0) {}
  uint32_t d_line;
  uint32_t d_column;
};

std::ostream& operator<<(std::ostream& o, const Location& l);

struct Span
{
  Location d_start;
  Location d_end;
};

std::ostream& operator<<(std::ostream& o, const Span& s);

class Lexer
{
 public:
  Lexer();
  virtual ~Lexer();

  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;

  /** Starts reading the given input; the lexer does not own it. */
  virtual void initialize(Input* input, const std::string& inputName);
  /** The text of the most recent token. */
  virtual const char* tokenStr() const = 0;

  /** A reinserted token if any, else a new one from the input. */
  Token nextToken();
  /** Reads a new token from the input and reinserts it. */
  Token peekToken();
  void reinsertToken(Token t);
  /** Fails with "Expected a <t>, got ..." on another token. */
  void eatToken(Token t);
  /** True for the first choice, false for the second, else fails. */
  bool eatTokenChoice(Token f, Token s);
  [[noreturn]] void unexpectedTokenError(Token t, const std::string& msg);
  [[noreturn]] void parseError(const std::string& msg,
                               bool eofException = false);
  void warning(const std::string& msg);

 protected:
  virtual Token nextTokenInternal() = 0;
  void initSpan();
  /** The next character, or -1 at the end of the input. */
  int32_t nextChar();
  /** Puts back the last character read; it is not counted twice. */
  void saveChar(int32_t ch);
  /** Marks the current position as the start of a token. */
  void markTokenStart();

 private:
  static constexpr size_t s_bufferSize = 32768;

  Span d_span;
  std::string d_inputName;
  std::vector<Token> d_peeked;
  std::istream* d_istream;
  bool d_isInteractive;
  std::array<char, s_bufferSize> d_buffer;
  size_t d_bufferPos;
  size_t d_bufferEnd;
  bool d_peekedChar;
  int32_t d_chPeeked;
};

}  // namespace tovra::parser

#endif
