// The output channel: what it forwards to the engines, what it counts, the
// engine flags it sets, and interruption at safe points.
#include "proof/eager_proof_generator.h"
#include "theory/interrupted.h"
#include "theory_interface_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::LemmaProperty;
using theory::OutputChannel;

class OutputChannelTest : public TheoryInterfaceTest
{
 protected:
  OutputChannelTest() : d_generator(*d_env) {}

  /** The six counters of a channel's prefix, in their order. */
  std::vector<int64_t> counts(const std::string& prefix)
  {
    std::vector<int64_t> result;
    for (const char* name : {"conflicts",
                             "propagations",
                             "lemmas",
                             "preferPhase",
                             "trustedConflicts",
                             "trustedLemmas"})
    {
      result.push_back(intStat(prefix + name));
    }
    return result;
  }

  EagerProofGenerator d_generator;
};

TEST_F(OutputChannelTest, LemmasAreCountedAndForwarded)
{
  Node lem = mkOr({d_x, d_y});
  d_out->lemma(lem, InferenceId::ARRAYS_EXT);
  EXPECT_EQ(counts("theory::uf::"), (std::vector<int64_t>{0, 0, 1, 0, 0, 0}));
  d_out->trustedLemma(TrustNode::mkTrustLemma(lem, &d_generator),
                      InferenceId::UF_CARD_SPLIT,
                      LemmaProperty::REMOVABLE);
  EXPECT_EQ(counts("theory::uf::"), (std::vector<int64_t>{0, 0, 2, 0, 0, 1}));

  const auto& lemmas = fakeEngines().d_lemmas;
  ASSERT_EQ(lemmas.size(), 2u);
  EXPECT_EQ(lemmas[0].d_node.getNode(), lem);
  EXPECT_EQ(lemmas[0].d_node.getGenerator(), nullptr);
  EXPECT_EQ(lemmas[0].d_id, InferenceId::ARRAYS_EXT);
  EXPECT_EQ(lemmas[0].d_property, LemmaProperty::NONE);
  EXPECT_EQ(lemmas[0].d_from, theory::THEORY_UF);
  EXPECT_EQ(lemmas[1].d_node.getGenerator(), &d_generator);
  EXPECT_EQ(lemmas[1].d_property, LemmaProperty::REMOVABLE);
  EXPECT_TRUE(fakeEngines().d_lemmaAtoms.empty());
  EXPECT_TRUE(d_engine->needCheck());
}

TEST_F(OutputChannelTest, SendAtomsMakesTheAtomsKnownFirst)
{
  Node lem = mkOr({d_x, d_y});
  d_out->lemma(lem, InferenceId::ARRAYS_EXT, LemmaProperty::SEND_ATOMS);
  EXPECT_EQ(fakeEngines().d_lemmaAtoms, std::vector<Node>{lem});
  EXPECT_EQ(fakeEngines().d_lemmas.size(), 1u);
}

TEST_F(OutputChannelTest, ConflictsAreCountedAndForwarded)
{
  Node conf = d_nm.mkNode(kind::AND, d_x, d_x.notNode());
  d_out->conflict(conf, InferenceId::UF_DISTINCT_DEQ);
  EXPECT_EQ(counts("theory::uf::"), (std::vector<int64_t>{1, 0, 0, 0, 0, 0}));
  d_out->trustedConflict(TrustNode::mkTrustConflict(conf, &d_generator),
                         InferenceId::UF_DISTINCT_DEQ);
  EXPECT_EQ(counts("theory::uf::"), (std::vector<int64_t>{2, 0, 0, 0, 1, 0}));
  ASSERT_EQ(fakeEngines().d_conflicts.size(), 2u);
  EXPECT_EQ(fakeEngines().d_conflicts[0].d_node.getKind(),
            TrustNodeKind::CONFLICT);
  EXPECT_EQ(fakeEngines().d_conflicts[0].d_node.getProven(), conf.notNode());
  EXPECT_TRUE(d_engine->needCheck());
}

