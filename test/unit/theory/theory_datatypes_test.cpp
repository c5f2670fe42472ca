// The datatypes theory solver over its own equality engine, with the fake
// theory and propositional engines recording what it sends.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datatypes_fixture.h"
#include "expr/node_traversal.h"
#include "fake_engines.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "rewriter_test_rewriters.h"
#include "smt/env.h"
#include "theory/datatypes/theory_datatypes.h"
#include "theory/ee/equality_engine.h"
#include "theory/engine/theory_engine.h"
#include "theory/logic_info.h"
#include "theory/output_channel.h"
#include "theory/rewriter.h"
#include "util/exception.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::LemmaProperty;
using theory::Theory;
using theory::datatypes::TheoryDatatypes;

class TheoryDatatypesTest : public DatatypesFixture
{
 protected:
  TheoryDatatypesTest() : d_env(std::make_unique<Env>(&d_nm, nullptr))
  {
    fakeEngines() = FakeEngines();
  }
  ~TheoryDatatypesTest() override
  {
    d_dt.reset();
    fakeEngines() = FakeEngines();
  }

  Options& options() { return d_env->getOptions(); }

  /** The theory for the logic, set up as the engine would. */
  TheoryDatatypes& makeTheory(const std::string& logic = "QF_DT")
  {
    d_env->getLogicInfo() = LogicInfo(logic);
    d_env->getLogicInfo().lock();
    d_env->finishInit(nullptr);
    d_engine = std::make_unique<TheoryEngine>(*d_env);
    d_propEngine = std::make_unique<prop::PropEngine>(*d_env, d_engine.get());
    d_engine->setPropEngine(d_propEngine.get());
    d_out = std::make_unique<theory::OutputChannel>(
        d_env->getStatisticsRegistry(), d_engine.get(),
        theory::THEORY_DATATYPES);
    d_dt = std::make_unique<TheoryDatatypes>(
        *d_env, *d_out, theory::Valuation(d_engine.get()));
    for (theory::TheoryId tid = theory::THEORY_BUILTIN;
         tid < theory::THEORY_SAT_SOLVER;
         ++tid)
    {
      d_others.push_back(std::make_unique<ScriptedRewriter>(&d_nm));
      d_env->getRewriter()->registerTheoryRewriter(
          tid, tid == theory::THEORY_DATATYPES ? d_dt->getTheoryRewriter()
                                                : d_others.back().get());
    }
    d_dt->finishInitStandalone();
    return *d_dt;
  }
  theory::eq::EqualityEngine& ee() { return *d_dt->getEqualityEngine(); }

  /** Preregisters the subterms of n, children first. */
  void preRegister(const Node& n)
  {
    d_keep.push_back(n);
    for (TNode t : NodeDfsIterable(n))
    {
      if (d_preregistered.insert(t).second
          && d_env->theoryOf(t) == theory::THEORY_DATATYPES)
      {
        d_dt->preRegisterTerm(t);
      }
    }
  }
  /** Preregisters the atom of lit and asserts lit as a SAT literal. */
  void assertFact(const Node& lit)
  {
    Node atom = lit.getKind() == kind::NOT ? lit[0] : lit;
    fakeEngines().d_satLiterals.insert(atom);
    fakeEngines().d_satValues[atom] = lit.getKind() != kind::NOT;
    preRegister(atom);
    d_keep.push_back(lit);
    d_dt->assertFact(lit, true);
  }
  void check(Theory::Effort e = Theory::EFFORT_FULL) { d_dt->check(e); }
  static std::vector<FakeEngines::Sent>& conflicts()
  {
    return fakeEngines().d_conflicts;
  }
  static std::vector<FakeEngines::Sent>& lemmas()
  {
    return fakeEngines().d_lemmas;
  }
  /** The literals of a conflict or explanation, in any order. */
  static std::set<Node> literals(const Node& n)
  {
    if (n.getKind() == kind::AND)
    {
      return std::set<Node>(n.begin(), n.end());
    }
    return {n};
  }
  /** The literals of the only conflict sent, with its identifier. */
  std::set<Node> conflict(InferenceId id)
  {
    EXPECT_EQ(conflicts().size(), 1u);
    if (conflicts().empty())
    {
      return {};
    }
    EXPECT_EQ(conflicts()[0].d_id, id);
    return literals(conflicts()[0].d_node.getNode());
  }
  Node cons(const Node& h, const Node& t) { return app(d_list, 1, {h, t}); }
  Node sc(const Node& h, const Node& t) { return app(d_stream, 0, {h, t}); }

