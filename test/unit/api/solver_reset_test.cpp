// The reset command rebuilds a solver's engine inside the same object, with
// the option values it was made with: later set-option commands are undone,
// as after start-up.
#include <gtest/gtest.h>

#include <sstream>

#include "api_test_utils.h"
#include "tovra/tovra.h"
#include "tovra/tovra_command.h"
#include "tovra/tovra_parser.h"

namespace tovra::test {

namespace {

using SolverResetTest = SolverApiTest;

/** Runs the SMT-LIB commands of text on the solver; their printed output. */
std::string run(Solver& solver,
                parser::SymbolManager& sm,
                const std::string& text)
{
  parser::InputParser p(&solver, &sm);
  p.setStringInput(modes::InputLanguage::SMT_LIB_2_6, text, "input");
  std::stringstream out;
  for (parser::Command c = p.nextCommand(); !c.isNull(); c = p.nextCommand())
  {
    c.invoke(&solver, &sm, out);
  }
  return out.str();
}

TEST_F(SolverResetTest, RebuildsInPlace)
{
  parser::SymbolManager sm(d_tm);
  d_solver.setInfo("filename", "input.smt2");
  d_solver.setOption("produce-models", "true");
  d_solver.setLogic("QF_SAT");
  Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  Result r;
  TOVRA_RUN_OR_SKIP(d_solver.assertFormula(p));
  TOVRA_RUN_OR_SKIP(r = d_solver.checkSat());
  ASSERT_TRUE(r.isSat());
  Solver* before = &d_solver;

  run(d_solver, sm, "(reset)");

  // The same object, with a fresh engine: no logic, no assertions, the
  // options of its creation, and the options that may only be set before
  // initialisation open again.
  EXPECT_EQ(&d_solver, before);
  EXPECT_EQ(d_solver.getTermManager(), &d_tm);
  EXPECT_FALSE(d_solver.isLogicSet());
  EXPECT_EQ(d_solver.getOption("produce-models"), "false");
  EXPECT_EQ(d_solver.getInfo("filename"), "input.smt2");
  EXPECT_NO_THROW(d_solver.setOption("produce-models", "true"));
  withoutStaticLearning(d_solver);
  d_solver.setLogic("QF_SAT");
  EXPECT_TRUE(d_solver.getAssertions().empty());
  // Terms made before the reset remain usable.
  d_solver.assertFormula(d_tm.mkTerm(Kind::NOT, {p}));
  EXPECT_TRUE(d_solver.checkSat().isSat());
  EXPECT_EQ(d_solver.getValue(p), d_tm.mkFalse());
}

}  // namespace

}  // namespace tovra::test
