// Merging in the equality engine: congruence, representatives, conflicts
// between constants, disequalities, the master engine, evaluation, and
// exact restoration on pop.
#include <random>
#include <sstream>

#include "equality_engine_fixture.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"
#include "util/rational.h"

namespace tovra::internal::theory::eq {
namespace {

TEST_F(EqualityEngineTest, AssertingTwiceTellsNothing)
{
  makeEngine();
  EXPECT_TRUE(assertEq(d_a, d_b));
  EXPECT_EQ(d_notify.take(),
            (Events{"new " + d_a.toString(),
                    "new " + d_b.toString(),
                    RecordingNotify::mergeEvent(d_a, d_b)}));
  EXPECT_FALSE(assertEq(d_a, d_b));
  EXPECT_FALSE(assertEq(d_b, d_a));
  EXPECT_TRUE(d_notify.d_events.empty());
  EXPECT_EQ(stat("mergesCount"), 1);
}

TEST_F(EqualityEngineTest, RepresentativeChoice)
{
  makeEngine();
  // Equal sizes: the class of the first side survives.
  assertEq(d_a, d_b);
  EXPECT_EQ(d_ee->getRepresentative(d_b), d_a);
  // The larger class survives.
  assertEq(d_c, d_b);
  EXPECT_EQ(d_ee->getRepresentative(d_c), d_a);
  EXPECT_EQ(d_ee->getEqualityNode(d_c).d_findId, d_ee->getNodeId(d_a));
  EXPECT_EQ(d_ee->getEqualityNode(d_ee->getNodeId(d_a)).d_size, 3u);
  // A constant always represents its class.
  assertEq(d_a, d_c1);
  EXPECT_EQ(d_ee->getRepresentative(d_b), d_c1);
  EXPECT_EQ(d_ee->getSize(d_c1), 4u);
}

TEST_F(EqualityEngineTest, CongruenceOverSeveralArguments)
{
  makeEngine();
  Node gab = g(d_a, d_b);
  Node gcd = g(d_c, d_d);
  Node fgab = f(gab);
  Node fgcd = f(gcd);
  d_ee->addTerm(fgab);
  d_ee->addTerm(fgcd);
  assertEq(d_a, d_c);
  EXPECT_FALSE(d_ee->areEqual(gab, gcd));
  d_notify.take();
  assertEq(d_b, d_d);
  // Both congruences follow within the call, inner first.
  EXPECT_TRUE(d_ee->areEqual(gab, gcd));
  EXPECT_TRUE(d_ee->areEqual(fgab, fgcd));
  EXPECT_EQ(d_notify.take(),
            (Events{RecordingNotify::mergeEvent(d_b, d_d),
                    RecordingNotify::mergeEvent(gcd, gab),
                    RecordingNotify::mergeEvent(fgab, fgcd)}));
  // Partial applications merge too, but are not reported.
  EXPECT_EQ(stat("mergesCount"), 5);
}

TEST_F(EqualityEngineTest, ConflictBetweenConstants)
{
  makeEngine();
  assertEq(d_a, d_c1);
  std::string before = d_ee->debugPrintEqc();
  d_notify.take();
  {
    context::Context::ScopedPush push(context());
    EXPECT_TRUE(assertEq(d_a, d_c2));
    EXPECT_FALSE(d_ee->consistent());
    EXPECT_EQ(d_notify.take(),
              (Events{"new " + d_c2.toString(),
                      "constants " + d_c1.toString() + " " + d_c2.toString()}));
    // The conflict is explained by the literals behind it.
    EXPECT_EQ(explain(d_c1, d_c2),
              (std::vector<TNode>{eq(d_a, d_c2), eq(d_a, d_c1)}));
    // Nothing has an effect until the pop.
    EXPECT_TRUE(assertEq(d_b, d_c));
    EXPECT_FALSE(d_ee->hasTerm(d_b));
    d_ee->addTerm(d_d);
    EXPECT_FALSE(d_ee->hasTerm(d_d));
    EXPECT_TRUE(d_notify.d_events.empty());
  }
  EXPECT_TRUE(d_ee->consistent());
  EXPECT_EQ(d_ee->debugPrintEqc(), before);
  EXPECT_TRUE(assertEq(d_b, d_c));
  EXPECT_TRUE(d_ee->areEqual(d_b, d_c));
}

TEST_F(EqualityEngineTest, Disequalities)
{
  makeEngine();
  Node lit = eq(d_a, d_b).notNode();
  EXPECT_TRUE(assertDiseq(d_a, d_b));
  EXPECT_EQ(d_notify.take().front(),
            "disequal " + d_a.toString() + " " + d_b.toString() + " "
                + lit.toString());
  EXPECT_TRUE(d_ee->areDisequal(d_a, d_b, false));
  EXPECT_TRUE(d_ee->areDisequal(d_b, d_a, false));
  EXPECT_FALSE(assertDiseq(d_a, d_b));
  EXPECT_FALSE(assertDiseq(d_b, d_a));
  EXPECT_TRUE(d_notify.d_events.empty());

  // Known through the classes: c = a, d = b.
  assertEq(d_c, d_a);
  assertEq(d_d, d_b);
  EXPECT_TRUE(d_ee->areDisequal(d_c, d_d, false));
  d_ee->addTerm(d_e);
  EXPECT_FALSE(d_ee->areDisequal(d_c, d_e, false));
  // Known through constants.
  d_ee->addTerm(d_c1);
  d_ee->addTerm(d_c2);
  EXPECT_TRUE(d_ee->areDisequal(d_c1, d_c2, false));

  // The equality of the two sides joins true while the equality is false.
  d_notify.take();
  assertEq(d_c, d_d);
  EXPECT_FALSE(d_ee->consistent());
  Events events = d_notify.take();
  EXPECT_EQ(events.back(),
            "constants " + d_false.toString() + " " + d_true.toString());
}

TEST_F(EqualityEngineTest, AssertionsOverRegisteredAndNewTerms)
{
  makeEngine();
  Node fa = f(d_a);
  Node fb = f(d_b);
  d_ee->addTerm(fa);
  d_ee->addTerm(fb);
  d_ee->addTerm(d_c);
  // Both sides registered, and one side new.
  EXPECT_TRUE(assertDiseq(fa, fb));
  EXPECT_TRUE(assertDiseq(d_c, d_d));
  EXPECT_TRUE(d_ee->areDisequal(d_d, d_c, false));
  EXPECT_FALSE(assertDiseq(fb, fa));
  EXPECT_TRUE(assertEq(d_c, d_e));
  EXPECT_FALSE(assertEq(d_e, d_c));
  EXPECT_TRUE(d_ee->consistent());
  // Congruence meets the disequality; later assertions change nothing.
  EXPECT_TRUE(assertEq(d_a, d_b));
  EXPECT_FALSE(d_ee->consistent());
  EXPECT_TRUE(assertEq(d_b, d_c));
  EXPECT_TRUE(assertDiseq(d_a, d_e));
  EXPECT_FALSE(d_ee->areEqual(d_b, d_c));
  EXPECT_FALSE(d_ee->areDisequal(d_a, d_e, false));
}

TEST_F(EqualityEngineTest, MasterEngineGetsTermsAndMerges)
{
  makeEngine();
  EqualityEngine master(*d_env, context(), "master", true);
  d_ee->setMasterEqualityEngine(&master);
  Node fa = f(d_a);
  Node fb = f(d_b);
  d_ee->addTerm(fa);
  d_ee->addTerm(fb);
  EXPECT_TRUE(master.hasTerm(fa));
  EXPECT_TRUE(master.hasTerm(d_a));
  // The internal operator stays behind.
  EXPECT_FALSE(master.hasTerm(d_f));
  assertEq(d_a, d_b);
  EXPECT_TRUE(master.areEqual(d_a, d_b));
  // Opaque in the master, so equal only because the merge was forwarded.
  EXPECT_TRUE(master.areEqual(fa, fb));
  d_ee->setMasterEqualityEngine(nullptr);
}

/** Folds sums of integer constants. */
class SumRewriter : public TheoryRewriter
{
 public:
  explicit SumRewriter(NodeManager* nm) : TheoryRewriter(nm) {}
  RewriteResponse preRewrite(TNode n) override
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  RewriteResponse postRewrite(TNode n) override
  {
    if (n.getKind() != kind::ADD)
    {
      return RewriteResponse(RewriteStatus::DONE, n);
    }
    Rational sum;
    for (const TNode& child : n)
    {
      if (!child.isConst())
      {
        return RewriteResponse(RewriteStatus::DONE, n);
      }
      sum += child.getConst<Rational>();
    }
    return RewriteResponse(RewriteStatus::DONE, nodeManager()->mkConstInt(sum));
  }
};

TEST_F(EqualityEngineTest, InterpretedApplicationsAreEvaluated)
{
  SumRewriter rewriter(&d_nm);
  d_env->getRewriter()->registerTheoryRewriter(THEORY_ARITH, &rewriter);
  makeEngine();
  d_ee->addFunctionKind(kind::ADD, true);
  Node x = d_nm.mkVar("x", d_nm.integerType());
  auto num = [this](int i) {
    return d_nm.mkConstInt(Rational(i));
  };
  Node constSum = d_nm.mkNode(kind::ADD, num(1), num(2));
  d_ee->addTerm(constSum);
  EXPECT_EQ(d_ee->getRepresentative(constSum), num(3));

  // Evaluated once its arguments are known to be constants.
  Node sum = d_nm.mkNode(kind::ADD, x, num(1));
  d_ee->addTerm(sum);
  EXPECT_EQ(d_ee->getRepresentative(sum), sum);
  {
    context::Context::ScopedPush push(context());
    assertEq(x, num(2));
    EXPECT_EQ(d_ee->getRepresentative(sum), num(3));
    EXPECT_TRUE(d_ee->areEqual(sum, constSum));
    EXPECT_EQ(explain(sum, num(3)), std::vector<TNode>{eq(x, num(2))});
  }
  EXPECT_EQ(d_ee->getRepresentative(sum), sum);
  // Counted down again after the pop: a different value conflicts.
  assertEq(sum, num(4));
  assertEq(x, num(2));
  EXPECT_FALSE(d_ee->consistent());
  d_env->getRewriter()->registerTheoryRewriter(THEORY_ARITH, nullptr);
}

/** Everything the engine answers about a fixed set of terms. */
std::string snapshot(EqualityEngine& ee, const std::vector<Node>& terms)
{
  std::stringstream ss;
  ss << ee.consistent() << "\n" << ee.debugPrintEqc();
  for (const Node& t : terms)
  {
    if (!ee.hasTerm(t))
    {
      ss << t << " -\n";
      continue;
    }
    ss << t << " " << ee.getNodeId(t) << " " << ee.getRepresentative(t) << " "
       << ee.getEqualityNode(ee.getRepresentative(t)).d_size;
    for (const Node& s : terms)
    {
      if (ee.hasTerm(s) && ee.consistent())
      {
        ss << (ee.areDisequal(t, s, false) ? "!" : ".");
      }
    }
    for (TheoryId tag : {THEORY_UF, THEORY_ARITH})
    {
      ss << " "
         << (ee.isTriggerTerm(t, tag) ? ee.getTriggerTermRepresentative(t, tag)
                                      : TNode());
    }
    ss << "\n";
  }
  return ss.str();
}

TEST_F(EqualityEngineTest, PopRestoresEverythingExactly)
{
  makeEngine();
  std::vector<Node> atoms{d_a, d_b, d_c, d_d, d_e, d_c1, d_c2};
  std::vector<Node> terms = atoms;
  std::vector<Node> predicates;
  for (const Node& x : atoms)
  {
    terms.push_back(f(x));
    terms.push_back(g(x, d_a));
    predicates.push_back(p(x));
  }
  std::vector<Node> all = terms;
  all.insert(all.end(), predicates.begin(), predicates.end());
  std::mt19937 rng(42);
  auto pick = [&](const std::vector<Node>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
  };
  std::vector<std::string> saved;
  for (int round = 0; round < 600; ++round)
  {
    uint32_t op = std::uniform_int_distribution<uint32_t>(0, 9)(rng);
    if (op == 0 || (op == 1 && context()->getLevel() > 5))
    {
      if (context()->getLevel() > 0)
      {
        context()->pop();
        ASSERT_EQ(snapshot(*d_ee, all), saved.back()) << "round " << round;
        saved.pop_back();
      }
    }
    else if (op == 1)
    {
      saved.push_back(snapshot(*d_ee, all));
      context()->push();
    }
    else if (op <= 4)
    {
      assertEq(pick(terms), pick(terms));
    }
    else if (op == 5)
    {
      assertDiseq(pick(terms), pick(terms));
    }
    else if (op == 6)
    {
      assertPred(pick(predicates), rng() % 2 == 0);
    }
    else if (op == 7)
    {
      d_ee->addTriggerPredicate(pick(predicates));
    }
    else
    {
      d_ee->addTriggerTerm(pick(terms), op == 8 ? THEORY_UF : THEORY_ARITH);
    }
  }
  while (context()->getLevel() > 0)
  {
    context()->pop();
    ASSERT_EQ(snapshot(*d_ee, all), saved.back());
    saved.pop_back();
  }
}

}  // namespace
}  // namespace tovra::internal::theory::eq
