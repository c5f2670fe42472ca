// The fast generator of a simple trigger: walks the term index of the
// pattern's operator once per round, one instance per fitting term.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_MATCH_GENERATOR_SIMPLE_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_MATCH_GENERATOR_SIMPLE_H

#include <map>

#include "expr/node_trie.h"
#include "theory/quantifiers/ematching/im_generator.h"

namespace tovra::internal::theory::quantifiers::inst {

class InstMatchGeneratorSimple : public IMGenerator
{
 public:
  InstMatchGeneratorSimple(Env& env, Trigger* tparent, Node q, Node pat);
  uint64_t addInstantiations(InstMatch& m) override;
  int getActiveScore() override;
  InferenceId getInferenceId() override;

 private:
  /** Walks the index level of argument argIndex. */
  void addInstantiations(InstMatch& m,
                         uint64_t& addedLemmas,
                         size_t argIndex,
                         TNodeTrie* tat);

  Node d_quant;
  Node d_matchTerm;
  bool d_positive = true;
  Node d_eqTerm;
  Node d_matchOp;
  /** Argument position to variable number (-1: another formula's). */
  std::map<size_t, int32_t> d_argVarNum;
};

}  // namespace tovra::internal::theory::quantifiers::inst

#endif
