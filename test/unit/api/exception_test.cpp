// The public exceptions, and the checks' refusal to throw a second
// exception while one is already propagating.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

TEST(ExceptionTest, MessageAndFamily)
{
  TOVRAApiOptionException e("bad option");
  EXPECT_STREQ(e.what(), "bad option");
  std::stringstream ss;
  e.toStream(ss);
  EXPECT_EQ(ss.str(), "bad option");
  EXPECT_STREQ(TOVRAApiException("").what(), "");
  // Catching the recoverable class catches its two subclasses; the base
  // class catches all four.
  auto recoverable = [](auto thrown) {
    try
    {
      throw thrown;
    }
    catch (const TOVRAApiRecoverableException&)
    {
      return true;
    }
    catch (const TOVRAApiException&)
    {
      return false;
    }
  };
  EXPECT_TRUE(recoverable(TOVRAApiOptionException("o")));
  EXPECT_TRUE(recoverable(TOVRAApiUnsupportedException("u")));
  EXPECT_TRUE(recoverable(TOVRAApiRecoverableException("r")));
  EXPECT_FALSE(recoverable(TOVRAApiException("b")));
}

/** Calls a failing method from its destructor, during unwinding. */
class CheckWhileUnwinding
{
 public:
  explicit CheckWhileUnwinding(bool& reached) : d_reached(reached) {}
  ~CheckWhileUnwinding()
  {
    // The null sort fails the object check; no second exception may leave.
    Sort().getKind();
    d_reached = true;
  }

 private:
  bool& d_reached;
};

TEST(ExceptionTest, NoSecondExceptionDuringUnwinding)
{
  bool reached = false;
  try
  {
    CheckWhileUnwinding c(reached);
    throw std::runtime_error("first");
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ(e.what(), "first");
  }
  EXPECT_TRUE(reached);
}

class ExceptionTranslationTest : public ApiTest
{
};

TEST_F(ExceptionTranslationTest, InternalErrorsArriveAsApiExceptions)
{
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  Term f = d_tm.mkConst(d_tm.mkFunctionSort({b}, b), "f");
  // A type rule's complaint, without the internal prefix.
  expectThrow<TOVRAApiException>([&] { d_tm.mkTerm(Kind::OR, {x, f}); },
                                 "expecting a Boolean subexpression");
  // The number reader's standard exception.
  expectThrow<TOVRAApiException>([&] { d_tm.mkFiniteFieldSort("q"); },
                                 "mpz_set_str");
}

}  // namespace
}  // namespace tovra::test
