#include "util/configuration.h"

#include <gtest/gtest.h>

namespace tovra::internal {
namespace {

TEST(Configuration, NamesAndTexts)
{
  EXPECT_EQ(Configuration::getName(), Configuration::getPackageName());
  EXPECT_EQ(Configuration::getCompiledDateTime().size(), 20u);
  EXPECT_EQ(Configuration::getCompiler().rfind("GCC version ", 0), 0u);
  EXPECT_NE(Configuration::getVersionString().find(Configuration::TOVRA_VERSION),
            std::string::npos);
  EXPECT_NE(Configuration::getVersionString().find(Configuration::getGitInfo()),
            std::string::npos);
  std::string about = Configuration::about();
  EXPECT_NE(about.find(Configuration::getCompiler()), std::string::npos);
  EXPECT_NE(about.find("\n\n" + Configuration::copyright()), std::string::npos);
}

TEST(Configuration, Features)
{
  EXPECT_TRUE(Configuration::isBuiltWithGmp());
  EXPECT_TRUE(Configuration::isBuiltWithPoly());
  EXPECT_FALSE(Configuration::isBuiltWithKissat());
  EXPECT_FALSE(Configuration::isBuiltWithCryptominisat());
  EXPECT_FALSE(Configuration::isBuiltWithCoCoA());
  EXPECT_FALSE(Configuration::isBuiltWithCln());
  EXPECT_FALSE(Configuration::isBuiltWithGlpk());
  EXPECT_FALSE(Configuration::isBuiltWithEditline());
  EXPECT_FALSE(Configuration::isTracingBuild());
  EXPECT_FALSE(Configuration::isMuzzledBuild());
  EXPECT_FALSE(Configuration::isAssertionBuild());
  EXPECT_EQ(Configuration::isGitBuild(), Configuration::GIT_BUILD);
}

TEST(Configuration, NoTraceTags)
{
  EXPECT_TRUE(Configuration::getTraceTags().empty());
  EXPECT_FALSE(Configuration::isTraceTag(""));
  EXPECT_FALSE(Configuration::isTraceTag("arith"));
}

}  // namespace
}  // namespace tovra::internal
