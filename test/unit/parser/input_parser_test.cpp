// The public input parser and symbol manager: inputs, incremental text,
// shared symbol managers, logics, and very deep terms.
#include <fstream>

#include "parser_fixture.h"
#include "../temp_path.h"

namespace tovra::parser::test {
namespace {

class InputParserTest : public ParserFixture
{
};

TEST_F(InputParserTest, UseBeforeInput)
{
  InputParser ip(d_solver.get());
  EXPECT_TRUE(ip.done());
  try
  {
    ip.nextCommand();
    FAIL();
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_STREQ(e.what(), "Input to parser not initialized");
  }
  EXPECT_THROW(ip.nextTerm(), TOVRAApiException);
  try
  {
    ip.appendIncrementalStringInput("(check-sat)");
    FAIL();
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_STREQ(e.what(), "Input to parser not initialized");
  }
  ip.setStringInput(modes::InputLanguage::SMT_LIB_2_6, "", "t");
  try
  {
    ip.appendIncrementalStringInput("(check-sat)");
    FAIL();
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_STREQ(e.what(),
                 "Must call setIncrementalStringInput prior to using "
                 "appendIncrementalStringInput");
  }
  SymbolManager sm(d_tm);
  try
  {
    sm.getLogic();
    FAIL();
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_STREQ(e.what(),
                 "invalid call to 'getLogic', logic has not yet been set");
  }
  EXPECT_EQ(Command().toString(), "null");
}

TEST_F(InputParserTest, FileInput)
{
  EXPECT_THROW(d_parser->setFileInput(modes::InputLanguage::SMT_LIB_2_6,
                                      "/nonexistent/file.smt2"),
               ParserException);
  EXPECT_TRUE(d_parser->nextCommand().isNull());
  std::string path = tovra::internal::test::uniqueTempPath("input_parser") + ".smt2";
  {
    std::ofstream f(path);
    f << "(set-logic QF_UF)\n(declare-const p Bool)\n(assert p)\n";
  }
  d_parser->setFileInput(modes::InputLanguage::SMT_LIB_2_6, path);
  std::stringstream out;
  int count = 0;
  for (Command c = d_parser->nextCommand(); !c.isNull();
       c = d_parser->nextCommand())
  {
    c.invoke(d_solver.get(), d_sm.get(), out);
    ++count;
  }
  EXPECT_EQ(count, 3);
  EXPECT_EQ(d_solver->getAssertions().size(), 1u);
  EXPECT_THROW(d_parser->setStringInput(modes::InputLanguage::UNKNOWN, "", "t"),
               TOVRAApiException);
}

TEST_F(InputParserTest, IncrementalInput)
{
  d_parser->setIncrementalStringInput(modes::InputLanguage::SMT_LIB_2_6, "inc");
  d_parser->appendIncrementalStringInput("(set-logic QF_UF)");
  Command c1 = d_parser->nextCommand();
  ASSERT_FALSE(c1.isNull());
  std::stringstream out;
  c1.invoke(d_solver.get(), d_sm.get(), out);
  EXPECT_TRUE(d_parser->nextCommand().isNull());
  d_parser->appendIncrementalStringInput("(declare-const p Bool)");
  Command c2 = d_parser->nextCommand();
  ASSERT_FALSE(c2.isNull());
  EXPECT_EQ(c2.getCommandName(), "declare-fun");
  c2.invoke(d_solver.get(), d_sm.get(), out);
  EXPECT_TRUE(d_parser->nextCommand().isNull());
  d_parser->appendIncrementalStringInput("(assert p)");
  Command c3 = d_parser->nextCommand();
  ASSERT_FALSE(c3.isNull());
  c3.invoke(d_solver.get(), d_sm.get(), out);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(d_solver->getAssertions().size(), 1u);
}

TEST_F(InputParserTest, SharedSymbolManager)
{
  InputParser other(d_solver.get(), d_sm.get());
  run("(set-logic QF_UF)(declare-const p Bool)");
  other.setStringInput(modes::InputLanguage::SMT_LIB_2_6, "(assert p)", "o");
  Command c = other.nextCommand();
  ASSERT_FALSE(c.isNull());
  std::stringstream out;
  c.invoke(d_solver.get(), d_sm.get(), out);
  EXPECT_EQ(d_solver->getAssertions().size(), 1u);
  // A new input keeps the declarations.
  EXPECT_EQ(errorOf("(assert (not p))"), "");
}

TEST_F(InputParserTest, DeclarationsSurviveAParseError)
{
  EXPECT_NE(errorOf("(set-logic QF_UF)(declare-const p Bool)(assert (p"), "");
  EXPECT_TRUE(d_parser->done());
  EXPECT_EQ(errorOf("(assert p)"), "");
}

TEST_F(InputParserTest, ForcedLogic)
{
  makeParser({{"force-logic", "QF_UF"}});
  d_parser->setStringInput(
      modes::InputLanguage::SMT_LIB_2_6, "(set-logic QF_LIA)", "t");
  Command c = d_parser->nextCommand();
  ASSERT_FALSE(c.isNull());
  EXPECT_EQ(c.toString().find("set-logic"), std::string::npos) << c;
  EXPECT_EQ(d_sm->getLogic(), "QF_UF");
  EXPECT_EQ(d_solver->getLogic(), "QF_UF");
}

TEST_F(InputParserTest, LogicMismatch)
{
  d_solver->setLogic("QF_UF");
  SymbolManager sm(d_tm);
  InputParser first(d_solver.get(), &sm);
  Solver other(d_tm);
  other.setLogic("QF_LIA");
  InputParser second(&other, &sm);
  first.setStringInput(modes::InputLanguage::SMT_LIB_2_6, "", "t");
  EXPECT_EQ(sm.getLogic(), "QF_UF");
  try
  {
    second.setStringInput(modes::InputLanguage::SMT_LIB_2_6, "", "t");
    FAIL();
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_STREQ(e.what(),
                 "Logic mismatch when initializing InputParser.\n"
                 "The solver's logic: QF_LIA\n"
                 "The symbol manager's logic: QF_UF\n");
  }
}

TEST_F(InputParserTest, NextTerm)
{
  run("(set-logic QF_UF)(declare-const p Bool)");
  d_parser->setStringInput(modes::InputLanguage::SMT_LIB_2_6, "p (not p)", "t");
  EXPECT_EQ(d_parser->nextTerm().getKind(), Kind::CONSTANT);
  EXPECT_EQ(d_parser->nextTerm().getKind(), Kind::NOT);
  EXPECT_TRUE(d_parser->nextTerm().isNull());
  EXPECT_TRUE(d_parser->done());
}

TEST_F(InputParserTest, MillionLevelsDeep)
{
  const size_t depth = 1000000;
  std::string text = "(set-logic QF_UF)(declare-const p Bool)(assert ";
  text.reserve(text.size() + depth * 7 + 10);
  for (size_t i = 0; i < depth; ++i)
  {
    text += "(not ";
  }
  text += "p";
  text.append(depth, ')');
  text += ")";
  EXPECT_EQ(run(text), "");
  ASSERT_EQ(d_solver->getAssertions().size(), 1u);
  EXPECT_EQ(d_solver->getAssertions()[0].getKind(), Kind::NOT);

  // As deep in lets, sorts and s-expressions, with an error at the bottom.
  std::string lets;
  for (size_t i = 0; i < depth; ++i)
  {
    lets += "(let ((q p)) ";
  }
  lets += "(q";
  makeParser();
  size_t level = d_sm->toSymManager()->scopeLevel();
  EXPECT_NE(errorOf("(set-logic QF_UF)(declare-const p Bool)(assert " + lets),
            "");
  EXPECT_LE(d_sm->toSymManager()->scopeLevel(), level + 1);
  std::string sexpr = "(set-info :source ";
  sexpr.append(depth, '(');
  sexpr += "a";
  sexpr.append(depth, ')');
  sexpr += ")";
  makeParser();
  EXPECT_EQ(errorOf(sexpr), "");
}

}  // namespace
}  // namespace tovra::parser::test
