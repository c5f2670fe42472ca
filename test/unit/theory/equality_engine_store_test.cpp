// The term store of the equality engine: registration, function kinds,
// statistics, class iterators and forgetting terms on pop.
#include <stdexcept>
#include <string>

#include "equality_engine_fixture.h"

namespace tovra::internal::theory::eq {
namespace {

TEST_F(EqualityEngineTest, FreshEngineHoldsTrueAndFalse)
{
  makeEngine();
  EXPECT_EQ(d_ee->getNodeId(d_true), 0u);
  EXPECT_EQ(d_ee->getNodeId(d_false), 1u);
  EXPECT_FALSE(d_ee->areEqual(d_true, d_false));
  EXPECT_TRUE(d_ee->areDisequal(d_true, d_false, false));
  EXPECT_EQ(stat("termsCount"), 2);
  EXPECT_EQ(stat("functionTermsCount"), 0);
  EXPECT_EQ(stat("mergesCount"), 0);
  EXPECT_EQ(stat("constantTermsCount"), 0);
  EXPECT_TRUE(
      d_env->getStatisticsRegistry().get("ee::termsCount")->isInternal());
  for (TheoryId tag = THEORY_BUILTIN; tag < THEORY_SAT_SOLVER; ++tag)
  {
    EXPECT_TRUE(d_ee->isTriggerTerm(d_true, tag));
    EXPECT_TRUE(d_ee->isTriggerTerm(d_false, tag));
    EXPECT_EQ(d_ee->getTriggerTermRepresentative(d_false, tag), d_false);
  }
  // Initialisation talks to the engine's own silent listener.
  EXPECT_TRUE(d_notify.d_events.empty());
  EXPECT_EQ(classes(), (std::vector<Node>{d_true, d_false}));
  EXPECT_EQ(d_ee->identify(), "ee");
  EXPECT_TRUE(d_ee->consistent());

  makeEngine(false);
  EXPECT_FALSE(d_ee->isTriggerTerm(d_true, THEORY_UF));
}

TEST_F(EqualityEngineTest, ApplicationsAreCurried)
{
  makeEngine();
  Node gab = g(d_a, d_b);
  d_ee->addTerm(gab);
  // g, a, (g a), b, g(a, b) in that order.
  EXPECT_EQ(d_ee->getNodeId(d_g), 2u);
  EXPECT_EQ(d_ee->getNodeId(d_a), 3u);
  EXPECT_EQ(d_ee->getNodeId(d_b), 5u);
  EXPECT_EQ(d_ee->getNodeId(gab), 6u);
  EXPECT_EQ(stat("termsCount"), 7);
  EXPECT_EQ(stat("functionTermsCount"), 2);
  // The operator is announced; the partial application is not.
  EXPECT_EQ(d_notify.take(),
            (Events{"new " + d_g.toString(),
                    "new " + d_a.toString(),
                    "new " + d_b.toString(),
                    "new " + gab.toString()}));
  // Neither the internal operator nor the partial application is a class.
  EXPECT_EQ(classes(), (std::vector<Node>{d_true, d_false, d_a, d_b, gab}));
  EXPECT_EQ(d_ee->getSize(gab), 1u);

  d_ee->addTerm(gab);
  EXPECT_EQ(stat("termsCount"), 7);
  EXPECT_TRUE(d_notify.d_events.empty());
}

TEST_F(EqualityEngineTest, ExternalOperatorsAreClasses)
{
  makeEngine();
  d_ee->addFunctionKind(kind::APPLY_UF, false, true);
  Node fa = f(d_a);
  d_ee->addTerm(fa);
  EXPECT_EQ(classes(), (std::vector<Node>{d_true, d_false, d_f, d_a, fa}));
}

TEST_F(EqualityEngineTest, UnregisteredKindsAreOpaque)
{
  d_ee = std::make_unique<EqualityEngine>(*d_env, context(), "ee", true);
  Node gab = g(d_a, d_b);
  d_ee->addTerm(gab);
  EXPECT_TRUE(d_ee->hasTerm(gab));
  EXPECT_FALSE(d_ee->hasTerm(d_a));
  EXPECT_EQ(stat("termsCount"), 3);
  EXPECT_EQ(stat("functionTermsCount"), 0);
  // Opaque terms are equal only when asserted so.
  Node gcd = g(d_c, d_d);
  EXPECT_TRUE(assertEq(d_a, d_c));
  EXPECT_TRUE(assertEq(d_b, d_d));
  d_ee->addTerm(gcd);
  EXPECT_FALSE(d_ee->areEqual(gab, gcd));
}

TEST_F(EqualityEngineTest, CongruenceWhenAdded)
{
  makeEngine();
  Node fb = f(d_b);
  d_ee->addTerm(fb);
  assertEq(d_a, d_b);
  Node fa = f(d_a);
  d_ee->addTerm(fa);
  EXPECT_TRUE(d_ee->areEqual(fa, fb));
}

TEST_F(EqualityEngineTest, EqualityTermsMeetTrueOrFalse)
{
  makeEngine();
  Node refl = eq(d_a, d_a);
  Node consts = eq(d_c1, d_c2);
  d_ee->addTerm(refl);
  d_ee->addTerm(consts);
  EXPECT_TRUE(d_ee->areEqual(refl, d_true));
  EXPECT_TRUE(d_ee->areEqual(consts, d_false));
  // The sides are announced, the equalities are not.
  EXPECT_EQ(d_notify.take(),
            (Events{"new " + d_a.toString(),
                    RecordingNotify::mergeEvent(d_true, refl),
                    "new " + d_c1.toString(),
                    "new " + d_c2.toString(),
                    RecordingNotify::mergeEvent(d_false, consts)}));
}

TEST_F(EqualityEngineTest, ConflictWhileRegisteringLeavesTermOut)
{
  makeEngine();
  Node gab = g(d_a, d_b);
  Node conflict = keep(eq(d_c1, d_c2));
  // A listener that asserts a conflict when it sees a: b is then never
  // registered, and neither is g(a, b).
  d_notify.d_onNewClass = [&](TNode t) {
    if (t == d_a)
    {
      d_ee->assertEquality(conflict, true, conflict);
    }
  };
  {
    context::Context::ScopedPush push(context());
    d_ee->addTerm(gab);
    EXPECT_FALSE(d_ee->consistent());
    EXPECT_TRUE(d_ee->hasTerm(d_a));
    EXPECT_FALSE(d_ee->hasTerm(d_b));
    EXPECT_FALSE(d_ee->hasTerm(gab));
  }
  d_notify.d_onNewClass = nullptr;
  EXPECT_TRUE(d_ee->consistent());
  EXPECT_FALSE(d_ee->hasTerm(d_a));
  d_ee->addTerm(gab);
  EXPECT_TRUE(d_ee->hasTerm(gab));
  EXPECT_EQ(classes(), (std::vector<Node>{d_true, d_false, d_a, d_b, gab}));
}

TEST_F(EqualityEngineTest, FunctionKindOutOfRange)
{
  makeEngine();
  for (Kind k : {kind::LAST_KIND, kind::UNDEFINED_KIND})
  {
    try
    {
      d_ee->addFunctionKind(k, true, true);
      ADD_FAILURE() << "no exception for kind " << static_cast<int>(k);
    }
    catch (const std::out_of_range& e)
    {
      EXPECT_STREQ(e.what(), "bitset set argument out of range");
    }
  }
  // Equalities stay equality applications whatever the flags.
  d_ee->addFunctionKind(kind::EQUAL, true, true);
  Node e = eq(d_a, d_b);
  d_ee->addTerm(e);
  EXPECT_FALSE(d_ee->hasTerm(d_nm.operatorOf(kind::EQUAL)));
}

TEST_F(EqualityEngineTest, PopForgetsTermsAndReusesIds)
{
  makeEngine();
  d_ee->addTerm(d_a);
  EqualityNodeId id;
  {
    context::Context::ScopedPush push(context());
    d_ee->addTerm(f(d_b));
    id = d_ee->getNodeId(d_f);
    EXPECT_TRUE(d_ee->hasTerm(d_b));
  }
  EXPECT_FALSE(d_ee->hasTerm(d_b));
  EXPECT_FALSE(d_ee->hasTerm(f(d_b)));
  EXPECT_TRUE(d_ee->hasTerm(d_a));
  d_ee->addTerm(d_c);
  EXPECT_EQ(d_ee->getNodeId(d_c), id);
  EXPECT_EQ(classes(), (std::vector<Node>{d_true, d_false, d_a, d_c}));
}

TEST_F(EqualityEngineTest, Iterators)
{
  makeEngine();
  Node fa = f(d_a);
  d_ee->addTerm(fa);
  d_ee->addTerm(d_c);
  assertEq(d_a, d_b);
  assertEq(d_c, d_a);
  // a's class survives (larger); members in list order from the start.
  EXPECT_EQ(classes(), (std::vector<Node>{d_true, d_false, d_a, fa}));
  EXPECT_EQ(members(d_a), (std::vector<Node>{d_a, d_c, d_b}));
  EXPECT_EQ(members(d_b), (std::vector<Node>{d_b, d_a, d_c}));
  EXPECT_EQ(members(fa), (std::vector<Node>{fa}));

  EqClassIterator it(d_a, d_ee.get());
  EqClassIterator old = it++;
  EXPECT_EQ(*old, d_a);
  EXPECT_EQ(*it, d_c);
  EXPECT_NE(old, it);
  EXPECT_TRUE(EqClassIterator().isFinished());
  EXPECT_TRUE(EqClassesIterator().isFinished());
  EqClassesIterator classesIt(d_ee.get());
  EXPECT_EQ(*classesIt++, d_true);
  EXPECT_EQ(*classesIt, d_false);
  EXPECT_EQ(classesIt, ++EqClassesIterator(d_ee.get()));

  EXPECT_EQ(d_ee->debugPrintEqc(),
            "Eqc( true ) : {  } \nEqc( false ) : {  } \nEqc( a ) : { c b  } \n"
            "Eqc( (f a) ) : {  } \n");
}

}  // namespace
}  // namespace tovra::internal::theory::eq
