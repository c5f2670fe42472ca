#include "theory/quantifiers/ematching/inst_strategy.h"

#include "options/options.h"
#include "theory/quantifiers/quantifiers_state.h"

namespace tovra::internal::theory::quantifiers {

InstStrategy::InstStrategy(Env& env,
                           inst::TriggerDatabase& td,
                           QuantifiersState& qs,
                           QuantifiersInferenceManager& qim,
                           QuantifiersRegistry& qr,
                           TermRegistry& tr)
    : EnvObj(env), d_td(td), d_qstate(qs), d_qim(qim), d_qreg(qr), d_treg(tr)
{
}

options::UserPatMode InstStrategy::getInstUserPatMode() const
{
  options::UserPatMode m = options().quantifiers.userPat;
  if (m == options::UserPatMode::Interleave)
  {
    return d_qstate.getInstRounds() % 2 == 1 ? options::UserPatMode::Resort
                                             : options::UserPatMode::Use;
  }
  return m;
}

}  // namespace tovra::internal::theory::quantifiers
