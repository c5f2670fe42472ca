// The module of oracle functions: at last call it asks the oracles about
// every application of an oracle function in the model and fixes the
// answers that differ from the model by lemmas.
#ifndef TOVRA__THEORY__QUANTIFIERS__ORACLE_ENGINE_H
#define TOVRA__THEORY__QUANTIFIERS__ORACLE_ENGINE_H

#include <vector>

#include "context/cdlist.h"
#include "theory/decision_strategy.h"
#include "theory/quantifiers/quant_module.h"

namespace tovra::internal::theory::quantifiers {

class OracleChecker;

class OracleEngine : public QuantifiersModule
{
 public:
  OracleEngine(Env& env,
               QuantifiersState& qs,
               QuantifiersInferenceManager& qim,
               QuantifiersRegistry& qr,
               TermRegistry& tr);

  /** Purifies oracle applications of the top-level substitutions. */
  void presolve() override;
  bool needsCheck(Theory::Effort e) override;
  QEffort needsModel(Theory::Effort e) override;
  void reset_round(Theory::Effort e) override;
  /** At the model effort: the consistency check of the applications. */
  void check(Theory::Effort e, QEffort quant_e) override;
  /** Whether this module owns q and found every application consistent. */
  bool checkCompleteFor(Node q) override;
  /** Claims the oracle interfaces. */
  void checkOwnership(Node q) override;
  std::string identify() const override { return "OracleEngine"; }

  void declareOracleFun(Node f);
  std::vector<Node> getOracleFuns() const;
  /** Fills the parts of an oracle interface; false for other formulas. */
  bool getOracleInterface(Node q,
                          std::vector<Node>& inputs,
                          std::vector<Node>& outputs,
                          Node& assume,
                          Node& constraint,
                          Node& oracleNode) const;
  /**
   * The oracle interface: forall inputs, outputs. (assume, constraint),
   * marked by the oracle node.
   */
  static Node mkOracleInterface(const std::vector<Node>& inputs,
                                const std::vector<Node>& outputs,
                                Node assume,
                                Node constraint,
                                Node oracleNode);

 private:
  context::CDList<Node> d_oracleFuns;
  OracleChecker* d_ochecker;
  bool d_consistencyCheckPassed;
  DecisionStrategyVector d_dstrat;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
