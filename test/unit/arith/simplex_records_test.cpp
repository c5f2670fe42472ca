#include <sstream>
#include <vector>

#include "normal_form_fixture.h"
#include "theory/arith/linear/infer_bounds.h"
#include "theory/arith/linear/update_info.h"

namespace tovra::internal::test {
namespace {

using namespace theory::arith::linear;

template <class T>
std::string printed(const T& x)
{
  std::ostringstream out;
  out << x;
  return out.str();
}

TEST(UpdateInfoTest, WitnessOfAnUpdate)
{
  DeltaRational one(1);
  struct Case
  {
    int d_errorsChange;
    int d_focusDirection;
    WitnessImprovement d_witness;
  };
  // A degenerate update is reported as the kind of degeneracy asked for.
  std::vector<Case> cases = {{0, 0, HeuristicDegenerate},
                             {0, -1, AntiProductive},
                             {0, 1, FocusImproved},
                             {-1, 0, ErrorDropped},
                             {-1, -1, ErrorDropped},
                             {-1, 1, ErrorDropped}};
  for (const Case& c : cases)
  {
    UpdateInfo up(3, 1);
    up.witnessedUpdate(one, NullConstraint, c.d_errorsChange, c.d_focusDirection);
    EXPECT_EQ(up.getWitness(), c.d_witness)
        << c.d_errorsChange << " " << c.d_focusDirection;
    if (c.d_witness == HeuristicDegenerate)
    {
      EXPECT_EQ(up.getWitness(true), BlandsDegenerate);
    }
  }
  // Only a delta and a limit: neither change is known.
  UpdateInfo pivot(3, -1);
  pivot.updatePivot(one, NullConstraint);
  EXPECT_EQ(pivot.getWitness(), AntiProductive);
  EXPECT_FALSE(pivot.errorsChangeIsKnown());
  // A pure focus update forgets an earlier errors change.
  pivot.setErrorsChange(-1);
  pivot.updatePureFocus(one, NullConstraint);
  EXPECT_FALSE(pivot.errorsChangeIsKnown());
  EXPECT_EQ(pivot.getWitness(), FocusImproved);
}

TEST(UpdateInfoTest, Printing)
{
  UpdateInfo fresh;
  EXPECT_TRUE(fresh.uninitialized());
  UpdateInfo up(4, 1);
  up.witnessedUpdate(DeltaRational(Rational(1, 2)), NullConstraint, -1, 1);
  EXPECT_EQ(printed(up),
            "{UpdateInfo, nb = 4, dir = 1, delta = {Just "
                + printed(DeltaRational(Rational(1, 2)))
                + "}, conflict = 0, errorChange = {Just -1}, focusDir = {Just "
                  "1}, witness = ErrorDropped, limiting = NullConstraint}");
  EXPECT_EQ(printed(std::optional<int>()), "{Nothing}");
  EXPECT_EQ(printed(HeuristicDegenerate), "HeuristicDegenerate");
}

TEST_F(NormalFormTest, InferBoundsResultPrinting)
{
  InferBoundsResult none(d_x, false);
  EXPECT_EQ(printed(none),
            "{InferBoundsResult \non " + printed(d_x)
                + ", find lower bound, did not find a bound, }");

  InferBoundsResult upper(d_a, true);
  upper.setBound(DeltaRational(5), d_nm.mkConst(true));
  EXPECT_TRUE(upper.boundIsInteger());
  EXPECT_EQ(upper.getLiteral().getKind(), kind::LEQ);
  upper.setIsOptimal();
  upper.setBudgetExhausted();
  std::string text = printed(upper);
  EXPECT_NE(text.find("find upper bound, found a bound: 5(int), as term "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("(opt), (budget exhausted), }"), std::string::npos)
      << text;

  InferBoundsResult extended(d_x, false);
  extended.setBound(DeltaRational(Rational(1, 2), Rational(1)), Node::null());
  EXPECT_FALSE(extended.boundIsRational());
  EXPECT_EQ(extended.getLiteral().getKind(), kind::GT);
  EXPECT_NE(printed(extended).find("(extended), "), std::string::npos);
}

TEST(InferBoundsTest, ParametersAndSideEffects)
{
  ArithEntailmentCheckParameters params;
  params.addLookupRowSumAlgorithms();
  std::vector<inferbounds::Algorithms> algs;
  for (const inferbounds::InferBoundAlgorithm& a : params)
  {
    algs.push_back(a.getAlgorithm());
  }
  EXPECT_EQ(algs,
            (std::vector<inferbounds::Algorithms>{inferbounds::AlgLookup,
                                                  inferbounds::AlgRowSum}));
  ArithEntailmentCheckSideEffects effects;
  EXPECT_EQ(&effects.getSimplexSideEffects(), &effects.getSimplexSideEffects());
}

}  // namespace
}  // namespace tovra::internal::test
