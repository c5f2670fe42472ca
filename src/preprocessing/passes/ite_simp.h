// The pass "ite-simp": simplifies the term ITEs inside the assertions,
// optionally by care sets, then compresses the ITE structure when the
// simplification did much work, or else simplifies arithmetic ITEs and
// learns substitutions from disjunctions of two integer equalities.
#ifndef TOVRA__PREPROCESSING__PASSES__ITE_SIMP_H
#define TOVRA__PREPROCESSING__PASSES__ITE_SIMP_H

#include "preprocessing/preprocessing_pass.h"
#include "preprocessing/util/ite_utilities.h"
#include "util/statistics_stats.h"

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
  /**
   * The finishing compression, or the arithmetic steps; false when an
   * assertion became false.
   */
  bool doneSimpITE(AssertionPipeline* assertionsToPreprocess);
  /** The arithmetic ITE reductions and the learned substitutions. */
  void simpArithITEs(AssertionPipeline* assertionsToPreprocess);

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& reg);
    IntStat d_arithSubstitutionsAdded;
  };

  /** Keeps its caches and counters across applications. */
  util::ITEUtilities d_iteUtilities;
  Statistics d_statistics;
};

}  // namespace tovra::internal::preprocessing::passes

#endif