  std::unique_ptr<Env> d_env;
  std::vector<std::unique_ptr<ScriptedRewriter>> d_others;
  std::unique_ptr<TheoryEngine> d_engine;
  std::unique_ptr<prop::PropEngine> d_propEngine;
  std::unique_ptr<theory::OutputChannel> d_out;
  std::unique_ptr<TheoryDatatypes> d_dt;
  std::vector<Node> d_keep;
  std::set<Node> d_preregistered;
};

TEST_F(TheoryDatatypesTest, SetUpAndRefusals)
{
  makeTheory();
  EXPECT_EQ(ee().identify(), "theory::datatypes::ee");
  EXPECT_EQ(d_dt->identify(), "TheoryDatatypes");
  EXPECT_FALSE(d_dt->needsCheckLastEffort());
  // D = d(D) has no value.
  DType nwf("D");
  auto c = ctor("d");
  c->addArgSelf("s");
  nwf.addConstructor(c);
  TypeNode d = d_nm.mkDatatypeType(nwf);
  try
  {
    d_dt->preRegisterTerm(d_nm.mkVar("z", d));
    FAIL() << "no exception";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(std::string(e.what()), "Cannot handle non-well-founded datatype D");
  }
  TypeNode nested = mkDatatype("N", {{"leaf", {}}});
  (void)nested;
  Node m = d_nm.mkNode(kind::MATCH, d_x,
                       d_nm.mkNode(kind::MATCH_CASE, d_nil, d_a),
                       d_nm.mkNode(kind::MATCH_BIND_CASE,
                                   d_nm.mkNode(kind::BOUND_VAR_LIST,
                                               NodeManager::mkBoundVar(d_list)),
                                   NodeManager::mkBoundVar(d_list), d_b));
  try
  {
    d_dt->preRegisterTerm(m);
    FAIL() << "no exception";
  }
  catch (const SafeLogicException& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "Match terms not available in this configuration, try "
              "--datatypes-exp.");
  }
}

TEST_F(TheoryDatatypesTest, CodatatypesCanBeSwitchedOff)
{
  options().write_datatypes().datatypesExp = false;
  makeTheory();
  EXPECT_THROW(d_dt->preRegisterTerm(d_nm.mkVar("s", d_stream)),
               SafeLogicException);
}

TEST_F(TheoryDatatypesTest, UnificationAndClash)
{
  makeTheory();
  Node l = d_nm.mkVar("l", d_list);
  assertFact(d_x.eqNode(cons(d_a, l)));
  assertFact(d_x.eqNode(cons(d_b, d_y)));
  check();
  EXPECT_TRUE(conflicts().empty());
  EXPECT_TRUE(ee().areEqual(d_a, d_b));
  EXPECT_TRUE(ee().areEqual(l, d_y));
  assertFact(d_y.eqNode(d_nil));
  assertFact(l.eqNode(cons(d_a, d_nil)));
  check();
  std::set<Node> conf = conflict(InferenceId::DATATYPES_CLASH_CONFLICT);
  // The explanation is in asserted literals only.
  EXPECT_EQ(conf, (std::set<Node>{d_x.eqNode(cons(d_a, l)),
                                  d_x.eqNode(cons(d_b, d_y)),
                                  d_y.eqNode(d_nil),
                                  l.eqNode(cons(d_a, d_nil))}));
}

