// Suggestions of known words close to a word that was not recognised.
#ifndef TOVRA__OPTIONS__DID_YOU_MEAN_H
#define TOVRA__OPTIONS__DID_YOU_MEAN_H

#include <string>
#include <vector>

namespace tovra::internal {

class DidYouMean
{
 public:
  /** Appends words to the dictionary; duplicates are allowed. */
  void addWords(const std::vector<std::string>& words);

  /**
   * At most 10 words, best first: the input alone when it is a word,
   * otherwise the words it begins, then the closest by edit distance.
   * Sorts the dictionary and drops repeated words.
   */
  std::vector<std::string> getMatch(const std::string& input);

  /** The suggestions as closing lines of a message; empty without any. */
  std::string getMatchAsString(const std::string& input);

 private:
  std::vector<std::string> d_words;
};

}  // namespace tovra::internal

#endif
