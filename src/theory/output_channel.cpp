#include "theory/output_channel.h"

#include "prop/prop_engine.h"
#include "theory/interrupted.h"
#include "theory/engine/theory_engine.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory {

OutputChannel::Statistics::Statistics(StatisticsRegistry& sr,
                                      const std::string& prefix)
    : d_conflicts(sr.registerInt(prefix + "conflicts", true)),
      d_propagations(sr.registerInt(prefix + "propagations", true)),
      d_lemmas(sr.registerInt(prefix + "lemmas", true)),
      d_preferPhase(sr.registerInt(prefix + "preferPhase", true)),
      d_trustedConflicts(sr.registerInt(prefix + "trustedConflicts", true)),
      d_trustedLemmas(sr.registerInt(prefix + "trustedLemmas", true))
{
}

OutputChannel::OutputChannel(StatisticsRegistry& sr,
                             TheoryEngine* engine,
                             TheoryId theory)
    : d_engine(engine),
      d_name(toString(theory)),
      d_statistics(sr, getStatsPrefix(theory)),
      d_theory(theory)
{
}

OutputChannel::OutputChannel(StatisticsRegistry& sr,
                             TheoryEngine* engine,
                             const std::string& name,
                             uint32_t n)
    : d_engine(engine),
      d_name(name),
      d_statistics(sr, name + "::"),
      d_theory(static_cast<TheoryId>(THEORY_SAT_SOLVER + 1 + n))
{
}

OutputChannel::~OutputChannel() {}

void OutputChannel::safePoint(Resource r)
{
  spendResource(r);
  if (d_engine->isInterrupted())
  {
    throw Interrupted();
  }
}

void OutputChannel::conflict(TNode conf, InferenceId id)
{
  ++d_statistics.d_conflicts;
  d_engine->markOutputChannelUsed();
  d_engine->conflict(TrustNode::mkTrustConflict(conf), id, d_theory);
}

bool OutputChannel::propagate(TNode literal)
{
  ++d_statistics.d_propagations;
  d_engine->markOutputChannelUsed();
  return d_engine->propagate(literal, d_theory);
}

void OutputChannel::lemma(TNode n, InferenceId id, LemmaProperty p)
{
  trustedLemma(TrustNode::mkTrustLemma(n), id, p);
}

void OutputChannel::preferPhase(TNode n, bool phase)
{
  ++d_statistics.d_preferPhase;
  d_engine->getPropEngine()->preferPhase(n, phase);
}

void OutputChannel::setModelUnsound(IncompleteId id)
{
  d_engine->setModelUnsound(d_theory, id);
}

void OutputChannel::setRefutationUnsound(IncompleteId id)
{
  d_engine->setRefutationUnsound(d_theory, id);
}

void OutputChannel::spendResource(Resource r) { d_engine->spendResource(r); }

void OutputChannel::trustedConflict(TrustNode pconf, InferenceId id)
{
  if (pconf.getGenerator() != nullptr)
  {
    ++d_statistics.d_trustedConflicts;
  }
  ++d_statistics.d_conflicts;
  d_engine->markOutputChannelUsed();
  d_engine->conflict(pconf, id, d_theory);
}

void OutputChannel::trustedLemma(TrustNode plem,
                                 InferenceId id,
                                 LemmaProperty p)
{
  if (plem.getGenerator() != nullptr)
  {
    ++d_statistics.d_trustedLemmas;
  }
  ++d_statistics.d_lemmas;
  d_engine->markOutputChannelUsed();
  if (isLemmaPropertySendAtoms(p))
  {
    d_engine->ensureLemmaAtoms(plem.getNode(), d_theory);
  }
  d_engine->lemma(plem, id, p, d_theory);
}

}  // namespace tovra::internal::theory
