// The decision-mode default and the tests of whether synthesis is used.
#include <ostream>

#include "options/options.h"
#include "smt/set_defaults.h"
#include "theory/logic_info.h"

namespace tovra::internal::smt {

using namespace options;
using namespace theory;

bool SetDefaults::isSygus(const Options& opts) const
{
  if (opts.quantifiers.sygus)
  {
    return true;
  }
  // The system's own subsolvers serve a synthesis engine; they do not run one.
  if (d_isInternalSubsolver)
  {
    return false;
  }
  return opts.smt.produceAbducts || opts.smt.produceInterpolants
         || opts.quantifiers.sygusInference != SygusInferenceMode::Off;
}

bool SetDefaults::usesSygus(const Options& opts) const
{
  if (isSygus(opts))
  {
    return true;
  }
  return !d_isInternalSubsolver && opts.quantifiers.sygusInst;
}

void SetDefaults::setDefaultDecisionMode(const LogicInfo& logic,
                                         Options& opts) const
{
  if (opts.decision.decisionSetByUser)
  {
    return;
  }
  const bool qf = !logic.isQuantified();
  const bool everything = logic.hasEverything();
  const bool strings = logic.isTheoryEnabled(THEORY_STRINGS);
  const bool aufArith = qf && logic.isTheoryEnabled(THEORY_ARRAYS)
                        && logic.isTheoryEnabled(THEORY_UF)
                        && logic.isTheoryEnabled(THEORY_ARITH);
  const bool pureLra = qf && logic.isPure(THEORY_ARITH) && logic.isLinear()
                       && !logic.isDifferenceLogic()
                       && !logic.areIntegersUsed();
  bool justification = false;
  if (!usesSygus(opts))
  {
    justification =
        everything
        || (qf && logic.isPure(THEORY_BV)
            && opts.bv.bvSolver != BVSolver::BitblastInternal)
        || (qf
            && (logic.isTheoryEnabled(THEORY_ARRAYS)
                || logic.isTheoryEnabled(THEORY_UF))
            && logic.isTheoryEnabled(THEORY_BV))
        || aufArith || pureLra || !qf || strings;
  }
  const bool stopOnly = !everything && !strings && (aufArith || pureLra);
  const DecisionMode mode = !justification ? DecisionMode::Internal
                            : stopOnly     ? DecisionMode::Stoponly
                                           : DecisionMode::Justification;
  setOption(opts.write_decision().decision,
            mode,
            "decision",
            printed(mode),
            "logic");
}

}  // namespace tovra::internal::smt
