// The operator tables that a logic enables, and the state's small helpers.
#include <gtest/gtest.h>

#include <memory>

#include "parser/smt2_state.h"
#include "parser/sym_manager.h"
#include "tovra/tovra_parser_exception.h"
#include "tovra/tovra_solver.h"
#include "util/output.h"

namespace tovra::parser {
namespace {

class ThrowingCallback : public ParserStateCallback
{
 public:
  void warning(const std::string& msg) override { d_warnings.push_back(msg); }
  void parseError(const std::string& msg) override
  {
    throw ParserException(msg);
  }
  void unexpectedEOF(const std::string& msg) override
  {
    throw ParserEndOfFileException(msg);
  }
  std::vector<std::string> d_warnings;
};

class Smt2StateTest : public ::testing::Test
{
 protected:
  std::unique_ptr<Smt2State> mkState(const std::string& logic,
                                     ParsingMode mode,
                                     bool sygus = false)
  {
    auto state =
        std::make_unique<Smt2State>(&d_callback, &d_solver, &d_sm, mode, sygus);
    state->setLogic(logic);
    return state;
  }

  std::string errorOf(const std::function<void()>& f)
  {
    try
    {
      f();
    }
    catch (const ParserException& e)
    {
      return e.what();
    }
    return "";
  }

