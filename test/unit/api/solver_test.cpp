// The solver's core: construction, assertions and checks with their
// argument checks, the assertion stack and the logic.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <thread>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

const char* const s_foreignTerm =
    "Given term is not associated with the term manager of this solver";

class SolverTest : public SolverApiTest
{
 protected:
  Sort d_bool = d_tm.getBooleanSort();
  Sort d_int = d_tm.getIntegerSort();
};

TEST_F(SolverTest, Construction)
{
  Term t;
  {
    Solver s(d_tm);
    EXPECT_EQ(s.getTermManager(), &d_tm);
    t = s.mkTerm(Kind::AND, {s.mkTrue(), s.mkConst(d_bool, "b")});
  }
  // The term manager and its terms outlive the solver.
  EXPECT_EQ(t.toString(), "(and true b)");
  EXPECT_EQ(t.getSort(), d_bool);

  // The default solver works on the calling thread's term manager.
  std::thread th([] {
    Solver s;
    EXPECT_EQ(s.getTermManager(), &TermManager::currentTM());
  });
  th.join();
  Solver s;
  EXPECT_EQ(s.getTermManager(), &TermManager::currentTM());
  EXPECT_NE(s.getTermManager(), &d_tm);
}

TEST_F(SolverTest, TermsOfOneManagerAcrossSolvers)
{
  d_solver.setLogic("QF_SAT");
  Solver other(d_tm);
  Term b = other.mkConst(d_bool, "b");
  EXPECT_EQ(d_solver.simplify(b), b);
  EXPECT_EQ(d_solver.mkTrue(), d_tm.mkTrue());
  // The forwarders refuse as the term manager does.
  try
  {
    d_tm.mkBitVectorSort(0);
    FAIL();
  }
  catch (const TOVRAApiException& e)
  {
    expectThrow<TOVRAApiException>([&] { d_solver.mkBitVectorSort(0); },
                                   e.what());
  }
}

TEST_F(SolverTest, AssertionChecks)
{
  TermManager tm2;
  Term b = d_tm.mkConst(d_bool, "b");
  Term x = d_tm.mkConst(d_int, "x");
  Term foreign = tm2.mkConst(tm2.getBooleanSort(), "c");
  expectErrors({
      {"assert null",
       [&] { d_solver.assertFormula(Term()); },
       "invalid null argument for 'term'"},
      {"assert foreign",
       [&] { d_solver.assertFormula(foreign); },
       s_foreignTerm},
      {"assert integer",
       [&] { d_solver.assertFormula(x); },
       "Expected term with sort Bool"},
      {"assume null",
       [&] { d_solver.checkSatAssuming(Term()); },
       "invalid null argument for 'assumption'"},
      {"assume foreign",
       [&] { d_solver.checkSatAssuming(foreign); },
       s_foreignTerm},
      {"assume integer",
       [&] { d_solver.checkSatAssuming(x); },
       "Expected term with sort Bool"},
      {"assume vector null",
       [&] {
         d_solver.checkSatAssuming({Term(), b});
       },
       "invalid null term in 'assumptions' at index 0"},
      {"assume vector foreign",
       [&] {
         d_solver.checkSatAssuming({b, foreign});
       },
       "invalid term in 'assumptions' at index 1, expected a term associated "
       "with the term manager of this solver"},
      {"assume vector integer",
       [&] {
         d_solver.checkSatAssuming({b, x});
       },
       "Expected term with sort Bool at index 1 in assumptions"},
      {"simplify null",
       [&] { d_solver.simplify(Term()); },
       "invalid null argument for 'term'"},
      {"simplify foreign", [&] { d_solver.simplify(foreign); }, s_foreignTerm},
  });
}

