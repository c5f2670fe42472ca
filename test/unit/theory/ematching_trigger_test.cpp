// Triggers inside the quantifiers theory: the trigger trie, the reuse modes
// of the trigger database, the generator each trigger chooses and its
// statistics, and ground-term purification.
#include "theory/quantifiers/ematching/trigger.h"
#include "theory/quantifiers/ematching/trigger_database.h"
#include "theory/quantifiers/ematching/trigger_trie.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/theory_quantifiers.h"
#include "theory/quantifiers_engine.h"
#include "theory_engine_fixture.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using namespace theory;
using namespace theory::quantifiers;
using inst::Trigger;
using inst::TriggerDatabase;
using inst::TriggerTrie;

class EmatchingTriggerTest : public TheoryEngineTest
{
 protected:
  void SetUp() override
  {
    makeEngine("UF");
    TheoryQuantifiers& tq = *static_cast<TheoryQuantifiers*>(
        d_engine->theoryOf(THEORY_QUANTIFIERS));
    d_qs = static_cast<QuantifiersState*>(tq.getTheoryState());
    d_qim = static_cast<QuantifiersInferenceManager*>(tq.getInferenceManager());
    d_qr = &tq.getQuantifiersEngine()->getQuantifiersRegistry();
    d_tr = &tq.getTermRegistry();
    d_bx = NodeManager::mkBoundVar("x", d_u);
    d_by = NodeManager::mkBoundVar("y", d_u);
    Node body = app2(d_h, d_bx, d_by).eqNode(d_a);
    d_q = d_nm.mkNode(kind::FORALL,
                      d_nm.mkNode(kind::BOUND_VAR_LIST, d_bx, d_by),
                      body);
    d_qr->registerQuantifier(d_q);
    d_x = d_qr->getInstantiationConstant(d_q, 0);
    d_y = d_qr->getInstantiationConstant(d_q, 1);
  }
  Node app2(TNode f, TNode a, TNode b)
  {
    return d_nm.mkNode(kind::APPLY_UF, {f, a, b});
  }
  Node app(TNode f, TNode a) { return d_nm.mkNode(kind::APPLY_UF, f, a); }
  TriggerDatabase mkDb()
  {
    return TriggerDatabase(*d_env, *d_qs, *d_qim, *d_qr, *d_tr);
  }
  int64_t stat(const char* name)
  {
    std::stringstream ss;
    StatisticsRegistry& sr = d_env->getStatisticsRegistry();
    sr.setStatsInternal(true);
    sr.setStatsAll(true);
    sr.print(ss);
    std::string s = ss.str();
    std::string key = std::string(name) + " = ";
    size_t pos = s.find(key);
    return pos == std::string::npos ? 0 : std::stoll(s.substr(pos + key.size()));
  }

  Node d_h = d_nm.mkVar("h", d_nm.mkFunctionType({d_u, d_u}, d_u));
  QuantifiersState* d_qs = nullptr;
  QuantifiersInferenceManager* d_qim = nullptr;
  QuantifiersRegistry* d_qr = nullptr;
  TermRegistry* d_tr = nullptr;
  Node d_bx;
  Node d_by;
  Node d_q;
  Node d_x;
  Node d_y;
};

TEST_F(EmatchingTriggerTest, TrieIgnoresOrderButNotRepeats)
{
  std::vector<Node> hxy{app2(d_h, d_x, d_y)};
  std::vector<Node> fx_fy{app(d_f, d_x), app(d_f, d_y)};
  TriggerTrie trie;
  Trigger* t1 = new Trigger(*d_env, *d_qs, *d_qim, *d_qr, *d_tr, d_q, fx_fy);
  Trigger* t2 = new Trigger(*d_env, *d_qs, *d_qim, *d_qr, *d_tr, d_q, fx_fy);
  trie.addTrigger(fx_fy, t1);
  trie.addTrigger(fx_fy, t2);
  std::vector<Node> reversed{fx_fy[1], fx_fy[0]};
  EXPECT_EQ(trie.getTrigger(reversed), t1);
  std::vector<Node> repeated{fx_fy[0], fx_fy[0], fx_fy[1]};
  EXPECT_EQ(trie.getTrigger(repeated), nullptr);
  EXPECT_EQ(trie.getTrigger(hxy), nullptr);
}

TEST_F(EmatchingTriggerTest, ReuseModes)
{
  TriggerDatabase db = mkDb();
  std::vector<Node> terms{app(d_f, d_x), app(d_f, d_y)};
  std::vector<Node> reversed{terms[1], terms[0]};
  Trigger* t = db.mkTrigger(d_q, terms, false, TriggerDatabase::REUSE_EXISTING);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isMultiTrigger());
  EXPECT_EQ(db.mkTrigger(d_q, reversed, false, TriggerDatabase::REUSE_EXISTING), t);
  EXPECT_EQ(db.mkTrigger(d_q, reversed, false, TriggerDatabase::REJECT_EXISTING),
            nullptr);
  Trigger* t2 = db.mkTrigger(d_q, reversed, false, TriggerDatabase::REUSE_NONE);
  EXPECT_NE(t2, nullptr);
  EXPECT_NE(t2, t);
  // too few variables without keep-all; with it, a partial trigger is made
  EXPECT_EQ(db.mkTrigger(d_q, terms[0], false), nullptr);
  EXPECT_NE(db.mkTrigger(d_q, terms[0], true), nullptr);
}

TEST_F(EmatchingTriggerTest, GeneratorChoiceIsCounted)
{
  TriggerDatabase db = mkDb();
  int64_t simple = stat("QuantifiersEngine::Triggers_Simple");
  int64_t general = stat("QuantifiersEngine::Triggers");
  int64_t multi = stat("QuantifiersEngine::Triggers_Multi");
  Trigger* s = db.mkTrigger(d_q, app2(d_h, d_x, d_y));
  EXPECT_FALSE(s->isMultiTrigger());
  db.mkTrigger(d_q, app2(d_h, d_x, app(d_f, d_y)));
  db.mkTrigger(d_q, {app(d_f, d_x), app(d_f, d_y)});
  EXPECT_EQ(stat("QuantifiersEngine::Triggers_Simple"), simple + 1);
  EXPECT_EQ(stat("QuantifiersEngine::Triggers"), general + 1);
  EXPECT_EQ(stat("QuantifiersEngine::Triggers_Multi"), multi + 1);
}

TEST_F(EmatchingTriggerTest, GroundSubtermsArePreprocessedOnce)
{
  // f(x, g(a)) style: the ground argument f(a) is recorded, a leaf is not
  Node fa = app(d_f, d_a);
  std::vector<Node> gts;
  Node t = app2(d_h, d_x, fa);
  Node r = Trigger::ensureGroundTermPreprocessed(d_qs->getValuation(), t, gts);
  EXPECT_EQ(r, t);
  EXPECT_EQ(gts, std::vector<Node>{fa});
  std::vector<Node> none;
  Trigger::ensureGroundTermPreprocessed(d_qs->getValuation(), app2(d_h, d_x, d_a), none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace tovra::internal::test
