#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "command_fixture.h"
#include "tovra/tovra_command.h"
#include "tovra/tovra_parser.h"

namespace tovra::parser::test {

using CmdTest = CommandFixture;

TEST_F(CmdTest, NeverRun)
{
  CheckSatCommand c;
  EXPECT_TRUE(c.ok());
  EXPECT_FALSE(c.fail());
  EXPECT_FALSE(c.interrupted());
  EXPECT_EQ(c.getCommandStatus(), nullptr);
  std::stringstream ss;
  PushCommand push(1);
  push.printResult(d_solver.get(), ss);
  EXPECT_EQ(ss.str(), "");
  const Cmd* none = nullptr;
  ss << none;
  EXPECT_EQ(ss.str(), "null");
}

TEST_F(CmdTest, SuccessIsPrintedOnlyUnderPrintSuccess)
{
  EmptyCommand empty;
  EXPECT_EQ(run(empty), "");
  EXPECT_TRUE(empty.ok());
  EXPECT_EQ(empty.getCommandStatus(), CommandSuccess::instance());

  d_solver->setOption("print-success", "true");
  EXPECT_EQ(run(empty), "success\n");
  QuitCommand quit;
  EXPECT_EQ(run(quit), "success\n");
  // Commands with an answer of their own print no success line.
  EchoCommand echo("hi");
  EXPECT_EQ(run(echo), "\"hi\"\n");
  GetOptionCommand opt("print-success");
  EXPECT_EQ(run(opt), "true\n");

  d_solver->setOption("print-success", "false");
  EXPECT_EQ(run(empty), "");
}

TEST_F(CmdTest, FailureIsCapturedAndTheNextCommandRuns)
{
  setUfLogic();
  AssertCommand bad(d_tm.mkConst(d_u, "c"));
  std::string out = run(bad);
  EXPECT_EQ(out.rfind("(error \"", 0), 0u) << out;
  EXPECT_EQ(out.back(), '\n');
  EXPECT_TRUE(bad.fail());
  EXPECT_FALSE(bad.ok());

  AssertCommand good(d_tm.mkTrue());
  EXPECT_EQ(run(good), "");
  EXPECT_TRUE(good.ok());
  // A second run replaces the status.
  EXPECT_EQ(run(bad), out);
}

TEST_F(CmdTest, CopySharesTheSuccessInstance)
{
  EmptyCommand empty;
  run(empty);
  {
    EmptyCommand copy(empty);
    EXPECT_EQ(copy.getCommandStatus(), CommandSuccess::instance());
  }
  EXPECT_EQ(empty.getCommandStatus(), CommandSuccess::instance());

  setUfLogic();
  AssertCommand bad(d_tm.mkConst(d_u, "c"));
  run(bad);
  AssertCommand copy(bad);
  EXPECT_TRUE(copy.fail());
  EXPECT_NE(copy.getCommandStatus(), bad.getCommandStatus());
}

TEST_F(CmdTest, SexprToString)
{
  auto sym = [&](const std::string& s) { return d_tm.mkVar(d_bool, s); };
  Term inner = d_tm.mkTerm(Kind::SEXPR, {sym("c"), sym("d")});
  Term outer = d_tm.mkTerm(Kind::SEXPR, {sym("a"), sym("b"), inner});
  EXPECT_EQ(sexprToString(outer), "(a b (c d))");
  EXPECT_EQ(sexprToString(sym("|x y|")), "|x y|");
  EXPECT_EQ(sexprToString(d_tm.mkTerm(Kind::SEXPR)), "()");
}

TEST_F(CmdTest, SexprToStringOfADeepNesting)
{
  Term t = d_tm.mkVar(d_bool, "x");
  for (int i = 0; i < 100000; ++i)
  {
    t = d_tm.mkTerm(Kind::SEXPR, {t});
  }
  std::string s = sexprToString(t);
  EXPECT_EQ(s.size(), 200001u);
  EXPECT_EQ(s.substr(99998, 5), "((x))");
}

TEST_F(CmdTest, PublicCommand)
{
  Command null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.toString(), "null");
  SymbolManager sm(d_tm);
  std::stringstream ss;
  try
  {
    null.invoke(d_solver.get(), &sm, ss);
    ADD_FAILURE() << "no exception";
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_STREQ(e.what(), "Invoking a null command");
  }
  try
  {
    null.getCommandName();
    ADD_FAILURE() << "no exception";
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_STREQ(e.what(), "getCommandName called on a null command");
  }

  Command echo(std::make_shared<EchoCommand>("a\"b"));
  EXPECT_FALSE(echo.isNull());
  EXPECT_EQ(echo.getCommandName(), "echo");
  EXPECT_EQ(echo.toString(), "(echo \"a\"\"b\")");
  ss << echo;
  EXPECT_EQ(ss.str(), "(echo \"a\"\"b\")");
  ss.str("");
  echo.invoke(d_solver.get(), &sm, ss);
  EXPECT_EQ(ss.str(), "\"a\"\"b\"\n");
}

}  // namespace tovra::parser::test