TEST_F(TheoryDatatypesTest, TesterConflicts)
{
  makeTheory();
  assertFact(d_x.eqNode(d_y));
  assertFact(tester(d_list, 0, d_y).notNode());
  assertFact(tester(d_list, 0, d_x));
  check();
  // The congruence of the two testers may find it first.
  ASSERT_FALSE(conflicts().empty());
  EXPECT_EQ(literals(conflicts()[0].d_node.getNode()),
            (std::set<Node>{tester(d_list, 0, d_y).notNode(),
                            tester(d_list, 0, d_x),
                            d_x.eqNode(d_y)}));
}

TEST_F(TheoryDatatypesTest, TesterAgainstConstructorTerm)
{
  makeTheory();
  assertFact(d_x.eqNode(cons(d_a, d_y)));
  assertFact(tester(d_list, 0, d_x));
  check();
  EXPECT_EQ(conflict(InferenceId::DATATYPES_TESTER_CONFLICT),
            (std::set<Node>{tester(d_list, 0, d_x),
                            d_x.eqNode(cons(d_a, d_y))}));
}

TEST_F(TheoryDatatypesTest, LabelExhaustionAndItsExplanation)
{
  makeTheory();
  Node isCons = tester(d_list, 1, d_x);
  preRegister(isCons);
  assertFact(tester(d_list, 0, d_x).notNode());
  check(Theory::EFFORT_STANDARD);
  // is-cons(x) was inferred; its propagation is explained by the asserted
  // negated tester, not by the internal fact.
  EXPECT_TRUE(ee().areEqual(isCons, d_true));
  EXPECT_EQ(d_dt->explain(isCons).getNode(),
            tester(d_list, 0, d_x).notNode());
  // And the class was instantiated with its constructor: a lemma, since
  // the head is of an uninterpreted sort, which may be finite.
  Node inst = cons(sel(d_list, 1, 0, d_x), sel(d_list, 1, 1, d_x));
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::DATATYPES_INST);
  EXPECT_EQ(lemmas()[0].d_node.getNode(),
            d_nm.mkNode(kind::IMPLIES, isCons, d_x.eqNode(inst)));
}

TEST_F(TheoryDatatypesTest, SelectorsCollapseOnConstructorTerms)
{
  makeTheory();
  Node head = sel(d_list, 1, 0, d_x);
  Node tailOfNil = sel(d_list, 1, 1, d_y);
  preRegister(head.eqNode(d_b));
  preRegister(tailOfNil.eqNode(d_x));
  assertFact(d_x.eqNode(cons(d_a, d_nil)));
  assertFact(d_y.eqNode(d_nil));
  check();
  // Collapsing a selector of a sort other than a datatype is a lemma.
  Node collapse = d_nm.mkNode(
      kind::IMPLIES, d_x.eqNode(cons(d_a, d_nil)), head.eqNode(d_a));
  size_t found = 0;
  for (const FakeEngines::Sent& l : lemmas())
  {
    if (l.d_id == InferenceId::DATATYPES_COLLAPSE_SEL)
    {
      ++found;
      EXPECT_EQ(l.d_node.getNode(), collapse);
    }
  }
  EXPECT_EQ(found, 1u);
  // A selector of another constructor stays open.
  EXPECT_FALSE(ee().areEqual(tailOfNil, d_nil));
}

TEST_F(TheoryDatatypesTest, Cycles)
{
  makeTheory();
  assertFact(d_x.eqNode(cons(d_a, d_y)));
  assertFact(d_y.eqNode(cons(d_b, d_x)));
  check();
  EXPECT_EQ(conflict(InferenceId::DATATYPES_CYCLE),
            (std::set<Node>{d_x.eqNode(cons(d_a, d_y)),
                            d_y.eqNode(cons(d_b, d_x))}));
}

