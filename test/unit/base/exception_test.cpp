#include "util/exception.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tovra::internal {
namespace {

TEST(ExceptionTest, DefaultMessage)
{
  Exception e;
  EXPECT_STREQ(e.what(), "Unknown exception");
  EXPECT_EQ(e.toString(), "Unknown exception");
  std::stringstream ss;
  e.toStream(ss);
  EXPECT_EQ(ss.str(), "Unknown exception");
}

TEST(ExceptionTest, FamilyKeepsMessageUnchanged)
{
  EXPECT_EQ(ModalException("m").toString(), "m");
  EXPECT_EQ(RecoverableModalException(std::string("r")).toString(), "r");
  EXPECT_EQ(LogicException("l").toString(), "l");
  EXPECT_EQ(SafeLogicException("s").toString(), "s");
  // The hierarchy decides which public exception a caller sees.
  try
  {
    throw RecoverableModalException("x");
  }
  catch (const ModalException& e)
  {
    EXPECT_STREQ(e.what(), "x");
  }
  try
  {
    throw SafeLogicException("y");
  }
  catch (const LogicException& e)
  {
    EXPECT_STREQ(e.what(), "y");
  }
}

TEST(ExceptionTest, IllegalArgumentMessage)
{
  IllegalArgumentException e("d_locked", "*this", "void f()", "why");
  EXPECT_EQ(e.toString(),
            "Illegal argument detected\nvoid f()\n\n"
            "  `*this' is a bad argument; expected d_locked to hold\nwhy");
  IllegalArgumentException e2("", "k", "void g(int)", "because");
  EXPECT_EQ(e2.toString(),
            "Illegal argument detected\nvoid g(int)\n\n"
            "  `k' is a bad argument\nbecause");
}

TEST(ExceptionTest, IllegalArgumentLongExplanationIsKept)
{
  std::string longText(2000, 'x');
  IllegalArgumentException e(
      "", "k", "f", IllegalArgumentException::formatVariadic("%s", longText.c_str()));
  EXPECT_NE(e.toString().find(longText), std::string::npos);
  EXPECT_EQ(IllegalArgumentException::formatVariadic(), "");
  EXPECT_EQ(IllegalArgumentException::formatVariadic("%d-%s", 5, "a"), "5-a");
}

TEST(ExceptionTest, AssertArgumentMessage)
{
  AssertArgumentException e("c", "n", "void h()", "file.cpp", 12, "got %d", 3);
  EXPECT_EQ(e.toString(),
            "Illegal argument detected\nvoid h()\nfile.cpp:12:\n\n"
            "  `n' is a bad argument; expected c to hold\ngot 3");
  AssertArgumentException empty("c", "n", "void h()", "file.cpp", 12, "%s", "");
  EXPECT_EQ(empty.toString().back(), '\n');
  AssertArgumentException five("c", "n", "void h()", "f.cpp", 7);
  EXPECT_EQ(five.toString(),
            "Illegal argument detected.\nvoid h()\nf.cpp:7:\n\n"
            "  `n' is a bad argument; expected c to hold\n");
}

TEST(ExceptionTest, LastExceptionBuffer)
{
  EXPECT_EQ(LastExceptionBuffer::s_currentBuffer, nullptr);
  LastExceptionBuffer b;
  b.setContents("one");
  b.setContents("two");
  EXPECT_STREQ(b.getContents(), "two");
  b.setContents(nullptr);
  EXPECT_EQ(b.getContents(), nullptr);
}

TEST(ExceptionTest, NotYetSupported)
{
  try
  {
    throwNotYetSupported("the theory of foo");
    FAIL();
  }
  catch (const LogicException& e)
  {
    EXPECT_STREQ(e.what(), "the theory of foo is not yet supported");
  }
}

}  // namespace
}  // namespace tovra::internal
