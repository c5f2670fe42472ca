// The SMT-LIB lexer: tokens, their texts, positions and error messages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "parser/input.h"
#include "parser/smt2_lexer.h"
#include "tovra/tovra_parser_exception.h"

namespace tovra::parser {
namespace {

class LexerTest : public ::testing::Test
{
 protected:
  void setInput(const std::string& text, bool strict = false)
  {
    d_lexer = std::make_unique<Smt2Lexer>(strict, false);
    d_input = Input::mkStringInput(text);
    d_lexer->initialize(d_input.get(), "in.smt2");
  }

  /** Every token up to the end, with its text. */
  std::vector<std::pair<Token, std::string>> lexAll(const std::string& text,
                                                    bool strict = false)
  {
    setInput(text, strict);
    std::vector<std::pair<Token, std::string>> result;
    for (;;)
    {
      Token t = d_lexer->nextToken();
      if (t == Token::EOF_TOK)
      {
        return result;
      }
      result.emplace_back(t, d_lexer->tokenStr());
    }
  }

  std::string errorOf(const std::string& text, bool strict = false)
  {
    try
    {
      lexAll(text, strict);
    }
    catch (const ParserException& e)
    {
      return e.what();
    }
    return "";
  }

  std::unique_ptr<Smt2Lexer> d_lexer;
  std::unique_ptr<Input> d_input;
};

using Tokens = std::vector<std::pair<Token, std::string>>;

TEST_F(LexerTest, TokensAndTexts)
{
  EXPECT_EQ(lexAll("(assert"),
            (Tokens{{Token::LPAREN_TOK, "("}, {Token::SYMBOL, "assert"}}));
  EXPECT_EQ(lexAll("#x0F #b01 #f5m7"),
            (Tokens{{Token::HEX_LITERAL, "#x0F"},
                    {Token::BINARY_LITERAL, "#b01"},
                    {Token::FIELD_LITERAL, "#f5m7"}}));
  EXPECT_EQ(lexAll("1.5 1/2 12 007"),
            (Tokens{{Token::DECIMAL_LITERAL, "1.5"},
                    {Token::RATIONAL_LITERAL, "1/2"},
                    {Token::INTEGER_LITERAL, "12"},
                    {Token::INTEGER_LITERAL, "007"}}));
  EXPECT_EQ(lexAll(":a)"),
            (Tokens{{Token::KEYWORD, ":a"}, {Token::RPAREN_TOK, ")"}}));
  EXPECT_EQ(lexAll("12abc #x0Fg"),
            (Tokens{{Token::INTEGER_LITERAL, "12"},
                    {Token::SYMBOL, "abc"},
                    {Token::HEX_LITERAL, "#x0F"},
                    {Token::SYMBOL, "g"}}));
  EXPECT_EQ(lexAll("as let match par _ ! |a b\n|"),
            (Tokens{{Token::AS_TOK, "as"},
                    {Token::LET_TOK, "let"},
                    {Token::MATCH_TOK, "match"},
                    {Token::PAR_TOK, "par"},
                    {Token::INDEX_TOK, "_"},
                    {Token::ATTRIBUTE_TOK, "!"},
                    {Token::QUOTED_SYMBOL, "|a b\n|"}}));
  EXPECT_EQ(lexAll("\"a\"\"b\""),
            (Tokens{{Token::STRING_LITERAL, "\"a\"\"b\""}}));
  EXPECT_EQ(lexAll("|\xff|"), (Tokens{{Token::QUOTED_SYMBOL, "|\xff|"}}));
  EXPECT_EQ(lexAll("\"ab"),
            (Tokens{{Token::UNTERMINATED_STRING_LITERAL, "\"ab"}}));
  EXPECT_EQ(lexAll("|ab"),
            (Tokens{{Token::UNTERMINATED_QUOTED_SYMBOL, "|ab"}}));
  EXPECT_TRUE(lexAll("").empty());
  EXPECT_TRUE(lexAll("  ; only a comment").empty());
}

TEST_F(LexerTest, NegativeNumbers)
{
  EXPECT_EQ(lexAll("-5 -.5 -1/2 -5. - -5a"),
            (Tokens{{Token::INTEGER_LITERAL, "-5"},
                    {Token::DECIMAL_LITERAL, "-.5"},
                    {Token::RATIONAL_LITERAL, "-1/2"},
                    {Token::SYMBOL, "-5."},
                    {Token::SYMBOL, "-"},
                    {Token::SYMBOL, "-5a"}}));
  EXPECT_EQ(lexAll("-5", true), (Tokens{{Token::SYMBOL, "-5"}}));
}

TEST_F(LexerTest, Errors)
{
  EXPECT_EQ(errorOf("#x "), "Error expected hexadecimal string");
  EXPECT_EQ(errorOf("#b2"), "Error expected bit string");
  EXPECT_EQ(errorOf("#fm"), "Error expected decimal for finite field value");
  EXPECT_EQ(errorOf("#f5 "), "Error bad syntax for finite field value");
  EXPECT_EQ(errorOf("#f5m"), "Error expected decimal for finite field size");
  EXPECT_EQ(errorOf("#q"), "Error finding token following #");
  EXPECT_EQ(errorOf(":1"), "Error expected symbol following :");
  EXPECT_EQ(errorOf("1. "), "Error expected decimal string following .");
  EXPECT_EQ(errorOf("1/x"), "Error expected decimal string following .");
  EXPECT_EQ(errorOf("\"a\xc3\xa9\""),
            "Non-printable character in string literal");
  EXPECT_EQ(errorOf("{"), "Error finding token");
  EXPECT_EQ(errorOf("\x01"), "Error finding token");
}

TEST_F(LexerTest, PositionsAndPrinting)
{
  setInput("\n\n  foo #q");
  EXPECT_EQ(d_lexer->nextToken(), Token::SYMBOL);
  try
  {
    d_lexer->nextToken();
    FAIL();
  }
  catch (const ParserException& e)
  {
    EXPECT_EQ(e.getLine(), 3u);
    EXPECT_EQ(e.getColumn(), 7u);
    std::stringstream ss;
    e.toStream(ss);
    EXPECT_EQ(ss.str(),
              "Parse Error: in.smt2:3.7: Error finding token following #");
  }
  std::stringstream ss;
  ss << Token::RPAREN_TOK << " " << static_cast<Token>(88);
  EXPECT_EQ(ss.str(), "RPAREN_TOK Unknown Token (88)");
}

TEST_F(LexerTest, PeekReinsertAndEat)
{
  setInput("a b");
  EXPECT_EQ(d_lexer->peekToken(), Token::SYMBOL);
  EXPECT_EQ(d_lexer->nextToken(), Token::SYMBOL);
  d_lexer->reinsertToken(Token::LPAREN_TOK);
  d_lexer->reinsertToken(Token::RPAREN_TOK);
  EXPECT_EQ(d_lexer->nextToken(), Token::RPAREN_TOK);
  EXPECT_EQ(d_lexer->nextToken(), Token::LPAREN_TOK);
  try
  {
    d_lexer->eatToken(Token::RPAREN_TOK);
    FAIL();
  }
  catch (const ParserEndOfFileException&)
  {
    FAIL() << "not at the end yet";
  }
  catch (const ParserException& e)
  {
    EXPECT_STREQ(e.what(), "Expected a RPAREN_TOK, got `b` (SYMBOL).");
  }
  try
  {
    d_lexer->eatToken(Token::RPAREN_TOK);
    FAIL();
  }
  catch (const ParserEndOfFileException& e)
  {
    EXPECT_STREQ(e.what(), "Expected a RPAREN_TOK, got `` (EOF_TOK).");
  }
}

TEST_F(LexerTest, LongInputAcrossBlocks)
{
  std::string text(32766, ' ');
  text += "abcdef 12";
  Tokens tokens = lexAll(text);
  EXPECT_EQ(
      tokens,
      (Tokens{{Token::SYMBOL, "abcdef"}, {Token::INTEGER_LITERAL, "12"}}));
}

TEST_F(LexerTest, StreamInputReadsOnlyWhatItNeeds)
{
  std::stringstream ss("(a) rest");
  std::unique_ptr<Input> in = Input::mkStreamInput(ss);
  Smt2Lexer lexer(false, false);
  lexer.initialize(in.get(), "stdin");
  EXPECT_EQ(lexer.nextToken(), Token::LPAREN_TOK);
  EXPECT_EQ(lexer.nextToken(), Token::SYMBOL);
  EXPECT_EQ(lexer.nextToken(), Token::RPAREN_TOK);
  std::string rest;
  std::getline(ss, rest);
  EXPECT_EQ(rest, " rest");
}

TEST(ParserExceptionTest, Printing)
{
  std::stringstream a;
  ParserException("msg").toStream(a);
  EXPECT_EQ(a.str(), "Parse Error: msg");
  std::stringstream b;
  ParserException("msg", "f.smt2", 0, 4).toStream(b);
  EXPECT_EQ(b.str(), "Parse Error: msg");
  ParserException c("msg", "f.smt2", 2, 4);
  EXPECT_STREQ(c.what(), "msg");
  EXPECT_THROW(Input::mkFileInput("/nonexistent/x.smt2"), ParserException);
  try
  {
    Input::mkFileInput("/nonexistent/x.smt2");
  }
  catch (const ParserException& e)
  {
    EXPECT_STREQ(e.what(), "Couldn't open file: /nonexistent/x.smt2");
  }
}

}  // namespace
}  // namespace tovra::parser