TEST_F(TheoryDatatypesTest, CyclesThroughCodatatypesAreAllowed)
{
  makeTheory();
  Node s = d_nm.mkVar("s", d_stream);
  assertFact(s.eqNode(sc(d_true, s)));
  check();
  EXPECT_TRUE(conflicts().empty());
  EXPECT_TRUE(lemmas().empty());
}

TEST_F(TheoryDatatypesTest, BisimilarStreamsOfPeriodsOneToThree)
{
  makeTheory();
  Node t = d_true;
  Node f = d_false;
  // x has period 1, y period 2, z period 3: all are true forever.
  Node x = d_nm.mkVar("sx", d_stream);
  Node y1 = d_nm.mkVar("sy1", d_stream);
  Node y2 = d_nm.mkVar("sy2", d_stream);
  Node z1 = d_nm.mkVar("sz1", d_stream);
  Node z2 = d_nm.mkVar("sz2", d_stream);
  Node z3 = d_nm.mkVar("sz3", d_stream);
  Node w = d_nm.mkVar("sw", d_stream);
  assertFact(x.eqNode(sc(t, x)));
  assertFact(y1.eqNode(sc(t, y2)));
  assertFact(y2.eqNode(sc(t, y1)));
  assertFact(z1.eqNode(sc(t, z2)));
  assertFact(z2.eqNode(sc(t, z3)));
  assertFact(z3.eqNode(sc(t, z1)));
  // w alternates: not bisimilar to the others.
  Node w2 = d_nm.mkVar("sw2", d_stream);
  assertFact(w.eqNode(sc(t, w2)));
  assertFact(w2.eqNode(sc(f, w)));
  check();
  EXPECT_TRUE(conflicts().empty());
  EXPECT_TRUE(ee().areEqual(x, y1));
  EXPECT_TRUE(ee().areEqual(x, y2));
  EXPECT_TRUE(ee().areEqual(x, z3));
  EXPECT_FALSE(ee().areEqual(x, w));
  EXPECT_FALSE(ee().areEqual(w, w2));
  // Keeping them apart is a conflict explained by the definitions.
  Node deq = x.eqNode(z2).notNode();
  assertFact(deq);
  check();
  ASSERT_FALSE(conflicts().empty());
  std::set<Node> expected{deq,
                          x.eqNode(sc(t, x)),
                          z1.eqNode(sc(t, z2)),
                          z2.eqNode(sc(t, z3)),
                          z3.eqNode(sc(t, z1))};
  for (const Node& l : literals(conflicts()[0].d_node.getNode()))
  {
    EXPECT_TRUE(expected.count(l) == 1) << l;
  }
}

TEST_F(TheoryDatatypesTest, BisimilarTreesThatReturnAtDifferentDepths)
{
  // t = c(e, t, u) and u = c(e, t, t) are one infinite tree.
  DType d("T", true);
  auto c = ctor("c", {{"hd", d_bool}});
  c->addArgSelf("l");
  c->addArgSelf("r");
  d.addConstructor(c);
  TypeNode tt = d_nm.mkDatatypeType(d);
  makeTheory();
  Node t = d_nm.mkVar("t", tt);
  Node u = d_nm.mkVar("u", tt);
  Node e = d_nm.mkVar("e", d_bool);
  assertFact(t.eqNode(app(tt, 0, {e, t, u})));
  assertFact(u.eqNode(app(tt, 0, {e, t, t})));
  check();
  EXPECT_TRUE(ee().areEqual(t, u));
}

TEST_F(TheoryDatatypesTest, SplitsOnlyWhereNeeded)
{
  makeTheory();
  // An enumeration is split at once.
  Node e = d_nm.mkVar("e", d_enum);
  preRegister(e.eqNode(app(d_enum, 0)));
  check();
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::DATATYPES_SPLIT);
  EXPECT_EQ(lemmas()[0].d_property, LemmaProperty::SEND_ATOMS);
  EXPECT_EQ(lemmas()[0].d_node.getNode(), d_nm.mkNode(kind::OR,
                                                      {tester(d_enum, 0, e),
                                                       tester(d_enum, 1, e),
                                                       tester(d_enum, 2, e)}));
}

