// The set of instantiation modules, created from the options in a fixed
// order that is also the order in which the engine runs them.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_MODULES_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_MODULES_H

#include <memory>
#include <vector>

namespace tovra::internal {

class Env;

namespace theory::quantifiers {

class AlphaEquivalence;
class InstantiationEngine;
class OracleEngine;
class QuantConflictFind;
class QModelBuilder;
class QuantifiersInferenceManager;
class QuantifiersModule;
class QuantifiersRegistry;
class QuantifiersState;
class QuantifiersUtil;
class RelevantDomain;
class TermRegistry;

/**
 * Of the modules, the conflict finder, e-matching and the oracle engine
 * are built so far; alpha-equivalence and the relevant domain are
 * utilities made here too. The options that select the others are switched
 * off when the solver finishes its initialisation (refused when the user
 * sets them), so none is asked for.
 */
class QuantifiersModules
{
 public:
  QuantifiersModules();
  ~QuantifiersModules();

  void initialize(Env& env,
                  QuantifiersState& qs,
                  QuantifiersInferenceManager& qim,
                  QuantifiersRegistry& qr,
                  TermRegistry& tr,
                  QModelBuilder* builder,
                  std::vector<QuantifiersModule*>& modules);

  /** The relevant domain, made for enumerative instantiation; else null. */
  RelevantDomain* getRelevantDomain() const { return d_rel_dom.get(); }
  /** The oracle engine, with the option "oracles"; else null. */
  OracleEngine* getOracleEngine() const { return d_oracleEngine.get(); }
  /** Alpha-equivalence, with the option "quant-alpha-equiv"; else null. */
  AlphaEquivalence* getAlphaEquivalence() const { return d_alphaEquiv.get(); }

 private:
  std::unique_ptr<AlphaEquivalence> d_alphaEquiv;
  std::unique_ptr<RelevantDomain> d_rel_dom;
  std::unique_ptr<QuantConflictFind> d_qcf;
  std::unique_ptr<InstantiationEngine> d_inst_engine;
  std::unique_ptr<OracleEngine> d_oracleEngine;
};

}  // namespace theory::quantifiers
}  // namespace tovra::internal

#endif
