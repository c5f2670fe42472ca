// The theory state's equality questions, the valuation, the care graph,
// and the small identifier types that travel with inferences.
#include <sstream>

#include "theory/care_pair_argument_callback.h"
#include "theory_interface_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::CareGraph;
using theory::CarePair;
using theory::EqualityStatus;
using theory::Theory;

class TheoryStateTest : public TheoryInterfaceTest
{
 protected:
  theory::TheoryState& state() { return d_theory->d_state; }

  void assertFacts(const std::vector<Node>& facts)
  {
    for (const Node& fact : facts)
    {
      d_theory->assertFact(fact, false);
    }
    d_theory->check(Theory::EFFORT_STANDARD);
  }

  template <class T>
  static std::string print(const T& value)
  {
    std::ostringstream out;
    out << value;
    return out.str();
  }
};

TEST_F(TheoryStateTest, TermsTheEngineHasNeverSeen)
{
  makeTheory();
  EXPECT_TRUE(state().areDisequal(d_c1, d_c2));
  EXPECT_FALSE(state().areDisequal(d_c1, d_a));
  EXPECT_FALSE(state().areDisequal(d_a, d_c1));
  EXPECT_FALSE(state().areDisequal(d_a, d_a));
  EXPECT_FALSE(state().areDisequal(d_c1, d_c1));
  EXPECT_TRUE(state().areEqual(d_a, d_a));
  EXPECT_EQ(state().getRepresentative(d_a), d_a);
  std::vector<Node> eqc;
  state().getEquivalenceClass(d_a, eqc);
  EXPECT_EQ(eqc, std::vector<Node>{d_a});

  // Without an equality engine at all.
  RecordingTheory bare(*d_env, *d_out, theory::Valuation(d_engine.get()));
  EXPECT_TRUE(bare.d_state.areEqual(d_b, d_b));
  EXPECT_FALSE(bare.d_state.areEqual(d_a, d_b));
  EXPECT_TRUE(bare.d_state.areDisequal(d_c1, d_c2));
}

TEST_F(TheoryStateTest, ClassesWithConstants)
{
  makeTheory();
  assertFacts({eq(d_a, d_c1), eq(d_b, d_c)});
  EXPECT_EQ(state().getRepresentative(d_a), d_c1);
  EXPECT_TRUE(state().areDisequal(d_a, d_c2));
  EXPECT_TRUE(state().areDisequal(d_c2, d_a));
  EXPECT_FALSE(state().areDisequal(d_a, d_b));
  EXPECT_FALSE(state().areEqual(d_a, d_c2));
  EXPECT_TRUE(state().areEqual(d_a, d_c1));
  std::vector<Node> eqc;
  state().getEquivalenceClass(d_a, eqc);
  EXPECT_EQ(std::set<Node>(eqc.begin(), eqc.end()),
            (std::set<Node>{d_a, d_c1}));
  EXPECT_EQ(eqc[0], d_c1);

  // The disequality rests on the constant representing a's class.
  std::vector<Node> exp;
  state().explainDisequal(d_a, d_c2, exp);
  EXPECT_EQ(exp, std::vector<Node>{eq(d_a, d_c1)});
}

TEST_F(TheoryStateTest, DisequalitiesOfTheEngine)
{
  makeTheory();
  assertFacts({eq(d_a, d_b).notNode()});
  EXPECT_TRUE(state().areDisequal(d_a, d_b));
  std::vector<Node> exp;
  state().explainDisequal(d_a, d_b, exp);
  EXPECT_EQ(exp, std::vector<Node>{eq(d_a, d_b).notNode()});
}

TEST_F(TheoryStateTest, TheConflictFlagFollowsTheSatContext)
{
  makeTheory();
  satContext()->push();
  state().notifyInConflict();
  EXPECT_TRUE(state().isInConflict());
  satContext()->pop();
  EXPECT_FALSE(state().isInConflict());
}

TEST_F(TheoryStateTest, AssignedPredicatesAreNoTriggers)
{
  makeTheory();
  Node pa = p(d_a);
  fakeEngines().d_satLiterals.insert(pa);
  fakeEngines().d_satValues[pa] = true;
  state().addEqualityEngineTriggerPredicate(pa);
  EXPECT_TRUE(d_ee->hasTerm(pa));
  assertFacts({eq(d_a, d_b), p(d_b).notNode()});
  EXPECT_TRUE(fakeEngines().d_propagations.empty());
}

