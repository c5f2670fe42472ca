// What a theory (or the shared solver, or the model) asks of the equality
// engine it is given: the listener, the engine's name, whether constants
// are trigger terms, and which engine of the arrangement to share.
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
  /**
   * The notifications wished for from a central equality engine, which
   * otherwise tells only the shared solver.
   */
  bool d_wantsNewClass = false;
  bool d_wantsMerge = false;
  bool d_wantsDisequal = false;
  /** Use the master equality engine instead of an engine of one's own. */
  bool d_shareMaster = false;
};

}  // namespace tovra::internal::theory

#endif
