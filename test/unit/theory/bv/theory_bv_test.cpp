// The bit-vector theory solver over the fake theory and propositional
// engines: both sub-solvers, the conflicts of the private SAT solver, model
// values, the equality status of theory combination and the preprocessing
// hooks, among them the solving of extract equalities.
#include <memory>

#include "../fake_engines.h"
#include "bv_test_fixture.h"
#include "options/options_public.h"
#include "prop/prop_engine.h"
#include "theory/bv/bv_pp_assert.h"
#include "theory/bv/theory_bv.h"
#include "theory/engine/theory_engine.h"
#include "theory/logic_info.h"
#include "theory/output_channel.h"
#include "theory/trust_substitutions.h"

namespace tovra::internal::test {

using theory::PreprocessAssertStatus;
using theory::bv::TheoryBV;

class TheoryBvTest : public BvEnvTest
{
 protected:
  TheoryBvTest() { fakeEngines() = FakeEngines(); }
  ~TheoryBvTest() override
  {
    d_bv.reset();
    d_out.reset();
    d_propEngine.reset();
    d_engine.reset();
    fakeEngines() = FakeEngines();
  }

  /** The theory with the options set, as the engine would set it up. */
  TheoryBV& makeTheory(const std::vector<std::pair<std::string, std::string>>&
                           settings = {})
  {
    for (const auto& [k, v] : settings)
    {
      options::set(d_env.getOptions(), k, v);
    }
    d_env.getLogicInfo() = LogicInfo("QF_BV");
    d_env.getLogicInfo().lock();
    d_env.finishInit(nullptr);
    d_engine = std::make_unique<TheoryEngine>(d_env);
    d_propEngine = std::make_unique<prop::PropEngine>(d_env, d_engine.get());
    d_engine->setPropEngine(d_propEngine.get());
    d_out = std::make_unique<theory::OutputChannel>(
        d_env.getStatisticsRegistry(), d_engine.get(), theory::THEORY_BV);
    d_bv = std::make_unique<TheoryBV>(
        d_env, *d_out, theory::Valuation(d_engine.get()));
    d_bv->finishInitStandalone();
    return *d_bv;
  }

  void assertFact(const Node& lit)
  {
    d_keep.push_back(lit);
    TNode atom = lit.getKind() == kind::NOT ? lit[0] : lit;
    d_bv->preRegisterTerm(atom);
    d_bv->assertFact(lit, true);
  }
  void check() { d_bv->check(theory::Theory::EFFORT_FULL); }
  static std::vector<FakeEngines::Sent>& conflicts()
  {
    return fakeEngines().d_conflicts;
  }
  static std::vector<FakeEngines::Sent>& lemmas()
  {
    return fakeEngines().d_lemmas;
  }

