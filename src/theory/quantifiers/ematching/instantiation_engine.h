// The e-matching module: runs the user-pattern and automatic trigger
// strategies over the asserted quantified formulas in rounds of rising
// effort levels.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__INSTANTIATION_ENGINE_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__INSTANTIATION_ENGINE_H

#include <memory>
#include <vector>

#include "theory/quantifiers/ematching/trigger_database.h"
#include "theory/quantifiers/quant_module.h"

namespace tovra::internal::theory::quantifiers {

class InstStrategy;
class InstStrategyAutoGenTriggers;
class InstStrategyUserPatterns;
class QuantRelevance;

class InstantiationEngine : public QuantifiersModule
{
 public:
  InstantiationEngine(Env& env,
                      QuantifiersState& qs,
                      QuantifiersInferenceManager& qim,
                      QuantifiersRegistry& qr,
                      TermRegistry& tr);
  ~InstantiationEngine() override;
  void presolve() override;
  bool needsCheck(Theory::Effort e) override;
  void reset_round(Theory::Effort e) override;
  void check(Theory::Effort e, QEffort quant_e) override;
  bool checkCompleteFor(Node q) override { return false; }
  /** Under "strict" user patterns, claims the formulas that have them. */
  void checkOwnership(Node q) override;
  /** Hands q's patterns and no-patterns to the strategies. */
  void registerQuantifier(Node q) override;
  std::string identify() const override { return "ematching"; }
  void addUserPattern(Node q, Node pat);
  void addUserNoPattern(Node q, Node pat);

 private:
  void doInstantiationRound(Theory::Effort effort);
  bool shouldProcess(Node q);

  std::vector<InstStrategy*> d_instStrategies;
  std::unique_ptr<InstStrategyUserPatterns> d_isup;
  std::unique_ptr<InstStrategyAutoGenTriggers> d_i_ag;
  std::vector<Node> d_quants;
  inst::TriggerDatabase d_trdb;
  std::unique_ptr<QuantRelevance> d_quant_rel;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
