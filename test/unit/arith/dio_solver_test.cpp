#include <set>

#include "normal_form_fixture.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/arith/linear/comparison.h"
#include "theory/arith/linear/dio_solver.h"

namespace tovra::internal::test {
namespace {

using theory::arith::linear::Comparison;
using theory::arith::linear::DioSolver;
using theory::arith::linear::SumPair;

class DioSolverTest : public NormalFormTest
{
 protected:
  DioSolverTest()
      : d_r1(d_nm.mkVar("r1", d_nm.booleanType())),
        d_r2(d_nm.mkVar("r2", d_nm.booleanType()))
  {
  }

  /**
   * The equality sum = k as the solver receives it, not divided by the gcd
   * of its coefficients (the solver's own test finds that).
   */
  Comparison eq(std::initializer_list<std::pair<Rational, Node>> ms, int64_t k)
  {
    return Comparison::parseNormalForm(
        Comparison::toNode(kind::EQUAL, sum(ms), poly(c(k))));
  }

  Node d_r1, d_r2;
};

TEST_F(DioSolverTest, GcdThatDoesNotDivideTheConstant)
{
  Options opts;
  Env env(&d_nm, &opts);
  DioSolver dio(env);
  dio.pushInputConstraint(eq({{Rational(2), d_a}, {Rational(4), d_b}}, 3),
                          d_r1);
  // One reason: the conflict is the reason itself, not a conjunction.
  EXPECT_EQ(dio.processEquationsForConflict(), d_r1);
}

TEST_F(DioSolverTest, SubstitutionExposesAConflict)
{
  Options opts;
  Env env(&d_nm, &opts);
  DioSolver dio(env);
  dio.pushInputConstraint(eq({{Rational(1), d_a}, {Rational(1), d_b}}, 1),
                          d_r1);
  dio.pushInputConstraint(eq({{Rational(1), d_a}, {Rational(-1), d_b}}, 0),
                          d_r2);
  Node conflict = dio.processEquationsForConflict();
  ASSERT_EQ(conflict.getKind(), kind::AND);
  std::set<Node> reasons(conflict.begin(), conflict.end());
  EXPECT_EQ(reasons, (std::set<Node>{d_r1, d_r2}));
}

TEST_F(DioSolverTest, DecompositionQueuesItsDefinitions)
{
  for (bool decomps : {false, true})
  {
    Options opts;
    opts.write_arith().dioDecomps = decomps;
    Env env(&d_nm, &opts);
    DioSolver dio(env);
    dio.pushInputConstraint(eq({{Rational(3), d_a}, {Rational(5), d_b}}, 1),
                            d_r1);
    EXPECT_TRUE(dio.processEquationsForConflict().isNull());
    size_t lemmas = 0;
    while (dio.hasQueuedDecompositionLemma())
    {
      Node lemma = dio.popDecompositionLemma();
      EXPECT_EQ(lemma.getKind(), kind::EQUAL);
      ++lemmas;
    }
    EXPECT_EQ(lemmas, decomps ? 2u : 0u);
  }
}

TEST_F(DioSolverTest, SatisfiableSystemsGiveNoConflict)
{
  Options opts;
  Env env(&d_nm, &opts);
  DioSolver dio(env);
  dio.pushInputConstraint(eq({{Rational(2), d_a}, {Rational(3), d_b}}, 1),
                          d_r1);
  Node e = d_nm.mkVar("e", d_nm.integerType());
  dio.pushInputConstraint(eq({{Rational(3), d_a}, {Rational(5), e}}, 2), d_r2);
  EXPECT_TRUE(dio.processEquationsForConflict().isNull());
  // Nothing to cut on: the result is the zero sum pair.
  EXPECT_TRUE(dio.processEquationsForCut().isZero());
}

}  // namespace
}  // namespace tovra::internal::test
