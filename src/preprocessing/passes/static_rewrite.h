// The pass "static-rewrite": every theory may replace the terms it owns by
// equivalent ones before solving; each assertion is rewritten bottom-up
// until no theory changes anything.
#ifndef TOVRA__PREPROCESSING__PASSES__STATIC_REWRITE_H
#define TOVRA__PREPROCESSING__PASSES__STATIC_REWRITE_H

#include "expr/node.h"
#include "preprocessing/preprocessing_pass.h"
#include "proof/trust_node.h"

namespace tovra::internal::preprocessing::passes {

class StaticRewrite : public PreprocessingPass
{
 public:
  explicit StaticRewrite(PreprocessingPassContext* preprocContext);

 protected:
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;

 private:
  /** The rewrite of n; null when nothing changes. */
  TrustNode rewriteAssertion(TNode n);
};

}  // namespace tovra::internal::preprocessing::passes

#endif
