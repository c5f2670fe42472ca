#include "theory/quantifiers/quant_module.h"

#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_registry.h"

namespace tovra::internal::theory::quantifiers {

QuantifiersModule::QuantifiersModule(Env& env,
                                     QuantifiersState& qs,
                                     QuantifiersInferenceManager& qim,
                                     QuantifiersRegistry& qr,
                                     TermRegistry& tr)
    : EnvObj(env), d_qstate(qs), d_qim(qim), d_qreg(qr), d_treg(tr)
{
}

bool QuantifiersModule::needsCheck(Theory::Effort e)
{
  return e >= Theory::EFFORT_LAST_CALL;
}

QuantifiersModule::QEffort QuantifiersModule::needsModel(Theory::Effort)
{
  return QEFFORT_NONE;
}

eq::EqualityEngine* QuantifiersModule::getEqualityEngine() const
{
  return d_qstate.getEqualityEngine();
}

bool QuantifiersModule::areEqual(TNode n1, TNode n2) const
{
  return d_qstate.areEqual(n1, n2);
}

bool QuantifiersModule::areDisequal(TNode n1, TNode n2) const
{
  return d_qstate.areDisequal(n1, n2);
}

Node QuantifiersModule::getRepresentative(TNode n) const
{
  return d_qstate.getRepresentative(n);
}

TermDb* QuantifiersModule::getTermDatabase() const
{
  return d_treg.getTermDatabase();
}

void QuantifiersModule::beginCallDebug() { d_qim.beginCallDebug(this); }

void QuantifiersModule::endCallDebug() { d_qim.endCallDebug(); }

}  // namespace tovra::internal::theory::quantifiers
