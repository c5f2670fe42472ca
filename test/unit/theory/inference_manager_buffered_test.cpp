// The buffered inference manager: queueing and sending lemmas, facts and
// phase preferences, through a small theory that owns one.
#include "theory/inference_manager_buffered.h"

#include <functional>
#include <memory>

#include "theory_interface_fixture.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::InferenceManagerBuffered;
using theory::LemmaProperty;
using theory::TheoryInference;

/** The recording theory with a step run when it is told of one atom. */
class BufferedTheory : public RecordingTheoryWith<InferenceManagerBuffered>
{
 public:
  using RecordingTheoryWith::RecordingTheoryWith;

  void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal) override
  {
    RecordingTheoryWith::notifyFact(atom, pol, fact, isInternal);
    if (atom == d_stepAtom)
    {
      d_step();
    }
  }
  void whenNotified(Node atom, std::function<void()> step)
  {
    d_stepAtom = atom;
    d_step = step;
  }

 private:
  Node d_stepAtom;
  std::function<void()> d_step;
};

/** A lemma that runs a step when it is made into a lemma. */
class StepLemma : public TheoryInference
{
 public:
  StepLemma(Node lemma, std::function<void()> step)
      : TheoryInference(InferenceId::ARRAYS_EXT), d_lemma(lemma), d_step(step)
  {
  }
  TrustNode processLemma(LemmaProperty& p) override
  {
    d_step();
    p = LemmaProperty::REMOVABLE;
    return TrustNode::mkTrustLemma(d_lemma);
  }

 private:
  Node d_lemma;
  std::function<void()> d_step;
};

class InferenceManagerBufferedTest : public TheoryInterfaceTest
{
 protected:
  void makeBuffered(bool cacheLemmas = true)
  {
    d_buffered = std::make_unique<BufferedTheory>(
        *d_env, *d_out, theory::Valuation(d_engine.get()), cacheLemmas);
    d_buffered->finishInitStandalone();
    d_ee = d_buffered->getEqualityEngine();
  }
  InferenceManagerBuffered& im() { return d_buffered->d_im; }
  std::vector<Node> sentLemmas()
  {
    std::vector<Node> lemmas;
    for (const FakeEngines::Sent& s : fakeEngines().d_lemmas)
    {
      lemmas.push_back(s.d_node.getNode());
    }
    return lemmas;
  }

  std::unique_ptr<BufferedTheory> d_buffered;
};

TEST_F(InferenceManagerBufferedTest, QueuedLemmasMeetTheCacheWhenSent)
{
  makeBuffered();
  Node xy = mkOr({d_x, d_y});
  EXPECT_TRUE(im().lemma(xy, InferenceId::ARRAYS_EXT));
  // The check finds the sent lemma by its rewritten form.
  EXPECT_FALSE(im().addPendingLemma(mkOr({d_y, d_x}), InferenceId::ARRAYS_EXT));
  EXPECT_EQ(im().numPendingLemmas(), 0u);
  // Unchecked, it is queued, and refused when sent; a lemma queued twice
  // goes out once.
  Node xz = mkOr({d_x, d_z});
  EXPECT_TRUE(im().addPendingLemma(
      xy, InferenceId::ARRAYS_EXT, LemmaProperty::NONE, nullptr, false));
  EXPECT_TRUE(im().addPendingLemma(xz, InferenceId::UF_CARD_SPLIT,
                                   LemmaProperty::REMOVABLE));
  EXPECT_TRUE(im().addPendingLemma(xz, InferenceId::UF_CARD_SPLIT));
  EXPECT_EQ(im().numPendingLemmas(), 3u);
  EXPECT_TRUE(im().hasPending());
  im().doPendingLemmas();
  EXPECT_FALSE(im().hasPendingLemma());
  EXPECT_EQ(sentLemmas(), (std::vector<Node>{xy, xz}));
  EXPECT_EQ(fakeEngines().d_lemmas[1].d_id, InferenceId::UF_CARD_SPLIT);
  EXPECT_EQ(fakeEngines().d_lemmas[1].d_property, LemmaProperty::REMOVABLE);
  EXPECT_EQ(im().numSentLemmas(), 2u);
}

TEST_F(InferenceManagerBufferedTest, WithoutTheCacheDuplicatesAreSent)
{
  makeBuffered(false);
  Node xy = mkOr({d_x, d_y});
  im().addPendingLemma(xy, InferenceId::ARRAYS_EXT);
  im().addPendingLemma(xy, InferenceId::ARRAYS_EXT);
  im().doPendingLemmas();
  EXPECT_EQ(sentLemmas(), (std::vector<Node>{xy, xy}));
}

TEST_F(InferenceManagerBufferedTest, NestedSendingIsLeftToTheOuterLoop)
{
  makeBuffered();
  Node xy = mkOr({d_x, d_y});
  Node late = mkOr({d_y, d_z});
  im().addPendingLemma(std::make_unique<StepLemma>(xy, [&]() {
    im().addPendingLemma(late, InferenceId::UF_CARD_SPLIT);
    im().doPendingLemmas();  // does nothing
    EXPECT_EQ(fakeEngines().d_lemmas.size(), 0u);
  }));
  im().doPendingLemmas();
  EXPECT_EQ(sentLemmas(), (std::vector<Node>{xy, late}));
  EXPECT_EQ(fakeEngines().d_lemmas[0].d_property, LemmaProperty::REMOVABLE);
  EXPECT_EQ(im().numPendingLemmas(), 0u);
  // The single form answers the lemma cache.
  StepLemma again(xy, []() {});
  EXPECT_FALSE(im().lemmaTheoryInference(&again));
}

