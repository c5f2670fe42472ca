// The last step of option defaulting: options whose implementation does not
// exist yet. An optimisation the user did not ask for is switched off; one
// the user asked for is refused. Nothing soundness depends on is listed.
#include "options/options.h"
#include "smt/set_defaults.h"
#include "util/exception.h"

namespace tovra::internal::smt {

using namespace options;

void SetDefaults::disableUnbuiltFeatures(Options& opts) const
{
  // The symmetry breaker of uninterpreted sorts is not built yet.
  disableUnbuiltFeature(opts.uf.symmetryBreaker,
                        opts.uf.symmetryBreakerSetByUser,
                        "symmetry-breaker",
                        "false",
                        "symmetry breaking of uninterpreted sorts",
                        [&opts]() { opts.write_uf().symmetryBreaker = false; });
  // The non-clausal simplification pass is not built yet.
  disableUnbuiltFeature(
      opts.smt.simplification != SimplificationMode::None,
      opts.smt.simplificationSetByUser,
      "simplification",
      printed(SimplificationMode::None),
      "non-clausal simplification",
      [&opts]() {
        opts.write_smt().simplification = SimplificationMode::None;
      });
  // The static-learning preprocessing pass is not built yet.
  disableUnbuiltFeature(opts.smt.staticLearning,
                        opts.smt.staticLearningSetByUser,
                        "static-learning",
                        "false",
                        "static learning",
                        [&opts]() { opts.write_smt().staticLearning = false; });
}

void SetDefaults::disableUnbuiltFeature(
    bool isOn,
    bool setByUser,
    const std::string& option,
    const std::string& offText,
    const std::string& feature,
    const std::function<void()>& switchOff) const
{
  if (!isOn)
  {
    return;
  }
  if (setByUser)
  {
    throwNotYetSupported(feature + " (option " + option + ")");
  }
  notifyModifyOption(option, offText, feature + " is not yet supported");
  switchOff();
}

}  // namespace tovra::internal::smt
