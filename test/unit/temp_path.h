// Scratch file names that tests running side by side never share: CTest runs
// every test case as its own process, possibly at the same time.
#ifndef TOVRA__TEST__UNIT__TEMP_PATH_H
#define TOVRA__TEST__UNIT__TEMP_PATH_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace tovra::internal::test {

/** A path in the test temporary directory unique to this process and test. */
inline std::string uniqueTempPath(const std::string& stem)
{
  const ::testing::TestInfo* info
      = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = stem;
  if (info != nullptr)
  {
    name += std::string("_") + info->test_suite_name() + "_" + info->name();
  }
  return ::testing::TempDir() + name + "_" + std::to_string(::getpid());
}

}  // namespace tovra::internal::test

#endif
