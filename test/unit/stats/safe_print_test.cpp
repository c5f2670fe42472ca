#include "util/safe_print.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <limits>

#include "expr/kind.h"
#include "fd_capture.h"
#include "theory/inference_id.h"
#include "theory/theory_id.h"

namespace tovra::internal {
namespace {

class SafePrintTest : public ::testing::Test
{
 protected:
  template <class T>
  std::string print(const T& v)
  {
    safe_print<T>(d_capture.fd(), v);
    return d_capture.take();
  }

  test::FdCapture d_capture;
};

TEST_F(SafePrintTest, Integers)
{
  EXPECT_EQ(print<int64_t>(0), "0");
  EXPECT_EQ(print<int64_t>(-1), "-1");
  EXPECT_EQ(print<int64_t>(1234567890123), "1234567890123");
  EXPECT_EQ(print<int64_t>(std::numeric_limits<int64_t>::min()),
            "-9223372036854775808");
  EXPECT_EQ(print<int64_t>(std::numeric_limits<int64_t>::max()),
            "9223372036854775807");
  EXPECT_EQ(print<int32_t>(-42), "-42");
  EXPECT_EQ(print<int32_t>(std::numeric_limits<int32_t>::min()), "-2147483648");
  EXPECT_EQ(print<uint64_t>(0), "0");
  EXPECT_EQ(print<uint64_t>(18446744073709551615u), "18446744073709551615");
  EXPECT_EQ(print<uint32_t>(4294967295u), "4294967295");
}

TEST_F(SafePrintTest, Doubles)
{
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.0"},
      {1.0, "1.0"},
      {-0.5, "-0.5"},
      {2.5, "2.5"},
      {-2.25, "-2.25"},
      {3.0, "3.0"},
      {-7.0, "-7.0"},
      {123.456, "123.45600000000000306954"},
      {0.0000001, "0.0000001"},
      {std::nan(""), "nan"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      // Outside the range of int64_t the integral digits are exact.
      {9223372036854775808.0, "9223372036854775808.0"},
      {-18446744073709551616.0, "-18446744073709551616.0"},
      {1e19, "10000000000000000000.0"},
      {-9223372036854775808.0, "-9223372036854775808.0"},
  };
  for (const auto& [value, text] : cases)
  {
    EXPECT_EQ(print<double>(value), text) << text;
  }
  EXPECT_EQ(print<double>(-1e300),
            "-10000000000000000525047602552044202487044685811081591549158541155"
            "118024579889081957863713750804478640437044438328838781769425232353"
            "604305756447921847867069828483872009265758037378302337947880900593"
            "689532349707999450811190389676408800746527427801424945792587888200"
            "56842838115669472196386865459400540160.0");
  EXPECT_EQ(print<double>(DBL_MAX),
            "179769313486231570814527423731704356798070567525844996598917476803"
            "157260780028538760589558632766878171540458953514382464234321326889"
            "464182768467546703537516986049910576551282076245490090389328944075"
            "868508455133942304583236903222948165808559332123348274797826204144"
            "723168738177180919299881250404026184124858368.0");
  EXPECT_EQ(print<float>(0.25f), "0.25");
}

TEST_F(SafePrintTest, FlagsPointersAndTimes)
{
  EXPECT_EQ(print<bool>(true), "true");
  EXPECT_EQ(print<bool>(false), "false");
  // Only the byte value 1 is true.
  bool odd;
  unsigned char two = 2;
  std::memcpy(&odd, &two, 1);
  EXPECT_EQ(print<bool>(odd), "false");

  safe_print_hex(d_capture.fd(), 255);
  EXPECT_EQ(d_capture.take(), "0xff");
  safe_print_hex(d_capture.fd(), 0);
  EXPECT_EQ(d_capture.take(), "0x0");
  safe_print_hex(d_capture.fd(), 0xffffffffffffffffu);
  EXPECT_EQ(d_capture.take(), "0xffffffffffffffff");
  EXPECT_EQ(print<void*>(reinterpret_cast<void*>(0xdeadbeef)), "0xdeadbeef");

  timespec t{3, 5000000};
  EXPECT_EQ(print(t), "3.005000000");
  t = {0, 0};
  EXPECT_EQ(print(t), "0.000000000");
  t = {12, 999999999};
  EXPECT_EQ(print(t), "12.999999999");
}

TEST_F(SafePrintTest, RightAligned)
{
  const std::tuple<uint64_t, int64_t, const char*> cases[] = {
      {7, 3, "007"},
      {12345, 3, "345"},
      {0, 2, "00"},
      {5, 0, ""},
      {5, -4, ""},
      {18446744073709551615u, 25, "18446744073709551615"},
      {42, 25, "00000000000000000042"},
  };
  for (const auto& [value, width, text] : cases)
  {
    safe_print_right_aligned(d_capture.fd(), value, width);
    EXPECT_EQ(d_capture.take(), text);
  }
}

TEST_F(SafePrintTest, TextsAndNames)
{
  safe_print(d_capture.fd(), ": ");
  EXPECT_EQ(d_capture.take(), ": ");
  EXPECT_EQ(print<std::string>("a = b"), "a = b");
  EXPECT_EQ(print<std::string>(""), "");
  EXPECT_EQ(print(theory::THEORY_UF), "THEORY_UF");
  EXPECT_EQ(print(static_cast<theory::TheoryId>(20)), "UNKNOWN_THEORY");
  EXPECT_EQ(print(theory::InferenceId::UNKNOWN), "?");
  EXPECT_EQ(print(static_cast<theory::InferenceId>(411)), "?Unhandled");
  EXPECT_EQ(print(kind::EQUAL), "EQUAL");
  EXPECT_EQ(print(INTEGER_TYPE), "integer type");
  EXPECT_EQ(print(static_cast<tovra::Kind>(12)), "<unsupported>");
}

TEST(SafePrintFailureTest, ABadDescriptorEndsQuietly)
{
  errno = EDOM;
  safe_print(-1, "lost");
  safe_print<int64_t>(-1, 12);
  safe_print<std::string>(-1, "lost too");
  EXPECT_EQ(errno, EDOM);

  test::FdCapture capture;
  int fd = dup(capture.fd());
  close(fd);
  safe_print<double>(fd, 1.5);
  EXPECT_EQ(errno, EDOM);
}

}  // namespace
}  // namespace tovra::internal