TEST_F(SolverTest, FreeVariables)
{
  Term v = d_tm.mkVar(d_bool, "v");
  expectThrow<TOVRAApiException>([&] { d_solver.assertFormula(v); },
                                 "cannot process term v with free variables\n");
  expectThrow<TOVRAApiException>(
      [&] {
        d_solver.checkSatAssuming(std::vector<Term>{d_tm.mkTrue(), v});
      },
      "cannot process term v with free variables\n");
  // Without the check the formula goes to the engine.
  Solver s(d_tm);
  withoutStaticLearning(s);
  s.setLogic("QF_SAT");
  s.setOption("wf-checking", "false");
  try
  {
    s.assertFormula(v);
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_EQ(std::string(e.what()).find("cannot process term"),
              std::string::npos);
  }
}

TEST_F(SolverTest, NonIncremental)
{
  d_solver.setOption("incremental", "false");
  d_solver.setLogic("QF_SAT");
  const std::string multiple =
      "cannot make multiple queries unless incremental solving is enabled "
      "(enable the option incremental)";
  expectErrors({
      {"push",
       [&] { d_solver.push(); },
       "cannot push when not solving incrementally (enable the option "
       "incremental)"},
      {"pop",
       [&] { d_solver.pop(); },
       "cannot pop when not solving incrementally (enable the option "
       "incremental)"},
  });
  TOVRA_RUN_OR_SKIP(d_solver.checkSat());
  expectErrors({
      {"check", [&] { d_solver.checkSat(); }, multiple},
      {"assume one",
       [&] { d_solver.checkSatAssuming(d_tm.mkTrue()); },
       multiple},
      {"assume several",
       [&] { d_solver.checkSatAssuming({d_tm.mkTrue()}); },
       multiple},
  });
  // A repeated query without assumptions goes to the engine, which refuses
  // it in its own words.
  expectThrow<TOVRAApiException>(
      [&] { d_solver.checkSatAssuming(std::vector<Term>{}); },
      "Cannot make multiple queries unless incremental solving is enabled "
      "(enable the option incremental)");
}

TEST_F(SolverTest, PushPop)
{
  const std::string beyond = "cannot pop beyond first pushed context";
  d_solver.setLogic("QF_SAT");
  TOVRA_RUN_OR_SKIP(d_solver.push(0));
  d_solver.pop(0);
  expectThrow<TOVRAApiException>([&] { d_solver.pop(1); }, beyond);
  d_solver.push(2);
  expectThrow<TOVRAApiException>([&] { d_solver.pop(3); }, beyond);
  // The refused pop popped nothing.
  d_solver.pop(2);
  expectThrow<TOVRAApiException>([&] { d_solver.pop(); }, beyond);
}

TEST_F(SolverTest, PushOfManyLevels)
{
  // Levels nothing is added to are counted, not opened.
  const uint32_t most = std::numeric_limits<uint32_t>::max();
  d_solver.setLogic("QF_SAT");
  Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  Term q = d_tm.mkConst(d_tm.getBooleanSort(), "q");
  d_solver.assertFormula(p);
  d_solver.push(most);
  d_solver.push(most);
  EXPECT_EQ(d_solver.getInfo("assertion-stack-levels"), "8589934590");
  d_solver.assertFormula(q);
  d_solver.push(most);
  d_solver.assertFormula(d_tm.mkTerm(Kind::NOT, {p}));
  EXPECT_EQ(d_solver.getAssertions().size(), 3u);
  // The top block of levels is closed one by one: q stays until the last
  // level above the first push is gone.
  d_solver.pop(most);
  EXPECT_EQ(d_solver.getAssertions(), (std::vector<Term>{p, q}));
  d_solver.pop(1);
  EXPECT_EQ(d_solver.getAssertions(), (std::vector<Term>{p}));
  d_solver.pop(most - 1);
  EXPECT_EQ(d_solver.getInfo("assertion-stack-levels"), "4294967295");
  d_solver.pop(most);
  EXPECT_EQ(d_solver.getInfo("assertion-stack-levels"), "0");
  EXPECT_EQ(d_solver.getAssertions(), (std::vector<Term>{p}));
  d_solver.push(most);
  d_solver.resetAssertions();
  EXPECT_EQ(d_solver.getInfo("assertion-stack-levels"), "0");
}

