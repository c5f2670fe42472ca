#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_fixture.h"

namespace tovra::parser::test {

using DeclarationCommandsTest = CommandFixture;

namespace {

bool isError(const std::string& out)
{
  return out.rfind("(error \"", 0) == 0 && out.back() == '\n';
}

}  // namespace

TEST_F(DeclarationCommandsTest, DeclareFunBindsAndRecordsTheTerm)
{
  DeclareFunctionCommand decl("x", {}, d_int);
  EXPECT_EQ(run(decl), "");
  Term x = d_sm.getSymbolTable()->lookup("x");
  ASSERT_FALSE(x.isNull());
  EXPECT_EQ(x.getSort(), d_int);
  EXPECT_EQ(d_sm.getDeclaredTerms(), std::vector<Term>{x});

  DeclareFunctionCommand again("x", {}, d_int);
  EXPECT_EQ(run(again),
            "(error \"Cannot bind x to symbol of type Int, maybe the symbol "
            "has already been defined?\")\n");
  EXPECT_TRUE(again.fail());
  EXPECT_EQ(d_sm.getDeclaredTerms().size(), 1u);
}

TEST_F(DeclarationCommandsTest, SolverErrorsInDeclarationsAreCaptured)
{
  Sort fun = d_tm.mkFunctionSort({d_int}, d_int);
  std::vector<std::shared_ptr<Cmd>> cmds = {
      std::make_shared<DeclareFunctionCommand>("f", std::vector<Sort>{}, fun),
      std::make_shared<DeclareHeapCommand>(d_int, d_int),
      std::make_shared<DeclareSygusVarCommand>("s", d_int),
      std::make_shared<SynthFunCommand>("h", std::vector<Term>{}, d_int),
      std::make_shared<DefineFunctionCommand>("c", d_bool, d_tm.mkConst(d_u)),
  };
  for (const std::shared_ptr<Cmd>& cmd : cmds)
  {
    std::string out;
    EXPECT_NO_THROW(out = run(*cmd)) << cmd->getCommandName();
    EXPECT_TRUE(isError(out)) << cmd->getCommandName() << ": " << out;
    EXPECT_TRUE(cmd->fail()) << cmd->getCommandName();
  }
  EXPECT_TRUE(d_sm.getSymbolTable()->lookup("f").isNull());
  EXPECT_TRUE(d_sm.getSymbolTable()->lookup("c").isNull());
  EXPECT_TRUE(d_sm.getFunctionsToSynthesize().empty());
}

TEST_F(DeclarationCommandsTest, DeclareSort)
{
  DeclareSortCommand s("S", 0);
  EXPECT_EQ(run(s), "");
  Sort sort = d_sm.getSymbolTable()->lookupType("S");
  ASSERT_FALSE(sort.isNull());
  EXPECT_EQ(d_sm.getDeclaredSorts(), std::vector<Sort>{sort});

  DeclareSortCommand pair("Pair", 2);
  EXPECT_EQ(run(pair), "");
  EXPECT_TRUE(d_sm.getSymbolTable()
                  ->lookupType("Pair", std::vector<Sort>{d_int, d_bool})
                  .isUninterpretedSort());
  EXPECT_EQ(d_sm.getDeclaredSorts().size(), 1u);
}

TEST_F(DeclarationCommandsTest, DefineSortAndFun)
{
  setUfLogic();
  DefineSortCommand alias("MyInt", d_int);
  EXPECT_EQ(run(alias), "");
  EXPECT_EQ(d_sm.getSymbolTable()->lookupType("MyInt"), d_int);

  Term v = d_tm.mkVar(d_u, "v");
  DefineFunctionCommand id("id", {v}, d_u, v);
  EXPECT_EQ(run(id), "");
  Term f = d_sm.getSymbolTable()->lookup("id");
  ASSERT_FALSE(f.isNull());
  EXPECT_TRUE(f.getSort().isFunction());
  // Definitions are not model declarations.
  EXPECT_TRUE(d_sm.getDeclaredTerms().empty());
}

TEST_F(DeclarationCommandsTest, DefineFunRecStopsAtTheFirstTakenName)
{
  Sort intToInt = d_tm.mkFunctionSort({d_int}, d_int);
  Term f1 = d_tm.mkConst(intToInt, "f1");
  Term f2 = d_tm.mkConst(intToInt, "f2");
  Term f3 = d_tm.mkConst(intToInt, "f3");
  ASSERT_TRUE(d_sm.bind("f2", d_tm.mkConst(intToInt, "f2"), true));
  Term v = d_tm.mkVar(d_int, "v");
  DefineFunctionRecCommand rec(
      {f1, f2, f3}, {{v}, {v}, {v}}, {v, v, v});
  EXPECT_EQ(run(rec),
            "(error \"Cannot bind f2 to symbol of type (-> Int Int), maybe "
            "the symbol has already been defined?\")\n");
  EXPECT_EQ(d_sm.getSymbolTable()->lookup("f1"), f1);
  EXPECT_TRUE(d_sm.getSymbolTable()->lookup("f3").isNull());

  DefineFunctionRecCommand one(f3, {v}, v);
  ASSERT_EQ(one.getFormals().size(), 1u);
  EXPECT_EQ(one.getFunctions(), std::vector<Term>{f3});
}

TEST_F(DeclarationCommandsTest, DatatypeTestersFollowStrictParsing)
{
  auto declare = [&](const std::string& name) {
    DatatypeDecl d = d_tm.mkDatatypeDecl(name);
    DatatypeConstructorDecl c = d_tm.mkDatatypeConstructorDecl("mk" + name);
    c.addSelector("get" + name, d_int);
    d.addConstructor(c);
    return d_tm.mkDatatypeSorts({d})[0];
  };
  DatatypeDeclarationCommand lax(declare("A"));
  EXPECT_EQ(run(lax), "");
  EXPECT_FALSE(d_sm.getSymbolTable()->lookup("is-mkA").isNull());
  EXPECT_FALSE(d_sm.getSymbolTable()->lookup("getA").isNull());

  d_solver->setOption("strict-parsing", "true");
  DatatypeDeclarationCommand strict(declare("B"));
  EXPECT_EQ(run(strict), "");
  EXPECT_FALSE(d_sm.getSymbolTable()->lookup("mkB").isNull());
  EXPECT_TRUE(d_sm.getSymbolTable()->lookup("is-mkB").isNull());
}

TEST_F(DeclarationCommandsTest, OracleFunctionRegistersNothing)
{
  DeclareOracleFunCommand o("o", {d_int}, d_int);
  EXPECT_EQ(o.getBinaryName(), "");
  EXPECT_EQ(run(o), "");
  EXPECT_TRUE(o.ok());
  EXPECT_TRUE(d_sm.getSymbolTable()->lookup("o").isNull());
}

}  // namespace tovra::parser::test
