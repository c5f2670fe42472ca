#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "expr/node_manager.h"
#include "printer/smt2/smt2_symbols.h"

namespace tovra::internal {
namespace {

TEST(Smt2SymbolsTest, QuoteSymbol)
{
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "||"},
      {"x", "x"},
      {"+", "+"},
      {"<=", "<="},
      {"?v.1", "?v.1"},
      {"~!@$%^&*_-+=<>.?/", "~!@$%^&*_-+=<>.?/"},
      {"x1", "x1"},
      {"_1", "_1"},
      {"0", "|0|"},
      {"1x", "|1x|"},
      {"9_", "|9_|"},
      {"a b", "|a b|"},
      {"|a b|", "|a b|"},
      {"|a|b|", "|a_b|"},
      {"x\\y", "|x_y|"},
      {"||", "||"},
      {"|", "|_|"},
      {"|||", "|_|"},
      {"a|", "|a_|"},
      {"|a", "|_a|"},
      {"(f x)", "|(f x)|"},
      {"a\"b#c:d", "|a\"b#c:d|"},
      {"tab\there", "|tab\there|"},
      {"caf\xc3\xa9", "|caf\xc3\xa9|"},
  };
  for (const auto& [name, quoted] : cases)
  {
    EXPECT_EQ(quoteSymbol(name), quoted) << "name: " << name;
  }
}

TEST(Smt2SymbolsTest, QuoteString)
{
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "\"\""},
      {"\"", "\"\"\"\""},
      {"abc", "\"abc\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"a\\b", "\"a\\b\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
  };
  for (const auto& [text, literal] : cases)
  {
    EXPECT_EQ(quoteString(text), literal) << "text: " << text;
  }
}

TEST(Smt2SymbolsTest, IsId)
{
  NodeManager nm;
  TypeNode i = nm.integerType();
  Node x = NodeManager::mkBoundVar("x", i);
  Node y = NodeManager::mkBoundVar("y", i);
  Node xList = nm.mkNode(kind::BOUND_VAR_LIST, {x});
  Node xyList = nm.mkNode(kind::BOUND_VAR_LIST, {x, y});
  EXPECT_TRUE(isId(nm.mkNode(kind::LAMBDA, xList, x)));
  EXPECT_FALSE(isId(nm.mkNode(kind::LAMBDA, xyList, x)));
  EXPECT_FALSE(isId(nm.mkNode(kind::LAMBDA, xList, y)));
  EXPECT_FALSE(isId(nm.mkNode(kind::FORALL, xList, nm.mkConst(true))));
  EXPECT_FALSE(isId(x));
}

}  // namespace
}  // namespace tovra::internal
