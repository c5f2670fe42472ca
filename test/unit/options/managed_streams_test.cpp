#include "options/managed_streams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "options/option_exception.h"
#include "../temp_path.h"

namespace tovra::internal {
namespace {

std::string printed(const ManagedStream<std::ostream>& ms)
{
  std::stringstream ss;
  ss << ms;
  return ss.str();
}

std::string contents(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ManagedStreams : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_path = tovra::internal::test::uniqueTempPath("managed_streams");
    std::remove(d_path.c_str());
  }
  void TearDown() override { std::remove(d_path.c_str()); }

  std::string d_path;
};

TEST_F(ManagedStreams, InitialStatesAndSpecialTexts)
{
  ManagedIn in;
  ManagedOut out;
  ManagedErr err;
  EXPECT_EQ(&static_cast<std::istream&>(in), &std::cin);
  EXPECT_EQ(&static_cast<std::ostream&>(out), &std::cout);
  EXPECT_EQ(&static_cast<std::ostream&>(err), &std::cerr);

  err.open("--");
  EXPECT_EQ(&static_cast<std::ostream&>(err), &std::cerr);
  EXPECT_EQ(printed(err), "stderr");
  err.open("stdout");
  EXPECT_EQ(&static_cast<std::ostream&>(err), &std::cout);
  EXPECT_EQ(printed(err), "stdout");

  out.open("stderr");
  EXPECT_EQ(&static_cast<std::ostream&>(out), &std::cerr);
  out.open("--");
  EXPECT_EQ(&static_cast<std::ostream&>(out), &std::cout);
  EXPECT_EQ(printed(out), "stdout");

  in.open("--");
  EXPECT_EQ(&static_cast<std::istream&>(in), &std::cin);
  EXPECT_EQ(in.description(), "stdin");
}

TEST_F(ManagedStreams, FileIsTruncatedAndNamedByItsText)
{
  {
    std::ofstream f(d_path);
    f << "old contents";
  }
  ManagedOut out;
  out.open(d_path);
  EXPECT_EQ(printed(out), d_path);
  EXPECT_EQ(contents(d_path), "");
  static_cast<std::ostream&>(out) << "new" << std::flush;
  EXPECT_EQ(contents(d_path), "new");
}

TEST_F(ManagedStreams, CopiesShareTheFile)
{
  ManagedOut copy;
  {
    ManagedOut out;
    out.open(d_path);
    copy = out;
    static_cast<std::ostream&>(out) << "a";
  }
  // The original is gone; the copy keeps the file open.
  static_cast<std::ostream&>(copy) << "b" << std::flush;
  EXPECT_EQ(contents(d_path), "ab");
  copy.open("stdout");
  EXPECT_EQ(printed(copy), "stdout");
}

TEST_F(ManagedStreams, FailedOpenLeavesTheStreamAsItWas)
{
  ManagedOut out;
  out.open("stderr");
  std::string bad = ::testing::TempDir() + "no/such/dir/file";
  try
  {
    out.open(bad);
    FAIL();
  }
  catch (const OptionException& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "Error in option parsing: Cannot open file: `" + bad
                  + "': No such file or directory");
  }
  EXPECT_EQ(printed(out), "stderr");
  EXPECT_EQ(&static_cast<std::ostream&>(out), &std::cerr);

  ManagedIn in;
  EXPECT_THROW(in.open(bad), OptionException);
  EXPECT_THROW(in.open(""), OptionException);
  EXPECT_EQ(in.description(), "stdin");
}

TEST_F(ManagedStreams, StdinIsAFileNameForOutput)
{
  ManagedOut out;
  EXPECT_FALSE(out.specialCases("stdin"));
  EXPECT_FALSE(out.specialCases("-"));
  EXPECT_FALSE(out.specialCases("STDOUT"));
  EXPECT_EQ(printed(out), "stdout");
}

}  // namespace
}  // namespace tovra::internal
