// What a theory asks of the equality engine it is given: the listener,
// the engine's name and whether constants are trigger terms.
#ifndef TOVRA__THEORY__EE_SETUP_INFO_H
#define TOVRA__THEORY__EE_SETUP_INFO_H

#include <string>

namespace tovra::internal::theory {

namespace eq {
class EqualityEngineNotify;
}

struct EeSetupInfo
{
  /** Not owned; null for an engine that tells nobody. */
  eq::EqualityEngineNotify* d_notify = nullptr;
  std::string d_name;
  bool d_constantsAreTriggers = true;
};

}  // namespace tovra::internal::theory

#endif
