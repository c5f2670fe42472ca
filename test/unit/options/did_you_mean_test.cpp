#include "options/did_you_mean.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovra::internal {
namespace {

using Words = std::vector<std::string>;

Words match(const Words& dictionary, const std::string& input)
{
  DidYouMean dym;
  dym.addWords(dictionary);
  return dym.getMatch(input);
}

TEST(DidYouMean, ExactMatchWinsOverPrefixes)
{
  EXPECT_EQ(match({"inst-strategy", "inst"}, "inst"), Words{"inst"});
  EXPECT_EQ(match({"inst-strategy", "inst"}, "ins"),
            (Words{"inst", "inst-strategy"}));
}

TEST(DidYouMean, EmptyInputBeginsEveryWord)
{
  Words dict;
  for (char c = 'l'; c >= 'a'; --c)
  {
    dict.push_back(std::string(1, c));
  }
  EXPECT_EQ(match(dict, ""),
            (Words{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
}

TEST(DidYouMean, CaseAndSwapsAreCheap)
{
  EXPECT_EQ(match({"trigger", "zzzzzzzzzzzzzz"}, "Trigger"), Words{"trigger"});
  EXPECT_EQ(match({"trigger", "zzzzzzzzzzzzzz"}, "tirgger"), Words{"trigger"});
}

TEST(DidYouMean, SimilarityLimit)
{
  // Each missing character costs 1; a score is the distance plus 1.
  // Best score 2: the limit is 6.
  EXPECT_EQ(match({"aaaaaab", "aaaaab", "ab", "aab", "aaaab"}, "b"),
            (Words{"ab", "aab", "aaaab", "aaaaab"}));
  // Best score 7: the limit is 10, not 11.
  EXPECT_EQ(match({"aaaaaaaaaab", "aaaaaab", "aaaaaaaaab", "aaaaaaaab"}, "b"),
            (Words{"aaaaaab", "aaaaaaaab", "aaaaaaaaab"}));
  // Best score above 10: nothing, although the dictionary is not empty.
  EXPECT_EQ(match({"aaaaaaaaaaab"}, "b"), Words{});
  // A superfluous character costs 2, a wrong one 2.
  EXPECT_EQ(match({"abc", "zzzzzzzzzzzz"}, "abxc"), Words{"abc"});
}

TEST(DidYouMean, RepeatedWordsOnce)
{
  EXPECT_EQ(match({"inst", "inst", "inst"}, "ins"), Words{"inst"});
}

TEST(DidYouMean, SuggestionText)
{
  DidYouMean one;
  one.addWords({"trigger"});
  EXPECT_EQ(one.getMatchAsString("triger"),
            "\n\nDid you mean this?\n        trigger");
  DidYouMean two;
  two.addWords({"inst-strategy"});
  two.addWords({"inst"});
  EXPECT_EQ(two.getMatchAsString("in"),
            "\n\nDid you mean any of these?\n        inst\n        "
            "inst-strategy");
  DidYouMean none;
  EXPECT_EQ(none.getMatchAsString("x"), "");
  none.addWords({"aaaaaaaaaaaaaaaa"});
  EXPECT_EQ(none.getMatchAsString("x"), "");
}

}  // namespace
}  // namespace tovra::internal
