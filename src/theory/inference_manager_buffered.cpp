#include "theory/inference_manager_buffered.h"

#include "theory/theory_state.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

InferenceManagerBuffered::InferenceManagerBuffered(Env& env,
                                                   Theory& t,
                                                   TheoryState& state,
                                                   const std::string& statsName,
                                                   bool cacheLemmas)
    : TheoryInferenceManager(env, t, state, statsName, cacheLemmas),
      d_sendingLemmas(false)
{
}

InferenceManagerBuffered::~InferenceManagerBuffered() {}

bool InferenceManagerBuffered::addPendingLemma(Node lem,
                                               InferenceId id,
                                               LemmaProperty p,
                                               ProofGenerator* pg,
                                               bool checkCache)
{
  if (checkCache && hasCachedLemma(rewrite(lem), p))
  {
    return false;
  }
  d_pendingLemmas.push_back(
      std::make_unique<SimpleTheoryLemma>(id, lem, p, pg));
  return true;
}

void InferenceManagerBuffered::addPendingLemma(
    std::unique_ptr<TheoryInference> lemma)
{
  d_pendingLemmas.push_back(std::move(lemma));
}

void InferenceManagerBuffered::addPendingFact(Node conc,
                                              InferenceId id,
                                              Node exp,
                                              ProofGenerator* pg)
{
  d_pendingFacts.push_back(
      std::make_unique<SimpleTheoryInternalFact>(id, conc, exp, pg));
}

void InferenceManagerBuffered::addPendingFact(
    std::unique_ptr<TheoryInference> fact)
{
  d_pendingFacts.push_back(std::move(fact));
}

void InferenceManagerBuffered::addPendingPhaseRequirement(Node lit, bool pol)
{
  d_pendingPhases[lit] = pol;
}

void InferenceManagerBuffered::doPendingFacts()
{
  // By index: asserting a fact may queue more, or drop them all when it
  // leads to a conflict.
  for (size_t i = 0; !d_state.isInConflict() && i < d_pendingFacts.size(); ++i)
  {
    assertInternalFactTheoryInference(d_pendingFacts[i].get());
  }
  d_pendingFacts.clear();
}

void InferenceManagerBuffered::doPendingLemmas()
{
  if (d_sendingLemmas)
  {
    return;
  }
  // Also when sending throws, the queue empties and the guard drops:
  // otherwise every later call would send nothing.
  struct Sending
  {
    InferenceManagerBuffered& d_im;
    ~Sending()
    {
      d_im.d_pendingLemmas.clear();
      d_im.d_sendingLemmas = false;
    }
  } sending{*this};
  d_sendingLemmas = true;
  for (size_t i = 0; i < d_pendingLemmas.size(); ++i)
  {
    lemmaTheoryInference(d_pendingLemmas[i].get());
  }
}

void InferenceManagerBuffered::doPendingPhaseRequirements()
{
  for (const auto& [lit, pol] : d_pendingPhases)
  {
    preferPhase(lit, pol);
  }
  d_pendingPhases.clear();
}

void InferenceManagerBuffered::assertInternalFactTheoryInference(
    TheoryInference* fact)
{
  // Everything is taken from the inference first: asserting may end in a
  // conflict that destroys the pending inferences.
  std::vector<Node> exp;
  ProofGenerator* pg = nullptr;
  Node lit = fact->processFact(exp, pg);
  InferenceId id = fact->getId();
  AlwaysAssert(!lit.isNull())
      << "the inference " << id << " queued as a fact has no fact";
  bool pol = lit.getKind() != kind::NOT;
  TNode atom = pol ? lit : lit[0];
  assertInternalFact(atom, pol, id, exp, pg);
}

bool InferenceManagerBuffered::lemmaTheoryInference(TheoryInference* lem)
{
  LemmaProperty p = LemmaProperty::NONE;
  TrustNode tlem = lem->processLemma(p);
  InferenceId id = lem->getId();
  AlwaysAssert(!tlem.isNull())
      << "the inference " << id << " queued as a lemma has no lemma";
  return trustedLemma(tlem, id, p);
}

void InferenceManagerBuffered::clearPending()
{
  clearPendingFacts();
  clearPendingLemmas();
  clearPendingPhaseRequirements();
}

void InferenceManagerBuffered::clearPendingFacts() { d_pendingFacts.clear(); }

void InferenceManagerBuffered::clearPendingLemmas() { d_pendingLemmas.clear(); }

void InferenceManagerBuffered::clearPendingPhaseRequirements()
{
  d_pendingPhases.clear();
}

void InferenceManagerBuffered::notifyInConflict()
{
  d_state.notifyInConflict();
  clearPending();
}

}  // namespace tovra::internal::theory
