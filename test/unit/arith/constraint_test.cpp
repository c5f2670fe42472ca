#include <set>
#include <vector>

#include "constraint_fixture.h"

namespace tovra::internal::test {
namespace {

using namespace theory::arith::linear;

TEST_F(ConstraintTest, LiteralsAndTheirNegations)
{
  Node geq = atom(kind::GEQ, d_x, 3);
  ConstraintP c = d_db.addLiteral(geq);
  EXPECT_EQ(c->getType(), LowerBound);
  EXPECT_EQ(c->getValue(), dr(3));
  EXPECT_EQ(d_db.lookup(geq), c);
  ConstraintP n = c->getNegation();
  EXPECT_EQ(n->getType(), UpperBound);
  EXPECT_EQ(n->getValue(), dr(3, -1));
  EXPECT_EQ(n->getLiteral(), geq.notNode());
  EXPECT_EQ(d_db.addLiteral(geq.notNode()), n);

  // Over the integers too the negation of a >= 3 is a < 3; its floor is
  // the tightened bound a <= 2.
  ConstraintP ci = d_db.addLiteral(atom(kind::GEQ, d_a, 3));
  EXPECT_EQ(ci->getNegation()->getType(), UpperBound);
  EXPECT_EQ(ci->getNegation()->getValue(), dr(3, -1));
  EXPECT_EQ(ci->getNegation()->getFloor()->getValue(), dr(2));

  ConstraintP eq = d_db.addLiteral(atom(kind::EQUAL, d_x, 1));
  EXPECT_EQ(eq->getType(), Equality);
  EXPECT_EQ(eq->getNegation()->getType(), Disequality);
  EXPECT_EQ(eq->getNegation()->getValue(), dr(1));
}

TEST_F(ConstraintTest, Printing)
{
  EXPECT_EQ(printed(ConstraintP(NullConstraint)), "NullConstraint");
  EXPECT_EQ(printed(ConstraintCP(NullConstraint)), "NullConstraint");
  Node geq = atom(kind::GEQ, d_x, 2);
  ConstraintP c = d_db.addLiteral(geq);
  EXPECT_EQ(printed(c), printed(d_vx) + " >= (2,0)(node " + printed(geq) + ")");
  ConstraintP bare = d_db.getConstraint(d_vx, UpperBound, dr(5));
  EXPECT_FALSE(bare->hasLiteral());
  EXPECT_EQ(printed(bare), printed(d_vx) + " <= (5,0)");
  EXPECT_EQ(printed(std::vector<ConstraintP>{c, bare}),
            "[2x, " + printed(c) + ", " + printed(bare) + "]");
  ConstraintP diseq = d_db.getConstraint(d_vx, Disequality, dr(7));
  EXPECT_EQ(printed(diseq->getValueCollection()),
            "{eq: " + printed(diseq->getNegation()) + ", de: " + printed(diseq)
                + "}");
}

TEST_F(ConstraintTest, SatisfiedBy)
{
  ConstraintP lb = d_db.getConstraint(d_vx, LowerBound, dr(5, 1));
  EXPECT_FALSE(lb->satisfiedBy(dr(5)));
  EXPECT_TRUE(lb->satisfiedBy(dr(5, 1)));
  EXPECT_TRUE(lb->satisfiedBy(dr(6, -1)));
  ConstraintP eq = d_db.getConstraint(d_vx, Equality, dr(2));
  EXPECT_TRUE(eq->satisfiedBy(dr(2)));
  EXPECT_FALSE(eq->satisfiedBy(dr(2, 1)));
  EXPECT_TRUE(eq->getNegation()->satisfiedBy(dr(2, 1)));
}

TEST_F(ConstraintTest, CeilingAndFloor)
{
  ConstraintP half =
      d_db.getConstraint(d_va, LowerBound, DeltaRational(Rational(5, 2), 0));
  EXPECT_EQ(half->getCeiling()->getValue(), dr(3));
  EXPECT_EQ(half->getCeiling()->getType(), LowerBound);
  ConstraintP above = d_db.getConstraint(d_va, LowerBound, dr(3, 1));
  EXPECT_EQ(above->getCeiling()->getValue(), dr(4));
  ConstraintP below = d_db.getConstraint(d_va, UpperBound, dr(3, -1));
  EXPECT_EQ(below->getFloor()->getValue(), dr(2));
  EXPECT_EQ(below->getFloor()->getType(), UpperBound);
}

TEST_F(ConstraintTest, WeakerBounds)
{
  ConstraintP low = d_db.getConstraint(d_vx, LowerBound, dr(1));
  ConstraintP high = d_db.getConstraint(d_vx, LowerBound, dr(4));
  EXPECT_EQ(low->getStrictlyWeakerLowerBound(false, false), NullConstraint);
  EXPECT_EQ(high->getStrictlyWeakerLowerBound(false, false), low);
  // Neither has a literal.
  EXPECT_EQ(high->getStrictlyWeakerLowerBound(true, false), NullConstraint);
  EXPECT_EQ(d_db.getBestImpliedBound(d_vx, LowerBound, dr(3)), low);
  EXPECT_EQ(d_db.getBestImpliedBound(d_vx, LowerBound, dr(0)), NullConstraint);
}

TEST_F(ConstraintTest, AssertionsArePoppedWithTheirContext)
{
  ConstraintP c = d_db.addLiteral(atom(kind::GEQ, d_x, 3));
  context::Context* ctx = d_env.getContext();
  d_vars.setAssignment(d_vx, dr(2));
  ctx->push();
  c->setAssumption(false);
  c->setAssertedToTheTheory(c->getLiteral(), false);
  EXPECT_TRUE(c->assertedToTheTheory());
  EXPECT_EQ(c->getWitness(), c->getLiteral());
  // x = 2 violates x >= 3; x = 3 does not.
  EXPECT_EQ(d_db.assertedConstraintViolated(), c);
  d_vars.setAssignment(d_vx, dr(3));
  EXPECT_EQ(d_db.assertedConstraintViolated(), NullConstraint);
  ctx->pop();
  EXPECT_FALSE(c->assertedToTheTheory());
  EXPECT_FALSE(c->hasProof());
  EXPECT_TRUE(c->getWitness().isNull());
  d_vars.setAssignment(d_vx, dr(2));
  EXPECT_EQ(d_db.assertedConstraintViolated(), NullConstraint);
}

/** The constraints the database queued for propagation, in order. */
std::vector<ConstraintCP> drainPropagations(ConstraintDatabase& db)
{
  std::vector<ConstraintCP> queued;
  while (db.hasMorePropagations())
  {
    queued.push_back(db.nextPropagation());
  }
  return queued;
}

TEST_F(ConstraintTest, UnatePropagationOfALowerBound)
{
  ConstraintP geq3 = d_db.addLiteral(atom(kind::GEQ, d_x, 3));
  ConstraintP neq5 = d_db.addLiteral(atom(kind::EQUAL, d_x, 5))->getNegation();
  ConstraintP leq4 = d_db.addLiteral(atom(kind::LEQ, d_x, 4));
  ASSERT_EQ(leq4->getType(), UpperBound);
  ConstraintP gt4 = leq4->getNegation();
  for (ConstraintP c : {geq3, neq5, gt4, leq4})
  {
    c->setCanBePropagated();
  }
  ConstraintP geq7 = d_db.addLiteral(atom(kind::GEQ, d_x, 7));
  assertBound(geq7);
  d_db.unatePropLowerBound(geq7, NullConstraint);
  // From high to low values; the upper bounds are not touched.
  EXPECT_EQ(drainPropagations(d_db),
            (std::vector<ConstraintCP>{neq5, gt4, geq3}));
  EXPECT_TRUE(gt4->hasProof());
  EXPECT_FALSE(leq4->hasProof());
  // A constraint that has its reason already is left alone.
  d_db.unatePropLowerBound(geq7, NullConstraint);
  EXPECT_TRUE(drainPropagations(d_db).empty());
}

TEST_F(ConstraintTest, UnatePropagationStopsAtThePreviousBound)
{
  ConstraintP geq3 = d_db.addLiteral(atom(kind::GEQ, d_x, 3));
  ConstraintP geq5 = d_db.addLiteral(atom(kind::GEQ, d_x, 5));
  ConstraintP geq6 = d_db.addLiteral(atom(kind::GEQ, d_x, 6));
  for (ConstraintP c : {geq3, geq5, geq6})
  {
    c->setCanBePropagated();
  }
  assertBound(geq5);
  ConstraintP geq7 = d_db.addLiteral(atom(kind::GEQ, d_x, 7));
  assertBound(geq7);
  d_db.unatePropLowerBound(geq7, geq5);
  EXPECT_EQ(drainPropagations(d_db), (std::vector<ConstraintCP>{geq6}));
  EXPECT_FALSE(geq3->hasProof());
}

/** The two disjuncts of each lemma, as unordered pairs. */
std::vector<std::set<Node>> disjuncts(const std::vector<TrustNode>& lemmas)
{
  std::vector<std::set<Node>> out;
  for (const TrustNode& t : lemmas)
  {
    Node n = t.getProven();
    EXPECT_EQ(n.getKind(), kind::OR);
    out.push_back({n.begin(), n.end()});
  }
  return out;
}

TEST_F(ConstraintTest, UnateLemmas)
{
  std::vector<ConstraintP> ubs;
  std::vector<ConstraintP> eqs;
  for (int64_t k : {1, 2, 3})
  {
    ubs.push_back(d_db.addLiteral(atom(kind::LEQ, d_x, k)));
    eqs.push_back(d_db.addLiteral(atom(kind::EQUAL, d_y, k)));
  }
  std::vector<TrustNode> out;
  d_db.outputUnateInequalityLemmas(out, d_vx);
  auto notLit = [](ConstraintP c) { return c->getNegation()->getLiteral(); };
  // x <= 1 implies x <= 2, x <= 2 implies x <= 3.
  EXPECT_EQ(disjuncts(out),
            (std::vector<std::set<Node>>{
                {notLit(ubs[0]), ubs[1]->getLiteral()},
                {notLit(ubs[1]), ubs[2]->getLiteral()}}));
  out.clear();
  d_db.outputUnateEqualityLemmas(out, d_vy);
  // Distinct values exclude each other, pair by pair.
  EXPECT_EQ(disjuncts(out),
            (std::vector<std::set<Node>>{{notLit(eqs[0]), notLit(eqs[1])},
                                         {notLit(eqs[0]), notLit(eqs[2])},
                                         {notLit(eqs[1]), notLit(eqs[2])}}));
}

}  // namespace
}  // namespace tovra::internal::test
