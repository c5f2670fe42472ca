// The model builder on models whose classes are made by hand.
#include <memory>
#include <sstream>
#include <vector>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "theory/ee_setup_info.h"
#include "theory/output_channel.h"
#include "theory/theory.h"
#include "theory/theory_model_builder.h"
#include "model_test_fixture.h"

namespace tovra::internal::theory {
namespace {

/** Opens the helpers of the builder to the tests. */
class TestBuilder : public TheoryEngineModelBuilder
{
 public:
  using TheoryEngineModelBuilder::addToTypeList;
  using TheoryEngineModelBuilder::assignConstantRep;
  using TheoryEngineModelBuilder::Assigner;
  using TheoryEngineModelBuilder::debugCheckModel;
  using TheoryEngineModelBuilder::evaluateEqc;
  using TheoryEngineModelBuilder::involvesUSort;
  using TheoryEngineModelBuilder::isAssignable;
  using TheoryEngineModelBuilder::isAssignerActive;
  using TheoryEngineModelBuilder::isCdtValueMatch;
  using TheoryEngineModelBuilder::isExcludedUSortValue;
  using TheoryEngineModelBuilder::normalize;
  using TheoryEngineModelBuilder::TheoryEngineModelBuilder;

  bool preProcessBuildModel(TheoryModel*) override { return d_preProcess; }
  void debugModel(TheoryModel*) override { ++d_debugModelCalls; }

  bool d_preProcess = true;
  int d_debugModelCalls = 0;
};

/**
 * A theory over uninterpreted functions without a theory engine: its facts
 * go straight to its equality engine; it hands a value of its own over.
 */
class FakeUfTheory : public Theory
{
 public:
  FakeUfTheory(Env& env, OutputChannel& out)
      : Theory(THEORY_UF, env, out, Valuation(nullptr), "fake")
  {
  }
  bool needsEqualityEngine(EeSetupInfo& esi) override
  {
    esi.d_name = "fake::ee";
    return true;
  }
  void finishInit() override
  {
    getEqualityEngine()->addFunctionKind(kind::APPLY_UF);
  }
  TheoryRewriter* getTheoryRewriter() override { return nullptr; }
  ProofRuleChecker* getProofChecker() override { return nullptr; }
  std::string identify() const override { return "FakeUfTheory"; }

  /** What the default check does with the facts. */
  void processFacts()
  {
    for (auto it = factsBegin(); it != factsEnd(); ++it)
    {
      TNode fact = it->d_assertion;
      bool polarity = fact.getKind() != kind::NOT;
      TNode atom = polarity ? fact : fact[0];
      if (atom.getKind() == kind::EQUAL)
      {
        getEqualityEngine()->assertEquality(atom, polarity, fact);
      }
      else
      {
        getEqualityEngine()->assertPredicate(atom, polarity, fact);
      }
    }
  }

  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override
  {
    d_termSet = termSet;
    for (const Node& t : d_skeletons)
    {
      m->assertSkeleton(t);
    }
    return true;
  }

  std::vector<Node> d_skeletons;
  std::set<Node> d_termSet;
};

class TheoryModelBuilderTest : public ModelTest
{
 protected:
  TheoryModelBuilderTest() : d_builder(std::make_unique<TestBuilder>(*d_env))
  {
  }

  /** A fresh model and a builder that sees the current options. */
  TheoryModel& model(bool funcValues = true)
  {
    d_builder = std::make_unique<TestBuilder>(*d_env);
    return makeModel(funcValues);
  }
  /** Registers t in the model's engine as a class of its own. */
  void add(TNode t) { d_modelEe->addTerm(t); }
  Node ite(TNode c, TNode t, TNode e)
  {
    return d_nm.mkNode(kind::ITE, {c, t, e});
  }

