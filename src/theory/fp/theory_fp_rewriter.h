// The rewriter of the floating-point theory: local normalisations (ordered
// operands, comparison chains broken into pairs, derived operators
// replaced, sign operations removed where they do not matter), constant
// folding, and a case split over the rounding modes when a rounding mode is
// the only argument that is not a value.
#ifndef TOVRA__THEORY__FP__THEORY_FP_REWRITER_H
#define TOVRA__THEORY__FP__THEORY_FP_REWRITER_H

#include <array>

#include "expr/kind.h"
#include "theory/fp/fp_expand_defs.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal::theory::fp {

class TheoryFpRewriter : public TheoryRewriter
{
 public:
  /**
   * With fpExp false, only the sizes of Float32 and Float64 are accepted;
   * sizes above the cap are refused either way.
   */
  TheoryFpRewriter(NodeManager* nm, bool fpExp);

  RewriteResponse preRewrite(TNode node) override;
  RewriteResponse postRewrite(TNode node) override;
  /** The total form of a partial operator, else null. */
  Node expandDefinition(Node node) override;

  using RewriteFunction = RewriteResponse (*)(NodeManager*, TNode, bool);

 private:
  using Table = std::array<RewriteFunction, kind::LAST_KIND>;

  Table d_preRewriteTable;
  Table d_postRewriteTable;
  Table d_constantFoldTable;
  FpExpandDefs d_fpExpDef;
  bool d_fpExpEnabled;
};

}  // namespace tovra::internal::theory::fp

#endif
