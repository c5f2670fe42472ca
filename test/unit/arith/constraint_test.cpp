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

}  // namespace
}  // namespace tovra::internal::test
