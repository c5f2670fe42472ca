#include "preprocessing/preprocessing_pass_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "preprocessing_fixture.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using preprocessing::PreprocessingPassRegistry;

class PreprocessingPassRegistryTest : public PreprocessingFixture
{
};

TEST_F(PreprocessingPassRegistryTest, Names)
{
  PreprocessingPassRegistry& reg = PreprocessingPassRegistry::getInstance();
  std::vector<std::string> names = reg.getAvailablePasses();
  ASSERT_EQ(names.size(), 36u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"ackermann",
                                      "apply-substs",
                                      "bool-to-bv",
                                      "bv-eager-atoms",
                                      "bv-gauss"}));
  EXPECT_EQ(names.back(), "unconstrained-simplifier");
  EXPECT_TRUE(reg.hasPass("rewrite"));
  EXPECT_FALSE(reg.hasPass("Rewrite"));
}

TEST_F(PreprocessingPassRegistryTest, OnePerThread)
{
  PreprocessingPassRegistry* mine = &PreprocessingPassRegistry::getInstance();
  EXPECT_EQ(mine, &PreprocessingPassRegistry::getInstance());
  PreprocessingPassRegistry* other = nullptr;
  std::thread t([&other] {
    other = &PreprocessingPassRegistry::getInstance();
    EXPECT_EQ(other->getAvailablePasses().size(), 36u);
  });
  t.join();
  EXPECT_NE(mine, other);
}

TEST_F(PreprocessingPassRegistryTest, CreatePasses)
{
  prepare();
  auto first = makePass("rewrite");
  auto second = makePass("rewrite");
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->getName(), "rewrite");
  EXPECT_THROW(makePass("no-such-pass"), std::bad_function_call);
  // Passes not built yet can be made but refuse to run.
  auto miplib = makePass("miplib-trick");
  auto ap = makePipeline({d_p});
  try
  {
    miplib->apply(ap.get());
    FAIL() << "an unbuilt pass ran";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "preprocessing pass miplib-trick is not yet supported");
  }
}

}  // namespace
}  // namespace tovra::internal::test
