// The base of the e-matching strategies: the trigger database, the services
// and the user-pattern mode in force in the current round.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_STRATEGY_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_STRATEGY_H

#include <string>

#include "expr/node.h"
#include "options/user_pat_mode.h"
#include "smt/env_obj.h"
#include "theory/theory.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersInferenceManager;
class QuantifiersRegistry;
class QuantifiersState;
class TermRegistry;

namespace inst {
class TriggerDatabase;
}

enum InstProcessStatus
{
  /** The strategy wants the round to go on to a higher level for q. */
  PROCESS_UNFINISHED = 0,
  /** The strategy needs no higher level for q in this round. */
  PROCESS_DONE = 1,
};

class InstStrategy : protected EnvObj
{
 public:
  InstStrategy(Env& env,
               inst::TriggerDatabase& td,
               QuantifiersState& qs,
               QuantifiersInferenceManager& qim,
               QuantifiersRegistry& qr,
               TermRegistry& tr);
  virtual ~InstStrategy() {}
  virtual void presolve() {}
  virtual void processResetInstantiationRound(Theory::Effort effort) = 0;
  virtual InstProcessStatus process(Node q, Theory::Effort effort, int e) = 0;
  virtual std::string identify() const { return "Unknown"; }
  /** "interleave" is "resort" in odd rounds and "use" in even ones. */
  options::UserPatMode getInstUserPatMode() const;

 protected:
  inst::TriggerDatabase& d_td;
  QuantifiersState& d_qstate;
  QuantifiersInferenceManager& d_qim;
  QuantifiersRegistry& d_qreg;
  TermRegistry& d_treg;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
