// Queries about the last answer: their option and state checks, values and
// models of QF_UF and Boolean problems, model blocking, unsat and timeout
// cores, difficulty and learned literals.
#include <algorithm>

#include <gtest/gtest.h>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class SolverQueriesTest : public SolverApiTest
{
 protected:
  Sort d_bool = d_tm.getBooleanSort();
};

TEST_F(SolverQueriesTest, OptionChecks)
{
  Term p = d_tm.mkConst(d_bool, "p");
  Sort u = d_tm.mkUninterpretedSort("U");
  auto recoverable = [](const std::function<void()>& f, const std::string& m) {
    expectThrow<TOVRAApiRecoverableException>(f, m);
  };
  recoverable([&] { d_solver.getValue(p); },
              "cannot get value unless model generation is enabled "
              "(enable the option produce-models)");
  recoverable([&] { d_solver.getValue(std::vector<Term>{p}); },
              "cannot get value unless model generation is enabled "
              "(enable the option produce-models)");
  recoverable([&] { d_solver.getModelDomainElements(u); },
              "cannot get domain elements unless model generation is enabled "
              "(enable the option produce-models)");
  recoverable([&] { d_solver.isModelCoreSymbol(p); },
              "cannot check if model core symbol unless model generation is "
              "enabled (enable the option produce-models)");
  recoverable([&] { d_solver.getModel({}, {}); },
              "cannot get model unless model generation is enabled "
              "(enable the option produce-models)");
  expectErrors({
      {"unsat assumptions",
       [&] { d_solver.getUnsatAssumptions(); },
       "cannot get unsat assumptions unless explicitly enabled "
       "(enable the option produce-unsat-assumptions)"},
      {"unsat core",
       [&] { d_solver.getUnsatCore(); },
       "cannot get unsat core unless explicitly enabled (enable the option "
       "produce-unsat-cores)"},
      {"timeout core",
       [&] { d_solver.getTimeoutCore(); },
       "cannot get timeout core unless unsat cores are enabled "
       "(enable the option produce-unsat-cores)"},
      {"timeout core assuming",
       [&] { d_solver.getTimeoutCoreAssuming({}); },
       "cannot get timeout core assuming an empty set of assumptions"},
      {"proof",
       [&] { d_solver.getProof(); },
       "cannot get proof unless proofs are enabled (enable the option "
       "produce-proofs)"},
      {"learned literals",
       [&] { d_solver.getLearnedLiterals(); },
       "cannot get learned literals unless enabled (enable the option "
       "produce-learned-literals)"},
      {"block model",
       [&] { d_solver.blockModel(modes::BlockModelsMode::LITERALS); },
       "cannot get value unless model generation is enabled (enable the option "
       "produce-models)"},
  });
  d_solver.setLogic("QF_SAT");
  expectThrow<TOVRAApiException>(
      [&] { d_solver.getValueSepNil(); },
      "cannot obtain separation logic expressions if not using the "
      "separation logic theory.");
}

TEST_F(SolverQueriesTest, StateChecks)
{
  d_solver.setOption("produce-models", "true");
  // Proofs are not built yet: the option is refused and the solver goes on
  // without it.
  expectThrow<TOVRAApiException>(
      [&] { d_solver.setOption("produce-proofs", "true"); },
      "producing proofs is not yet supported");
  EXPECT_EQ(d_solver.getOption("produce-proofs"), "false");
  Term p = d_tm.mkConst(d_bool, "p");
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.getValue(p); },
      "cannot get value unless after a SAT or UNKNOWN response.");
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.getModel({}, {}); },
      "cannot get model unless after a SAT or UNKNOWN response.");
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.blockModel(modes::BlockModelsMode::VALUES); },
      "can only block model after SAT or UNKNOWN response.");
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.getDifficulty(); },
      "cannot get difficulty unless after a UNSAT, SAT or UNKNOWN response.");
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.getInstantiations(); },
      "cannot get instantiations unless after a UNSAT, SAT or UNKNOWN "
      "response.");
}

