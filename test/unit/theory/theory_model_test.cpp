// The theory model: classes added by hand, values, evaluation, function
// values, exclusion sets, model core and heap.
#include <set>
#include <vector>

#include "expr/node_algorithm.h"
#include "theory/theory_model_builder.h"
#include "theory/ee/equality_engine_iterator.h"
#include "model_test_fixture.h"

namespace tovra::internal::theory {
namespace {

using TheoryModelTest = ModelTest;

TEST_F(TheoryModelTest, KindSetsAfterSetUpSurviveReset)
{
  TheoryModel& on = makeModel(true);
  EXPECT_EQ(on.getName(), "DefaultModel");
  EXPECT_EQ(on.getIrrelevantKinds(),
            (std::set<Kind>{kind::EQUAL, kind::NOT}));
  on.setIrrelevantKind(kind::AND);
  on.reset();
  EXPECT_EQ(on.getIrrelevantKinds(),
            (std::set<Kind>{kind::EQUAL, kind::NOT, kind::AND}));
  EXPECT_TRUE(on.areFunctionValuesEnabled());
  // With function values on, an application of a function symbol that the
  // model does not know is evaluated through the function's value.
  EXPECT_EQ(on.getValue(f(d_a)), value(0));

  TheoryModel& off = makeModel(false);
  EXPECT_FALSE(off.areFunctionValuesEnabled());
  // Off: applications are semi-evaluated; with non-constant arguments and
  // no equal term they stay as they are.
  EXPECT_EQ(off.getValue(f(d_a)), f(d_a));
}

TEST_F(TheoryModelTest, AssertionsAndClassQueries)
{
  TheoryModel& m = makeModel();
  // Trivial facts leave the engine alone.
  EXPECT_TRUE(m.assertEquality(d_a, d_a, true));
  EXPECT_FALSE(m.hasTerm(d_a));
  EXPECT_TRUE(m.assertPredicate(d_true, true));
  EXPECT_TRUE(m.assertPredicate(d_false, false));

  EXPECT_TRUE(m.assertEquality(d_a, d_b, true));
  EXPECT_TRUE(m.assertEquality(d_a, d_c, false));
  EXPECT_TRUE(m.assertPredicate(d_p, true));
  EXPECT_TRUE(m.assertPredicate(d_a.eqNode(d_b), true));
  EXPECT_TRUE(m.hasTerm(d_a));
  EXPECT_TRUE(m.areEqual(d_a, d_b));
  EXPECT_TRUE(m.areEqual(d_c, d_c));
  EXPECT_FALSE(m.areEqual(d_a, d_c));
  EXPECT_TRUE(m.areDisequal(d_b, d_c));
  EXPECT_FALSE(m.areDisequal(d_a, d_b));
  Node x = d_nm.mkVar("x", d_u);
  EXPECT_TRUE(m.areEqual(x, x));
  EXPECT_FALSE(m.areDisequal(d_a, x));
  // A term the model does not know is its own representative.
  EXPECT_EQ(m.getRepresentative(x), x);
  EXPECT_EQ(m.getRepresentative(d_f), d_f);
  EXPECT_TRUE(m.areEqual(d_p, d_true));

  // Two different constants in one class: a conflict.
  EXPECT_TRUE(m.assertEquality(d_c, value(0), true));
  EXPECT_FALSE(m.assertEquality(d_c, value(1), true));
}

TEST_F(TheoryModelTest, CopiesAnEqualityEngineRestrictedToTerms)
{
  context::Context ctx;
  eq::EqualityEngine source(*d_env, &ctx, "source", false);
  source.addFunctionKind(kind::APPLY_UF);
  Node eqAB = d_a.eqNode(d_b);
  Node eqBC = d_b.eqNode(value(0));
  source.assertEquality(eqAB, true, eqAB);
  source.assertEquality(eqBC, true, eqBC);
  source.assertPredicate(d_p, false, d_p.notNode());
  source.assertEquality(d_q.eqNode(d_p.notNode()), true, d_q);
  source.addTerm(d_c);
  TheoryModel& m = makeModel();
  std::set<Node> termSet{d_a, d_p};
  EXPECT_TRUE(m.assertEqualityEngine(&source, &termSet));
  // Constants are always copied; b and c are not in the set.
  EXPECT_TRUE(m.areEqual(d_a, value(0)));
  EXPECT_FALSE(m.hasTerm(d_b));
  EXPECT_FALSE(m.hasTerm(d_c));
  EXPECT_TRUE(m.areEqual(d_p, d_false));
  EXPECT_FALSE(m.hasTerm(d_q));

  TheoryModel& all = makeModel();
  EXPECT_TRUE(all.assertEqualityEngine(&source, nullptr));
  EXPECT_TRUE(all.areEqual(d_b, value(0)));
  EXPECT_TRUE(all.hasTerm(d_c));
  EXPECT_TRUE(all.areEqual(d_q, d_p.notNode()));
}

TEST_F(TheoryModelTest, ValuesOfTerms)
{
  TheoryModel& m = makeModel();
  Node fa = f(d_a);
  Node lam = d_nm.mkNode(kind::LAMBDA,
                         {d_nm.mkNode(kind::BOUND_VAR_LIST,
                                      {NodeManager::mkBoundVar("x", d_u)}),
                          value(1)});
  struct Case
  {
    Node term;
    bool value;
  };
  std::vector<Case> cases{
      {d_a, false},
      {value(0), true},
      {d_true, true},
      {lam, true},
      {d_nm.mkNullaryOperator(d_nm.realType(), kind::PI), true},
      {fa, false},
      {d_nm.mkNode(kind::AND, {d_p, d_true}), false},
      {d_nm.mkNode(kind::NOT, {d_true}), false},  // rewrites to false
      {d_nm.mkNode(kind::APPLY_UF, {lam, value(0)}), false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(m.isValue(c.term), c.value) << c.term;
    // The second answer comes from the attributes on the term.
    EXPECT_EQ(m.isValue(c.term), c.value) << c.term;
  }
  EXPECT_TRUE(m.isBaseModelValue(lam));
  EXPECT_FALSE(m.isBaseModelValue(d_nm.mkNullaryOperator(d_nm.realType(), kind::PI)));
}

TEST_F(TheoryModelTest, CardinalityAndDomainElements)
{
  TheoryModel& m = makeModel();
  EXPECT_EQ(m.getCardinality(d_u), 1u);
  std::vector<Node> ground = m.getDomainElements(d_u);
  EXPECT_EQ(ground, (std::vector<Node>{value(0)}));
  m.assignRepresentative(d_a, d_a, false);
  m.assignRepresentative(d_b, d_b, false);
  m.assignRepresentative(d_c, d_c, false);
  EXPECT_EQ(m.getCardinality(d_u), 3u);
  EXPECT_EQ(m.getDomainElements(d_u),
            (std::vector<Node>{value(0), value(1), value(2)}));
  EXPECT_EQ(m.getDomainElements(d_nm.booleanType()),
            (std::vector<Node>{d_false}));
}

TEST_F(TheoryModelTest, EvaluationUsesClassesCachesAndKinds)
{
  TheoryModel& m = makeModel();
  m.assertEquality(d_a, value(1), true);
  m.assertPredicate(d_p, true);
  Node x = d_nm.mkVar("x", d_u);
  // A term of the model gets its class's value.
  EXPECT_EQ(m.getValue(d_a), value(1));
  EXPECT_EQ(m.getValue(d_p), d_true);
  // A term the model knows nothing of gets the first value of its type.
  EXPECT_EQ(m.getValue(x), value(0));
  EXPECT_EQ(m.getModelValue(x), value(0));
  // Terms over them are evaluated through their children.
  EXPECT_EQ(m.getValue(d_nm.mkNode(kind::AND, {d_p, d_q})), d_false);
  EXPECT_EQ(m.getValue(d_a.eqNode(x)), d_false);
  EXPECT_EQ(m.getValue(d_nm.mkNode(kind::ITE, {d_p, d_a, x})), value(1));
  // Constants and bound variables are their own values.
  Node bv = NodeManager::mkBoundVar("y", d_u);
  EXPECT_EQ(m.getModelValue(bv), bv);
  EXPECT_EQ(m.getModelValue(value(2)), value(2));
  // The function value of f is applied, also to a bound variable.
  EXPECT_EQ(m.getModelValue(f(bv)), value(0));
  // The evaluated form of a deep term, with no native recursion.
  Node deep = d_p;
  for (int i = 0; i < 100000; ++i)
  {
    deep = d_nm.mkNode(kind::XOR, {deep, d_q});
  }
  EXPECT_EQ(m.getValue(deep), d_true);
}

TEST_F(TheoryModelTest, SemiEvaluationByEqualTerms)
{
  TheoryModel& m = makeModel(false);
  Node fa = f(d_a);
  Node fb = f(d_b);
  m.assertEquality(d_a, value(0), true);
  m.assertEquality(fa, value(2), true);
  m.assertEquality(d_b, value(0), true);
  m.assertEquality(d_c, value(1), true);
  // f(b) has the argument values of f(a).
  EXPECT_EQ(m.evaluateSemiEvalTerm(fb), value(2));
  EXPECT_EQ(m.getValue(fb), value(2));
  EXPECT_EQ(m.getModelValueArgs(fb), (std::vector<Node>{value(0)}));
  // No equal term: f(c) stands for itself, an application to constants
  // gets the first value of the range.
  EXPECT_TRUE(m.evaluateSemiEvalTerm(f(d_c)).isNull());
  EXPECT_EQ(m.getValue(f(d_c)), f(d_c));
  EXPECT_EQ(m.getValue(f(value(1))), value(0));
  // An application over a bound variable stands for itself.
  Node bv = NodeManager::mkBoundVar("y", d_u);
  EXPECT_EQ(m.getModelValue(f(bv)), f(bv));
  // So does a term of an unevaluated kind whose rebuilt form is no
  // constant.
  Node x = d_nm.mkVar("x", d_u);
  m.setUnevaluatedKind(kind::APPLY_UF);
  EXPECT_EQ(m.getModelValue(f(x)), f(x));
  EXPECT_TRUE(m.isLegalElimination(d_a));
  EXPECT_FALSE(m.isLegalElimination(f(x)));
}

TEST_F(TheoryModelTest, SimplifyReplacesSymbolsByValues)
{
  TheoryModel& m = makeModel();
  m.assertPredicate(d_p, false);
  Node ground = d_nm.mkNode(kind::AND, {d_true, d_true});
  EXPECT_EQ(m.simplify(ground), ground);
  EXPECT_EQ(m.simplify(d_nm.mkNode(kind::OR, {d_p, d_q})), d_false);
}

TEST_F(TheoryModelTest, ExclusionSetsModelCoreAndHeap)
{
  TheoryModel& m = makeModel();
  std::vector<Node> group;
  std::vector<Node> eset;
  EXPECT_FALSE(m.hasAssignmentExclusionSets());
  EXPECT_FALSE(m.getAssignmentExclusionSet(d_a, group, eset));
  m.setAssignmentExclusionSet(d_a, {value(0)});
  m.setAssignmentExclusionSet(d_a, {value(0)});
  EXPECT_TRUE(m.getAssignmentExclusionSet(d_a, group, eset));
  EXPECT_EQ(group, (std::vector<Node>{d_a}));
  EXPECT_EQ(eset, (std::vector<Node>{value(0), value(0)}));

  m.setAssignmentExclusionSetGroup({d_b, d_c, d_f}, {value(1)});
  group.clear();
  eset.clear();
  EXPECT_TRUE(m.getAssignmentExclusionSet(d_f, group, eset));
  EXPECT_EQ(group, (std::vector<Node>{d_b, d_c, d_f}));
  EXPECT_EQ(eset, (std::vector<Node>{value(1)}));
  m.setAssignmentExclusionSetGroup({}, {value(2)});

  EXPECT_TRUE(m.isModelCoreSymbol(d_a));
  m.setUsingModelCore();
  EXPECT_TRUE(m.isUsingModelCore());
  EXPECT_FALSE(m.isModelCoreSymbol(d_a));
  m.recordModelCoreSymbol(d_a);
  EXPECT_TRUE(m.isModelCoreSymbol(d_a));

  Node heap;
  Node nil;
  m.setHeapModel(d_a, Node::null());
  EXPECT_FALSE(m.getHeapModel(heap, nil));
  EXPECT_TRUE(heap.isNull());
  m.setHeapModel(d_a, d_b);
  EXPECT_TRUE(m.getHeapModel(heap, nil));
  EXPECT_EQ(heap, d_a);
  EXPECT_EQ(nil, d_b);

  m.reset();
  EXPECT_FALSE(m.hasAssignmentExclusionSets());
  EXPECT_FALSE(m.isUsingModelCore());
  EXPECT_TRUE(m.isModelCoreSymbol(d_b));
  EXPECT_FALSE(m.getHeapModel(heap, nil));
}

TEST_F(TheoryModelTest, DebugTextListsClassesAndRepresentatives)
{
  TheoryModel& m = makeModel();
  m.assertEquality(d_a, d_b, true);
  m.assignRepresentative(m.getEqualityEngine()->getRepresentative(d_a),
                         value(0),
                         false);
  std::string text = m.debugPrintModelEqc();
  EXPECT_EQ(text.rfind("--- Equivalence classes:\n", 0), 0u);
  std::stringstream line;
  line << m.getEqualityEngine()->getRepresentative(d_a) << " -> " << value(0)
       << "\n---\n";
  EXPECT_NE(text.find("--- Representative map: \n" + line.str()),
            std::string::npos);
}

TEST_F(TheoryModelTest, FunctionValuesFromApplications)
{
  TheoryModel& m = makeModel();
  TypeNode ut = d_nm.mkFunctionType({d_u}, d_u);
  Node g = d_nm.mkVar("g", ut);
  Node h = d_nm.mkVar("h", ut);
  Node fa = f(d_a);
  Node fb = f(d_b);
  m.assertEquality(d_a, value(1), true);
  m.assertEquality(d_b, value(2), true);
  m.assertEquality(fa, value(3), true);
  m.assertEquality(fb, value(4), true);
  TheoryEngineModelBuilder builder(*d_env);
  ASSERT_TRUE(builder.buildModel(&m));
  EXPECT_TRUE(m.hasUfTerms(d_f));
  EXPECT_EQ(m.getUfTerms(d_f), (std::vector<Node>{fa, fb}));
  EXPECT_FALSE(m.hasUfTerms(g));
  EXPECT_TRUE(m.getUfTerms(g).empty());
  EXPECT_FALSE(m.hasAssignedFunctionDefinition(d_f));
  // Mode "first": the default is the value of the last application.
  auto apply = [&](TNode fun, TNode arg) {
    return m.getValue(d_nm.mkNode(kind::APPLY_UF, {fun, arg}));
  };
  EXPECT_EQ(apply(d_f, value(1)), value(3));
  EXPECT_EQ(apply(d_f, value(2)), value(4));
  EXPECT_EQ(apply(d_f, value(9)), value(4));
  EXPECT_TRUE(m.hasAssignedFunctionDefinition(d_f));
  Node fval = m.getValue(d_f);
  ASSERT_EQ(fval.getKind(), kind::LAMBDA);
  EXPECT_EQ(fval[0][0].getName(), "_arg_1");
  // Assigned once: a later default changes nothing.
  m.assignFunctionDefault(d_f);
  EXPECT_EQ(m.getValue(d_f), fval);
  // Without applications: the constant function of the first value.
  EXPECT_EQ(m.getValue(g)[1], value(0));
  EXPECT_TRUE(m.isAssignableUf(g));
  EXPECT_FALSE(m.isAssignableUf(fval));
  // An explicit definition wins over the default.
  Node lam = d_nm.mkNode(
      kind::LAMBDA, {d_nm.mkNode(kind::BOUND_VAR_LIST, {fval[0][0]}), value(7)});
  m.assignFunctionDefinition(h, lam);
  EXPECT_EQ(apply(h, value(0)), value(7));
  // Reset forgets every function value.
  m.reset();
  EXPECT_FALSE(m.hasAssignedFunctionDefinition(d_f));
  EXPECT_FALSE(m.hasAssignedFunctionDefinition(h));
}

TEST_F(TheoryModelTest, DefaultFunctionValueModes)
{
  options().write_theory().defaultFunctionValueMode =
      options::DefaultFunctionValueMode::FirstEnum;
  TheoryModel& m = makeModel();
  m.assertEquality(f(d_a), value(3), true);
  m.assertEquality(d_a, value(1), true);
  TheoryEngineModelBuilder builder(*d_env);
  ASSERT_TRUE(builder.buildModel(&m));
  auto apply = [&](TNode fun, TNode arg) {
    return m.getValue(d_nm.mkNode(kind::APPLY_UF, {fun, arg}));
  };
  EXPECT_EQ(apply(d_f, value(1)), value(3));
  EXPECT_EQ(apply(d_f, value(2)), value(0));

  options().write_theory().defaultFunctionValueMode =
      options::DefaultFunctionValueMode::Hole;
  m.reset();
  TypeNode ut = d_nm.mkFunctionType({d_u}, d_u);
  Node g = d_nm.mkVar("g", ut);
  Node gval = m.getValue(g);
  Node fval = m.getValue(d_f);
  // One placeholder per range type.
  EXPECT_EQ(gval[1], fval[1]);
  EXPECT_EQ(gval[1].getKind(), kind::SKOLEM);
}

/**
 * The UF rewriter, except that lambdas stay lambdas: turning them into
 * function array constants needs the arrays theory.
 */
class LambdaKeepingUfRewriter : public uf::TheoryUfRewriter
{
 public:
  using uf::TheoryUfRewriter::TheoryUfRewriter;
  RewriteResponse postRewrite(TNode n) override
  {
    return n.getKind() == kind::LAMBDA
               ? RewriteResponse(RewriteStatus::DONE, n)
               : uf::TheoryUfRewriter::postRewrite(n);
  }
};

TEST_F(TheoryModelTest, HigherOrderFunctionValues)
{
  LambdaKeepingUfRewriter ufRewriter(&d_nm);
  d_env->getRewriter()->registerTheoryRewriter(THEORY_UF, &ufRewriter);
  TheoryModel& m = makeModel(true, true);
  TypeNode ut = d_nm.mkFunctionType({d_u}, d_u);
  Node g = d_nm.mkVar("g", ut);
  Node h = d_nm.mkVar("h", ut);
  auto ho = [&](TNode fun, TNode arg) {
    return d_nm.mkNode(kind::HO_APPLY, {fun, arg});
  };
  m.assertEquality(ho(d_f, value(1)), value(5), true);
  m.assertEquality(ho(d_f, value(2)), value(6), true);
  m.assertEquality(g, h, true);
  TheoryEngineModelBuilder builder(*d_env);
  ASSERT_TRUE(builder.buildModel(&m));
  // The later application is the outer test; the default is the first
  // value of the range.
  Node fval = m.getRepresentative(d_f);
  ASSERT_EQ(fval.getKind(), kind::LAMBDA);
  auto at = [&](TNode lam, TNode arg) {
    return d_env->getRewriter()->rewrite(
        d_nm.mkNode(kind::APPLY_UF, {lam, arg}));
  };
  EXPECT_EQ(at(fval, value(1)), value(5));
  EXPECT_EQ(at(fval, value(2)), value(6));
  EXPECT_EQ(at(fval, value(3)), value(0));
  // A value given to one term of a class goes to the others without one.
  Node lam = d_nm.mkNode(
      kind::LAMBDA, {d_nm.mkNode(kind::BOUND_VAR_LIST, {fval[0][0]}), value(7)});
  m.assignFunctionDefinition(g, lam);
  EXPECT_TRUE(m.hasAssignedFunctionDefinition(h));
  EXPECT_EQ(m.getRepresentative(h), lam);
  EXPECT_EQ(at(m.getValue(h), value(0)), value(7));
  d_env->getRewriter()->registerTheoryRewriter(THEORY_UF, &d_ufRewriter);
}

}  // namespace
}  // namespace tovra::internal::theory
