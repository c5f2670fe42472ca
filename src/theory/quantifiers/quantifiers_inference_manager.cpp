#include "theory/quantifiers/quantifiers_inference_manager.h"

#include <ostream>

#include "options/output_tag.h"
#include "theory/quantifiers/instantiate.h"
#include "theory/quantifiers/quant_module.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/skolemize.h"

namespace tovra::internal::theory::quantifiers {

QuantifiersInferenceManager::QuantifiersInferenceManager(
    Env& env,
    Theory& t,
    QuantifiersState& state,
    QuantifiersRegistry& qr,
    TermRegistry& tr)
    : InferenceManagerBuffered(env, t, state, "theory::quantifiers::", true),
      d_instantiate(new Instantiate(env, state, *this, qr, tr)),
      d_skolemize(new Skolemize(env, state, tr)),
      d_debugQm(nullptr),
      d_debugNumPendingLemmas(0),
      d_debugTimeStart(0)
{
}

QuantifiersInferenceManager::~QuantifiersInferenceManager() {}

void QuantifiersInferenceManager::doPending()
{
  doPendingLemmas();
  doPendingPhaseRequirements();
}

void QuantifiersInferenceManager::beginCallDebug(QuantifiersModule* m)
{
  if (!isOutputOn(options::OutputTag::InstStrategy))
  {
    return;
  }
  d_debugQm = m;
  d_debugNumPendingLemmas = numPendingLemmas();
  d_debugTimeStart = std::clock();
}

void QuantifiersInferenceManager::endCallDebug()
{
  if (d_debugQm == nullptr)
  {
    return;
  }
  uint64_t lemmas = numPendingLemmas() - d_debugNumPendingLemmas;
  double secs = static_cast<double>(std::clock() - d_debugTimeStart)
                / static_cast<double>(CLOCKS_PER_SEC);
  if (isOutputOn(options::OutputTag::InstStrategy))
  {
    std::ostream& out = output(options::OutputTag::InstStrategy);
    out << "(inst-strategy " << d_debugQm->identify();
    if (lemmas != 0)
    {
      out << " :inst " << lemmas;
    }
    out << " :time " << secs;
    if (d_state.isInConflict())
    {
      out << " :conflict";
    }
    out << ")" << std::endl;
  }
  d_debugQm = nullptr;
}

}  // namespace tovra::internal::theory::quantifiers