  TermManager d_tm;
  Solver d_solver{d_tm};
  SymManager d_sm{d_tm};
  ThrowingCallback d_callback;
};

TEST_F(Smt2StateTest, BitVectorTables)
{
  auto s = mkState("QF_BV", ParsingMode::STRICT);
  EXPECT_TRUE(s->isOperatorEnabled("bvadd"));
  EXPECT_TRUE(s->isIndexedOperatorEnabled("extract"));
  EXPECT_FALSE(s->isOperatorEnabled("bvite"));
  EXPECT_FALSE(s->isOperatorEnabled("bv2nat"));
  EXPECT_FALSE(s->isIndexedOperatorEnabled("int_to_bv"));
  EXPECT_EQ(errorOf([&] { s->setLogic("QF_BV"); }),
            "Only one set-logic is allowed.");
}

TEST_F(Smt2StateTest, IntegersAndBitVectors)
{
  auto strict = mkState("ALL", ParsingMode::STRICT);
  EXPECT_TRUE(strict->isIndexedOperatorEnabled("int_to_bv"));
  EXPECT_TRUE(strict->isOperatorEnabled("ubv_to_int"));
  EXPECT_TRUE(strict->isOperatorEnabled("sbv_to_int"));
  EXPECT_FALSE(strict->isIndexedOperatorEnabled("int2bv"));
  EXPECT_FALSE(strict->isOperatorEnabled("bv2nat"));
  EXPECT_EQ(strict->getOperatorKind("table.group"), Kind::TABLE_GROUP);
  EXPECT_EQ(strict->getIndexedOpKind("table.group"), Kind::TABLE_GROUP);
}

TEST_F(Smt2StateTest, ArithmeticTables)
{
  auto lia = mkState("QF_LIA", ParsingMode::STRICT);
  EXPECT_FALSE(lia->isOperatorEnabled("div"));
  EXPECT_FALSE(lia->isOperatorEnabled("abs"));
  EXPECT_TRUE(lia->isIndexedOperatorEnabled("divisible"));
  EXPECT_EQ(errorOf([&] { lia->checkLogicAllowsFreeSorts(); }),
            "Free sort symbols not allowed in QF_LIA");
  EXPECT_EQ(errorOf([&] { lia->checkLogicAllowsFunctions(); }),
            "Functions (of non-zero arity) cannot be declared in logic QF_LIA. "
            "Try including UF or adding the prefix HO_.");
}

TEST_F(Smt2StateTest, NonlinearAndReals)
{
  auto nia = mkState("QF_NIA", ParsingMode::STRICT);
  EXPECT_TRUE(nia->isOperatorEnabled("div"));
  EXPECT_TRUE(nia->isOperatorEnabled("mod"));
  EXPECT_TRUE(nia->isOperatorEnabled("abs"));
  TermManager tm2;
  Solver solver2(tm2);
  SymManager sm2(tm2);
  Smt2State lra(&d_callback, &solver2, &sm2, ParsingMode::DEFAULT);
  lra.setLogic("QF_LRA");
  EXPECT_TRUE(lra.isOperatorEnabled("/"));
  EXPECT_FALSE(lra.isOperatorEnabled("div"));
  EXPECT_FALSE(lra.isOperatorEnabled("to_int"));
  EXPECT_FALSE(lra.isDeclared("Int", SYM_SORT));
}

TEST_F(Smt2StateTest, StringsInStrictMode)
{
  auto s = mkState("QF_SLIA", ParsingMode::STRICT);
  EXPECT_FALSE(s->isOperatorEnabled("str.rev"));
  EXPECT_FALSE(s->isOperatorEnabled("str.to_lower"));
  EXPECT_FALSE(s->isOperatorEnabled("seq.len"));
  EXPECT_TRUE(s->isOperatorEnabled("str.replace_re_all"));
  EXPECT_TRUE(s->isOperatorEnabled("str.<"));
}

TEST_F(Smt2StateTest, SygusWarnsAboutQuantifierFreeLogics)
{
  auto s = mkState("QF_LIA", ParsingMode::DEFAULT, true);
  EXPECT_EQ(d_callback.d_warnings,
            (std::vector<std::string>{
                "Logics in sygus are assumed to contain quantifiers.",
                "Omit QF_ from the logic to avoid this warning."}));
}

TEST_F(Smt2StateTest, Helpers)
{
  auto s = mkState("QF_UF", ParsingMode::DEFAULT);
  for (const char* v : {"@5", "@12"})
  {
    EXPECT_TRUE(s->isAbstractValue(v)) << v;
  }
  for (const char* v : {"@", "@0", "@05", "@1a"})
  {
    EXPECT_FALSE(s->isAbstractValue(v)) << v;
  }
  EXPECT_EQ(s->stripQuotes("\"\""), "");
  EXPECT_EQ(errorOf([&] { s->stripQuotes("\""); }),
            "Expected a string delimited by quotes, got invalid string `\"'.");
  EXPECT_EQ(errorOf([&] { s->mkCharConstant("123456"); }),
            "Unexpected string for hexadecimal character: `123456'");
  EXPECT_EQ(errorOf([&] { s->mkCharConstant(""); }),
            "Unexpected string for hexadecimal character: `'");
  EXPECT_EQ(errorOf([&] { s->getBlockModelsMode("Values"); }),
            "Unknown block models mode `Values'");
  EXPECT_EQ(s->getLearnedLitType("constant_prop"),
            modes::LearnedLitType::CONSTANT_PROP);
  EXPECT_EQ(s->getProofComponent("theory_lemmas"),
            modes::ProofComponent::THEORY_LEMMAS);
  EXPECT_EQ(s->getFindSynthTarget("query"), modes::FindSynthTarget::QUERY);
  EXPECT_EQ(errorOf([&] { s->getIndexedSort("BitVec", {"0"}); }),
            "Illegal bitvector size: 0");
  EXPECT_EQ(errorOf([&] {
              s->getIndexedSort("FloatingPoint", {"1", "24"});
            }),
            "Illegal floating-point exponent size");
  EXPECT_EQ(
      errorOf([&] {
        s->getIndexedSort("FloatingPoint", {"8", "4294967296"});
      }),
      "Numeral 4294967296 is too large; the largest allowed is 4294967295");
  EXPECT_EQ(
      errorOf([&] { s->getParametricSort("Array", {d_tm.getBooleanSort()}); }),
      "Symbol 'Array' not declared as a type");
  EXPECT_EQ(errorOf([&] { s->checkDeclaration("-5", CHECK_DECLARED); }),
            "Symbol '-5' not declared as a variable\nYou may have intended to "
            "apply unary minus: `(- 5)'\n");
  EXPECT_EQ(errorOf([&] { s->checkDeclaration("-5a", CHECK_DECLARED); }),
            "Symbol '-5a' not declared as a variable");
}

TEST_F(Smt2StateTest, BoundVariables)
{
  auto s = mkState("QF_UF", ParsingMode::DEFAULT);
  Sort b = d_tm.getBooleanSort();
  s->pushScope();
  Term x1 = s->bindBoundVar("x", b, false);
  s->popScope();
  s->pushScope();
  Term x2 = s->bindBoundVar("x", b, false);
  Term x3 = s->bindBoundVar("y", b, true);
  Term x4 = s->bindBoundVar("y", b, true);
  s->popScope();
  EXPECT_EQ(x1, x2);
  EXPECT_NE(x3, x4);
  std::vector<Sort> sorts;
  std::vector<Term> vars;
  Sort f = d_tm.mkFunctionSort({b, b}, b);
  EXPECT_EQ(s->flattenFunctionType(sorts, f, vars), b);
  EXPECT_EQ(sorts.size(), 2u);
  ASSERT_EQ(vars.size(), 2u);
  EXPECT_EQ(vars[1].getSymbol(), "__flatten_var_1");
  std::vector<Sort> none;
  EXPECT_EQ(s->mkFlatFunctionType(none, b), b);
}

TEST_F(Smt2StateTest, LetCapturedBinderGetsFreshVariable)
{
  auto s = mkState("QF_UF", ParsingMode::DEFAULT);
  Sort b = d_tm.getBooleanSort();
  std::stringstream warnings;
  internal::WarningChannel.setStream(warnings);
  s->pushScope();
  Term x = s->bindBoundVar("x", b, false);
  std::vector<std::vector<std::pair<std::string, Term>>> mentions{
      {{"q", d_tm.mkTerm(Kind::NOT, {x})}}};
  std::vector<Term> fresh = s->bindBoundVarsCtx({{"x", b}}, mentions, false);
  std::vector<std::vector<std::pair<std::string, Term>>> unrelated{
      {{"q", d_tm.mkTrue()}}};
  std::vector<Term> reused = s->bindBoundVarsCtx({{"x", b}}, unrelated, false);
  s->popScope();
  internal::WarningChannel.setStream(std::cerr);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_NE(fresh[0], x);
  EXPECT_EQ(reused, std::vector<Term>{x});
  EXPECT_EQ(warnings.str(),
            "Constructing a fresh variable for x since this symbol occurs in a "
            "let term that is present in the current context. Set "
            "fresh-binders to true or use -q to avoid this warning.\n");
}

}  // namespace
}  // namespace tovra::parser