TEST_F(SolverQueriesTest, ValuesOfBooleanProblem)
{
  d_solver.setLogic("QF_SAT");
  d_solver.setOption("produce-models", "true");
  Term p = d_tm.mkConst(d_bool, "p");
  Term q = d_tm.mkConst(d_bool, "q");
  Result r;
  TOVRA_RUN_OR_SKIP(d_solver.assertFormula(
      d_tm.mkTerm(Kind::AND, {p, d_tm.mkTerm(Kind::NOT, {q})})));
  TOVRA_RUN_OR_SKIP(r = d_solver.checkSat());
  ASSERT_TRUE(r.isSat());
  EXPECT_EQ(d_solver.getValue(p), d_tm.mkTrue());
  std::vector<Term> values = d_solver.getValue(std::vector<Term>{p, q});
  EXPECT_EQ(values, (std::vector<Term>{d_tm.mkTrue(), d_tm.mkFalse()}));
  EXPECT_TRUE(d_solver.getValue(std::vector<Term>{}).empty());

  TermManager tm2;
  expectErrors({
      {"null",
       [&] { d_solver.getValue(Term()); },
       "invalid null argument for 'term'"},
      {"foreign",
       [&] { d_solver.getValue(tm2.mkTrue()); },
       "Given term is not associated with the term manager of this solver"},
      {"null element",
       [&] {
         d_solver.getValue(std::vector<Term>{p, Term()});
       },
       "invalid null term in 'terms' at index 1"},
  });
  expectThrow<TOVRAApiException>(
      [&] { d_solver.getValue(d_tm.mkVar(d_bool, "v")); },
      "cannot process term v with free variables\n");

  // A declaration ends the model's availability.
  d_solver.declareFun("c", {}, d_bool);
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.getValue(p); },
      "cannot get value unless after a SAT or UNKNOWN response.");
}

TEST_F(SolverQueriesTest, ModelOfUninterpretedFunctions)
{
  d_solver.setOption("produce-models", "true");
  d_solver.setLogic("QF_UF");
  Sort u = d_solver.declareSort("U", 0);
  Term x = d_solver.declareFun("x", {}, u);
  Term y = d_solver.declareFun("y", {}, u);
  Term f = d_solver.declareFun("f", {u}, d_bool);
  Result r;
  TOVRA_RUN_OR_SKIP(d_solver.assertFormula(d_tm.mkTerm(
      Kind::AND,
      {d_tm.mkTerm(Kind::APPLY_UF, {f, x}),
       d_tm.mkTerm(Kind::NOT, {d_tm.mkTerm(Kind::APPLY_UF, {f, y})})})));
  TOVRA_RUN_OR_SKIP(r = d_solver.checkSat());
  ASSERT_TRUE(r.isSat());
  Term vx = d_solver.getValue(x);
  Term vy = d_solver.getValue(y);
  EXPECT_EQ(vx.getSort(), u);
  EXPECT_NE(vx, vy);
  std::vector<Term> elements = d_solver.getModelDomainElements(u);
  EXPECT_GE(elements.size(), 2u);
  EXPECT_EQ(d_solver.getValue(d_tm.mkTerm(Kind::APPLY_UF, {f, x})),
            d_tm.mkTrue());
  EXPECT_TRUE(d_solver.isModelCoreSymbol(x));
  std::string model = d_solver.getModel({u}, {x, y});
  EXPECT_NE(model.find("x"), std::string::npos);

  Term fx = d_tm.mkTerm(Kind::APPLY_UF, {f, x});
  auto recoverable = [](const std::function<void()>& call,
                        const std::string& msg) {
    expectThrow<TOVRAApiRecoverableException>(call, msg);
  };
  recoverable([&] { d_solver.getModelDomainElements(d_bool); },
              "expected an uninterpreted sort as argument to "
              "getModelDomainElements.");
  recoverable([&] { d_solver.getModel({d_bool}, {}); },
              "expected an uninterpreted sort as argument to getModel.");
  recoverable([&] { d_solver.getModel({}, {fx}); },
              "expected a free constant as argument to getModel.");
  recoverable([&] { d_solver.isModelCoreSymbol(fx); },
              "expected a free constant as argument to isModelCoreSymbol.");
}

