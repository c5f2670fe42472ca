// The quantifier and synthesis option defaults.
#include "options/options.h"
#include "smt/set_defaults.h"
#include "theory/logic_info.h"
#include "util/exception.h"

namespace tovra::internal::smt {

void SetDefaults::setDefaultsQuantifiers(const LogicInfo& logic,
                                         Options& opts) const
{
  // These rules are not written yet. They only tune the quantifier
  // instantiation, synthesis and cardinality engines. A quantified logic
  // (ALL, the default one, above all) may still be used for quantifier-free
  // input: a quantified formula itself is refused by the quantifiers theory,
  // which is not built either. Synthesis and cardinality constraints have no
  // such guard, so refuse them here.
  if (isSygus(opts) || logic.hasCardinalityConstraints())
  {
    throwNotYetSupported(
        "solving with synthesis or cardinality constraints (their option "
        "defaults)");
  }
}

}  // namespace tovra::internal::smt