  std::unique_ptr<TestBuilder> d_builder;
};

TEST_F(TheoryModelBuilderTest, ClassesWithValuesArePublishedAsFound)
{
  TheoryModel& m = model();
  m.assertPredicate(d_p, true);
  m.assertPredicate(d_q, false);
  m.assertEquality(d_a, value(3), true);
  EXPECT_TRUE(d_builder->buildModel(&m));
  EXPECT_EQ(m.getRepresentative(d_p), d_true);
  EXPECT_EQ(m.getRepresentative(d_q), d_false);
  EXPECT_EQ(m.getRepresentative(d_a), value(3));
  // The value is recorded as standing for its class.
  EXPECT_EQ(m.getRepSet()->getTermForRepresentative(value(3)),
            d_modelEe->getRepresentative(d_a));
}

TEST_F(TheoryModelBuilderTest, RefusedPreProcessingChangesNothing)
{
  TheoryModel& m = model();
  add(d_a);
  d_builder->d_preProcess = false;
  EXPECT_FALSE(d_builder->buildModel(&m));
  EXPECT_EQ(m.getRepresentative(d_a), d_a);
  EXPECT_FALSE(m.getRepSet()->hasListFor(d_u));
}

TEST_F(TheoryModelBuilderTest, PendingClassesGetFreshValues)
{
  TheoryModel& m = model();
  add(d_a);
  add(d_b);
  m.assertEquality(d_c, value(0), true);
  add(d_p);
  add(d_q);
  EXPECT_TRUE(d_builder->buildModel(&m));
  // Fresh values skip the one in use, in class order.
  EXPECT_EQ(m.getRepresentative(d_a), value(1));
  EXPECT_EQ(m.getRepresentative(d_b), value(2));
  EXPECT_EQ(m.getValue(d_a.eqNode(d_b)), d_false);
  // Classes of a finite type all get its first value.
  EXPECT_EQ(m.getRepresentative(d_p), d_false);
  EXPECT_EQ(m.getRepresentative(d_q), d_false);
  EXPECT_EQ(m.getCardinality(d_u), 3u);
}

TEST_F(TheoryModelBuilderTest, FiniteModelFindingNumbersTheClassesOfASort)
{
  options().write_quantifiers().finiteModelFind = true;
  TheoryModel& m = model();
  add(d_a);
  m.assertEquality(d_b, value(5), true);
  EXPECT_TRUE(d_builder->buildModel(&m));
  // Whatever value was found: the sort's values in class order.
  EXPECT_EQ(m.getRepresentative(d_a), value(0));
  EXPECT_EQ(m.getRepresentative(d_b), value(1));
}

TEST_F(TheoryModelBuilderTest, EvaluationNormalisationAndDeadlock)
{
  TheoryModel& m = model();
  m.assertPredicate(d_p, true);
  // {a, ite(p, U1, U0)} evaluates to U1.
  m.assertEquality(d_a, ite(d_p, value(1), value(0)), true);
  // {c, ite(p, U2, b)} has an asserted representative that normalises.
  Node cIte = ite(d_p, value(2), d_b);
  m.assertEquality(d_c, cIte, true);
  m.assertSkeleton(cIte);
  EXPECT_TRUE(d_builder->buildModel(&m));
  EXPECT_EQ(m.getRepresentative(d_a), value(1));
  EXPECT_EQ(m.getRepresentative(d_c), value(2));

  // {x, ite(p, y, x)} and {y, ite(p, x, y)} each need the other's value.
  TheoryModel& dead = model();
  Node x = d_nm.mkVar("x", d_u);
  Node y = d_nm.mkVar("y", d_u);
  dead.assertPredicate(d_p, true);
  dead.assertEquality(x, ite(d_p, y, x), true);
  dead.assertEquality(y, ite(d_p, x, y), true);
  EXPECT_FALSE(d_builder->buildModel(&dead));
}

TEST_F(TheoryModelBuilderTest, ExclusionSetsSteerTheValues)
{
  TheoryModel& m = model();
  add(d_p);
  add(d_a);
  add(d_b);
  m.assertEquality(d_c, value(0), true);
  m.setAssignmentExclusionSet(d_p, {d_false});
  // a must differ from the class of c, b from U0 and U1.
  m.setAssignmentExclusionSet(d_a, {d_c});
  m.setAssignmentExclusionSet(d_b, {value(0), value(1)});
  EXPECT_TRUE(d_builder->buildModel(&m));
  EXPECT_EQ(m.getRepresentative(d_p), d_true);
  EXPECT_EQ(m.getRepresentative(d_a), value(1));
  EXPECT_EQ(m.getRepresentative(d_b), value(2));
}

TEST_F(TheoryModelBuilderTest, ExhaustedExclusionGroupFailsTheBuild)
{
  TheoryModel& m = model();
  add(d_p);
  add(d_q);
  // Both classes draw from one enumerator without true: the second one
  // finds no value. The build fails; nothing escapes.
  m.setAssignmentExclusionSetGroup({d_p, d_q}, {d_true});
  EXPECT_FALSE(d_builder->buildModel(&m));

  TheoryModel& m2 = model();
  add(d_p);
  m2.setAssignmentExclusionSet(d_p, {d_true, d_false});
  EXPECT_FALSE(d_builder->buildModel(&m2));
}

TEST_F(TheoryModelBuilderTest, AssignerWaitsForExcludedClasses)
{
  TheoryModel& m = model();
  Node x = d_nm.mkVar("x", d_u);
  add(x);
  Node rx = d_modelEe->getRepresentative(x);
  TestBuilder::Assigner a;
  a.initialize(d_u, nullptr, {value(0), rx});
  EXPECT_FALSE(d_builder->isAssignerActive(&m, a));
  d_builder->assignConstantRep(&m, rx, value(1));
  EXPECT_TRUE(d_builder->isAssignerActive(&m, a));
  EXPECT_EQ(a.d_excluded, (std::vector<Node>{value(0), value(1)}));
  EXPECT_EQ(a.getNextAssignment(), value(2));
  EXPECT_EQ(a.getNextAssignment(), value(3));
}

TEST_F(TheoryModelBuilderTest, NormaliseAndEvaluate)
{
  TheoryModel& m = model();
  TypeNode ut = d_nm.mkFunctionType({d_u}, d_u);
  Node g = d_nm.mkVar("g", ut);
  Node h = d_nm.mkVar("h", ut);
  Node y = d_nm.mkVar("y", d_u);
  Node gy = d_nm.mkNode(kind::APPLY_UF, {g, y});
  Node hgy = d_nm.mkNode(kind::APPLY_UF, {h, gy});
  add(gy);
  add(y);
  Node ry = d_modelEe->getRepresentative(y);
  d_builder->assignConstantRep(&m, ry, value(0));
  EXPECT_EQ(d_builder->normalize(&m, ry, false), value(0));
  EXPECT_EQ(d_builder->normalize(&m, ry, true), value(0));
  // With evalOnly, normalisation descends through g(y), whose class has
  // no value, to y.
  Node hg0 =
      d_nm.mkNode(kind::APPLY_UF, {h, d_nm.mkNode(kind::APPLY_UF, {g, value(0)})});
  EXPECT_EQ(d_builder->normalize(&m, hgy, false), hgy);
  TheoryModel& m2 = model();
  add(gy);
  add(y);
  d_builder->assignConstantRep(&m2, d_modelEe->getRepresentative(y), value(0));
  EXPECT_EQ(d_builder->normalize(&m2, hgy, true), hg0);
  // A class of variables and applications only has nothing to evaluate.
  EXPECT_TRUE(d_builder->evaluateEqc(&m2, d_modelEe->getRepresentative(gy))
                  .isNull());
}

TEST_F(TheoryModelBuilderTest, ModelCheckFailureIsAnException)
{
  options().write_smt().debugCheckModels = true;
  TheoryModel& m = model();
  // The engine does not know that (not q) and q cannot both be true.
  m.assertPredicate(d_q, true);
  m.assertEquality(d_nm.mkNode(kind::NOT, {d_q}), d_true, true);
  ASSERT_TRUE(d_builder->buildModel(&m));
  // An incomplete answer is never checked.
  d_builder->postProcessModel(true, &m);
  try
  {
    d_builder->postProcessModel(false, &m);
    FAIL() << "no exception";
  }
  catch (const Exception& e)
  {
    std::string msg = e.what();
    EXPECT_EQ(msg.rfind("Model check failed (val == rep)\n", 0), 0u) << msg;
    EXPECT_NE(msg.find("Failed representative check:\nn: (not q)\n"
                       "getValue(n): false\nrep: true\n"),
              std::string::npos)
        << msg;
  }
  EXPECT_EQ(d_builder->d_debugModelCalls, 0);

  // A consistent model passes and reaches the hook.
  TheoryModel& ok = model();
  ok.assertPredicate(d_q, true);
  add(d_a);
  ASSERT_TRUE(d_builder->buildModel(&ok));
  d_builder->postProcessModel(false, &ok);
  EXPECT_EQ(d_builder->d_debugModelCalls, 1);
}

TEST_F(TheoryModelBuilderTest, AssignableTermsAndTypeOrder)
{
  model();
  std::vector<TypeNode> list;
  std::unordered_set<TypeNode> visiting;
  TypeNode e = d_nm.mkSort("E");
  TypeNode arrSet = NodeManager::mkArrayType(d_u, d_nm.mkTypeNode(kind::SET_TYPE, e));
  d_builder->addToTypeList(arrSet, list, visiting);
  EXPECT_EQ(list,
            (std::vector<TypeNode>{d_u, e, d_nm.mkTypeNode(kind::SET_TYPE, e), arrSet}));
  visiting.clear();
  d_builder->addToTypeList(arrSet, list, visiting);
  EXPECT_EQ(list.size(), 4u);

  EXPECT_TRUE(d_builder->isAssignable(d_a));
  EXPECT_TRUE(d_builder->isAssignable(f(d_a)));
  EXPECT_TRUE(d_builder->isAssignable(d_f));
  EXPECT_FALSE(d_builder->isAssignable(value(0)));
  EXPECT_FALSE(d_builder->isAssignable(ite(d_p, d_a, d_b)));
}

TEST_F(TheoryModelBuilderTest, CodatatypeAndUninterpretedValueChecks)
{
  model();
  // Constructor terms cannot be typed before the datatypes theory exists:
  // only the cases that need none are checked here.
  EXPECT_TRUE(TestBuilder::isCdtValueMatch(value(0), value(0)));
  EXPECT_FALSE(TestBuilder::isCdtValueMatch(value(0), value(1)));
  EXPECT_TRUE(TestBuilder::isCdtValueMatch(d_a, d_b));
  EXPECT_TRUE(TestBuilder::isCdtValueMatch(value(0), d_b));

  // list = cons(head: U, tail: list) | nil
  DType decl("list");
  auto cons = std::make_shared<DTypeConstructor>("cons");
  cons->addArg("head", d_u);
  cons->addArgSelf("tail");
  decl.addConstructor(cons);
  decl.addConstructor(std::make_shared<DTypeConstructor>("nil"));
  TypeNode list = d_nm.mkDatatypeType(decl);
  EXPECT_TRUE(d_builder->involvesUSort(list));
  EXPECT_TRUE(d_builder->involvesUSort(NodeManager::mkArrayType(
      d_nm.booleanType(), d_nm.mkTypeNode(kind::SET_TYPE, d_u))));
  EXPECT_FALSE(d_builder->involvesUSort(d_nm.booleanType()));

  std::map<TypeNode, uint32_t> counts{{d_u, 2}};
  std::map<Node, bool> visited;
  TypeNode w = d_nm.mkSort("W");
  EXPECT_FALSE(d_builder->isExcludedUSortValue(counts, value(w, 0), visited));
  // Asking created an entry for the sort.
  EXPECT_EQ(counts.at(w), 0u);
  visited.clear();
  EXPECT_FALSE(d_builder->isExcludedUSortValue(counts, value(1), visited));
  visited.clear();
  EXPECT_TRUE(d_builder->isExcludedUSortValue(counts, value(2), visited));
  visited.clear();
  // A term that holds such a value.
  Node inside = d_nm.mkNode(kind::AND, {d_p, value(1).eqNode(value(2))});
  EXPECT_TRUE(d_builder->isExcludedUSortValue(counts, inside, visited));
  visited.clear();
  Node fine = d_nm.mkNode(kind::AND, {d_p, value(1).eqNode(value(0))});
  EXPECT_FALSE(d_builder->isExcludedUSortValue(counts, fine, visited));
}

TEST_F(TheoryModelBuilderTest, ModelOfAFakeTheory)
{
  TheoryModel& m = model();
  OutputChannel out(d_env->getStatisticsRegistry(), nullptr, THEORY_UF);
  FakeUfTheory uf(*d_env, out);
  uf.finishInitStandalone();
  Node pred = d_nm.mkVar("P", d_nm.mkFunctionType({d_u}, d_nm.booleanType()));
  Node fb = f(d_b);
  Node pb = d_nm.mkNode(kind::APPLY_UF, {pred, d_b});
  uf.assertFact(d_a.eqNode(fb), true);
  uf.assertFact(d_b.eqNode(d_a).notNode(), true);
  uf.assertFact(pb, true);
  uf.processFacts();

  std::set<Node> termSet;
  uf.collectAssertedTerms(termSet, false, m.getIrrelevantKinds());
  ASSERT_TRUE(uf.collectModelInfo(&m, termSet));
  // Equalities are irrelevant: only their sides were collected.
  EXPECT_EQ(uf.d_termSet, (std::set<Node>{d_a, d_b, fb, pb}));
  ASSERT_TRUE(d_builder->buildModel(&m));
  Node va = m.getValue(d_a);
  Node vb = m.getValue(d_b);
  std::set<Node> values{va, vb};
  EXPECT_EQ(values, (std::set<Node>{value(0), value(1)}));
  EXPECT_EQ(m.getValue(fb), va);
  EXPECT_EQ(m.getValue(pb), d_true);
  EXPECT_EQ(m.getValue(d_a.eqNode(d_b)), d_false);
  // f is defined by its one application; its default is that value.
  Node fval = m.getValue(d_f);
  ASSERT_EQ(fval.getKind(), kind::LAMBDA);
  EXPECT_EQ(fval[1], va);
  EXPECT_EQ(m.getValue(f(value(7))), va);
  // The default of P is the value of its last application.
  EXPECT_EQ(m.getValue(d_nm.mkNode(kind::APPLY_UF, {pred, d_a})), d_true);
}

}  // namespace
}  // namespace tovra::internal::theory
