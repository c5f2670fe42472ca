#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "parser/commands/command_status.h"

namespace tovra::parser::test {

namespace {

std::string print(const CommandStatus* s)
{
  std::stringstream ss;
  ss << s;
  return ss.str();
}

}  // namespace

TEST(CommandStatusTest, Printing)
{
  CommandUnsupported unsupported;
  CommandFailure failure("bad \"x\"");
  CommandRecoverableFailure recoverable("try again");
  EXPECT_EQ(print(CommandSuccess::instance()), "success\n");
  EXPECT_EQ(print(CommandInterrupted::instance()), "interrupted\n");
  EXPECT_EQ(print(&unsupported), "unsupported\n");
  EXPECT_EQ(print(&failure), "(error \"bad \"\"x\"\"\")\n");
  EXPECT_EQ(print(&recoverable), "(error \"try again\")\n");
  EXPECT_EQ(print(nullptr), "null");
}

TEST(CommandStatusTest, CloneSharesOnlyTheSingletons)
{
  EXPECT_EQ(CommandSuccess::instance()->clone(), CommandSuccess::instance());
  EXPECT_EQ(CommandInterrupted::instance()->clone(),
            CommandInterrupted::instance());

  CommandFailure failure("lost");
  std::unique_ptr<const CommandStatus> copy(failure.clone());
  ASSERT_NE(copy.get(), &failure);
  const auto* f = dynamic_cast<const CommandFailure*>(copy.get());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->getMessage(), "lost");

  CommandRecoverableFailure recoverable("again");
  std::unique_ptr<const CommandStatus> rcopy(recoverable.clone());
  // A recoverable failure is not a kind of failure.
  EXPECT_EQ(dynamic_cast<const CommandFailure*>(rcopy.get()), nullptr);
  EXPECT_EQ(print(rcopy.get()), "(error \"again\")\n");

  CommandUnsupported unsupported;
  std::unique_ptr<const CommandStatus> ucopy(unsupported.clone());
  EXPECT_NE(ucopy.get(), &unsupported);
  EXPECT_EQ(print(ucopy.get()), "unsupported\n");
}

}  // namespace tovra::parser::test