TEST_F(SolverQueriesTest, BlockModel)
{
  d_solver.setLogic("QF_SAT");
  d_solver.setOption("produce-models", "true");
  Term p = d_tm.mkConst(d_bool, "p");
  Result r;
  TOVRA_RUN_OR_SKIP(r = d_solver.checkSatAssuming(std::vector<Term>{}));
  d_solver.assertFormula(
      d_tm.mkTerm(Kind::OR, {p, d_tm.mkTerm(Kind::NOT, {p})}));
  TOVRA_RUN_OR_SKIP(r = d_solver.checkSat());
  ASSERT_TRUE(r.isSat());
  expectThrow<TOVRAApiException>(
      [&] { d_solver.blockModelValues({}); },
      "invalid size of argument 'terms', expected a non-empty set of terms");
  TOVRA_RUN_OR_SKIP(d_solver.blockModelValues({p}));
  EXPECT_TRUE(d_solver.checkSat().isSat());
  d_solver.blockModelValues({p});
  EXPECT_TRUE(d_solver.checkSat().isUnsat());
}

TEST_F(SolverQueriesTest, UnsatCoresAndAssumptions)
{
  d_solver.setLogic("QF_UF");
  d_solver.setOption("incremental", "true");
  d_solver.setOption("produce-unsat-cores", "true");
  d_solver.setOption("produce-unsat-assumptions", "true");
  d_solver.setOption("check-unsat-cores", "true");
  Term p = d_tm.mkConst(d_bool, "p");
  Term q = d_tm.mkConst(d_bool, "q");
  Term notP = d_tm.mkTerm(Kind::NOT, {p});
  Term notQ = d_tm.mkTerm(Kind::NOT, {q});
  d_solver.assertFormula(p);
  d_solver.assertFormula(q);
  ASSERT_TRUE(d_solver.checkSat().isSat());
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.getUnsatCore(); },
      "cannot get unsat core unless in unsat mode.");
  // The core is in the order of assertion and survives a push.
  d_solver.push();
  d_solver.assertFormula(notP);
  ASSERT_TRUE(d_solver.checkSat().isUnsat());
  EXPECT_EQ(d_solver.getUnsatCore(), (std::vector<Term>{p, notP}));
  d_solver.pop();
  ASSERT_TRUE(d_solver.checkSatAssuming({notQ, p}).isUnsat());
  EXPECT_EQ(d_solver.getUnsatAssumptions(), std::vector<Term>{notQ});
  EXPECT_EQ(d_solver.getUnsatCore(), (std::vector<Term>{q, notQ}));
  ASSERT_TRUE(d_solver.checkSat().isSat());
  expectThrow<TOVRAApiException>(
      [&] { d_solver.getUnsatAssumptions(); },
      "cannot get unsat assumptions unless in unsat mode.");
}

TEST_F(SolverQueriesTest, TimeoutCores)
{
  d_solver.setLogic("QF_UF");
  d_solver.setOption("produce-unsat-cores", "true");
  Term p = d_tm.mkConst(d_bool, "p");
  Term q = d_tm.mkConst(d_bool, "q");
  Term notP = d_tm.mkTerm(Kind::NOT, {p});
  // No assertion: one check of nothing, sat with the empty core.
  std::pair<Result, std::vector<Term>> res = d_solver.getTimeoutCore();
  EXPECT_TRUE(res.first.isSat());
  EXPECT_TRUE(res.second.empty());
  d_solver.assertFormula(d_tm.mkTerm(Kind::OR, {p, q}));
  d_solver.assertFormula(p);
  // An assumption that contradicts the assertions alone.
  res = d_solver.getTimeoutCoreAssuming({q, notP});
  EXPECT_TRUE(res.first.isUnsat());
  EXPECT_EQ(res.second, std::vector<Term>{notP});
  d_solver.assertFormula(d_tm.mkFalse());
  res = d_solver.getTimeoutCore();
  EXPECT_TRUE(res.first.isUnsat());
  EXPECT_EQ(res.second, std::vector<Term>{d_tm.mkFalse()});
}

