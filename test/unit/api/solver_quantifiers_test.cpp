// Quantified formulas through the public solver: their answers, the
// instantiation report, term pools and oracle functions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "api_test_utils.h"
#include "../temp_path.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class SolverQuantifiersTest : public SolverApiTest
{
 protected:
  Sort d_bool = d_tm.getBooleanSort();
  Sort d_int = d_tm.getIntegerSort();
  Sort d_u = d_tm.mkUninterpretedSort("U");

  /** A solver for a quantified logic, with oracles on. */
  std::unique_ptr<Solver> mkOracleSolver(const std::string& out = "")
  {
    auto s = std::make_unique<Solver>(d_tm);
    s->setOption("oracles", "true");
    s->setOption("produce-models", "true");
    if (!out.empty())
    {
      s->setOption("out", out);
      s->setOption("output", "oracles");
    }
    s->setLogic("UF");
    return s;
  }
};

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(SolverQuantifiersTest, NegatedForallIsSatPositiveIsUnknown)
{
  d_solver.setLogic("UF");
  d_solver.setOption("produce-models", "true");
  Term x = d_tm.mkVar(d_u, "x");
  Term p = d_tm.mkConst(d_tm.mkFunctionSort({d_u}, d_bool), "P");
  Term a = d_tm.mkConst(d_u, "a");
  Term px = d_tm.mkTerm(Kind::APPLY_UF, {p, x});
  Term forall =
      d_tm.mkTerm(Kind::FORALL, {d_tm.mkTerm(Kind::VARIABLE_LIST, {x}), px});
  d_solver.push();
  d_solver.assertFormula(forall.notTerm());
  d_solver.assertFormula(d_tm.mkTerm(Kind::APPLY_UF, {p, a}));
  Result r = d_solver.checkSat();
  ASSERT_TRUE(r.isSat());
  // The skolem of x is a witness that P does not hold.
  EXPECT_EQ(d_solver.getValue(d_tm.mkTerm(Kind::APPLY_UF, {p, a})),
            d_tm.mkTrue());
  // The skolemisation is reported; there is no instantiation.
  EXPECT_EQ(d_solver.getInstantiations(),
            "(skolem (forall ((x U)) (P x))\n  ( @quantifiers_skolemize_1 )\n)\n");
  d_solver.pop();
  d_solver.assertFormula(forall);
  r = d_solver.checkSat();
  EXPECT_TRUE(r.isUnknown());
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::INCOMPLETE);
  EXPECT_EQ(d_solver.getInstantiations(), "none\n");
}

TEST_F(SolverQuantifiersTest, RequestsNeedQuantifiers)
{
  d_solver.setOption("oracles", "true");
  d_solver.setLogic("QF_UF");
  expectThrow<TOVRAApiException>(
      [&] {
        d_solver.declareOracleFun(
            "f", {d_bool}, d_bool, [&](const std::vector<Term>&) {
              return d_tm.mkTrue();
            });
      },
      "Cannot declareOracleFun when quantifiers are not present.");
  expectThrow<TOVRAApiException>(
      [&] { d_solver.declarePool("p", d_u, {}); },
      "Cannot declareTermPool when quantifiers are not present.");
  Solver uf(d_tm);
  uf.setLogic("UF");
  Term pool = uf.declarePool("p", d_u, {d_tm.mkConst(d_u, "a")});
  EXPECT_EQ(pool.getSort(), d_tm.mkSetSort(d_u));
  EXPECT_TRUE(uf.checkSat().isSat());
}

TEST_F(SolverQuantifiersTest, BooleanOraclesAgreeWithTheModel)
{
  std::string out = internal::test::uniqueTempPath("oracles");
  std::unique_ptr<Solver> s = mkOracleSolver(out);
  int calls = 0;
  Term f = s->declareOracleFun(
      "f", {d_bool}, d_bool, [&](const std::vector<Term>& args) {
        ++calls;
        return args[0].notTerm();
      });
  Term b = d_tm.mkConst(d_bool, "b");
  Term fb = d_tm.mkTerm(Kind::APPLY_UF, {f, b});
  s->assertFormula(fb);
  ASSERT_TRUE(s->checkSat().isSat());
  // f is negation: f(b) holds only for b false.
  EXPECT_EQ(s->getValue(b), d_tm.mkFalse());
  EXPECT_EQ(s->getValue(fb), d_tm.mkTrue());
  std::string log = readFile(out);
  size_t lines = 0;
  for (size_t pos = log.find("(oracle-call "); pos != std::string::npos;
       pos = log.find("(oracle-call ", pos + 1))
  {
    ++lines;
  }
  EXPECT_EQ(lines, static_cast<size_t>(calls));
  EXPECT_GE(calls, 1);
  // f(true) and f(false) cannot both hold.
  s->assertFormula(d_tm.mkTerm(Kind::APPLY_UF, {f, d_tm.mkTrue()}));
  EXPECT_TRUE(s->checkSat().isUnsat());
}

TEST_F(SolverQuantifiersTest, OracleOfTheWrongType)
{
  std::unique_ptr<Solver> s = mkOracleSolver();
  Term f = s->declareOracleFun("f",
                               {d_bool},
                               d_bool,
                               [&](const std::vector<Term>&) {
                                 return d_tm.mkInteger(1);
                               });
  s->assertFormula(d_tm.mkTerm(Kind::APPLY_UF, {f, d_tm.mkConst(d_bool, "b")}));
  try
  {
    s->checkSat();
    ADD_FAILURE() << "expected the wrong type to be refused";
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_EQ(std::string(e.what()).rfind(
                  "Evaluated an oracle call with an unexpected type: ", 0),
              0u)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("whose type is Int, expected Bool"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(SolverQuantifiersTest, ThrowingOracleLeavesAUsableSolver)
{
  std::unique_ptr<Solver> s = mkOracleSolver();
  bool thrown = false;
  Term f = s->declareOracleFun(
      "f", {d_bool}, d_bool, [&](const std::vector<Term>& args) {
        if (!thrown)
        {
          thrown = true;
          throw std::runtime_error("no answer yet");
        }
        return args[0];
      });
  Term b = d_tm.mkConst(d_bool, "b");
  s->assertFormula(d_tm.mkTerm(Kind::APPLY_UF, {f, b}));
  EXPECT_THROW(s->checkSat(), std::exception);
  // The next checks start from the user level: f is the identity.
  ASSERT_TRUE(s->checkSat().isSat());
  EXPECT_EQ(s->getValue(b), d_tm.mkTrue());
  s->assertFormula(b.notTerm());
  EXPECT_TRUE(s->checkSat().isUnsat());
}

}  // namespace

}  // namespace tovra::test
