// The rewriter of the theory of arrays: reads over writes are resolved when
// the indices are provably equal or distinct, overwritten and redundant
// writes vanish, chains of writes at distinct indices are ordered by node
// id, constant arrays get one canonical form, and the two sides of an array
// equality are ordered. Also the most-frequent-value attributes that the
// constant test of writes records on constant chains.
#ifndef TOVRA__THEORY__ARRAYS__THEORY_ARRAYS_REWRITER_H
#define TOVRA__THEORY__ARRAYS__THEORY_ARRAYS_REWRITER_H

#include <cstdint>

#include "expr/node.h"
#include "theory/theory_rewriter.h"
#include "util/cardinality.h"

namespace tovra::internal {

class TConvProofGenerator;

namespace theory {

class Rewriter;

namespace arrays {

/** The value written most often by a constant chain; null when unset. */
Node getMostFrequentValue(TNode store);
/** How many writes of the chain write it; 0 when unset. */
uint64_t getMostFrequentValueCount(TNode store);
void setMostFrequentValue(TNode store, TNode value);
void setMostFrequentValueCount(TNode store, uint64_t count);

class TheoryArraysRewriter : public TheoryRewriter
{
 public:
  /** r (not owned) rewrites the equalities between indices. */
  TheoryArraysRewriter(NodeManager* nm, Rewriter* r);

  RewriteResponse preRewrite(TNode n) override;
  RewriteResponse postRewrite(TNode n) override;
  /**
   * One of the rules "arrays-select-const", "macro-arrays-normalize-op",
   * "macro-arrays-normalize-constant" and "arrays-eq-range-expand"; null
   * for another rule or one that does not apply.
   */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;
  /** The quantified definition of an EQ_RANGE term; null for others. */
  Node expandDefinition(Node n) override;
  /** The rewritten equality a = b. */
  Node mkEqNode(const Node& a, const Node& b) const;

  /**
   * The canonical term of a constant array n, or of a STORE of constants
   * over a canonical constant array.
   */
  static Node normalizeConstant(NodeManager* nm, TNode n);
  /** The same for a STORE whose index type has cardinality c. */
  static Node normalizeConstant(NodeManager* nm, TNode n, Cardinality c);
  /**
   * The SELECT or STORE n moved inwards past the writes at indices
   * provably distinct from its own, as one step; with pg, one rewrite step
   * per write passed is recorded there. Null when no write was passed.
   */
  Node computeNormalizeOp(const Node& n, TConvProofGenerator* pg) const;
  /**
   * The EQ_RANGE n as the formula that a and b agree at every index from
   * its lower to its upper bound.
   */
  static Node expandEqRange(NodeManager* nm, TNode n);

 private:
  /** Rule 3 of postRewrite: a STORE over a STORE at a different index. */
  RewriteResponse postRewriteStore(TNode n);
  /** 1 when a and b are provably equal, 0 when distinct, -1 unknown. */
  int32_t decideIndexEquality(TNode a, TNode b) const;

  Rewriter* d_rewriter;
};

}  // namespace arrays
}  // namespace theory
}  // namespace tovra::internal

#endif
