// The rewriter of the builtin theory: it eliminates witness terms whose body
// fixes the variable, and turns applications with symbolic indices over
// constants into their concrete applications. Every other builtin term,
// equalities and DISTINCT included, is left as it is.
#ifndef TOVRA__THEORY__BUILTIN__THEORY_BUILTIN_REWRITER_H
#define TOVRA__THEORY__BUILTIN__THEORY_BUILTIN_REWRITER_H

#include "expr/node.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal {

class NodeManager;

namespace theory::builtin {

class TheoryBuiltinRewriter : public TheoryRewriter
{
 public:
  explicit TheoryBuiltinRewriter(NodeManager* nm);

  /** doRewrite of n: both phases behave alike. */
  RewriteResponse preRewrite(TNode n) override;
  RewriteResponse postRewrite(TNode n) override;

  /**
   * APPLY_INDEXED_SYMBOLIC over constants becomes its concrete application
   * (AGAIN_FULL); a WITNESS is rewritten by rewriteWitness (DONE); every
   * other term is DONE unchanged.
   */
  RewriteResponse doRewrite(TNode n);
  /**
   * t for (witness ((x T)) (= x t)) or (= t x) when x does not occur in t
   * and t has type T; true for (witness ((x Bool)) x), false for
   * (witness ((x Bool)) (not x)); otherwise the witness with shadowed
   * binders renamed.
   */
  Node rewriteWitness(TNode n);
  /**
   * The concrete application of n when all its children are constants and
   * it has one; n otherwise. The evaluator calls it too.
   */
  static Node rewriteApplyIndexedSymbolic(TNode n);
};

}  // namespace theory::builtin
}  // namespace tovra::internal

#endif
