// The road from a theory solver (or a component that acts like one) back to
// the theory engine: conflicts, propagations, lemmas, phase preferences,
// incompleteness and resource charges. Every call carries the channel's
// identifier, and what passes is counted in per-sender statistics.
#ifndef TOVRA__THEORY__OUTPUT_CHANNEL_H
#define TOVRA__THEORY__OUTPUT_CHANNEL_H

#include <cstdint>
#include <string>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_property.h"
#include "theory/theory_id.h"
#include "util/resource_manager.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class StatisticsRegistry;
class TheoryEngine;

namespace theory {

class OutputChannel
{
 public:
  /** The channel of a theory, named and counted after it. */
  OutputChannel(StatisticsRegistry& sr, TheoryEngine* engine, TheoryId theory);
  /**
   * The channel of another component: statistics under name followed by
   * "::", identifier 15 + n so as never to meet a theory's.
   */
  OutputChannel(StatisticsRegistry& sr,
                TheoryEngine* engine,
                const std::string& name,
                uint32_t n);
  virtual ~OutputChannel();
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  /** The identifier passed with every call to the engine. */
  TheoryId getId() const { return d_theory; }

  /**
   * Charges r; then throws Interrupted when the engine was interrupted.
   * Long-running solvers call it where they may stop.
   */
  virtual void safePoint(Resource r);
  /** conf is a conjunction of literals that cannot hold together. */
  virtual void conflict(TNode conf, InferenceId id);
  /** False when the engine is in conflict afterwards. */
  virtual bool propagate(TNode literal);
  virtual void lemma(TNode n,
                     InferenceId id,
                     LemmaProperty p = LemmaProperty::NONE);
  /** Asks the SAT solver to try phase first when it decides n. */
  virtual void preferPhase(TNode n, bool phase);
  virtual void setModelUnsound(IncompleteId id);
  virtual void setRefutationUnsound(IncompleteId id);
  virtual void spendResource(Resource r);
  virtual void trustedConflict(TrustNode pconf, InferenceId id);
  virtual void trustedLemma(TrustNode plem,
                            InferenceId id,
                            LemmaProperty p = LemmaProperty::NONE);

 protected:
  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, const std::string& prefix);

    IntStat d_conflicts;
    IntStat d_propagations;
    IntStat d_lemmas;
    IntStat d_preferPhase;
    IntStat d_trustedConflicts;
    IntStat d_trustedLemmas;
  };

  /** Not owned. */
  TheoryEngine* d_engine;
  std::string d_name;
  Statistics d_statistics;
  TheoryId d_theory;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
