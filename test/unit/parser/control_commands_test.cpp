#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "command_fixture.h"
#include "options/options.h"
#include "options/options_public.h"

namespace tovra::parser::test {

using ControlCommandsTest = CommandFixture;

TEST_F(ControlCommandsTest, EchoQuotesItsText)
{
  EchoCommand echo("a \"b\" c");
  EXPECT_EQ(echo.getOutput(), "a \"b\" c");
  EXPECT_EQ(run(echo), "\"a \"\"b\"\" c\"\n");
  EchoCommand empty;
  EXPECT_EQ(run(empty), "\"\"\n");
}

TEST_F(ControlCommandsTest, CheckSatAssumingOfOneTerm)
{
  Term x = d_tm.mkConst(d_bool, "x");
  CheckSatAssumingCommand c(x);
  ASSERT_EQ(c.getTerms().size(), 1u);
  EXPECT_EQ(c.getTerms()[0], x);
  EXPECT_TRUE(c.getResult().isNull());
}

TEST_F(ControlCommandsTest, PopBelowTheFirstLevelIsAnError)
{
  setUfLogic();
  PopCommand pop(1);
  std::string out = run(pop);
  EXPECT_EQ(out.rfind("(error \"", 0), 0u) << out;
  EXPECT_TRUE(pop.fail());
  PushCommand push(1);
  EXPECT_EQ(run(push), "");
  EXPECT_EQ(run(pop), "");
  EXPECT_TRUE(pop.ok());
}

TEST_F(ControlCommandsTest, CheckSatPrintsTheResult)
{
  setUfLogic();
  Term x = d_tm.mkConst(d_bool, "x");
  AssertCommand a(x);
  run(a);
  d_solver->setOption("print-success", "true");
  CheckSatCommand c;
  std::string out = run(c);
  SKIP_IF_NOT_YET_SUPPORTED(out);
  EXPECT_EQ(out, "sat\n");
  EXPECT_TRUE(c.getResult().isSat());
  CheckSatAssumingCommand ca(d_tm.mkTerm(Kind::NOT, {x}));
  EXPECT_EQ(run(ca), "unsat\n");
  EXPECT_TRUE(ca.getResult().isUnsat());
}

TEST_F(ControlCommandsTest, ResetKeepsTheSolverObjectAndItsOptions)
{
  auto opts = std::make_unique<internal::Options>();
  internal::options::set(*opts, "print-success", "true");
  d_solver = std::make_unique<Solver>(d_tm, std::move(opts));
  Solver* before = d_solver.get();
  SetBenchmarkLogicCommand logic("QF_UF");
  EXPECT_EQ(run(logic), "success\n");
  SetOptionCommand models("produce-models", "true");
  EXPECT_EQ(run(models), "success\n");
  DeclareFunctionCommand decl("x", {}, d_bool);
  EXPECT_EQ(run(decl), "success\n");
  ASSERT_EQ(d_sm.getDeclaredTerms().size(), 1u);

  ResetCommand reset;
  EXPECT_EQ(run(reset), "success\n");
  EXPECT_EQ(d_solver.get(), before);
  // The options the solver was built with stay; those set since are reset.
  EXPECT_EQ(d_solver->getOption("print-success"), "true");
  EXPECT_EQ(d_solver->getOption("produce-models"), "false");
  EXPECT_FALSE(d_solver->isLogicSet());
  EXPECT_TRUE(d_sm.getDeclaredTerms().empty());
  EXPECT_TRUE(d_sm.getSymbolTable()->lookup("x").isNull());
  // The symbol manager keeps its logic name; the solver takes one anew.
  EXPECT_EQ(run(logic), "success\n");
  EXPECT_EQ(d_solver->getLogic(), "QF_UF");
  // The name can be declared again.
  EXPECT_EQ(run(decl), "success\n");
}

TEST_F(ControlCommandsTest, ResetAssertions)
{
  setUfLogic();
  Term x = d_tm.mkConst(d_bool, "x");
  AssertCommand a(x);
  run(a);
  ResetAssertionsCommand reset;
  EXPECT_EQ(run(reset), "");
  EXPECT_TRUE(d_solver->getAssertions().empty());
}

}  // namespace tovra::parser::test
