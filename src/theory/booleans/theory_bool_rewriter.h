// The rewriter of the Boolean connectives, of if-then-else and of
// equalities between Booleans: constant propagation, double negations,
// flattening of nested AND and OR, orientation of equalities and local
// if-then-else simplifications. Its static services bring formulas to
// negation normal form and solve bit-vector literals for a variable.
#ifndef TOVRA__THEORY__BOOLEANS__THEORY_BOOL_REWRITER_H
#define TOVRA__THEORY__BOOLEANS__THEORY_BOOL_REWRITER_H

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal {

class CDProof;
class NodeManager;
class TConvProofGenerator;

namespace theory::booleans {

class TheoryBoolRewriter : public TheoryRewriter
{
 public:
  explicit TheoryBoolRewriter(NodeManager* nm);

  /** One step of simplification; see the rules in the implementation. */
  RewriteResponse preRewrite(TNode n) override;
  /** The same as preRewrite. */
  RewriteResponse postRewrite(TNode n) override;
  /**
   * macro-bool-nnf-norm, macro-bool-eq-const-eq and
   * macro-bool-bv-invert-solve; null for every other rule and when the
   * rule does not apply.
   */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /**
   * The AND or OR n with its nested applications of the same kind spliced
   * in, repeated children and neutral children dropped, in breadth-first
   * order of first occurrence; absorbing when a child is absorbing.
   */
  RewriteResponse flattenNode(TNode n, TNode absorbing, TNode neutral);
  /** A term equivalent to (not n), with NOT layers and constants folded. */
  Node makeNegation(TNode n) const;
  /**
   * For (= (= t c) (= t d)) with constants c and d (on either side of the
   * inner equalities): true when c and d are the same, else the conjunction
   * of the two negated inner equalities; null for any other term.
   */
  Node rewriteViaEqConstEq(TNode n) const;

  /**
   * The negation normal form of n. Without pg the result is cached on
   * every term visited; with pg every step is registered there as a
   * trusted rewrite, so that pg proves n = result.
   */
  static Node computeNnfNorm(NodeManager* nm,
                             const Node& n,
                             TConvProofGenerator* pg = nullptr);
  /**
   * Appends c to children unless k is AND or OR and c's atom was met
   * before; false when c is the complement of an earlier literal.
   */
  static bool addNnfNormChild(std::vector<Node>& children,
                              const Node& c,
                              Kind k,
                              std::map<Node, bool>& polarities,
                              bool& childrenChanged);
  /**
   * A term u such that lit holds exactly when x = u, by inverting the
   * bit-vector operators on the path from lit to x; null when x has no
   * usable occurrence or the path crosses a disallowed kind. With proof,
   * the equivalence of lit and (= x u) is recorded there.
   */
  static Node getBvInvertSolve(NodeManager* nm,
                               const Node& lit,
                               const Node& x,
                               const std::unordered_set<Kind>& disallowed,
                               CDProof* proof = nullptr);

 private:
  Node d_true;
  Node d_false;
};

/**
 * 1 when a and b are the same term, 2 when a is (not b), 3 when b is
 * (not a), else 0.
 */
uint32_t equalityParity(TNode a, TNode b);

}  // namespace theory::booleans
}  // namespace tovra::internal

#endif
