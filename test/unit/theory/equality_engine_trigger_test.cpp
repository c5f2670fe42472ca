// Trigger terms, trigger equalities and trigger predicates of the equality
// engine, and the growth of the buffer that holds the trigger-term sets.
#include <new>

#include "equality_engine_fixture.h"
#include "realloc_probe.h"

namespace tovra::internal::theory::eq {
namespace {

using test::ReallocProbe;

TEST_F(EqualityEngineTest, TriggerTermsOfOneClass)
{
  makeEngine();
  EXPECT_FALSE(d_ee->isTriggerTerm(d_a, THEORY_UF));
  d_ee->addTriggerTerm(d_a, THEORY_UF);
  EXPECT_TRUE(d_ee->isTriggerTerm(d_a, THEORY_UF));
  EXPECT_FALSE(d_ee->isTriggerTerm(d_a, THEORY_ARITH));
  d_ee->addTriggerTerm(d_a, THEORY_UF);
  d_notify.take();

  assertEq(d_a, d_b);
  d_notify.take();
  // A second term of the class: told once, smaller node id first; the
  // first term stays the class's trigger.
  d_ee->addTriggerTerm(d_b, THEORY_UF);
  EXPECT_EQ(d_notify.take(),
            Events{RecordingNotify::termEvent(THEORY_UF, d_a, d_b, true)});
  EXPECT_EQ(d_ee->getTriggerTermRepresentative(d_b, THEORY_UF), d_a);

  // Theory 3 added to a class that has theory 2.
  d_ee->addTriggerTerm(d_b, THEORY_ARITH);
  EXPECT_EQ(d_ee->getTriggerTermRepresentative(d_a, THEORY_UF), d_a);
  EXPECT_EQ(d_ee->getTriggerTermRepresentative(d_a, THEORY_ARITH), d_b);
}

TEST_F(EqualityEngineTest, TriggerTermsWhenNotAllowed)
{
  makeEngine(true, false);
  d_ee->addTriggerTerm(d_a, THEORY_UF);
  EXPECT_TRUE(d_ee->hasTerm(d_a));
  EXPECT_FALSE(d_ee->isTriggerTerm(d_a, THEORY_UF));
  d_ee->addTerm(d_c1);
  EXPECT_TRUE(d_ee->isTriggerTerm(d_c1, THEORY_UF));
}

TEST_F(EqualityEngineTest, MergingTriggerClasses)
{
  makeEngine();
  d_ee->addTriggerTerm(d_a, THEORY_UF);
  d_ee->addTriggerTerm(d_b, THEORY_UF);
  d_ee->addTriggerTerm(d_b, THEORY_ARITH);
  d_notify.take();
  assertEq(d_b, d_a);
  EXPECT_EQ(d_notify.take(),
            (Events{RecordingNotify::mergeEvent(d_b, d_a),
                    RecordingNotify::termEvent(THEORY_UF, d_a, d_b, true)}));
  EXPECT_EQ(d_ee->getTriggerTermRepresentative(d_a, THEORY_ARITH), d_b);
}

TEST_F(EqualityEngineTest, DisequalTriggerClasses)
{
  makeEngine();
  d_ee->addTriggerTerm(d_a, THEORY_UF);
  d_ee->addTriggerTerm(d_b, THEORY_UF);
  d_notify.take();
  Node lit = eq(d_a, d_b).notNode();
  EXPECT_TRUE(assertDiseq(d_a, d_b));
  EXPECT_EQ(d_notify.take(),
            (Events{"disequal " + d_a.toString() + " " + d_b.toString() + " "
                        + lit.toString(),
                    RecordingNotify::mergeEvent(d_false, eq(d_a, d_b)),
                    RecordingNotify::termEvent(THEORY_UF, d_a, d_b, false)}));
  EXPECT_TRUE(d_ee->hasPropagatedDisequality(
      THEORY_UF, d_ee->getNodeId(d_a), d_ee->getNodeId(d_b)));
  EXPECT_FALSE(assertDiseq(d_a, d_b));
  EXPECT_TRUE(d_notify.d_events.empty());
}

TEST_F(EqualityEngineTest, MergeBringsKnownDisequality)
{
  makeEngine();
  d_ee->addTriggerTerm(d_a, THEORY_UF);
  d_ee->addTriggerTerm(d_b, THEORY_UF);
  assertDiseq(d_a, d_c);
  d_notify.take();
  assertEq(d_c, d_b);
  EXPECT_EQ(d_notify.take(),
            (Events{RecordingNotify::mergeEvent(d_c, d_b),
                    RecordingNotify::termEvent(THEORY_UF, d_a, d_b, false)}));
  // The told disequality is explained by the literals behind it.
  std::vector<TNode> lits;
  d_ee->explainLit(eq(d_a, d_b).notNode(), lits);
  EXPECT_EQ(lits, (std::vector<TNode>{eq(d_c, d_b), eq(d_a, d_c).notNode()}));
}

TEST_F(EqualityEngineTest, TriggerPredicates)
{
  makeEngine();
  Node pa = p(d_a);
  Node pb = p(d_b);
  d_ee->addTriggerPredicate(pa);
  d_notify.take();
  assertPred(pa, true);
  EXPECT_EQ(d_notify.take(),
            (Events{RecordingNotify::mergeEvent(d_true, pa),
                    RecordingNotify::predicateEvent(pa, true)}));
  // Already decided: told at once, nothing watched.
  d_ee->addTriggerPredicate(pa);
  EXPECT_EQ(d_notify.take(), Events{RecordingNotify::predicateEvent(pa, true)});
  assertPred(pb, false);
  d_notify.take();
  d_ee->addTriggerPredicate(pb);
  EXPECT_EQ(d_notify.take(),
            Events{RecordingNotify::predicateEvent(pb, false)});
  // By congruence.
  Node pc = p(d_c);
  d_ee->addTriggerPredicate(pc);
  assertEq(d_c, d_a);
  EXPECT_EQ(d_notify.take().back(), RecordingNotify::predicateEvent(pc, true));
}

TEST_F(EqualityEngineTest, TriggerEqualities)
{
  makeEngine();
  Node ab = eq(d_a, d_b);
  Node cd = eq(d_c, d_d);
  d_ee->addTriggerPredicate(ab);
  d_ee->addTriggerEquality(cd);
  d_notify.take();
  // A fired trigger is told after its merge, before the merges it queued.
  assertEq(d_a, d_b);
  EXPECT_EQ(d_notify.take(),
            (Events{RecordingNotify::mergeEvent(d_a, d_b),
                    RecordingNotify::predicateEvent(ab, true),
                    RecordingNotify::mergeEvent(d_true, ab)}));
  assertDiseq(d_c, d_d);
  EXPECT_EQ(d_notify.take().back(), RecordingNotify::predicateEvent(cd, false));
  // Once told, the disequality is not told again.
  EXPECT_TRUE(d_ee->hasPropagatedDisequality(
      THEORY_SAT_SOLVER, d_ee->getNodeId(d_c), d_ee->getNodeId(d_d)));

  // Decided before registration: told at once.
  d_ee->addTriggerEquality(eq(d_b, d_a));
  EXPECT_EQ(d_notify.take(),
            Events{RecordingNotify::predicateEvent(eq(d_b, d_a), true)});
  d_ee->addTriggerEquality(eq(d_d, d_c));
  EXPECT_EQ(d_notify.take(),
            Events{RecordingNotify::predicateEvent(eq(d_d, d_c), false)});
}

TEST_F(EqualityEngineTest, RefusedNotificationIsAConflict)
{
  makeEngine();
  Node pa = p(d_a);
  d_ee->addTriggerPredicate(pa);
  d_notify.d_accept = false;
  {
    context::Context::ScopedPush push(context());
    assertPred(pa, true);
    EXPECT_FALSE(d_ee->consistent());
  }
  EXPECT_TRUE(d_ee->consistent());
  EXPECT_FALSE(d_ee->areEqual(pa, d_true));
  // The watch survives the pop.
  d_notify.d_accept = true;
  d_notify.take();
  assertPred(pa, false);
  EXPECT_EQ(d_notify.take().back(), RecordingNotify::predicateEvent(pa, false));
}

/** Variables each given a trigger-term set of one theory: 8 bytes each. */
std::vector<Node> addTriggerVariables(NodeManager& nm,
                                      EqualityEngine& ee,
                                      TypeNode type,
                                      size_t count)
{
  std::vector<Node> vars;
  for (size_t i = 0; i < count; ++i)
  {
    vars.push_back(nm.mkVar(type));
    ee.addTriggerTerm(vars.back(), THEORY_UF);
  }
  return vars;
}

TEST_F(EqualityEngineTest, TriggerBufferGrows)
{
  makeEngine(false);
  std::vector<Node> vars;
  {
    context::Context::ScopedPush push(context());
    // 40000 sets of 8 bytes need two doublings of the 100000 bytes.
    vars = addTriggerVariables(d_nm, *d_ee, d_u, 40000);
    for (size_t i = 0; i + 1 < vars.size(); i += 2)
    {
      assertEq(vars[i], vars[i + 1]);
    }
    for (size_t i = 0; i < vars.size(); i += 997)
    {
      EXPECT_EQ(d_ee->getTriggerTermRepresentative(vars[i], THEORY_UF),
                vars[i - i % 2]);
    }
  }
  EXPECT_FALSE(d_ee->hasTerm(vars[0]));
  // The space is reused after the pop.
  std::vector<Node> again = addTriggerVariables(d_nm, *d_ee, d_u, 100);
  EXPECT_TRUE(d_ee->isTriggerTerm(again.back(), THEORY_UF));
}

TEST_F(EqualityEngineTest, TriggerBufferAllocationFailure)
{
  if (!ReallocProbe::available())
  {
    GTEST_SKIP() << "the sanitizer owns the allocator";
  }
  makeEngine(false);
  // Exactly fills the 100000 bytes.
  std::vector<Node> vars = addTriggerVariables(d_nm, *d_ee, d_u, 12500);
  Node x = d_nm.mkVar("x", d_u);
  d_ee->addTerm(x);
  ReallocProbe::s_fail = true;
  EXPECT_THROW(d_ee->addTriggerTerm(x, THEORY_UF), std::bad_alloc);
  ReallocProbe::s_fail = false;
  EXPECT_EQ(ReallocProbe::s_lastSize, 200000u);
  // Nothing changed, and the engine works on.
  EXPECT_FALSE(d_ee->isTriggerTerm(x, THEORY_UF));
  EXPECT_TRUE(d_ee->consistent());
  EXPECT_EQ(d_ee->getTriggerTermRepresentative(vars[12499], THEORY_UF),
            vars[12499]);
  d_ee->addTriggerTerm(x, THEORY_UF);
  EXPECT_TRUE(d_ee->isTriggerTerm(x, THEORY_UF));
  d_notify.take();
  assertEq(x, vars[0]);
  EXPECT_EQ(d_notify.take().back(),
            RecordingNotify::termEvent(
                THEORY_UF, std::min(x, vars[0]), std::max(x, vars[0]), true));
}

}  // namespace
}  // namespace tovra::internal::theory::eq
