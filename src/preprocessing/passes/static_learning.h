// The pass "static-learning": asks the theories for lemmas about each
// conjunct of the new assertions, before any search, and appends them.
#ifndef TOVRA__PREPROCESSING__PASSES__STATIC_LEARNING_H
#define TOVRA__PREPROCESSING__PASSES__STATIC_LEARNING_H

#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "preprocessing/preprocessing_pass.h"

namespace tovra::internal::preprocessing::passes {

class StaticLearning : public PreprocessingPass
{
 public:
  explicit StaticLearning(PreprocessingPassContext* preprocContext);

 protected:
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;

 private:
  /** Appends the conjuncts of n not examined before at this user level. */
  void flattenAnd(TNode n, std::vector<TNode>& children);

  /** Every formula examined, nested conjunctions included. */
  context::CDHashSet<Node> d_cache;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
