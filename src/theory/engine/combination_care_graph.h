// Theory combination by care graphs: at full effort, every pair of shared
// terms whose equality a parametric theory cares about gets a split lemma,
// which the SAT solver decides with the equality tried first.
#ifndef TOVRA__THEORY__ENGINE__COMBINATION_CARE_GRAPH_H
#define TOVRA__THEORY__ENGINE__COMBINATION_CARE_GRAPH_H

#include <vector>

#include "theory/engine/combination_engine.h"

namespace tovra::internal::theory {

class CombinationCareGraph : public CombinationEngine
{
 public:
  CombinationCareGraph(Env& env,
                       TheoryEngine& te,
                       const std::vector<Theory*>& paraTheories);

  /** The model manager's build, at most once per reset. */
  bool buildModel() override;
  /**
   * One split lemma (= a b) or (not (= a b)) per care pair, in the order
   * of the care graph, sent through the shared solver for the pair's
   * theory.
   */
  void combineTheories() override;
};

}  // namespace tovra::internal::theory

#endif