  std::unique_ptr<TheoryEngine> d_engine;
  std::unique_ptr<prop::PropEngine> d_propEngine;
  std::unique_ptr<theory::OutputChannel> d_out;
  std::unique_ptr<TheoryBV> d_bv;
  std::vector<Node> d_keep;
};

TEST_F(TheoryBvTest, ConflictFromFailedAssumptions)
{
  TheoryBV& bv = makeTheory();
  EXPECT_EQ(bv.identify(), "TheoryBV");
  Node x = var("x", 8), y = var("y", 8), z = var("z", 8);
  Node lt = mk(kind::BITVECTOR_ULT, x, y);
  Node lt2 = mk(kind::BITVECTOR_ULT, y, x);
  Node other = mk(kind::BITVECTOR_ULT, z, c(8, 4));
  d_env.getContext()->push();
  assertFact(other);
  assertFact(lt);
  check();
  EXPECT_TRUE(conflicts().empty());
  assertFact(lt2);
  check();
  ASSERT_EQ(conflicts().size(), 1u);
  Node conf = conflicts()[0].d_node.getNode();
  EXPECT_EQ(conflicts()[0].d_id, theory::InferenceId::BV_BITBLAST_CONFLICT);
  // The fact about z played no part.
  EXPECT_TRUE(conf == d_nm.mkNode(kind::AND, {lt, lt2})
              || conf == d_nm.mkNode(kind::AND, {lt2, lt}))
      << conf;
  d_env.getContext()->pop();
}

TEST_F(TheoryBvTest, ValuesAndEqualityStatus)
{
  TheoryBV& bv = makeTheory();
  Node x = var("x", 8), y = var("y", 8);
  d_env.getContext()->push();
  assertFact(x.eqNode(c(8, 5)));
  assertFact(mk(kind::BITVECTOR_ADD, x, y).eqNode(c(8, 12)));
  check();
  EXPECT_TRUE(conflicts().empty());
  EXPECT_EQ(bv.getValue(x), c(8, 5));
  EXPECT_EQ(bv.getValue(y), c(8, 7));
  EXPECT_EQ(bv.getValue(mk(kind::BITVECTOR_MULT, x, y)), c(8, 35));
  EXPECT_EQ(bv.getEqualityStatus(x, c(8, 5)),
            theory::EqualityStatus::EQUALITY_TRUE_IN_MODEL);
  EXPECT_EQ(bv.getEqualityStatus(x, y),
            theory::EqualityStatus::EQUALITY_FALSE_IN_MODEL);
  // A term whose bits were never bit-blasted has no value of its own; its
  // leaves read 0 without one.
  Node w = var("w", 8);
  EXPECT_EQ(bv.getValue(w), c(8, 0));
  d_env.getContext()->pop();
}

TEST_F(TheoryBvTest, LemmaBasedSolver)
{
  makeTheory({{"bv-solver", "bitblast-internal"}});
  Node x = var("x", 4), y = var("y", 4);
  Node lt = mk(kind::BITVECTOR_ULT, x, y);
  d_env.getContext()->push();
  assertFact(lt.notNode());
  check();
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_id,
            theory::InferenceId::BV_BITBLAST_INTERNAL_BITBLAST_LEMMA);
  Node lemma = lemmas()[0].d_node.getNode();
  EXPECT_EQ(lemma[0], lt);
  EXPECT_TRUE(equivalent(lemma[0], lemma[1]));
  // Once per user context.
  assertFact(lt.notNode());
  check();
  EXPECT_EQ(lemmas().size(), 1u);
  // An equality of Booleans sends nothing.
  Node p = boolVar("p"), q = boolVar("q");
  assertFact(p.eqNode(q));
  check();
  EXPECT_EQ(lemmas().size(), 1u);
  d_env.getContext()->pop();
}

TEST_F(TheoryBvTest, EagerAtomLemmas)
{
  makeTheory({{"bv-solver", "bitblast-internal"}});
  Node x = var("x", 4), y = var("y", 4), z = var("z", 4), w = var("w", 4);
  Node child = d_nm.mkNode(kind::OR, {mk(kind::BITVECTOR_ULT, x, y), z.eqNode(w)});
  Node eager = mk(kind::BITVECTOR_EAGER_ATOM, child);
  d_env.getContext()->push();
  assertFact(eager);
  check();
  ASSERT_EQ(lemmas().size(), 3u);
  EXPECT_EQ(lemmas()[0].d_node.getNode(), eager.eqNode(child));
  EXPECT_EQ(lemmas()[0].d_id, theory::InferenceId::BV_BITBLAST_EAGER_LEMMA);
  d_env.getContext()->pop();
}

