// The e-matching strategy that instantiates through the patterns the input
// gave a quantified formula.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_STRATEGY_E_MATCHING_USER_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_STRATEGY_E_MATCHING_USER_H

#include <map>
#include <vector>

#include "theory/quantifiers/ematching/inst_strategy.h"

namespace tovra::internal::theory::quantifiers {

namespace inst {
class Trigger;
}

class InstStrategyUserPatterns : public InstStrategy
{
 public:
  InstStrategyUserPatterns(Env& env,
                           inst::TriggerDatabase& td,
                           QuantifiersState& qs,
                           QuantifiersInferenceManager& qim,
                           QuantifiersRegistry& qr,
                           TermRegistry& tr);
  /** pat is an INST_PATTERN of q over its instantiation constants. */
  void addUserPattern(Node q, Node pat);
  void processResetInstantiationRound(Theory::Effort effort) override;
  InstProcessStatus process(Node q, Theory::Effort effort, int e) override;
  std::string identify() const override { return "UserPatterns"; }

 private:
  std::map<Node, std::vector<inst::Trigger*>> d_ugen;
  /** The patterns held back in "resort" mode. */
  std::map<Node, std::vector<std::vector<Node>>> d_ugenWait;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