TEST_F(SolverQueriesTest, Difficulty)
{
  d_solver.setLogic("QF_UF");
  Term p = d_tm.mkConst(d_bool, "p");
  d_solver.assertFormula(p);
  ASSERT_TRUE(d_solver.checkSat().isSat());
  expectThrow<TOVRAApiException>(
      [&] { d_solver.getDifficulty(); },
      "Cannot get difficulty when difficulty option is off.");
}

TEST_F(SolverQueriesTest, DifficultyOfPreprocessedFormulasAddsUp)
{
  d_solver.setLogic("QF_UF");
  d_solver.setOption("produce-difficulty", "true");
  Sort u = d_tm.mkUninterpretedSort("U");
  Term f = d_tm.mkConst(d_tm.mkFunctionSort({u}, u), "f");
  Term x = d_tm.mkConst(u, "x");
  Term y = d_tm.mkConst(u, "y");
  Term xy = d_tm.mkTerm(Kind::EQUAL, {x, y});
  Term fxy = d_tm.mkTerm(Kind::DISTINCT,
                         {d_tm.mkTerm(Kind::APPLY_UF, {f, x}),
                          d_tm.mkTerm(Kind::APPLY_UF, {f, y})});
  d_solver.assertFormula(xy);
  d_solver.assertFormula(fxy);
  ASSERT_TRUE(d_solver.checkSat().isUnsat());
  std::map<Term, Term> difficulty = d_solver.getDifficulty();
  // Keyed by the input assertions, never by their preprocessed forms.
  ASSERT_FALSE(difficulty.empty());
  for (const auto& [a, d] : difficulty)
  {
    EXPECT_TRUE(a == xy || a == fxy) << a;
    EXPECT_TRUE(d.isIntegerValue()) << d;
  }
}

TEST_F(SolverQueriesTest, LearnedLiterals)
{
  d_solver.setLogic("QF_UF");
  d_solver.setOption("produce-learned-literals", "true");
  Sort u = d_tm.mkUninterpretedSort("U");
  Term x = d_tm.mkConst(u, "x");
  Term y = d_tm.mkConst(u, "y");
  Term z = d_tm.mkConst(u, "z");
  Term xy = d_tm.mkTerm(Kind::EQUAL, {x, y});
  Term xz = d_tm.mkTerm(Kind::EQUAL, {x, z});
  d_solver.assertFormula(d_tm.mkTerm(Kind::OR, {xy, xz}));
  d_solver.assertFormula(
      d_tm.mkTerm(Kind::OR, {d_tm.mkTerm(Kind::NOT, {xy}), xz}));
  // Only a conflict teaches x = z at level 0.
  Sort uu = d_tm.mkFunctionSort({u}, u);
  Term f = d_tm.mkConst(uu, "f");
  Term p = d_tm.mkConst(d_bool, "p");
  Term fxz = d_tm.mkTerm(Kind::EQUAL,
                         {d_tm.mkTerm(Kind::APPLY_UF, {f, x}),
                          d_tm.mkTerm(Kind::APPLY_UF, {f, z})});
  d_solver.assertFormula(
      d_tm.mkTerm(Kind::OR, {p, d_tm.mkTerm(Kind::NOT, {fxz})}));
  d_solver.assertFormula(d_tm.mkTerm(
      Kind::IMPLIES, {p, d_tm.mkTerm(Kind::EQUAL, {y, z})}));
  ASSERT_TRUE(d_solver.checkSat().isSat());
  std::vector<Term> learned = d_solver.getLearnedLiterals();
  EXPECT_NE(std::find(learned.begin(), learned.end(), xz), learned.end());
  EXPECT_TRUE(
      d_solver.getLearnedLiterals(modes::LearnedLitType::PREPROCESS).empty());
}

}  // namespace

}  // namespace tovra::test