TEST_F(OutputChannelTest, PropagationsAnswerWithTheEngine)
{
  EXPECT_TRUE(d_out->propagate(d_x));
  fakeEngines().d_propagateAnswer = false;
  EXPECT_FALSE(d_out->propagate(d_y));
  EXPECT_EQ(counts("theory::uf::"), (std::vector<int64_t>{0, 2, 0, 0, 0, 0}));
  EXPECT_TRUE(d_engine->needCheck());
}

TEST_F(OutputChannelTest, PhasePreferencesSetNoFlag)
{
  d_out->preferPhase(d_x, false);
  EXPECT_EQ(counts("theory::uf::"), (std::vector<int64_t>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(fakeEngines().d_phases,
            (std::vector<std::pair<Node, bool>>{{d_x, false}}));
  EXPECT_FALSE(d_engine->needCheck());
}

TEST_F(OutputChannelTest, IncompletenessIsForwardedWithTheSender)
{
  d_out->setModelUnsound(theory::IncompleteId::UF_CARD_DISABLED);
  d_out->setRefutationUnsound(theory::IncompleteId::PREPROCESSING);
  using Mark = std::pair<theory::TheoryId, theory::IncompleteId>;
  EXPECT_EQ(fakeEngines().d_modelUnsound,
            (std::vector<Mark>{
                {theory::THEORY_UF, theory::IncompleteId::UF_CARD_DISABLED}}));
  EXPECT_EQ(fakeEngines().d_refutationUnsound,
            (std::vector<Mark>{
                {theory::THEORY_UF, theory::IncompleteId::PREPROCESSING}}));
  EXPECT_FALSE(d_engine->needCheck());
}

TEST_F(OutputChannelTest, SafePointChargesThenThrowsWhenInterrupted)
{
  uint64_t before = charged(Resource::QuantifierStep);
  d_out->safePoint(Resource::QuantifierStep);
  EXPECT_EQ(charged(Resource::QuantifierStep), before + 1);
  d_engine->interrupt();
  try
  {
    d_out->safePoint(Resource::QuantifierStep);
    FAIL() << "no interruption";
  }
  catch (const theory::Interrupted& e)
  {
    EXPECT_STREQ(e.what(), "Unknown exception");
  }
  EXPECT_EQ(charged(Resource::QuantifierStep), before + 2);
}

TEST_F(OutputChannelTest, IdentifiersAndStatisticNames)
{
  EXPECT_EQ(d_out->getId(), theory::THEORY_UF);
  StatisticsRegistry& sr = d_env->getStatisticsRegistry();
  OutputChannel strings(sr, d_engine.get(), theory::THEORY_STRINGS);
  OutputChannel partition(sr, d_engine.get(), "PartitionGenerator", 0);
  OutputChannel plugin(sr, d_engine.get(), "Plugin::mine", 1);
  EXPECT_EQ(strings.getId(), theory::THEORY_STRINGS);
  EXPECT_EQ(partition.getId(), 15u);
  EXPECT_EQ(plugin.getId(), 16u);

  strings.lemma(d_x, InferenceId::STRINGS_REDUCTION);
  partition.lemma(d_x, InferenceId::PARTITION_GENERATOR_PARTITION);
  plugin.lemma(d_x, InferenceId::PLUGIN_LEMMA);
  EXPECT_EQ(intStat("theory::strings::lemmas"), 1);
  EXPECT_EQ(intStat("PartitionGenerator::lemmas"), 1);
  EXPECT_EQ(intStat("Plugin::mine::lemmas"), 1);
  EXPECT_EQ(intStat("Plugin::mine::trustedLemmas"), 0);
  ASSERT_EQ(fakeEngines().d_lemmas.size(), 3u);
  EXPECT_EQ(fakeEngines().d_lemmas[1].d_from, 15u);
  EXPECT_EQ(fakeEngines().d_lemmas[2].d_from, 16u);
}

}  // namespace
}  // namespace tovra::internal::test