TEST_F(SolverTest, Logic)
{
  EXPECT_FALSE(d_solver.isLogicSet());
  expectThrow<TOVRAApiException>(
      [&] { d_solver.getLogic(); },
      "invalid call to 'getLogic', logic has not yet been set");
  d_solver.setLogic("QF_UF");
  EXPECT_TRUE(d_solver.isLogicSet());
  EXPECT_EQ(d_solver.getLogic(), "QF_UF");
  expectThrow<TOVRAApiException>(
      [&] { d_solver.setLogic("QF_LIA"); },
      "invalid call to 'setLogic', logic is already set");

  Solver s(d_tm);
  EXPECT_THROW(s.setLogic("NOT_A_LOGIC"), TOVRAApiException);
  EXPECT_FALSE(s.isLogicSet());
  TOVRA_RUN_OR_SKIP(s.checkSat());
  expectThrow<TOVRAApiException>(
      [&] { s.setLogic("QF_UF"); },
      "invalid call to 'setLogic', solver is already fully initialized");
}

TEST_F(SolverTest, BooleanProblem)
{
  Term p = d_tm.mkConst(d_bool, "p");
  Term q = d_tm.mkConst(d_bool, "q");
  Term notP = d_tm.mkTerm(Kind::NOT, {p});
  d_solver.setLogic("QF_SAT");
  Result r;
  TOVRA_RUN_OR_SKIP(d_solver.assertFormula(d_tm.mkTerm(Kind::OR, {p, q})));
  TOVRA_RUN_OR_SKIP(r = d_solver.checkSat());
  EXPECT_TRUE(r.isSat());
  EXPECT_TRUE(d_solver.checkSatAssuming(notP).isSat());
  EXPECT_TRUE(
      d_solver.checkSatAssuming({notP, d_tm.mkTerm(Kind::NOT, {q})}).isUnsat());
  d_solver.push();
  d_solver.assertFormula(notP);
  d_solver.assertFormula(d_tm.mkTerm(Kind::NOT, {q}));
  EXPECT_TRUE(d_solver.checkSat().isUnsat());
  EXPECT_EQ(d_solver.getAssertions().size(), 3u);
  d_solver.pop();
  EXPECT_TRUE(d_solver.checkSat().isSat());
  std::vector<Term> assertions = d_solver.getAssertions();
  ASSERT_EQ(assertions.size(), 1u);
  EXPECT_EQ(assertions[0], d_tm.mkTerm(Kind::OR, {p, q}));
  d_solver.resetAssertions();
  EXPECT_TRUE(d_solver.getAssertions().empty());
  d_solver.assertFormula(d_tm.mkFalse());
  EXPECT_TRUE(d_solver.checkSat().isUnsat());
}

TEST_F(SolverTest, UninterpretedFunctions)
{
  d_solver.setLogic("QF_UF");
  Sort u = d_solver.declareSort("U", 0);
  Term f = d_solver.declareFun("f", {u}, u);
  Term x = d_solver.declareFun("x", {}, u);
  Term y = d_solver.declareFun("y", {}, u);
  Term fx = d_tm.mkTerm(Kind::APPLY_UF, {f, x});
  Term fy = d_tm.mkTerm(Kind::APPLY_UF, {f, y});
  Result r;
  TOVRA_RUN_OR_SKIP(
      d_solver.assertFormula(d_tm.mkTerm(Kind::DISTINCT, {fx, fy})));
  TOVRA_RUN_OR_SKIP(r = d_solver.checkSat());
  EXPECT_TRUE(r.isSat());
  EXPECT_TRUE(
      d_solver.checkSatAssuming(d_tm.mkTerm(Kind::EQUAL, {x, y})).isUnsat());
  d_solver.push();
  d_solver.assertFormula(d_tm.mkTerm(Kind::EQUAL, {x, y}));
  EXPECT_TRUE(d_solver.checkSat().isUnsat());
  d_solver.pop();
  EXPECT_TRUE(d_solver.checkSat().isSat());
}

}  // namespace

}  // namespace tovra::test