TEST_F(TheoryStateTest, ValuationOfSatLiterals)
{
  theory::Valuation val(d_engine.get());
  fakeEngines().d_satLiterals = {d_x, d_y};
  fakeEngines().d_satValues[d_x] = true;
  EXPECT_EQ(val.getSatValue(d_x), d_true);
  EXPECT_EQ(val.getSatValue(d_x.notNode()), d_false);
  EXPECT_TRUE(val.getSatValue(d_y.notNode()).isNull());
  bool value = false;
  EXPECT_TRUE(val.hasSatValue(d_x.notNode(), value));
  EXPECT_FALSE(value);
  EXPECT_FALSE(val.hasSatValue(d_y));
  // Not a SAT literal: no value is asked for.
  fakeEngines().d_satValues[d_z] = true;
  EXPECT_FALSE(val.hasSatValue(d_z));
  EXPECT_TRUE(val.isSatLiteral(d_y));
}

TEST_F(TheoryStateTest, ValuationWithoutAModel)
{
  theory::Valuation none(nullptr);
  EXPECT_EQ(none.getModel(), nullptr);
  EXPECT_EQ(none.getSortInference(), nullptr);
  none.setIrrelevantKind(kind::APPLY_UF);
  theory::Valuation val(d_engine.get());
  EXPECT_EQ(val.getModel(), nullptr);
  val.setIrrelevantKind(kind::APPLY_UF);
  val.setUnevaluatedKind(kind::APPLY_UF);
  val.setSemiEvaluatedKind(kind::APPLY_UF);
  EXPECT_FALSE(val.needCheck());
}

TEST_F(TheoryStateTest, EqualityStatuses)
{
  using theory::equalityStatusCompatible;
  EXPECT_TRUE(equalityStatusCompatible(theory::EQUALITY_TRUE,
                                       theory::EQUALITY_TRUE_IN_MODEL));
  EXPECT_TRUE(equalityStatusCompatible(theory::EQUALITY_FALSE_AND_PROPAGATED,
                                       theory::EQUALITY_FALSE_IN_MODEL));
  EXPECT_FALSE(equalityStatusCompatible(theory::EQUALITY_TRUE,
                                        theory::EQUALITY_FALSE_IN_MODEL));
  EXPECT_FALSE(equalityStatusCompatible(theory::EQUALITY_UNKNOWN,
                                        theory::EQUALITY_UNKNOWN));
  EXPECT_FALSE(equalityStatusCompatible(theory::EQUALITY_FALSE,
                                        theory::EQUALITY_UNKNOWN));
  EXPECT_EQ(print(theory::EQUALITY_TRUE_AND_PROPAGATED),
            "EQUALITY_TRUE_AND_PROPAGATED");
  EXPECT_EQ(print(theory::EQUALITY_UNKNOWN), "EQUALITY_UNKNOWN");
  EXPECT_DEATH(print(static_cast<EqualityStatus>(7)),
               "Unhandled case encountered");
}

TEST_F(TheoryStateTest, IncompleteIdsAndLemmaProperties)
{
  using theory::IncompleteId;
  using theory::LemmaProperty;
  EXPECT_EQ(print(IncompleteId::NONE), "NONE");
  EXPECT_EQ(print(IncompleteId::UF_CARD_MODE), "UF_CARD_MODE");
  EXPECT_EQ(print(IncompleteId::UNKNOWN), "UNKNOWN");
  EXPECT_EQ(static_cast<uint32_t>(IncompleteId::UNKNOWN), 25u);
  EXPECT_EQ(print(static_cast<IncompleteId>(26)), "?IncompleteId?");

  LemmaProperty p = LemmaProperty::REMOVABLE | LemmaProperty::LOCAL;
  EXPECT_EQ(print(p), "{ REMOVABLE LOCAL }");
  EXPECT_EQ(print(LemmaProperty::NONE), "NONE");
  EXPECT_TRUE(theory::isLemmaPropertyRemovable(p));
  EXPECT_TRUE(theory::isLemmaPropertyLocal(p));
  EXPECT_FALSE(theory::isLemmaPropertySendAtoms(p));
  p |= LemmaProperty::SEND_ATOMS;
  EXPECT_TRUE(theory::isLemmaPropertySendAtoms(p));
  p &= LemmaProperty::SEND_ATOMS | LemmaProperty::NEEDS_JUSTIFY;
  EXPECT_EQ(p, LemmaProperty::SEND_ATOMS);
  EXPECT_FALSE(theory::isLemmaPropertyNeedsJustify(p));
  EXPECT_TRUE(theory::isLemmaPropertyInprocess(LemmaProperty::INPROCESS));
  EXPECT_EQ(print(LemmaProperty::NEEDS_JUSTIFY | LemmaProperty::INPROCESS),
            "{ NEEDS_JUSTIFY INPROCESS }");
}

