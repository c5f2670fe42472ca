// The solver engine's lifecycle, information and option requests,
// definitions, and the requests that follow an answer.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "options/language.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "smt/check_models.h"
#include "smt/solver_engine.h"
#include "solver_engine_fixture.h"
#include "theory/logic_info.h"
#include "tovra/tovra_enums.h"
#include "util/exception.h"
#include "util/random.h"

namespace tovra::internal::test {
namespace {

class SolverEngineRequestsTest : public SolverEngineFixture
{
 protected:
  /** The message of the exception E that f throws. */
  template <class E, class F>
  static std::string messageOf(F f)
  {
    try
    {
      f();
    }
    catch (const E& e)
    {
      return e.getMessage();
    }
    ADD_FAILURE() << "no exception";
    return "";
  }
};

TEST_F(SolverEngineRequestsTest, Lifecycle)
{
  SolverEngine slv(&d_nm);
  EXPECT_FALSE(slv.isFullyInited());
  EXPECT_FALSE(slv.isLogicSet());
  EXPECT_FALSE(slv.isQueryMade());
  EXPECT_EQ(slv.getSmtMode(), SmtMode::INITIAL);
  EXPECT_EQ(slv.getStatusOfLastCommand().getStatus(), Result::NONE);
  slv.setLogic("QF_LRA");
  slv.setLogic("QF_UF");
  EXPECT_TRUE(slv.isLogicSet());
  EXPECT_TRUE(slv.getUserLogicInfo().isLocked());
  EXPECT_EQ(slv.getUserLogicInfo().getLogicString(), "QF_UF");
  EXPECT_THROW(slv.setLogic("QF_NOPE"), LogicException);
  slv.finishInit();
  EXPECT_TRUE(slv.isFullyInited());
  EXPECT_EQ(messageOf<ModalException>([&] { slv.setLogic("QF_UF"); }),
            "Cannot set logic in SolverEngine after the engine has finished "
            "initializing.");
  slv.declareConst(d_p);
  EXPECT_EQ(slv.getSmtMode(), SmtMode::ASSERTING);
}

TEST_F(SolverEngineRequestsTest, InitialisationReseedsAndRefuses)
{
  auto first = makeEngine("QF_UF", {{"seed", "5"}});
  auto second = makeEngine("QF_UF", {{"seed", "7"}});
  first->finishInit();
  second->finishInit();
  Random expected(7);
  EXPECT_EQ(Random::getRandom().rand(), expected.rand());
  // Features that are not built are refused; a later call tries again.
  auto proofs = makeEngine("QF_UF", {{"check-proofs", "true"}});
  EXPECT_THROW(proofs->assertFormula(d_p), LogicException);
  EXPECT_FALSE(proofs->isFullyInited());
  EXPECT_THROW(proofs->checkSat(), LogicException);
}

TEST_F(SolverEngineRequestsTest, Info)
{
  auto slv = makeEngine("QF_UF");
  for (const char* key : {"name",
                          "version",
                          "authors",
                          "filename",
                          "all-statistics",
                          "error-behavior",
                          "status",
                          "time",
                          "reason-unknown",
                          "assertion-stack-levels",
                          "all-options"})
  {
    EXPECT_TRUE(slv->isValidGetInfoFlag(key)) << key;
  }
  EXPECT_FALSE(slv->isValidGetInfoFlag("nonsense"));
  EXPECT_EQ(slv->getInfo("name"), "\"tovra\"");
  EXPECT_EQ(slv->getInfo("error-behavior"), "immediate-exit");
  EXPECT_EQ(slv->getInfo("status"), "unknown");
  EXPECT_EQ(messageOf<RecoverableModalException>(
                [&] { slv->getInfo("reason-unknown"); }),
            "Can't get-info :reason-unknown when the last result wasn't "
            "unknown!");
  slv->setInfo("filename", "in.smt2");
  EXPECT_EQ(slv->getInfo("filename"), "in.smt2");
  slv->push();
  EXPECT_EQ(slv->getInfo("assertion-stack-levels"), "1");
  slv->assertFormula(d_p);
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(slv->getInfo("status"), "sat");
  std::string allOptions = slv->getInfo("all-options");
  EXPECT_NE(allOptions.find("(\"incremental\" true)"), std::string::npos);
  EXPECT_NE(allOptions.find("(\"filename\" \"in.smt2\")"), std::string::npos);
  std::string stats = slv->getInfo("all-statistics");
  EXPECT_NE(stats.find("smt::SolverEngine::processAssertionsTime"),
            std::string::npos);
  EXPECT_NE(stats.find("preprocessing::non-clausal-simp"), std::string::npos);
}

TEST_F(SolverEngineRequestsTest, SmtLibVersion)
{
  auto slv = makeEngine("QF_UF");
  slv->setOption("output-lang", "ast", true);
  slv->setInfo("smt-lib-version", "2.6");
  EXPECT_EQ(slv->options().printer.outputLang, Language::LANG_AST);
  auto other = makeEngine("QF_UF", {{"input-language", "sygus2"}});
  other->setInfo("smt-lib-version", "2");
  EXPECT_EQ(other->options().base.lang, Language::LANG_SMTLIB_V2_6);
  EXPECT_EQ(other->options().printer.outputLang, Language::LANG_SMTLIB_V2_6);
  EXPECT_FALSE(other->options().printer.outputLangSetByUser);
}

TEST_F(SolverEngineRequestsTest, SafeModeOptions)
{
  auto slv = makeEngine("QF_UF", {{"safe-mode", "safe"}});
  EXPECT_EQ(messageOf<FatalOptionException>(
                [&] { slv->setOption("trace", "x", true); }),
            FatalOptionException::s_errPrefix
                + "cannot use trace messages in safe mode");
  EXPECT_EQ(
      messageOf<FatalOptionException>(
          [&] { slv->setOption("abstract-values", "false", true); }),
      FatalOptionException::s_errPrefix +
          "expert option abstract-values cannot be set in safe mode. The "
          "value for abstract-values is already its current value (false). "
          "Omitting this option may avoid this exception.");
  // Options the system sets are not restricted.
  slv->setOption("abstract-values", "true", false);
  EXPECT_EQ(slv->getOption("abstract-values"), "true");
}

TEST_F(SolverEngineRequestsTest, Definitions)
{
  auto slv = makeEngine("QF_UF", {{"produce-models", "true"}});
  Node x = d_nm.mkBoundVar("x", d_u);
  Node g = d_nm.mkVar("g", d_nm.mkFunctionType(d_u, d_u));
  // g(x) = f(f(x))
  slv->defineFunction(g, {x}, apply(d_f, apply(d_f, x)));
  slv->assertFormula(
      apply(g, d_a).eqNode(apply(d_f, apply(d_f, d_a))).notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);

  EXPECT_EQ(messageOf<TypeCheckingExceptionPrivate>(
                [&] { slv->defineFunction(g, {d_a}, d_a); }),
            "All formal arguments to defined functions must be "
            "BOUND_VARIABLEs, but in the\ndefinition of function g, formal\n"
            "  a\nhas kind VARIABLE");
  EXPECT_EQ(messageOf<TypeCheckingExceptionPrivate>(
                [&] { slv->defineFunction(d_c, {}, d_p); }),
            "Declared type of defined constant does not match its "
            "definition\nThe constant   : c\nDeclared type  : U\nThe "
            "definition : p\nDefinition type: Bool");
  EXPECT_EQ(messageOf<ModalException>([&] {
              slv->defineFunctionsRec({g, d_c}, {{x}, {}}, {d_a});
            }),
            "Number of functions, formals, and function bodies passed to "
            "defineFunctionsRec do not match:\n        #functions : 2\n"
            "        #arg lists : 2\n  #function bodies : 1\n");
}

TEST_F(SolverEngineRequestsTest, RecursiveConstantDefinitions)
{
  auto slv = makeEngine("QF_UF", {{"incremental", "false"}});
  // c = not c and d = e, e = d: neither may become a looping substitution.
  Node c = d_nm.mkVar("cb", d_bool);
  Node d = d_nm.mkVar("d", d_u);
  Node e = d_nm.mkVar("e", d_u);
  slv->defineFunctionRec(c, {}, c.notNode());
  slv->defineFunction(d, {}, e);
  slv->defineFunction(e, {}, d);
  slv->assertFormula(d.eqNode(d_a));
  EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);
}

TEST_F(SolverEngineRequestsTest, GlobalDefinitionsSurvivePops)
{
  auto slv = makeEngine("QF_UF");
  Node c = d_nm.mkVar("cg", d_u);
  slv->push();
  slv->defineFunction(c, {}, d_a, true);
  slv->pop();
  slv->assertFormula(c.eqNode(d_a).notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::UNSAT);
}

TEST_F(SolverEngineRequestsTest, ModelRequestsRefused)
{
  auto slv = makeEngine("QF_UF");
  slv->assertFormula(d_p);
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(messageOf<ModalException>([&] { slv->getValue(d_p); }),
            "Cannot get-value when produce-models options is off.");
  auto withModels = makeEngine("QF_UF", {{"produce-models", "true"}});
  withModels->assertFormula(d_p);
  withModels->assertFormula(d_p.notNode());
  EXPECT_EQ(withModels->checkSat().getStatus(), Result::UNSAT);
  EXPECT_EQ(messageOf<RecoverableModalException>(
                [&] { withModels->getModel({}, {d_p}); }),
            "Cannot get model unless immediately preceded by SAT or UNKNOWN "
            "response.");
  EXPECT_TRUE(withModels->isModelCoreSymbol(d_p));
}

TEST_F(SolverEngineRequestsTest, ValuesAndModels)
{
  auto slv = makeEngine("QF_UF", {{"produce-models", "true"}});
  slv->assertFormula(mkAnd(d_p, d_q.notNode()));
  slv->assertFormula(d_a.eqNode(d_b).notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(slv->getValues({d_p, d_q}, true),
            (std::vector<Node>{d_true, d_false}));
  EXPECT_EQ(slv->getValue(mkOr(d_p, d_q)), d_true);
  std::vector<Node> elements = slv->getModelDomainElements(d_u);
  EXPECT_GE(elements.size(), 2u);
  // A defined function is evaluated through its definition.
  Node x = d_nm.mkBoundVar("x", d_u);
  Node g = d_nm.mkVar("g", d_nm.mkFunctionType(d_u, d_u));
  slv->defineFunction(g, {x}, apply(d_f, x));
  slv->assertFormula(apply(g, d_a).eqNode(d_b));
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(slv->getValue(apply(g, d_a)), slv->getValue(d_b));
  EXPECT_EQ(slv->getValue(apply(d_f, d_a)), slv->getValue(d_b));
  std::string model = slv->getModel({d_u}, {d_p, d_a});
  EXPECT_NE(model.find("p"), std::string::npos);
  slv->declareConst(d_r);
  EXPECT_THROW(slv->getValue(d_p), RecoverableModalException);
}

TEST_F(SolverEngineRequestsTest, ValuesAfterCheckWithAssumptions)
{
  auto slv = makeEngine("QF_UF", {{"produce-models", "true"}});
  slv->assertFormula(mkOr(d_p, d_q));
  EXPECT_EQ(slv->checkSat(d_p.notNode()).getStatus(), Result::SAT);
  // The level of the assumption stays until the next change.
  EXPECT_EQ(slv->getValue(d_p), d_false);
  EXPECT_EQ(slv->getValue(d_q), d_true);
  slv->assertFormula(d_q.notNode());
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(slv->getValue(d_p), d_true);
}

TEST_F(SolverEngineRequestsTest, CheckModelsReportsFailures)
{
  auto slv = makeEngine("QF_UF", {{"produce-models", "true"}});
  slv->assertFormula(d_p);
  EXPECT_EQ(slv->checkSat().getStatus(), Result::SAT);
  theory::TheoryModel* m = slv->getAvailableModel("test");
  context::Context ctx;
  context::CDList<Node> al(&ctx);
  al.push_back(d_p);
  al.push_back(mkAnd(d_p, d_p.notNode()));
  smt::CheckModels checker(slv->getEnv());
  {
    EngineStreamCapture err(std::cerr);
    checker.checkModel(m, al, false);
    EXPECT_EQ(err.str(),
              "SolverEngine::checkModel(): ERRORS SATISFYING ASSERTIONS WITH "
              "MODEL:\nassertion:     (and p (not p))\nsimplifies to: false\n"
              "expected `true'.\nRun with `--check-models -v' for additional "
              "diagnostics.\n");
  }
  EXPECT_DEATH(checker.checkModel(m, al, true),
               "Internal error detected SolverEngine::checkModel\\(\\): "
               "ERRORS SATISFYING ASSERTIONS WITH MODEL \\{ \\}:");
}

TEST_F(SolverEngineRequestsTest, BlockModelValues)
{
  auto slv = makeEngine("QF_UF", {{"produce-models", "true"}});
  slv->assertFormula(mkOr(d_p, d_q));
  int models = 0;
  while (slv->checkSat().getStatus() == Result::SAT)
  {
    ++models;
    ASSERT_LE(models, 3);
    slv->blockModelValues({d_p, d_q});
  }
  EXPECT_EQ(models, 3);
}

TEST_F(SolverEngineRequestsTest, BlockModelLiterals)
{
  auto slv = makeEngine("QF_UF", {{"produce-models", "true"}});
  slv->assertFormula(mkOr(d_p, d_q));
  int models = 0;
  while (slv->checkSat().getStatus() == Result::SAT)
  {
    ++models;
    ASSERT_LE(models, 3);
    slv->blockModel(modes::BlockModelsMode::LITERALS);
  }
  EXPECT_GE(models, 2);
}

TEST_F(SolverEngineRequestsTest, Simplify)
{
  auto slv = makeEngine("QF_UF", {{"incremental", "false"}});
  Node c = d_nm.mkVar("cs", d_bool);
  slv->defineFunction(c, {}, mkAnd(d_p, d_q));
  EXPECT_EQ(slv->simplify(mkAnd(c, d_p)), mkAnd(d_p, d_q));
  EXPECT_EQ(slv->simplify(mkOr(d_p, d_true), false), d_true);
  EXPECT_EQ(slv->getSubstitutedAssertions(),
            std::vector<Node>{mkAnd(d_p, d_q).eqNode(mkAnd(d_p, d_q))});
}

}  // namespace
}  // namespace tovra::internal::test
