// The buffered inference manager of quantifier reasoning. It owns the
// instantiation manager and the skolemiser, and brackets module calls for
// the "inst-strategy" report.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_INFERENCE_MANAGER_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_INFERENCE_MANAGER_H

#include <cstdint>
#include <ctime>
#include <memory>

#include "theory/inference_manager_buffered.h"

namespace tovra::internal::theory::quantifiers {

class Instantiate;
class Skolemize;
class QuantifiersModule;
class QuantifiersRegistry;
class QuantifiersState;
class TermRegistry;

class QuantifiersInferenceManager : public InferenceManagerBuffered
{
 public:
  QuantifiersInferenceManager(Env& env,
                              Theory& t,
                              QuantifiersState& state,
                              QuantifiersRegistry& qr,
                              TermRegistry& tr);
  ~QuantifiersInferenceManager() override;

  Instantiate* getInstantiate() const { return d_instantiate.get(); }
  Skolemize* getSkolemize() const { return d_skolemize.get(); }
  /** Sends the pending lemmas, then the pending phase requirements. */
  void doPending();
  /** With the tag "inst-strategy" on, starts a report on module m. */
  void beginCallDebug(QuantifiersModule* m);
  /** Prints the report begun by beginCallDebug, if any. */
  void endCallDebug();

 private:
  std::unique_ptr<Instantiate> d_instantiate;
  std::unique_ptr<Skolemize> d_skolemize;
  QuantifiersModule* d_debugQm;
  uint64_t d_debugNumPendingLemmas;
  std::clock_t d_debugTimeStart;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
