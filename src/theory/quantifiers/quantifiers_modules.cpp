#include "theory/quantifiers/quantifiers_modules.h"

#include "options/options.h"
#include "smt/env.h"
#include "theory/quantifiers/alpha_equivalence.h"
#include "theory/quantifiers/ematching/instantiation_engine.h"
#include "theory/quantifiers/oracle_engine.h"
#include "theory/quantifiers/quant_conflict_find.h"
#include "theory/quantifiers/relevant_domain.h"

namespace tovra::internal::theory::quantifiers {

QuantifiersModules::QuantifiersModules() {}

QuantifiersModules::~QuantifiersModules() {}

void QuantifiersModules::initialize(Env& env,
                                    QuantifiersState& qs,
                                    QuantifiersInferenceManager& qim,
                                    QuantifiersRegistry& qr,
                                    TermRegistry& tr,
                                    QModelBuilder*,
                                    std::vector<QuantifiersModule*>& modules)
{
  const Options& opts = env.getOptions();
  // A utility of the engine, not a module.
  if (opts.quantifiers.quantAlphaEquiv)
  {
    d_alphaEquiv = std::make_unique<AlphaEquivalence>(env);
  }
  if (opts.quantifiers.enumInst || opts.quantifiers.enumInstInterleave)
  {
    // Enumerative instantiation, which reads it, is not built.
    d_rel_dom = std::make_unique<RelevantDomain>(env, qs, qr, tr);
  }
  if (opts.quantifiers.cbqi)
  {
    d_qcf = std::make_unique<QuantConflictFind>(env, qs, qim, qr, tr);
    modules.push_back(d_qcf.get());
  }
  if (opts.quantifiers.eMatching)
  {
    d_inst_engine = std::make_unique<InstantiationEngine>(env, qs, qim, qr, tr);
    modules.push_back(d_inst_engine.get());
  }
  if (opts.quantifiers.oracles)
  {
    d_oracleEngine = std::make_unique<OracleEngine>(env, qs, qim, qr, tr);
    modules.push_back(d_oracleEngine.get());
  }
}

}  // namespace tovra::internal::theory::quantifiers
