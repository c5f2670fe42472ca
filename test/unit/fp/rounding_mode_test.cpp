#include "util/rounding_mode.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tovra::internal {
namespace {

std::string print(RoundingMode rm)
{
  std::stringstream ss;
  ss << rm;
  return ss.str();
}

TEST(RoundingModeTest, ValuesNamesAndHashes)
{
  struct Case
  {
    RoundingMode rm;
    uint32_t value;
    const char* name;
  };
  const Case cases[] = {
      {RoundingMode::ROUND_NEAREST_TIES_TO_EVEN,
       0,
       "ROUND_NEAREST_TIES_TO_EVEN"},
      {RoundingMode::ROUND_NEAREST_TIES_TO_AWAY,
       15,
       "ROUND_NEAREST_TIES_TO_AWAY"},
      {RoundingMode::ROUND_TOWARD_NEGATIVE, 1024, "ROUND_TOWARD_NEGATIVE"},
      {RoundingMode::ROUND_TOWARD_POSITIVE, 2048, "ROUND_TOWARD_POSITIVE"},
      {RoundingMode::ROUND_TOWARD_ZERO, 3072, "ROUND_TOWARD_ZERO"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(static_cast<uint32_t>(c.rm), c.value);
    EXPECT_EQ(print(c.rm), c.name);
    EXPECT_EQ(RoundingModeHashFunction()(c.rm), c.value);
  }
}

TEST(RoundingModeDeathTest, PrintingAnUnknownValueIsFatal)
{
  std::stringstream ss;
  EXPECT_DEATH(ss << static_cast<RoundingMode>(1),
               "Fatal failure within .*rounding_mode\\.cpp:[0-9]+\n"
               "Unreachable code reached ");
}

}  // namespace
}  // namespace tovra::internal
