// Owns the instantiation evaluators, one per formula and mode, and resets
// them at the start of every instantiation round.
#ifndef TOVRA__THEORY__QUANTIFIERS__IEVAL__INST_EVALUATOR_MANAGER_H
#define TOVRA__THEORY__QUANTIFIERS__IEVAL__INST_EVALUATOR_MANAGER_H

#include <map>
#include <memory>

#include "theory/quantifiers/ieval/inst_evaluator.h"
#include "theory/quantifiers/quant_util.h"

namespace tovra::internal::theory::quantifiers::ieval {

class InstEvaluatorManager : public QuantifiersUtil
{
 public:
  InstEvaluatorManager(Env& env, QuantifiersState& qs, TermDb& tdb);
  ~InstEvaluatorManager() override;
  /** Resets every evaluator to level 0. */
  bool reset(Theory::Effort e) override;
  std::string identify() const override { return "InstEvaluatorManager"; }
  /** The evaluator of q in mode tev, or null ("ieval" off, or mode NONE). */
  InstEvaluator* getEvaluator(Node q, TermEvaluatorMode tev);

 private:
  QuantifiersState& d_qstate;
  TermDb& d_tdb;
  std::map<std::pair<Node, TermEvaluatorMode>, std::unique_ptr<InstEvaluator>>
      d_evals;
};

}  // namespace tovra::internal::theory::quantifiers::ieval

#endif
