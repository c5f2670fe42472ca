// Model services, incompleteness records and entailment checks.
#include "theory/theory_model.h"
#include "theory_engine_fixture.h"

namespace tovra::internal::test {

using namespace theory;

TEST_F(TheoryEngineTest, CandidateValuesOfConstantsAreThemselves)
{
  TheoryEngine& te = makeEngine();
  EXPECT_EQ(te.getCandidateModelValue(d_true), d_true);
}

TEST_F(TheoryEngineTest, UnsoundnessRecordsFollowTheirContexts)
{
  TheoryEngine& te = makeEngine();
  EXPECT_FALSE(te.isModelUnsound());
  EXPECT_EQ(te.getModelUnsoundId(), IncompleteId::UNKNOWN);
  sat()->push();
  te.setModelUnsound(THEORY_UF, IncompleteId::UF_CARD_DISABLED);
  te.setModelUnsound(IncompleteId::PREPROCESSING);
  EXPECT_TRUE(te.isModelUnsound());
  EXPECT_EQ(te.getModelUnsoundId(), IncompleteId::PREPROCESSING);
  // The refutation records follow the user context, not the SAT context.
  te.setRefutationUnsound(THEORY_UF, IncompleteId::UF_HO_EXT_DISABLED);
  sat()->pop();
  EXPECT_FALSE(te.isModelUnsound());
  EXPECT_EQ(te.getModelUnsoundId(), IncompleteId::UNKNOWN);
  EXPECT_TRUE(te.isRefutationUnsound());
  EXPECT_EQ(te.getRefutationUnsoundId(), IncompleteId::UF_HO_EXT_DISABLED);
  d_env->getUserContext()->push();
  te.setRefutationUnsound(IncompleteId::PREPROCESSING);
  EXPECT_EQ(te.getRefutationUnsoundId(), IncompleteId::PREPROCESSING);
  d_env->getUserContext()->pop();
  EXPECT_EQ(te.getRefutationUnsoundId(), IncompleteId::UF_HO_EXT_DISABLED);
}

TEST_F(TheoryEngineTest, ModelIsBuiltOncePerReset)
{
  TheoryEngine& te = makeEngine();
  Node ab = eq(d_a, d_b);
  satValue(ab, true);
  te.preRegister(ab);
  te.assertFact(ab);
  te.check(Theory::EFFORT_FULL);
  TheoryModel* m = te.getBuiltModel();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getValue(d_a), m->getValue(d_b));
  EXPECT_TRUE(te.buildModel());
  EXPECT_EQ(te.getBuiltModel(), m);
}

TEST_F(TheoryEngineTest, FailedModelBuildMakesTheModelUnsound)
{
  TheoryEngine& te = makeEngine("QF_UFLIA", true);
  static_cast<IntEqualityTheory*>(te.theoryOf(THEORY_ARITH))->d_failModel =
      true;
  te.check(Theory::EFFORT_FULL);
  // The last call of the theory could not run: a sat answer is not sure.
  EXPECT_TRUE(te.isModelUnsound());
  EXPECT_EQ(te.getModelUnsoundId(), IncompleteId::UNKNOWN);
  EXPECT_EQ(te.getBuiltModel(), nullptr);
}

class EntailmentTest : public TheoryEngineTest
{
 protected:
  /** x = y and x != z hold; nothing is known of w. */
  void SetUp() override
  {
    TheoryEngine& te = makeEngine("QF_UFLIA", true);
    d_xy = eq(d_x, d_y);
    d_xz = eq(d_x, d_z);
    d_xw = eq(d_x, d_nm.mkVar("w", d_int));
    for (const Node& atom : {d_xy, d_xz, d_xw})
    {
      satLiteral(atom);
      te.preRegister(atom);
    }
    te.assertFact(d_xy);
    te.assertFact(d_xz.notNode());
    te.check(Theory::EFFORT_STANDARD);
    ASSERT_FALSE(te.isInConflict());
  }
  std::pair<bool, Node> entailed(const Node& lit)
  {
    return d_engine->entailmentCheck(options::TheoryOfMode::Type, lit);
  }

  Node d_xy, d_xz, d_xw;
};

TEST_F(EntailmentTest, TheoryAtoms)
{
  EXPECT_EQ(entailed(d_xy), std::make_pair(true, d_xy));
  EXPECT_EQ(entailed(d_xz.notNode()), std::make_pair(true, d_xz.notNode()));
  EXPECT_FALSE(entailed(d_xz).first);
  EXPECT_FALSE(entailed(d_xw.notNode()).first);
}

TEST_F(EntailmentTest, NegatedConjunctionIsADisjunction)
{
  // not (x = y and x = z): x != z is entailed, which is enough.
  EXPECT_EQ(entailed(mkAnd({d_xy, d_xz}).notNode()),
            std::make_pair(true, d_xz.notNode()));
  // not (x = y and x = w): neither conjunct is known false.
  EXPECT_FALSE(entailed(mkAnd({d_xy, d_xw}).notNode()).first);
}

TEST_F(EntailmentTest, Connectives)
{
  Node notXz = d_xz.notNode();
  // A disjunction gives its first entailed disjunct's explanation.
  EXPECT_EQ(entailed(mkOr({d_xw, d_xy, notXz})),
            std::make_pair(true, d_xy));
  // A conjunction needs every conjunct.
  EXPECT_EQ(entailed(mkAnd({d_xy, notXz})),
            std::make_pair(true, mkAnd({d_xy, notXz})));
  EXPECT_FALSE(entailed(mkAnd({d_xy, d_xw})).first);
  // not (a => b) needs a and not b.
  Node imp = d_nm.mkNode(kind::IMPLIES, d_xy, d_xz);
  EXPECT_EQ(entailed(imp.notNode()),
            std::make_pair(true, mkAnd({d_xy, notXz})));
  EXPECT_FALSE(entailed(d_nm.mkNode(kind::IMPLIES, d_xz, d_xw).notNode())
                   .first);
  // a => b holds when not a holds.
  EXPECT_EQ(entailed(d_nm.mkNode(kind::IMPLIES, d_xz, d_xw)),
            std::make_pair(true, notXz));
}

TEST_F(EntailmentTest, IteAndBooleanEquality)
{
  Node notXz = d_xz.notNode();
  // The condition holds: the then-branch decides.
  Node ite = d_nm.mkNode(kind::ITE, d_xy, notXz, d_xw);
  EXPECT_EQ(entailed(ite), std::make_pair(true, mkAnd({d_xy, notXz})));
  // Its negation needs the negated then-branch, and does not try the
  // negated condition when that fails.
  EXPECT_FALSE(entailed(ite.notNode()).first);
  // Boolean equalities: both sides with the same value.
  EXPECT_EQ(entailed(eq(d_xy, notXz)),
            std::make_pair(true, mkAnd({d_xy, notXz})));
  EXPECT_EQ(entailed(neq(d_xy, d_xz)),
            std::make_pair(true, mkAnd({d_xy, notXz})));
  EXPECT_FALSE(entailed(eq(d_xy, d_xw)).first);
}

}  // namespace tovra::internal::test