TEST_F(TheoryDatatypesTest, PairwiseDistinctListsAreNeverSplit)
{
  makeTheory();
  Node z = d_nm.mkVar("z", d_list);
  assertFact(d_x.eqNode(d_y).notNode());
  assertFact(d_x.eqNode(z).notNode());
  assertFact(d_y.eqNode(z).notNode());
  check();
  EXPECT_TRUE(lemmas().empty());
  // A selector makes the class need its constructor.
  preRegister(sel(d_list, 1, 0, d_x).eqNode(d_a));
  check();
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_node.getNode(),
            d_nm.mkNode(kind::OR, tester(d_list, 0, d_x), tester(d_list, 1, d_x)));
}

TEST_F(TheoryDatatypesTest, BinarySplits)
{
  options().write_datatypes().dtBinarySplit = true;
  makeTheory();
  Node e = d_nm.mkVar("e", d_enum);
  preRegister(e.eqNode(app(d_enum, 0)));
  check();
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::DATATYPES_BINARY_SPLIT);
  // The tester of a constructor without arguments, rewritten.
  Node t = e.eqNode(app(d_enum, 0));
  EXPECT_EQ(lemmas()[0].d_node.getNode(), d_nm.mkNode(kind::OR, t, t.notNode()));
  EXPECT_EQ(fakeEngines().d_phases.size(), 1u);
}

TEST_F(TheoryDatatypesTest, RecursiveSingletonsForceTwoElements)
{
  TypeNode us = mkStream("us", d_u);
  makeTheory();
  Node s1 = d_nm.mkVar("s1", us);
  Node s2 = d_nm.mkVar("s2", us);
  assertFact(s1.eqNode(s2).notNode());
  check();
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::DATATYPES_REC_SINGLETON_FORCE_DEQ);
  Node lem = lemmas()[0].d_node.getNode();
  ASSERT_EQ(lem.getKind(), kind::NOT);
  EXPECT_EQ(lem[0][0].getType(), d_u);
}

TEST_F(TheoryDatatypesTest, RecursiveSingletonsInQuantifiedLogics)
{
  TypeNode us = mkStream("us", d_u);
  makeTheory("UFDT");
  Node s1 = d_nm.mkVar("s1", us);
  Node s2 = d_nm.mkVar("s2", us);
  assertFact(s1.eqNode(s2).notNode());
  check();
  ASSERT_FALSE(lemmas().empty());
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::DATATYPES_REC_SINGLETON_EQ);
  Node lem = lemmas()[0].d_node.getNode();
  ASSERT_EQ(lem.getKind(), kind::OR);
  EXPECT_EQ(lem[0].getKind(), kind::NOT);
  EXPECT_EQ(lem[0][0].getKind(), kind::FORALL);
  EXPECT_EQ(lem[1].getKind(), kind::EQUAL);
}

TEST_F(TheoryDatatypesTest, SingletonsWithoutSortsAreEqual)
{
  DType d("one", true);
  auto c = ctor("o");
  c->addArgSelf("next");
  d.addConstructor(c);
  TypeNode one = d_nm.mkDatatypeType(d);
  EXPECT_EQ(one.getCardinalityClass(), CardinalityClass::ONE);
  makeTheory();
  Node s1 = d_nm.mkVar("o1", one);
  Node s2 = d_nm.mkVar("o2", one);
  assertFact(s1.eqNode(s2).notNode());
  check();
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::DATATYPES_REC_SINGLETON_EQ);
  EXPECT_EQ(lemmas()[0].d_node.getNode().getKind(), kind::EQUAL);
}

