// A trigger of several patterns whose matches are cached per pattern and
// joined with the cached matches of the others, modulo equality.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_MATCH_GENERATOR_MULTI_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_MATCH_GENERATOR_MULTI_H

#include <map>
#include <memory>
#include <vector>

#include "theory/quantifiers/ematching/inst_match_generator.h"
#include "theory/quantifiers/inst_match_trie.h"

namespace tovra::internal::theory::quantifiers::inst {

class InstMatchGeneratorMulti : public IMGenerator
{
 public:
  InstMatchGeneratorMulti(Env& env,
                          Trigger* tparent,
                          Node q,
                          std::vector<Node>& pats);
  ~InstMatchGeneratorMulti() override;
  void resetInstantiationRound() override;
  bool reset(Node eqc) override;
  uint64_t addInstantiations(InstMatch& m) override;
  InferenceId getInferenceId() override;

 private:
  void processNewMatch(InstMatch& m, size_t fromChildIndex, uint64_t& addedLemmas);
  void processNewInstantiations(InstMatch& m,
                                uint64_t& addedLemmas,
                                InstMatchTrie* tr,
                                size_t trieIndex,
                                size_t childIndex,
                                size_t endChildIndex,
                                bool modEq);
  /** Sends the complete match m. */
  void sendMatch(InstMatch& m, uint64_t& addedLemmas);

  std::map<Node, std::vector<size_t>> d_patternVarNums;
  std::map<size_t, std::vector<Node>> d_varPatterns;
  Node d_quant;
  std::vector<std::unique_ptr<InstMatchGenerator>> d_childGens;
  std::map<size_t, std::unique_ptr<InstMatchTrie::ImtIndexOrder>> d_indexOrders;
  std::vector<InstMatchTrieOrdered> d_childTries;
};

}  // namespace tovra::internal::theory::quantifiers::inst

#endif