TEST_F(TheoryBvTest, PreprocessingHooks)
{
  TheoryBV& bv = makeTheory({{"bv-rw-extend-eq", "true"}});
  Node x = var("x", 8), y = var("y", 8);
  std::vector<theory::SkolemLemma> lems;
  Node uaddo = mk(kind::BITVECTOR_UADDO, x, y);
  TrustNode rw = bv.ppRewrite(uaddo, lems);
  ASSERT_FALSE(rw.isNull());
  EXPECT_TRUE(equivalent(uaddo, rw.getNode()));
  Node ultAddOne = mk(kind::BITVECTOR_ULT, x, mk(kind::BITVECTOR_ADD, y, c(8, 1)));
  EXPECT_FALSE(bv.ppRewrite(ultAddOne, lems).isNull());
  EXPECT_TRUE(bv.ppRewrite(x.eqNode(y), lems).isNull());
  EXPECT_TRUE(lems.empty());
  Node solved = mk(kind::BITVECTOR_ADD, x, y).eqNode(mk(kind::BITVECTOR_ADD, y, c(8, 2)));
  TrustNode st = bv.ppStaticRewrite(solved);
  ASSERT_FALSE(st.isNull());
  EXPECT_TRUE(equivalent(solved, st.getNode()));
  Node v = var("v", 4);
  Node ext = sext(v, 4).eqNode(c(8, 250));
  EXPECT_EQ(bv.ppStaticRewrite(ext).getNode(), v.eqNode(c(4, 10)));
  EXPECT_TRUE(bv.ppStaticRewrite(x.eqNode(y)).isNull());
  EXPECT_TRUE(bv.ppStaticRewrite(mk(kind::BITVECTOR_ULT, x, y)).isNull());
  // Sums of two powers of two.
  Node one = c(8, 1);
  Node s1 = mk(kind::BITVECTOR_SHL, one, x), s2 = mk(kind::BITVECTOR_SHL, one, y);
  Node s3 = mk(kind::BITVECTOR_SHL, one, var("z", 8));
  Node pow = mk(kind::BITVECTOR_ADD, s1, s2).eqNode(s3);
  std::vector<TrustNode> learned;
  bv.ppStaticLearn(pow, learned);
  ASSERT_EQ(learned.size(), 1u);
  Node zero = c(8, 0);
  EXPECT_EQ(learned[0].getNode(),
            d_nm.mkNode(kind::IMPLIES,
                        {pow,
                         d_nm.mkNode(kind::OR,
                                     {s1.eqNode(zero), s2.eqNode(zero), s1.eqNode(s2)})}));
  learned.clear();
  bv.ppStaticLearn(mk(kind::BITVECTOR_ADD, {s1, s2, s3}).eqNode(s3), learned);
  EXPECT_TRUE(learned.empty());
}

TEST_F(TheoryBvTest, ExtractEqualitiesBecomeSubstitutions)
{
  TheoryBV& bv = makeTheory();
  Node x = var("x", 8), y = var("y", 8);
  theory::TrustSubstitutionMap subs(d_env,
                                    d_env.getUserContext(),
                                    "subs",
                                    TrustId::NONE,
                                    MethodId::SB_DEFAULT);
  auto ppAssert = [&](const Node& fact) {
    return bv.ppAssert(TrustNode::mkTrustLemma(fact), subs);
  };
  EXPECT_EQ(ppAssert(mk(kind::BITVECTOR_ULT, x, y)), PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(ppAssert(extract(x, 7, 4).eqNode(c(4, 10))),
            PreprocessAssertStatus::SOLVED);
  Node sx = subs.apply(x);
  EXPECT_EQ(sx.getKind(), kind::BITVECTOR_CONCAT);
  EXPECT_EQ(sx[0], c(4, 10));
  Node z = var("z", 8);
  EXPECT_EQ(ppAssert(c(2, 3).eqNode(extract(z, 3, 2))), PreprocessAssertStatus::SOLVED);
  Node sz = subs.apply(z);
  ASSERT_EQ(sz.getNumChildren(), 3u);
  EXPECT_EQ(sz[1], c(2, 3));
  EXPECT_EQ(ppAssert(extract(mk(kind::BITVECTOR_ADD, y, z), 3, 0).eqNode(c(4, 1))),
            PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(ppAssert(extract(y, 3, 0).eqNode(extract(y, 7, 4))),
            PreprocessAssertStatus::UNSOLVED);
  fakeEngines().d_noElimination.insert(y);
  EXPECT_EQ(ppAssert(extract(y, 3, 0).eqNode(c(4, 6))), PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(ppAssert(y.eqNode(c(8, 6))), PreprocessAssertStatus::UNSOLVED);
}

}  // namespace tovra::internal::test
