#include "options/option_exception.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tovra::internal {
namespace {

TEST(OptionException, MessageCarriesPrefix)
{
  OptionException e("x");
  EXPECT_STREQ(e.what(), "Error in option parsing: x");
  EXPECT_EQ(e.toString(), "Error in option parsing: x");
  std::stringstream ss;
  e.toStream(ss);
  EXPECT_EQ(ss.str(), "Error in option parsing: x");
}

TEST(OptionException, FatalIsSeparateFamilyMember)
{
  FatalOptionException e("");
  EXPECT_STREQ(e.what(), "Fatal error in option parsing: ");
  // Both are Exceptions, but a fatal one is no OptionException.
  EXPECT_THROW(throw FatalOptionException("y"), Exception);
  EXPECT_THROW(throw OptionException("y"), Exception);
  const Exception& base = e;
  EXPECT_EQ(dynamic_cast<const OptionException*>(&base), nullptr);
}

}  // namespace
}  // namespace tovra::internal
