// The conflict processor: lemmas generalised under the substitution their
// negated equalities describe.
#include "theory/engine/conflict_processor.h"

#include "theory_engine_fixture.h"
#include "util/rational.h"

namespace tovra::internal::test {

using namespace theory;

class ConflictProcessorTest : public TheoryEngineTest
{
 protected:
  void SetUp() override { makeEngine("QF_UFLIA"); }
  Node num(int64_t n) { return d_nm.mkConstInt(Rational(Integer(n))); }
  Node geq(Node a, Node b) { return d_nm.mkNode(kind::GEQ, {a, b}); }
  /** The processed lemma, or null when it is kept. */
  Node process(ConflictProcessor& cp, const Node& lem)
  {
    TrustNode r = cp.processLemma(TrustNode::mkTrustLemma(lem));
    return r.isNull() ? Node::null() : r.getProven();
  }
};

TEST_F(ConflictProcessorTest, UnneededEqualitiesAreDropped)
{
  ConflictProcessor cp(*d_env, false);
  Node x1 = eq(d_x, num(1));
  Node y2 = eq(d_y, num(2));
  Node lem = mkOr({x1.notNode(), y2.notNode(), geq(d_x, num(0))});
  Node r = process(cp, lem);
  ASSERT_FALSE(r.isNull());
  // x -> 1 alone makes the target true; y -> 2 is not needed.
  std::set<Node> lits(r.begin(), r.end());
  EXPECT_EQ(lits.size(), 2u);
  EXPECT_EQ(lits.count(x1.notNode()), 1u);
  EXPECT_EQ(intStat("ConflictProcessor::init_lemmas"), 1);
  EXPECT_EQ(intStat("ConflictProcessor::lemmas"), 1);
  EXPECT_EQ(intStat("ConflictProcessor::min_lemmas"), 1);
}

TEST_F(ConflictProcessorTest, LemmasWithoutRoomForImprovementAreKept)
{
  ConflictProcessor cp(*d_env, false);
  // No assignment: only counted as an initial lemma.
  EXPECT_TRUE(process(cp, mkOr({geq(d_x, num(0)), geq(d_y, num(0))})).isNull());
  EXPECT_EQ(intStat("ConflictProcessor::lemmas"), 0);
  // Only assignments.
  EXPECT_TRUE(process(cp,
                      mkOr({eq(d_x, num(1)).notNode(),
                            eq(d_y, num(2)).notNode()}))
                  .isNull());
  // One true target and one assignment: nothing to drop.
  EXPECT_TRUE(
      process(cp, mkOr({eq(d_x, num(1)).notNode(), geq(d_x, num(0))})).isNull());
  EXPECT_EQ(intStat("ConflictProcessor::min_lemmas"), 0);
}

TEST_F(ConflictProcessorTest, OccursCheckAndRepeatedVariables)
{
  ConflictProcessor cp(*d_env, false);
  // (not (= x (+ x 1))) is no assignment, so it is a target.
  Node selfRef = eq(d_x, d_nm.mkNode(kind::ADD, {d_x, num(1)})).notNode();
  EXPECT_TRUE(process(cp, mkOr({selfRef, geq(d_y, num(0))})).isNull());
}

TEST_F(ConflictProcessorTest, FalseTargetsAreDroppedAndTrueConjunctionsChosen)
{
  ConflictProcessor cp(*d_env, false);
  Node x1 = eq(d_x, num(1));
  // Every target is false under x -> 1: the clause keeps the equality and
  // false.
  Node r = process(cp, mkOr({x1.notNode(), geq(d_x, num(5)), geq(d_x, num(7))}));
  ASSERT_FALSE(r.isNull());
  EXPECT_EQ(r, mkOr({x1.notNode(), d_false}));
  // A conjunction whose conjuncts are all true is a true target.
  Node conj = mkAnd({geq(d_x, num(0)), geq(d_x, num(1))});
  r = process(cp, mkOr({x1.notNode(), geq(d_x, num(9)), conj}));
  ASSERT_FALSE(r.isNull());
  EXPECT_EQ(r, mkOr({x1.notNode(), conj}));
}

TEST_F(ConflictProcessorTest, TheEngineSendsTheProcessedLemma)
{
  d_engine.reset();
  d_propEngine.reset();
  opts().write_theory().conflictProcess = options::ConflictProcessMode::Min;
  TheoryEngine& te = makeEngine("QF_UFLIA");
  Node x1 = eq(d_x, num(1));
  Node y2 = eq(d_y, num(2));
  te.lemma(TrustNode::mkTrustLemma(
               mkOr({x1.notNode(), y2.notNode(), geq(d_x, num(0))})),
           InferenceId::UNKNOWN,
           LemmaProperty::NONE,
           THEORY_ARITH);
  ASSERT_EQ(assertedLemmas().size(), 1u);
  EXPECT_EQ(assertedLemmas()[0].d_node.getProven().getNumChildren(), 2u);
}

}  // namespace tovra::internal::test
