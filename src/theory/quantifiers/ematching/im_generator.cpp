#include "theory/quantifiers/ematching/im_generator.h"

#include "theory/quantifiers/ematching/trigger.h"

namespace tovra::internal::theory::quantifiers::inst {

IMGenerator::IMGenerator(Env& env, Trigger* tparent)
    : EnvObj(env),
      d_trigger(tparent),
      d_quantState(tparent->d_qstate),
      d_termRegistry(tparent->d_treg)
{
}

bool IMGenerator::sendInstantiation(std::vector<Node>& m)
{
  return d_trigger->sendInstantiation(m);
}

}  // namespace tovra::internal::theory::quantifiers::inst
