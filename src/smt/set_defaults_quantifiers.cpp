// The quantifier and synthesis option defaults.
#include "options/options.h"
#include "smt/set_defaults.h"
#include "theory/logic_info.h"
#include "util/exception.h"

namespace tovra::internal::smt {

void SetDefaults::setDefaultsQuantifiers(const LogicInfo& logic,
                                         Options& opts) const
{
  // These rules are not written yet. Without quantifiers, synthesis and
  // cardinality constraints none of them changes an option that anything
  // reads; in every other case options would be left wrong, so refuse.
  if (logic.isQuantified() || isSygus(opts)
      || logic.hasCardinalityConstraints())
  {
    throwNotYetSupported(
        "solving with quantifiers, synthesis or cardinality constraints "
        "(their option defaults)");
  }
}

}  // namespace tovra::internal::smt
