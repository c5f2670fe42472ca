// The pass "ite-simp": simplifies the term ITEs inside the assertions,
// optionally by care sets, then compresses the ITE structure when the
// simplification did much work.
#ifndef TOVRA__PREPROCESSING__PASSES__ITE_SIMP_H
#define TOVRA__PREPROCESSING__PASSES__ITE_SIMP_H

#include "preprocessing/preprocessing_pass.h"
#include "preprocessing/util/ite_utilities.h"

namespace tovra::internal::preprocessing::passes {

class ITESimp : public PreprocessingPass
{
 public:
  explicit ITESimp(PreprocessingPassContext* preprocContext);

 protected:
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;

 private:
  /** The assertion simplified; unchanged without term ITEs. */
  Node simpITE(util::ITEUtilities* ite, TNode assertion);
  /** The finishing compression; false when an assertion became false. */
  bool doneSimpITE(AssertionPipeline* assertionsToPreprocess);

  /** Keeps its caches and counters across applications. */
  util::ITEUtilities d_iteUtilities;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
