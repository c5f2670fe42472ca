// The lexer of SMT-LIB 2.6 and SyGuS 2.1: parentheses, symbols, keywords,
// numeric, bit-vector, finite-field and string literals and the reserved
// words. Command names are plain symbols here.
#ifndef TOVRA__PARSER__SMT2_LEXER_H
#define TOVRA__PARSER__SMT2_LEXER_H

#include <array>
#include <cstdint>
#include <vector>

#include "parser/lexer.h"

namespace tovra::parser {

class Smt2Lexer : public Lexer
{
 public:
  Smt2Lexer(bool isStrict, bool isSygus);
  ~Smt2Lexer() override;

  const char* tokenStr() const override;
  bool isStrict() const { return d_isStrict; }
  bool isSygus() const { return d_isSygus; }

 protected:
  Token nextTokenInternal() override;

 private:
  enum CharacterClass : uint8_t
  {
    NONE = 0x00,
    WHITESPACE = 0x01,
    DECIMAL_DIGIT = 0x02,
    HEXADECIMAL_DIGIT = 0x04,
    BIT = 0x08,
    SYMBOL_START = 0x10,
    SYMBOL_CHAR = 0x20,
    PRINTABLE = 0x40
  };

  static const char* s_extraSymbolChars;
  static const char* s_printableAsciiChars;

  Token computeNextToken();
  Token tokenizeCurrentSymbol() const;
  bool isCharacterClass(int32_t ch, CharacterClass cc) const
  {
    return ch >= 0 && ch < 256 && (d_charClass[ch] & cc) != 0;
  }
  bool parseChar(CharacterClass cc);
  bool parseLiteralChar(int32_t chc);
  void parseCharList(CharacterClass cc);
  bool parseNonEmptyCharList(CharacterClass cc);
  void pushToToken(int32_t ch);

  /** The current token's characters, then a NUL once it is complete. */
  std::vector<char> d_token;
  bool d_isStrict;
  bool d_isSygus;
  std::array<uint8_t, 256> d_charClass;
};

}  // namespace tovra::parser

#endif
