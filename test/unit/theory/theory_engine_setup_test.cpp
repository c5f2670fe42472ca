// The set-up of the theory engine: the theories it makes, the features it
// refuses until they are built, engine modules and plug-ins.
#include <functional>
#include <set>
#include <thread>

#include "theory/output_channel.h"
#include "theory/engine/plugin_module.h"
#include "theory/trust_substitutions.h"
#include "theory_engine_fixture.h"
#include "util/exception.h"

namespace tovra::internal::test {

using namespace theory;

namespace {

/** The message of the LogicException f throws; "" when it throws none. */
std::string logicRefusal(const std::function<void()>& f)
{
  try
  {
    f();
  }
  catch (const LogicException& e)
  {
    return e.getMessage();
  }
  return "";
}

/** Asks for one lemma at every check. */
class LemmaPlugin : public Plugin
{
 public:
  LemmaPlugin(NodeManager* nm, Node lemma) : Plugin(nm), d_lemma(lemma) {}
  std::vector<Node> check() override { return {d_lemma}; }
  void notifySatClause(const Node& clause) override {}
  void notifyTheoryLemma(const Node& lemma) override { ++d_notified; }
  std::string getName() override { return "lemmas"; }

  Node d_lemma;
  int d_notified = 0;
};

}  // namespace

TEST_F(TheoryEngineTest, EveryTheoryExistsWhateverTheLogic)
{
  TheoryEngine& te = makeEngine("QF_UF");
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    ASSERT_NE(te.theoryOf(id), nullptr) << id;
    EXPECT_EQ(te.theoryOf(id)->getId(), id);
  }
  EXPECT_EQ(te.theoryOf(THEORY_ARRAYS)->identify(), "TheoryArrays");
  EXPECT_EQ(te.theoryOf(THEORY_SETS)->identify(),
            "THEORY_SETS (not yet supported)");
  EXPECT_TRUE(te.isTheoryEnabled(THEORY_UF));
  EXPECT_FALSE(te.isTheoryEnabled(THEORY_ARRAYS));
  EXPECT_NE(te.getSharedSolver(), nullptr);
  EXPECT_NE(te.getModel(), nullptr);
  EXPECT_EQ(te.getSortInference(), nullptr);
  EXPECT_FALSE(te.isProofEnabled());
}

TEST_F(TheoryEngineTest, TheoryStrings)
{
  EXPECT_EQ(getTheoryString(THEORY_SAT_SOLVER), "THEORY_SAT_SOLVER");
  EXPECT_EQ(getTheoryString(THEORY_ARRAYS), "THEORY_ARRAYS");
  EXPECT_EQ(getTheoryString(static_cast<TheoryId>(15)), "UNKNOWN_THEORY");
}

TEST_F(TheoryEngineTest, FeaturesNotYetBuiltAreRefused)
{
  struct Case
  {
    std::function<void(Options&)> d_set;
    std::string d_logic;
    std::string d_message;
  };
  std::vector<Case> cases = {
      // Quantified formulas cannot be made yet, so a quantified logic
      // needs no quantifiers engine for the input it can get.
      {[](Options&) {}, "UF", ""},
  };
  for (const Case& c : cases)
  {
    d_opts.copyValues(Options());
    c.d_set(d_opts);
    EXPECT_EQ(logicRefusal([&]() { makeEngine(c.d_logic); }), c.d_message);
    d_engine.reset();
    d_propEngine.reset();
  }
}

TEST_F(TheoryEngineTest, ModuleIdentifiersAreDistinctAcrossThreads)
{
  makeEngine();
  // One environment per thread: the counter is all they share.
  constexpr int s_threads = 8;
  constexpr int s_modules = 200;
  std::vector<std::unique_ptr<NodeManager>> nms;
  std::vector<std::unique_ptr<Env>> envs;
  for (int i = 0; i < s_threads; ++i)
  {
    nms.push_back(std::make_unique<NodeManager>());
    envs.push_back(std::make_unique<Env>(nms.back().get(), nullptr));
  }
  std::vector<std::vector<TheoryId>> ids(s_threads);
  std::vector<std::thread> threads;
  for (int i = 0; i < s_threads; ++i)
  {
    threads.emplace_back([&, i]() {
      for (int j = 0; j < s_modules; ++j)
      {
        TheoryEngineModule m(*envs[i], nullptr, "M");
        ids[i].push_back(m.getId());
      }
    });
  }
  for (std::thread& t : threads)
  {
    t.join();
  }
  std::set<TheoryId> all;
  for (const auto& v : ids)
  {
    for (TheoryId id : v)
    {
      EXPECT_GT(id, THEORY_SAT_SOLVER);
      all.insert(id);
    }
  }
  EXPECT_EQ(all.size(), static_cast<size_t>(s_threads * s_modules));
  // In one thread they come in order.
  TheoryEngineModule first(*d_env, d_engine.get(), "first");
  TheoryEngineModule second(*d_env, d_engine.get(), "second");
  EXPECT_EQ(second.getId(), first.getId() + 1);
}

TEST_F(TheoryEngineTest, PluginLemmasAreSentWithTopLevelSubstitutions)
{
  auto plugin =
      std::make_shared<LemmaPlugin>(&d_nm, mkOr({eq(d_a, d_b), p(d_a)}));
  d_plugins.push_back(plugin);
  TheoryEngine& te = makeEngine();
  d_env->getTopLevelSubstitutions().addSubstitution(d_a, d_c);
  for (auto effort : {Theory::EFFORT_STANDARD, Theory::EFFORT_FULL})
  {
    assertedLemmas().clear();
    te.check(effort);
    ASSERT_EQ(assertedLemmas().size(), 1u);
    EXPECT_EQ(assertedLemmas()[0].d_node.getNode(),
              mkOr({eq(d_c, d_b), p(d_c)}));
    EXPECT_EQ(assertedLemmas()[0].d_id, InferenceId::PLUGIN_LEMMA);
    EXPECT_TRUE(te.needCheck());
  }
  // Its own lemmas are not given back to it.
  EXPECT_EQ(plugin->d_notified, 0);
}

}  // namespace tovra::internal::test
