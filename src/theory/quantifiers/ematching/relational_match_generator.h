// Matches a relational trigger x ~ t by proposing for x the value t, which
// makes the relation hold, and the neighbouring value, which makes it fail.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__RELATIONAL_MATCH_GENERATOR_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__RELATIONAL_MATCH_GENERATOR_H

#include "theory/quantifiers/ematching/inst_match_generator.h"

namespace tovra::internal::theory::quantifiers::inst {

class RelationalMatchGenerator : public InstMatchGenerator
{
 public:
  RelationalMatchGenerator(
      Env& env, Trigger* tparent, Node rtrigger, bool hasPol, bool pol);
  bool reset(Node eqc) override;
  int getNextMatch(InstMatch& m) override;
  InferenceId getInferenceId() override;

 private:
  Node d_var;
  int64_t d_varNum = -1;
  /** The relation read with the variable on the left. */
  Kind d_relKind;
  Node d_bound;
  bool d_polarityFixed;
  bool d_polarity;
  uint64_t d_tries = 0;
};

}  // namespace tovra::internal::theory::quantifiers::inst

#endif
