// A trigger of several patterns matched one after another along one chain,
// the patterns ordered so that later ones share variables with earlier ones.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_MATCH_GENERATOR_MULTI_LINEAR_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_MATCH_GENERATOR_MULTI_LINEAR_H

#include "theory/quantifiers/ematching/inst_match_generator.h"

namespace tovra::internal::theory::quantifiers::inst {

class InstMatchGeneratorMultiLinear : public InstMatchGenerator
{
  friend class InstMatchGenerator;

 public:
  bool reset(Node eqc) override;
  int getNextMatch(InstMatch& m) override;
  InferenceId getInferenceId() override;

 protected:
  /** Made by InstMatchGenerator::mkInstMatchGeneratorMulti only. */
  InstMatchGeneratorMultiLinear(Env& env,
                                Trigger* tparent,
                                Node q,
                                std::vector<Node>& pats);

 private:
  /** 1 when every child was reset, else -2. */
  int resetChildren();
};

}  // namespace tovra::internal::theory::quantifiers::inst

#endif
