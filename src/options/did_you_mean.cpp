#include "options/did_you_mean.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

namespace tovra::internal {

namespace {

constexpr uint64_t s_infinity = 100000000;
constexpr size_t s_maxSuggestions = 10;
constexpr uint64_t s_similarityThreshold = 4;

bool sameIgnoringCase(char a, char b)
{
  return a == b
         || std::tolower(static_cast<unsigned char>(a))
                == std::tolower(static_cast<unsigned char>(b));
}

/**
 * Cost of turning a into b: an inserted character costs 1, a dropped one
 * 2, a replaced one 2 unless the two differ only in case, and swapping two
 * neighbouring characters costs nothing. Keeps three rows of the table.
 */
uint64_t editDistance(const std::string& a, const std::string& b)
{
  const size_t n = a.size();
  const size_t m = b.size();
  std::array<std::vector<uint64_t>, 3> rows;
  for (auto& row : rows)
  {
    row.assign(m + 1, 0);
  }
  for (size_t j = 0; j <= m; ++j)
  {
    rows[0][j] = j;
  }
  for (size_t i = 1; i <= n; ++i)
  {
    std::vector<uint64_t>& cur = rows[i % 3];
    const std::vector<uint64_t>& prev = rows[(i - 1) % 3];
    const std::vector<uint64_t>& prev2 = rows[(i + 1) % 3];
    cur[0] = 2 * i;
    for (size_t j = 1; j <= m; ++j)
    {
      uint64_t best = std::min(
          prev[j - 1] + (sameIgnoringCase(a[i - 1], b[j - 1]) ? 0 : 2),
          s_infinity);
      if (i >= 2 && j >= 2 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
      {
        best = std::min(best, prev2[j - 2]);
      }
      best = std::min(best, cur[j - 1] + 1);
      best = std::min(best, prev[j] + 2);
      cur[j] = best;
    }
  }
  return rows[n % 3][m];
}

}  // namespace

void DidYouMean::addWords(const std::vector<std::string>& words)
{
  d_words.insert(d_words.end(), words.begin(), words.end());
}

std::vector<std::string> DidYouMean::getMatch(const std::string& input)
{
  std::sort(d_words.begin(), d_words.end());
  d_words.erase(std::unique(d_words.begin(), d_words.end()), d_words.end());

  std::vector<std::pair<uint64_t, std::string>> scored;
  for (const std::string& word : d_words)
  {
    if (word == input)
    {
      return {word};
    }
    bool prefix = word.size() > input.size()
                  && word.compare(0, input.size(), input) == 0;
    scored.emplace_back(prefix ? 0 : editDistance(input, word) + 1, word);
  }
  std::sort(scored.begin(), scored.end());

  std::vector<std::string> result;
  if (scored.empty())
  {
    return result;
  }
  uint64_t limit = std::min(scored.front().first + s_similarityThreshold,
                            static_cast<uint64_t>(s_maxSuggestions));
  for (const auto& [score, word] : scored)
  {
    if (score > limit || result.size() >= s_maxSuggestions)
    {
      break;
    }
    result.push_back(word);
  }
  return result;
}

std::string DidYouMean::getMatchAsString(const std::string& input)
{
  std::vector<std::string> matches = getMatch(input);
  if (matches.empty())
  {
    return "";
  }
  std::string text = "\n\n";
  text += matches.size() == 1 ? "Did you mean this?"
                              : "Did you mean any of these?";
  for (const std::string& match : matches)
  {
    text += "\n        " + match;
  }
  return text;
}

}  // namespace tovra::internal

