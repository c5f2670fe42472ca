// The pass "non-clausal-simp": Boolean circuit propagation over all the
// assertions; the literals it learns become substitutions (solved by the
// theories, or of a term by a constant), which are applied to the
// assertions; the learned literals that remain are added as assertions.
#ifndef TOVRA__PREPROCESSING__PASSES__NON_CLAUSAL_SIMP_H
#define TOVRA__PREPROCESSING__PASSES__NON_CLAUSAL_SIMP_H

#include <vector>

#include "expr/node.h"
#include "preprocessing/preprocessing_pass.h"
#include "proof/trust_node.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

namespace theory {
class TrustSubstitutionMap;
namespace booleans {
class CircuitPropagator;
}
}  // namespace theory

namespace preprocessing::passes {

class NonClausalSimp : public PreprocessingPass
{
 public:
  explicit NonClausalSimp(PreprocessingPassContext* preprocContext);

 protected:
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;

 private:
  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& reg);
    /** Substitution steps made with the constant propagations. */
    IntStat d_numConstantProps;
  };

  /**
   * lit with subs applied once and then cp to a fixed point, each
   * application rewritten; either map may be null.
   */
  Node processLearnedLit(Node lit,
                         theory::TrustSubstitutionMap* subs,
                         theory::TrustSubstitutionMap* cp);

  Statistics d_statistics;
};

/**
 * Appends the asserted formulas from which the circuit propagator reached
 * the nodes, following its back edges depth first; repeats stay.
 */
void traceBackToAssertions(theory::booleans::CircuitPropagator* cp,
                           const std::vector<Node>& nodes,
                           std::vector<TNode>& assertions);

}  // namespace preprocessing::passes
}  // namespace tovra::internal

#endif
