// The interface of the match generators that a trigger drives each round.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__IM_GENERATOR_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__IM_GENERATOR_H

#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/inference_id.h"

namespace tovra::internal::theory::quantifiers {

class InstMatch;
class QuantifiersState;
class TermRegistry;

namespace inst {

class Trigger;

class IMGenerator : protected EnvObj
{
 public:
  IMGenerator(Env& env, Trigger* tparent);
  virtual ~IMGenerator() {}
  virtual void resetInstantiationRound() {}
  /** Restarts the generator for the class eqc (null: every term). */
  virtual bool reset(Node eqc) { return true; }
  /** Positive when a match was completed. */
  virtual int getNextMatch(InstMatch& m) { return 0; }
  /** The number of instances added. */
  virtual uint64_t addInstantiations(InstMatch& m) { return 0; }
  /** An estimate of how many ground terms the generator may match. */
  virtual int getActiveScore() { return 0; }
  virtual InferenceId getInferenceId() = 0;

 protected:
  /** Hands a complete match to the parent trigger. */
  bool sendInstantiation(std::vector<Node>& m);

  Trigger* d_trigger;
  QuantifiersState& d_quantState;
  TermRegistry& d_termRegistry;
};

}  // namespace inst
}  // namespace tovra::internal::theory::quantifiers

#endif
