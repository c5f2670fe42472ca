// The quantifiers theory inside a theory engine: instantiation rounds,
// the module report, congruence in the term database, completeness and
// the levels of instances.
#include <fstream>
#include <regex>
#include <sstream>

#include "expr/oracle.h"
#include "expr/theory_attributes.h"
#include "options/options_public.h"
#include "theory/ee/equality_engine.h"
#include "theory/quantifiers/ho_term_database.h"
#include "theory/quantifiers/instantiate.h"
#include "theory/quantifiers/oracle_engine.h"
#include "theory/quantifiers/quant_module.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_modules.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/relevant_domain.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/theory_quantifiers.h"
#include "theory_engine_fixture.h"
#include "util/rational.h"
#include "../temp_path.h"

namespace tovra::internal::test {
namespace {

using namespace theory;
using namespace theory::quantifiers;

class QuantEngineTest : public TheoryEngineTest
{
 protected:
  TheoryQuantifiers& tq()
  {
    return *static_cast<TheoryQuantifiers*>(
        d_engine->theoryOf(THEORY_QUANTIFIERS));
  }
  QuantifiersState& qstate()
  {
    return *static_cast<QuantifiersState*>(tq().getTheoryState());
  }
  QuantifiersInferenceManager& qim()
  {
    return *static_cast<QuantifiersInferenceManager*>(
        tq().getInferenceManager());
  }
  Node forall(TNode v, TNode body)
  {
    return d_nm.mkNode(
        kind::FORALL, d_nm.mkNode(kind::BOUND_VAR_LIST, v), body);
  }
  static std::string readFile(const std::string& path)
  {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(QuantEngineTest, InstWhenFullLastCallSequence)
{
  makeEngine("UF");
  QuantifiersState& s = qstate();
  // Phase 3: after a last call, one full round moves the counter off its
  // multiple, the next two instantiate, then full rounds pause.
  EXPECT_FALSE(s.getInstWhenNeedsCheck(Theory::EFFORT_FULL));
  s.incrementInstRoundCounters(Theory::EFFORT_FULL);
  EXPECT_EQ(s.getInstRounds(), 0u);
  s.incrementInstRoundCounters(Theory::EFFORT_LAST_CALL);
  std::vector<bool> needs;
  std::vector<uint64_t> rounds;
  for (int i = 0; i < 4; ++i)
  {
    needs.push_back(s.getInstWhenNeedsCheck(Theory::EFFORT_FULL));
    s.incrementInstRoundCounters(Theory::EFFORT_FULL);
    rounds.push_back(s.getInstRounds());
  }
  EXPECT_EQ(needs, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(rounds, (std::vector<uint64_t>{1, 2, 3, 3}));
  EXPECT_TRUE(s.getInstWhenNeedsCheck(Theory::EFFORT_LAST_CALL));
  EXPECT_FALSE(s.getInstWhenNeedsCheck(Theory::EFFORT_STANDARD));
}

TEST_F(QuantEngineTest, InstWhenModes)
{
  options::set(opts(), "inst-when", "full");
  makeEngine("UF");
  EXPECT_FALSE(qstate().getInstWhenNeedsCheck(Theory::EFFORT_STANDARD));
  EXPECT_TRUE(qstate().getInstWhenNeedsCheck(Theory::EFFORT_FULL));
  EXPECT_TRUE(qstate().getInstWhenNeedsCheck(Theory::EFFORT_LAST_CALL));
}

/** Queues a given number of lemmas inside the report bracket. */
class ReportingModule : public QuantifiersModule
{
 public:
  ReportingModule(Env& env,
                  QuantifiersState& qs,
                  QuantifiersInferenceManager& qim,
                  QuantifiersRegistry& qr,
                  TermRegistry& tr,
                  std::vector<Node> lemmas)
      : QuantifiersModule(env, qs, qim, qr, tr), d_lemmas(std::move(lemmas))
  {
  }
  void check(Theory::Effort, QEffort) override
  {
    beginCallDebug();
    for (const Node& l : d_lemmas)
    {
      d_qim.addPendingLemma(l, InferenceId::QUANTIFIERS_INST_E_MATCHING);
    }
    endCallDebug();
  }
  std::string identify() const override { return "ematching"; }
  void endOnly() { endCallDebug(); }

 private:
  std::vector<Node> d_lemmas;
};

TEST_F(QuantEngineTest, InstStrategyReport)
{
  std::string out = uniqueTempPath("inst_strategy");
  options::set(opts(), "out", out);
  options::set(opts(), "output", "inst-strategy");
  makeEngine("UF");
  {
    QuantifiersEngine* qe = tq().getQuantifiersEngine();
    TermRegistry& tr = tq().getTermRegistry();
    ReportingModule three(*d_env,
                          qstate(),
                          qim(),
                          qe->getQuantifiersRegistry(),
                          tr,
                          {p(d_a), p(d_b), p(d_c)});
    ReportingModule none(
        *d_env, qstate(), qim(), qe->getQuantifiersRegistry(), tr, {});
    none.endOnly();
    three.check(Theory::EFFORT_LAST_CALL, QuantifiersModule::QEFFORT_STANDARD);
    none.check(Theory::EFFORT_LAST_CALL, QuantifiersModule::QEFFORT_STANDARD);
  }
  destroyEngine();
  std::string text = readFile(out);
  std::regex report(
      "\\(inst-strategy ematching :inst 3 :time [0-9.e+-]+\\)\n"
      "\\(inst-strategy ematching :time [0-9.e+-]+\\)\n");
  EXPECT_TRUE(std::regex_match(text, report)) << text;
}

TEST_F(QuantEngineTest, DisequalCongruentTermsGiveALemma)
{
  options::set(opts(), "term-db-mode", "all");
  makeEngine("UF");
  eq::EqualityEngine* ee = qstate().getEqualityEngine();
  Node ab = eq(d_a, d_b);
  Node fafb = eq(f(d_a), f(d_b));
  for (const Node& t : {d_a, d_b, f(d_a), f(d_b)})
  {
    ee->addTerm(t);
  }
  ee->assertEquality(ab, true, ab);
  ee->assertEquality(fafb, false, fafb.notNode());
  TermDb* tdb = tq().getTermRegistry().getTermDatabase();
  tdb->addTerm(f(d_a));
  tdb->addTerm(f(d_b));
  tdb->reset(Theory::EFFORT_FULL);
  tdb->getTermArgTrie(d_f);
  EXPECT_TRUE(qstate().isInConflict());
  ASSERT_TRUE(qim().hasPendingLemma());
  qim().doPending();
  ASSERT_FALSE(assertedLemmas().empty());
  EXPECT_EQ(assertedLemmas().back().d_node.getNode(),
            d_nm.mkNode(kind::IMPLIES, ab, fafb));
  EXPECT_EQ(assertedLemmas().back().d_id,
            InferenceId::QUANTIFIERS_TDB_DEQ_CONG);
  // Once per round: a second query queues nothing.
  tdb->getTermArgTrie(d_f);
  EXPECT_FALSE(qim().hasPendingLemma());
}

TEST_F(QuantEngineTest, FailedModelBuildIsIncomplete)
{
  // The oracle engine needs the model; when it cannot be built the
  // interface is not checked, and sat must not be answered.
  opts().write_quantifiers().oracles = true;
  TheoryEngine& te = makeEngine("UFLIA", true);
  static_cast<IntEqualityTheory*>(te.theoryOf(THEORY_ARITH))->d_failModel =
      true;
  Node in = NodeManager::mkBoundVar("in", d_u);
  Node outv = NodeManager::mkBoundVar("out", d_u);
  Node oracle = d_nm.mkOracle(
      Oracle([](const std::vector<Node>& args) { return args; }));
  d_nm.setAttribute(d_f, OracleInterfaceAttribute(), oracle);
  Node q = OracleEngine::mkOracleInterface(
      {in}, {outv}, eq(f(in), outv), d_true, oracle);
  satLiteral(q);
  te.preRegister(q);
  te.assertFact(q);
  te.check(Theory::EFFORT_FULL);
  EXPECT_TRUE(te.isModelUnsound());
  EXPECT_EQ(te.getModelUnsoundId(), IncompleteId::QUANTIFIERS);
}

TEST_F(QuantEngineTest, InstancesAreLevelledAsRewritten)
{
  opts().write_quantifiers().instMaxLevel = 2;
  makeEngine("UF");
  Instantiate* inst = qim().getInstantiate();
  Node x = NodeManager::mkBoundVar("x", d_u);
  QuantAttributes::setInstantiationLevelAttr(d_a, 0);
  // The instance with a rewrites to false: the lemma is (not q). (A body
  // (not (= x a)) would not do: rewriting eliminates x and q is false.)
  Node q = forall(x, eq(p(x), p(d_a)).notNode());
  std::vector<Node> terms{d_a};
  EXPECT_TRUE(inst->addInstantiation(
      q, terms, InferenceId::QUANTIFIERS_INST_E_MATCHING));
  // An OR body is flattened into the lemma; the body itself is levelled.
  Node q2 = forall(x, mkOr({p(x), eq(x, d_b)}));
  EXPECT_TRUE(inst->addInstantiation(
      q2, terms, InferenceId::QUANTIFIERS_INST_E_MATCHING));
  uint64_t level = 0;
  Node body = d_env->getRewriter()->rewrite(mkOr({p(d_a), eq(d_a, d_b)}));
  ASSERT_TRUE(QuantAttributes::getInstantiationLevel(body, level));
  EXPECT_EQ(level, 1u);
  // The same vector again is a duplicate; a term of no level is refused.
  EXPECT_FALSE(inst->addInstantiation(
      q2, terms, InferenceId::QUANTIFIERS_INST_E_MATCHING));
  std::vector<Node> unlevelled{d_c};
  EXPECT_FALSE(inst->addInstantiation(
      q2, unlevelled, InferenceId::QUANTIFIERS_INST_E_MATCHING));
  std::vector<Node> insts;
  inst->getInstantiations(q2, insts);
  EXPECT_EQ(insts, std::vector<Node>{mkOr({p(d_a), eq(d_a, d_b)})});
}

TEST_F(QuantEngineTest, EntailedInstancesAreDropped)
{
  options::set(opts(), "term-db-mode", "all");
  makeEngine("UF");
  eq::EqualityEngine* ee = qstate().getEqualityEngine();
  for (const Node& t : {d_a, d_b, p(d_a)})
  {
    ee->addTerm(t);
  }
  ee->assertPredicate(p(d_a), true, p(d_a));
  TermDb* tdb = tq().getTermRegistry().getTermDatabase();
  tdb->addTerm(p(d_a));
  tdb->reset(Theory::EFFORT_FULL);
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node q = forall(x, p(x));
  std::vector<Node> terms{d_a};
  EXPECT_FALSE(qim().getInstantiate()->addInstantiation(
      q, terms, InferenceId::QUANTIFIERS_INST_E_MATCHING));
  EXPECT_EQ(intStat("Instantiate::Duplicate_Inst_Entailed"), 1);
  // Nothing was recorded: b, of which nothing is known, is instantiated.
  terms = {d_b};
  EXPECT_TRUE(qim().getInstantiate()->addInstantiation(
      q, terms, InferenceId::QUANTIFIERS_INST_E_MATCHING));
  // The failure mask: one variable gives [true]; with three, the terms of
  // y and z do not matter, and x is not examined (nothing would remain).
  std::vector<bool> mask;
  terms = {d_a};
  EXPECT_FALSE(qim().getInstantiate()->addInstantiationExpFail(
      q, terms, mask, InferenceId::QUANTIFIERS_INST_ENUM));
  EXPECT_EQ(mask, std::vector<bool>{true});
  Node y = NodeManager::mkBoundVar("y", d_u);
  Node z = NodeManager::mkBoundVar("z", d_u);
  Node q3 = d_nm.mkNode(
      kind::FORALL, d_nm.mkNode(kind::BOUND_VAR_LIST, {x, y, z}), p(x));
  terms = {d_a, d_b, d_c};
  mask.clear();
  EXPECT_FALSE(qim().getInstantiate()->addInstantiationExpFail(
      q3, terms, mask, InferenceId::QUANTIFIERS_INST_ENUM));
  EXPECT_EQ(mask, (std::vector<bool>{true, false, false}));
}

TEST_F(QuantEngineTest, CurriedApplicationsAreFiledAndHeadsPurified)
{
  makeEngine("UF");
  QuantifiersRegistry& qr = tq().getQuantifiersEngine()->getQuantifiersRegistry();
  HoTermDb hdb(*d_env, qstate(), qr);
  hdb.finishInit(&qim());
  Node f2 = d_nm.mkVar("f2", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node fa = d_nm.mkNode(kind::HO_APPLY, f2, d_a);
  Node fab = d_nm.mkNode(kind::HO_APPLY, fa, d_b);
  hdb.addTerm(fab);
  // The partial application is not flattened; its head is purified once.
  EXPECT_EQ(hdb.getNumGroundTerms(f2), 1u);
  EXPECT_EQ(hdb.getGroundTerm(f2, 0), d_nm.mkNode(kind::APPLY_UF, {f2, d_a, d_b}));
  ASSERT_EQ(qim().numPendingLemmas(), 1u);
  qim().doPending();
  Node k = SkolemManager::mkPurifySkolem(fa);
  EXPECT_EQ(assertedLemmas().back().d_node.getNode(),
            mkAnd({k.eqNode(fa), d_nm.mkNode(kind::APPLY_UF, {k, d_b}).eqNode(fab)}));
  EXPECT_EQ(assertedLemmas().back().d_id, InferenceId::QUANTIFIERS_HO_PURIFY);
  EXPECT_EQ(HoTermDb::getHoTypeMatchPredicate(d_u),
            HoTermDb::getHoTypeMatchPredicate(d_u));
}

TEST_F(QuantEngineTest, RelevantDomains)
{
  makeEngine("UFLIA");
  QuantifiersRegistry& qr = tq().getQuantifiersEngine()->getQuantifiersRegistry();
  TermRegistry& tr = tq().getTermRegistry();
  RelevantDomain rd(*d_env, qstate(), qr, tr);
  Node i = NodeManager::mkBoundVar("i", d_int);
  Node j = NodeManager::mkBoundVar("j", d_int);
  Node five = d_nm.mkConstInt(Rational(5));
  Node one = d_nm.mkConstInt(Rational(1));
  Node minusOne = d_nm.mkConstInt(Rational(-1));
  // i = 5 asserted positively: its neighbours, not 5 itself.
  Node q1 = forall(i, eq(i, five));
  // Under a negation: 5 alone; j >= 5 under a negation, also 5.
  Node q2 = forall(j, eq(j, five).notNode());
  // g(i) puts i's domain under g's argument domain; g(3) fills it.
  Node q3 = forall(i, eq(g(i), d_a));
  Node three = d_nm.mkConstInt(Rational(3));
  FirstOrderModel* fm = tr.getModel();
  for (const Node& q : {q1, q2, q3})
  {
    fm->assertQuantifier(q);
  }
  TermDb* tdb = tr.getTermDatabase();
  tdb->addTerm(g(three));
  rd.compute();
  using Terms = std::vector<Node>;
  std::set<Node> d1(rd.getRDomain(q1, 0)->d_terms.begin(),
                    rd.getRDomain(q1, 0)->d_terms.end());
  EXPECT_EQ(d1,
            (std::set<Node>{d_nm.mkNode(kind::ADD, five, one),
                            d_nm.mkNode(kind::ADD, five, minusOne)}));
  EXPECT_EQ(rd.getRDomain(q2, 0)->d_terms, Terms{five});
  EXPECT_EQ(rd.getRDomain(q3, 0), rd.getRDomain(d_g, 0));
  EXPECT_EQ(rd.getRDomain(q3, 0)->d_terms, Terms{three});
  // A key never seen gets an empty domain, the same on every call.
  RelevantDomain::RDomain* fresh = rd.getRDomain(d_f, 7);
  EXPECT_TRUE(fresh->d_terms.empty());
  EXPECT_EQ(rd.getRDomain(d_f, 7), fresh);
}

TEST_F(QuantEngineTest, ModulesFollowTheOptions)
{
  // With the defaults the conflict finder and e-matching are built; oracles
  // bring the oracle engine, enumerative instantiation the relevant domain
  // it reads.
  opts().write_quantifiers().oracles = true;
  opts().write_quantifiers().enumInst = true;
  makeEngine("UF");
  QuantifiersRegistry& qr =
      tq().getQuantifiersEngine()->getQuantifiersRegistry();
  QuantifiersModules modules;
  std::vector<QuantifiersModule*> order;
  modules.initialize(
      *d_env, qstate(), qim(), qr, tq().getTermRegistry(), nullptr, order);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0]->identify(), "cbqi");
  EXPECT_EQ(order[1]->identify(), "ematching");
  EXPECT_EQ(order[2]->identify(), "OracleEngine");
  EXPECT_NE(modules.getRelevantDomain(), nullptr);
  Options plain;
  Env env(&d_nm, &plain);
  QuantifiersModules none;
  order.clear();
  none.initialize(env, qstate(), qim(), qr, tq().getTermRegistry(), nullptr, order);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0]->identify(), "cbqi");
  EXPECT_EQ(order[1]->identify(), "ematching");
  EXPECT_EQ(none.getRelevantDomain(), nullptr);
  EXPECT_EQ(none.getOracleEngine(), nullptr);
}

}  // namespace
}  // namespace tovra::internal::test