TEST_F(TheoryStateTest, CarePairsAreUnordered)
{
  makeTheory();
  CareGraph graph;
  d_theory->d_careGraphStep = [&]() {
    d_theory->addCarePair(d_a, d_b);
    d_theory->addCarePair(d_b, d_a);
  };
  d_theory->getCareGraph(&graph);
  ASSERT_EQ(graph.size(), 1u);
  EXPECT_EQ(*graph.begin(), CarePair(d_a, d_b, theory::THEORY_UF));
  // Pairs accumulate across computations.
  d_theory->d_careGraphStep = [&]() { d_theory->addCarePair(d_a, d_c); };
  d_theory->getCareGraph(&graph);
  EXPECT_EQ(graph.size(), 2u);
  EXPECT_LT(CarePair(d_a, d_b, theory::THEORY_BUILTIN),
            CarePair(d_a, d_b, theory::THEORY_UF));
}

TEST_F(TheoryStateTest, DefaultCareGraphOfSharedTerms)
{
  makeTheory();
  TypeNode intType = d_nm.integerType();
  Node i = d_nm.mkVar("i", intType);
  Node j = d_nm.mkVar("j", intType);
  Node k = d_nm.mkVar("k", intType);
  for (const Node& t : {i, d_x, j, k})
  {
    d_theory->addSharedTerm(t);
  }
  fakeEngines().setStatus(i, j, theory::EQUALITY_TRUE_AND_PROPAGATED);
  fakeEngines().setStatus(i, k, theory::EQUALITY_FALSE);
  fakeEngines().setStatus(j, k, theory::EQUALITY_FALSE_AND_PROPAGATED);
  CareGraph graph;
  d_theory->getCareGraph(&graph);
  // The boolean is never paired with the integers.
  EXPECT_EQ(graph, (CareGraph{CarePair(i, k, theory::THEORY_UF)}));

  fakeEngines().setStatus(i, j, theory::EQUALITY_TRUE_IN_MODEL);
  graph.clear();
  d_theory->getCareGraph(&graph);
  EXPECT_EQ(graph,
            (CareGraph{CarePair(i, k, theory::THEORY_UF),
                       CarePair(i, j, theory::THEORY_UF)}));
}

TEST_F(TheoryStateTest, CarePairsOfApplicationArguments)
{
  makeTheory();
  d_theory->addSharedTerm(d_a);
  d_theory->addSharedTerm(d_b);
  d_theory->addSharedTerm(d_c);
  d_ee->addTerm(f(d_a));
  d_ee->addTerm(f(d_c));
  assertFacts({eq(d_b, d_c)});
  theory::CarePairArgumentCallback callback(*d_theory);
  CareGraph graph;
  d_theory->d_careGraphStep = [&]() {
    callback.processData(f(d_a), f(d_c));
  };
  d_theory->getCareGraph(&graph);
  // The pair is made of the trigger terms of the arguments' classes.
  TNode rep = d_ee->getTriggerTermRepresentative(d_c, theory::THEORY_UF);
  EXPECT_EQ(graph, (CareGraph{CarePair(d_a, rep, theory::THEORY_UF)}));

  // Applications already equal add nothing.
  assertFacts({eq(f(d_a), f(d_c))});
  graph.clear();
  d_theory->getCareGraph(&graph);
  EXPECT_TRUE(graph.empty());
}

TEST_F(TheoryStateTest, PathsOfTheArgumentWalk)
{
  makeTheory();
  d_theory->addSharedTerm(d_a);
  d_theory->addSharedTerm(d_b);
  d_theory->addSharedTerm(d_c);
  assertFacts({eq(d_a, d_b).notNode()});
  theory::CarePairArgumentCallback callback(*d_theory);
  EXPECT_TRUE(callback.considerPath(d_a, d_a));
  EXPECT_FALSE(callback.considerPath(d_c1, d_c2));
  EXPECT_FALSE(callback.considerPath(d_a, d_b));
  EXPECT_TRUE(callback.considerPath(d_a, d_c));
  // Disequal by the engine's answer for the trigger terms.
  fakeEngines().setStatus(d_a, d_c, theory::EQUALITY_FALSE_IN_MODEL);
  EXPECT_FALSE(callback.considerPath(d_a, d_c));
  fakeEngines().setStatus(d_a, d_c, theory::EQUALITY_TRUE_IN_MODEL);
  EXPECT_TRUE(callback.considerPath(d_a, d_c));
}

}  // namespace
}  // namespace tovra::internal::test