TEST_F(InferenceManagerBufferedTest, AFailedSendingLeavesTheManagerWorking)
{
  makeBuffered();
  Node xy = mkOr({d_x, d_y});
  im().addPendingLemma(std::make_unique<StepLemma>(
      xy, []() { throw LogicException("refused"); }));
  im().addPendingLemma(d_z, InferenceId::ARRAYS_EXT);
  EXPECT_THROW(im().doPendingLemmas(), LogicException);
  EXPECT_FALSE(im().hasPendingLemma());
  im().addPendingLemma(d_y, InferenceId::ARRAYS_EXT);
  im().doPendingLemmas();
  EXPECT_EQ(sentLemmas(), std::vector<Node>{d_y});
}

TEST_F(InferenceManagerBufferedTest, FactsAndTheirPolarity)
{
  makeBuffered();
  d_buffered->d_takeFacts = true;
  Node ab = eq(d_a, d_b);
  Node nx = d_x.notNode();
  im().addPendingFact(ab, InferenceId::ARRAYS_EXT, d_y);
  im().addPendingFact(nx, InferenceId::ARRAYS_EXT, d_y);
  im().addPendingFact(nx.notNode(), InferenceId::ARRAYS_EXT, d_z);
  EXPECT_EQ(im().numPendingFacts(), 3u);
  im().doPendingFacts();
  EXPECT_FALSE(im().hasPendingFact());
  EXPECT_EQ(d_buffered->takeEvents(),
            (std::vector<std::string>{
                RecordingTheory::factEvent("pre", ab, true, d_y, true),
                RecordingTheory::factEvent("pre", d_x, false, d_y, true),
                RecordingTheory::factEvent("pre", nx, false, d_z, true)}));
}

TEST_F(InferenceManagerBufferedTest, FactsQueuedMeanwhileAreAsserted)
{
  makeBuffered();
  Node ab = eq(d_a, d_b);
  Node bc = eq(d_b, d_c);
  d_buffered->whenNotified(
      ab, [&]() { im().addPendingFact(bc, InferenceId::ARRAYS_EXT, d_x); });
  im().addPendingFact(ab, InferenceId::ARRAYS_EXT, d_x);
  im().doPendingFacts();
  EXPECT_EQ(im().numSentFacts(), 2u);
  EXPECT_TRUE(d_ee->areEqual(d_a, d_c));
  EXPECT_FALSE(im().hasPendingFact());
}

TEST_F(InferenceManagerBufferedTest, AConflictDropsWhatIsPending)
{
  makeBuffered();
  Node ab = eq(d_a, d_b);
  Node bc = eq(d_b, d_c);
  // The theory learns of a conflict while the first fact is asserted.
  d_buffered->whenNotified(ab, [&]() { d_buffered->notifyInConflict(); });
  im().addPendingFact(ab, InferenceId::ARRAYS_EXT, d_x);
  im().addPendingFact(bc, InferenceId::ARRAYS_EXT, d_x);
  im().addPendingLemma(d_y, InferenceId::ARRAYS_EXT);
  im().addPendingPhaseRequirement(d_z, true);
  im().doPendingFacts();
  EXPECT_TRUE(d_buffered->d_state.isInConflict());
  EXPECT_EQ(im().numSentFacts(), 1u);
  EXPECT_FALSE(d_ee->hasTerm(d_c));
  EXPECT_FALSE(im().hasPending());
  im().doPendingPhaseRequirements();
  EXPECT_TRUE(fakeEngines().d_phases.empty());
  // In conflict, nothing more is asserted, and the queue is still emptied.
  im().addPendingFact(bc, InferenceId::ARRAYS_EXT, d_x);
  im().doPendingFacts();
  EXPECT_EQ(im().numSentFacts(), 1u);
  EXPECT_FALSE(im().hasPendingFact());
}

TEST_F(InferenceManagerBufferedTest, PhasesGoOutOncePerLiteral)
{
  makeBuffered();
  im().addPendingPhaseRequirement(d_y, true);
  im().addPendingPhaseRequirement(d_x, true);
  im().addPendingPhaseRequirement(d_y, false);
  EXPECT_FALSE(im().hasPending());
  im().doPendingPhaseRequirements();
  // In node order: x was made before y.
  EXPECT_EQ(fakeEngines().d_phases,
            (std::vector<std::pair<Node, bool>>{{d_x, true}, {d_y, false}}));
  im().doPendingPhaseRequirements();
  EXPECT_EQ(fakeEngines().d_phases.size(), 2u);
}

TEST_F(InferenceManagerBufferedTest, ClearingDropsWithoutSending)
{
  makeBuffered();
  im().addPendingFact(eq(d_a, d_b), InferenceId::ARRAYS_EXT, d_x);
  im().addPendingLemma(d_y, InferenceId::ARRAYS_EXT);
  im().addPendingPhaseRequirement(d_z, true);
  im().clearPendingLemmas();
  EXPECT_TRUE(im().hasPendingFact());
  EXPECT_FALSE(im().hasPendingLemma());
  im().clearPending();
  im().doPendingFacts();
  im().doPendingLemmas();
  im().doPendingPhaseRequirements();
  EXPECT_EQ(im().numSentFacts(), 0u);
  EXPECT_TRUE(fakeEngines().d_lemmas.empty());
  EXPECT_TRUE(fakeEngines().d_phases.empty());
}

}  // namespace
}  // namespace tovra::internal::test
