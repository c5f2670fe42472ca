// Matches an arithmetic pattern over one variable, such as x + 1, against a
// term t by binding x to the inverted term (t - 1).
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__VAR_MATCH_GENERATOR_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__VAR_MATCH_GENERATOR_H

#include "theory/quantifiers/ematching/inst_match_generator.h"

namespace tovra::internal::theory::quantifiers::inst {

class VarMatchGeneratorTermSubs : public InstMatchGenerator
{
 public:
  VarMatchGeneratorTermSubs(Env& env, Trigger* tparent, Node var, Node subs);
  bool reset(Node eqc) override;
  int getNextMatch(InstMatch& m) override;
  InferenceId getInferenceId() override;

 private:
  Node d_invVar;
  Node d_invTerm;
  /** Whether this generator bound its slot, which was empty before. */
  bool d_clearSlot = false;
};

}  // namespace tovra::internal::theory::quantifiers::inst

#endif