TEST_F(TheoryDatatypesTest, ClassRecordsFollowTheSatContext)
{
  // nat = zero | succ(pred: nat): instantiations stay internal facts.
  DType d("nat");
  d.addConstructor(ctor("zero"));
  auto succ = ctor("succ");
  succ->addArgSelf("pred");
  d.addConstructor(succ);
  TypeNode nat = d_nm.mkDatatypeType(d);
  makeTheory();
  Node n = d_nm.mkVar("n", nat);
  context::Context* c = d_env->getContext();
  Node isZero = tester(nat, 0, n);
  preRegister(isZero);
  c->push();
  assertFact(tester(nat, 1, n));
  check(Theory::EFFORT_STANDARD);
  Node inst = app(nat, 1, {sel(nat, 1, 0, n)});
  EXPECT_TRUE(ee().hasTerm(inst) && ee().areEqual(n, inst));
  c->pop();
  // The tester and the instantiation are gone: the opposite tester is no
  // conflict, and the class is instantiated again.
  assertFact(isZero);
  check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(conflicts().empty());
  EXPECT_TRUE(ee().areEqual(n, app(nat, 0)));
  EXPECT_FALSE(ee().hasTerm(inst) && ee().areEqual(n, inst));
}

TEST_F(TheoryDatatypesTest, HeightBoundZero)
{
  makeTheory();
  Node zero = d_nm.mkConstInt(Rational(0));
  Node hb = d_nm.mkNode(kind::DT_HEIGHT_BOUND, d_x, zero);
  preRegister(hb);
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::DATATYPES_HEIGHT_ZERO);
  EXPECT_EQ(lemmas()[0].d_node.getNode(), hb.eqNode(tester(d_list, 0, d_x)));
  // Once per term and user level.
  d_dt->preRegisterTerm(hb);
  EXPECT_EQ(lemmas().size(), 1u);
}

TEST_F(TheoryDatatypesTest, EntailedTesters)
{
  makeTheory();
  assertFact(d_x.eqNode(cons(d_a, d_y)));
  check(Theory::EFFORT_STANDARD);
  auto [entailed, exp] = d_dt->entailmentCheck(tester(d_list, 1, d_x));
  EXPECT_TRUE(entailed);
  EXPECT_EQ(exp, d_x.eqNode(cons(d_a, d_y)));
  EXPECT_TRUE(d_dt->entailmentCheck(tester(d_list, 0, d_x).notNode()).first);
  EXPECT_FALSE(d_dt->entailmentCheck(tester(d_list, 0, d_x)).first);
  EXPECT_FALSE(d_dt->entailmentCheck(d_x.eqNode(d_y)).first);
}

TEST_F(TheoryDatatypesTest, PreprocessingRewrites)
{
  makeTheory();
  Node eq = cons(d_a, d_nil).eqNode(cons(d_b, d_y));
  EXPECT_EQ(d_dt->ppStaticRewrite(eq).getProven(),
            eq.eqNode(d_nm.mkNode(kind::AND, d_a.eqNode(d_b), d_nil.eqNode(d_y))));
  EXPECT_TRUE(d_dt->ppStaticRewrite(d_x.eqNode(d_y)).isNull());
  EXPECT_EQ(d_dt->ppStaticRewrite(d_nil.eqNode(cons(d_a, d_y))).getProven(),
            d_nil.eqNode(cons(d_a, d_y)).eqNode(d_false));
  std::vector<theory::SkolemLemma> lems;
  EXPECT_TRUE(d_dt->ppRewrite(sel(d_list, 1, 0, d_x), lems).isNull());
  Node size = d_nm.mkNode(kind::DT_SIZE, d_x);
  TrustNode r = d_dt->ppRewrite(size, lems);
  ASSERT_EQ(lems.size(), 1u);
  EXPECT_EQ(r.getProven(), size.eqNode(lems[0].d_skolem));
}

}  // namespace
}  // namespace tovra::internal::test
