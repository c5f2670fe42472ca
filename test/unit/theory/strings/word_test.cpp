#include <gtest/gtest.h>

#include <vector>

#include "strings_test_fixture.h"
#include "theory/strings/word.h"

namespace tovra::internal::test {
namespace {

using theory::strings::Word;

class WordTest : public StringsTermsTest
{
};

TEST_F(WordTest, FindAndRfind)
{
  struct Case
  {
    const char* x;
    const char* y;
    size_t start;
    size_t find;
    size_t rfind;
  };
  const size_t npos = Word::npos;
  std::vector<Case> cases = {
      {"abc", "", 3, 3, 3},
      {"abc", "", 4, npos, npos},
      {"", "a", 0, npos, npos},
      {"abcab", "ab", 0, 0, 0},
      {"abcab", "ab", 1, 3, 3},
      {"abcab", "c", 0, 2, 2},
      {"abc", "d", 0, npos, npos},
      // A start past every length gives npos without overflow.
      {"abc", "a", npos, npos, npos},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(Word::find(word(c.x), word(c.y), c.start), c.find)
        << c.x << " " << c.y << " " << c.start;
    EXPECT_EQ(Word::rfind(word(c.x), word(c.y), c.start), c.rfind)
        << c.x << " " << c.y << " " << c.start;
  }
  // Sequences compare their elements as terms.
  EXPECT_EQ(Word::find(seq({1, 2, 3, 2}), seq({2}), 2), 3u);
  EXPECT_EQ(Word::rfind(seq({1, 2, 3, 2}), seq({2}), 1), 2u);
  EXPECT_EQ(Word::find(seq({1, 2}), seq({}), 2), 2u);
}

TEST_F(WordTest, Comparisons)
{
  EXPECT_FALSE(Word::strncmp(word("ab"), word("abc"), 5));
  EXPECT_TRUE(Word::strncmp(word("ab"), word("ab"), 5));
  EXPECT_TRUE(Word::strncmp(word("ab"), word("xy"), 0));
  EXPECT_TRUE(Word::strncmp(word("abx"), word("aby"), 2));
  EXPECT_TRUE(Word::rstrncmp(word("xab"), word("yab"), 2));
  EXPECT_FALSE(Word::rstrncmp(word("xab"), word("yab"), 3));
  EXPECT_TRUE(Word::hasPrefix(word("abc"), word("")));
  EXPECT_TRUE(Word::hasSuffix(word("abc"), word("bc")));
  EXPECT_FALSE(Word::hasPrefix(word("ab"), word("abc")));
  EXPECT_TRUE(Word::strncmp(seq({1, 2, 3}), seq({1, 2, 4}), 2));
  EXPECT_TRUE(Word::hasSuffix(seq({1, 2, 3}), seq({2, 3})));
}

TEST_F(WordTest, Building)
{
  EXPECT_EQ(Word::update(word("abc"), 1, word("xyzw")), word("axy"));
  EXPECT_EQ(Word::update(word("abc"), 3, word("z")), word("abc"));
  EXPECT_EQ(Word::update(word("abcd"), 1, word("x")), word("axcd"));
  EXPECT_EQ(Word::replace(word("abab"), word("b"), word("z")), word("azab"));
  EXPECT_EQ(Word::replace(word("abc"), word(""), word("z")), word("zabc"));
  EXPECT_EQ(Word::replace(word(""), word(""), word("z")), word("z"));
  EXPECT_EQ(Word::replace(word("abc"), word("d"), word("z")), word("abc"));
  EXPECT_EQ(Word::mkWordFlatten({word("ab"), word(""), word("c")}),
            word("abc"));
  EXPECT_EQ(Word::reverse(word("abc")), word("cba"));
  EXPECT_EQ(Word::suffix(word("abc"), 2), word("bc"));
  EXPECT_EQ(Word::prefix(word("abc"), 2), word("ab"));
  EXPECT_EQ(Word::substr(word("abc"), 1), word("bc"));
  EXPECT_EQ(Word::substr(word("abc"), 3), word(""));
  EXPECT_EQ(Word::mkEmptyWord(d_str), word(""));
  EXPECT_EQ(Word::mkEmptyWord(d_seqInt), seq({}));
  // Sequences keep their element type.
  EXPECT_EQ(Word::update(seq({1, 2, 3}), 1, seq({9})), seq({1, 9, 3}));
  EXPECT_EQ(Word::mkWordFlatten({seq({1}), seq({}), seq({2, 3})}),
            seq({1, 2, 3}));
  EXPECT_EQ(Word::reverse(seq({1, 2})), seq({2, 1}));
  EXPECT_EQ(Word::reverse(seq({1, 2})).getType(), d_seqInt);
}

TEST_F(WordTest, CharactersAndQueries)
{
  EXPECT_EQ(Word::getNth(word("abc"), 1), mkInt(98));
  EXPECT_EQ(Word::getNth(seq({4, 5}), 1), mkInt(5));
  EXPECT_TRUE(Word::getChars(word("")).empty());
  EXPECT_EQ(Word::getChars(word("ab")),
            (std::vector<Node>{word("a"), word("b")}));
  EXPECT_EQ(Word::getChars(seq({7, 8})),
            (std::vector<Node>{seq({7}), seq({8})}));
  EXPECT_TRUE(Word::isRepeated(word("")));
  EXPECT_TRUE(Word::isRepeated(word("a")));
  EXPECT_TRUE(Word::isRepeated(word("aa")));
  EXPECT_FALSE(Word::isRepeated(word("ab")));
  EXPECT_TRUE(Word::isEmpty(word("")));
  EXPECT_TRUE(Word::isEmpty(seq({})));
  EXPECT_FALSE(Word::isEmpty(d_x));
  EXPECT_FALSE(Word::isEmpty(mkInt(0)));
  EXPECT_EQ(Word::getLength(seq({1, 2, 3})), 3u);
}

TEST_F(WordTest, Overlaps)
{
  EXPECT_EQ(Word::overlap(word("abc"), word("cde")), 1u);
  EXPECT_EQ(Word::overlap(word("abc"), word("abc")), 3u);
  EXPECT_EQ(Word::roverlap(word("abc"), word("xya")), 1u);
  EXPECT_EQ(Word::overlap(word(""), word("abc")), 0u);
  EXPECT_EQ(Word::roverlap(word("abc"), word("")), 0u);
  EXPECT_FALSE(Word::hasOverlap(word(""), word(""), false));
  EXPECT_TRUE(Word::hasOverlap(word("ab"), word(""), false));
  EXPECT_TRUE(Word::hasOverlap(word("ab"), word("bc"), false));
  EXPECT_FALSE(Word::hasOverlap(word("ab"), word("bc"), true));
  EXPECT_TRUE(Word::hasBidirectionalOverlap(word("bc"), word("ab")));
  EXPECT_EQ(Word::overlap(seq({1, 2}), seq({2, 3})), 1u);
}

TEST_F(WordTest, SplitConstant)
{
  size_t index = 7;
  EXPECT_EQ(Word::splitConstant(word("abc"), word("ab"), index, false),
            word("c"));
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(Word::splitConstant(word("ab"), word("abc"), index, false),
            word("c"));
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(Word::splitConstant(word("ab"), word("ab"), index, false),
            word(""));
  EXPECT_EQ(index, 1u);
  EXPECT_TRUE(
      Word::splitConstant(word("ab"), word("ac"), index, false).isNull());
  EXPECT_EQ(Word::splitConstant(word("xab"), word("ab"), index, true),
            word("x"));
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(Word::splitConstant(seq({1, 2}), seq({1}), index, false),
            seq({2}));
}

TEST_F(WordTest, NonWordIsFatal)
{
  EXPECT_DEATH(Word::getLength(d_x), "Word::getLength on x");
  EXPECT_DEATH(Word::reverse(mkInt(1)), "Unimplemented code encountered");
}

}  // namespace
}  // namespace tovra::internal::test
