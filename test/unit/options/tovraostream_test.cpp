#include "util/tovraostream.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tovra::internal {
namespace {

TEST(Tovraostream, WithoutAStreamNothingHappens)
{
  Tovraostream none;
  none << "text" << 3 << std::endl << std::flush;
  IndentedScope scope(none);
  nullStream << "ignored";
}

TEST(Tovraostream, IndentsTheFirstWriteOfEachLine)
{
  std::stringstream ss;
  Tovraostream out(&ss);
  {
    IndentedScope one(out);
    IndentedScope two(out);
    out << "a" << "b" << std::endl << "c\nd";
  }
  out << std::endl << "e";
  EXPECT_EQ(ss.str(), "    ab\n    c\nd\ne");
}

TEST(Tovraostream, LevelBelongsToTheStreamAndStaysAtLeastZero)
{
  std::stringstream ss;
  Tovraostream first(&ss);
  Tovraostream second(&ss);
  {
    IndentedScope scope(first);
    second << "x";
  }
  EXPECT_EQ(ss.str(), "  x");
  ss.iword(Tovraostream::s_indentIosIndex) = 0;
  {
    IndentedScope scope(first);
    ss.iword(Tovraostream::s_indentIosIndex) = 0;
  }
  EXPECT_EQ(ss.iword(Tovraostream::s_indentIosIndex), 0);
  // Other manipulators do not start a line.
  Tovraostream third(&ss);
  third << "y" << std::flush << "z";
  EXPECT_EQ(ss.str(), "  xyz");
}

}  // namespace
}  // namespace tovra::internal
