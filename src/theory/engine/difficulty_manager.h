// Measures how difficult each input assertion is for the solver: a count
// per assertion that grows with the lemmas whose literals it made relevant,
// or with the candidate models it is false in, as "difficulty-mode" says.
#ifndef TOVRA__THEORY__ENGINE__DIFFICULTY_MANAGER_H
#define TOVRA__THEORY__ENGINE__DIFFICULTY_MANAGER_H

#include <cstdint>
#include <map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/valuation.h"

namespace tovra::internal::theory {

class RelevanceManager;
class TheoryModel;

class DifficultyManager : protected EnvObj
{
 public:
  /** rlv is not owned; everything recorded follows the user context. */
  DifficultyManager(Env& env, RelevanceManager* rlv, Valuation val);

  void notifyInputAssertions(const std::vector<Node>& assertions);
  /**
   * Records the lemma and, as the mode asks, raises the count of the input
   * assertion that explains the relevance of each of its literals.
   */
  void notifyLemma(Node lemma, bool inFullEffortCheck);
  void incrementDifficulty(TNode a, uint64_t amount = 1);
  uint64_t getCurrentDifficulty(const Node& n) const;
  /**
   * Sets dmap[f] to the count of every counted formula f, in the order
   * counted, that is an input assertion or, with includeLemmas, any.
   */
  void getDifficultyMap(std::map<Node, Node>& dmap, bool includeLemmas) const;
  /** Whether the mode is "model-check". */
  bool needsCandidateModel() const;
  /** Raises the count of every input and lemma not true in m. */
  void notifyCandidateModel(TheoryModel* m);

 private:
  RelevanceManager* d_rlv;
  Valuation d_val;
  context::CDHashSet<Node> d_input;
  /** The input assertions in their order, for the model check. */
  context::CDList<Node> d_inputList;
  context::CDHashSet<Node> d_lemmas;
  context::CDList<Node> d_lemmaList;
  context::CDHashMap<Node, uint64_t> d_dfmap;
};

}  // namespace tovra::internal::theory

#endif
