#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_fixture.h"

namespace tovra::parser::test {

using QueryCommandsTest = CommandFixture;

namespace {

bool isError(const std::string& out)
{
  return out.rfind("(error \"", 0) == 0 && out.back() == '\n';
}

}  // namespace

TEST_F(QueryCommandsTest, GetValueBeforeACheckIsARecoverableFailure)
{
  d_solver->setOption("produce-models", "true");
  GetValueCommand gv(d_tm.mkTrue());
  EXPECT_EQ(run(gv),
            "(error \"cannot get value unless after a SAT or UNKNOWN "
            "response.\")\n");
  EXPECT_FALSE(gv.ok());
  EXPECT_FALSE(gv.fail());
  EXPECT_TRUE(gv.getResult().empty());
}

TEST_F(QueryCommandsTest, ValuesAssignmentAndModel)
{
  setUfLogic();
  d_solver->setOption("produce-models", "true");
  d_solver->setOption("produce-assignments", "true");
  Term x = d_tm.mkConst(d_bool, "x");
  Term y = d_tm.mkConst(d_bool, "y");
  Term z = d_tm.mkConst(d_bool, "z");
  d_sm.bind("x", x, true);
  d_sm.addModelDeclarationTerm(x);
  AssertCommand ax(x);
  AssertCommand ay(d_tm.mkTerm(Kind::NOT, {y}));
  run(ax);
  run(ay);
  CheckSatCommand cs;
  std::string sat = run(cs);
  SKIP_IF_NOT_YET_SUPPORTED(sat);
  ASSERT_EQ(sat, "sat\n");

  GetValueCommand gv(std::vector<Term>{x, y, x});
  EXPECT_EQ(run(gv), "((x true) (y false) (x true))\n");

  // Named in the opposite of term order; printed in term order.
  d_sm.setExpressionName(z, "nz");
  d_sm.setExpressionName(y, "ny");
  GetAssignmentCommand ga;
  std::string out = run(ga);
  EXPECT_TRUE(out == "((ny false) (nz true))\n"
              || out == "((ny false) (nz false))\n")
      << out;

  GetModelCommand gm;
  EXPECT_EQ(run(gm), "(\n(define-fun x () Bool true)\n)\n");
}

TEST_F(QueryCommandsTest, GetAssertions)
{
  setUfLogic();
  GetAssertionsCommand ga;
  EXPECT_EQ(run(ga), "(\n)\n");
  Term x = d_tm.mkConst(d_bool, "x");
  AssertCommand a(x);
  run(a);
  EXPECT_EQ(run(ga), "(\nx\n)\n");
}

TEST_F(QueryCommandsTest, RefusedQueriesArePrintedAsErrors)
{
  std::vector<std::shared_ptr<Cmd>> cmds = {
      std::make_shared<GetUnsatCoreCommand>(),
      std::make_shared<GetUnsatAssumptionsCommand>(),
      std::make_shared<GetProofCommand>(modes::ProofComponent::FULL),
      std::make_shared<GetInstantiationsCommand>(),
      std::make_shared<GetModelCommand>(),
      std::make_shared<GetDifficultyCommand>(),
      std::make_shared<BlockModelCommand>(modes::BlockModelsMode::LITERALS),
      std::make_shared<CheckSynthCommand>(),
      std::make_shared<GetInterpolantNextCommand>(),
  };
  for (const std::shared_ptr<Cmd>& cmd : cmds)
  {
    std::string out;
    EXPECT_NO_THROW(out = run(*cmd)) << cmd->getCommandName();
    EXPECT_TRUE(isError(out)) << cmd->getCommandName() << ": " << out;
  }
}

TEST_F(QueryCommandsTest, InterpolantNameIsRecordedBeforeTheSolverIsAsked)
{
  GetInterpolantCommand gi("I", d_tm.mkTrue());
  EXPECT_TRUE(isError(run(gi)));
  EXPECT_EQ(d_sm.getLastSynthName(), "I");
}

TEST_F(QueryCommandsTest, InstantiationsAreAvailableAfterEveryAnswer)
{
  setUfLogic();
  CheckSatCommand cs;
  std::string out = run(cs);
  SKIP_IF_NOT_YET_SUPPORTED(out);
  ASSERT_EQ(out, "sat\n");
  EXPECT_TRUE(
      GetInstantiationsCommand::isEnabled(d_solver.get(), cs.getResult()));
  EXPECT_FALSE(GetInstantiationsCommand::isEnabled(d_solver.get(), Result()));
}

TEST_F(QueryCommandsTest, Options)
{
  GetOptionCommand unknown("no-such-option");
  EXPECT_EQ(run(unknown), "unsupported\n");
  SetOptionCommand setUnknown("no-such-option", "1");
  EXPECT_EQ(run(setUnknown), "unsupported\n");
  SetOptionCommand bad("produce-models", "maybe");
  std::string out = run(bad);
  EXPECT_TRUE(isError(out)) << out;
  EXPECT_FALSE(bad.fail());

  SetOptionCommand good("produce-models", "true");
  EXPECT_EQ(run(good), "");
  GetOptionCommand get("produce-models");
  EXPECT_EQ(run(get), "true\n");
  EXPECT_EQ(get.getResult(), "true");
}

TEST_F(QueryCommandsTest, Info)
{
  SetInfoCommand unknown("no-such-keyword", "1");
  EXPECT_EQ(run(unknown), "");
  EXPECT_TRUE(unknown.ok());
  d_solver->setOption("print-success", "true");
  EXPECT_EQ(run(unknown), "success\n");

  GetInfoCommand name("name");
  std::string out = run(name);
  EXPECT_EQ(out.rfind("(:name ", 0), 0u) << out;
  EXPECT_EQ(out.substr(out.size() - 2), ")\n");
  GetInfoCommand bad("no-such-flag");
  EXPECT_EQ(run(bad), "unsupported\n");
}

TEST_F(QueryCommandsTest, SetLogic)
{
  SetBenchmarkLogicCommand logic("QF_UF");
  EXPECT_EQ(run(logic), "");
  EXPECT_EQ(d_solver->getLogic(), "QF_UF");
  EXPECT_EQ(d_sm.getLogic(), "QF_UF");
  SetBenchmarkLogicCommand again("QF_LIA");
  EXPECT_EQ(run(again),
            "(error \"invalid call to 'setLogic', logic is already set\")\n");
  EXPECT_TRUE(again.fail());
  // The symbol manager took the name before the solver refused it.
  EXPECT_EQ(d_sm.getLogic(), "QF_LIA");
}

}  // namespace tovra::parser::test
