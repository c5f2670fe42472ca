// The rewriter of the bit-vector theory: one static rewrite function per
// kind, each running fixed chains of rewrite rules, dispatched through one
// table indexed by kind. The derived operators are eliminated, comparisons
// are expressed by bvult and bvslt, and sums, products and bitwise terms
// are brought to one normal form. It also replays the bit-vector proof
// rewrite rules and eliminates the overflow predicates for preprocessing.
#ifndef TOVRA__THEORY__BV__THEORY_BV_REWRITER_H
#define TOVRA__THEORY__BV__THEORY_BV_REWRITER_H

#include "expr/kind.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal::theory::bv {

class TheoryBVRewriter : public TheoryRewriter
{
 public:
  explicit TheoryBVRewriter(NodeManager* nm);

  RewriteResponse postRewrite(TNode node) override;
  RewriteResponse preRewrite(TNode node) override;
  /** The elimination of an overflow predicate; other terms unchanged. */
  Node expandDefinition(Node node) override;
  /** Null when id is no bit-vector rule or t lacks the rule's shape. */
  Node rewriteViaRule(ProofRewriteRule id, const Node& t) override;

  /** The elimination of the six overflow predicates; others unchanged. */
  static Node eliminateOverflows(Node node);

 private:
  using KindRewriteFunction = RewriteResponse (*)(TNode, bool);

  void initializeRewrites();

  static RewriteResponse IdentityRewrite(TNode node, bool prerewrite);
  static RewriteResponse RewriteBit(TNode node, bool prerewrite);
  static RewriteResponse RewriteEqual(TNode node, bool prerewrite);
  static RewriteResponse RewriteUlt(TNode node, bool prerewrite);
  static RewriteResponse RewriteUltBv(TNode node, bool prerewrite);
  static RewriteResponse RewriteSlt(TNode node, bool prerewrite);
  static RewriteResponse RewriteSltBv(TNode node, bool prerewrite);
  static RewriteResponse RewriteUle(TNode node, bool prerewrite);
  static RewriteResponse RewriteSle(TNode node, bool prerewrite);
  static RewriteResponse RewriteUgt(TNode node, bool prerewrite);
  static RewriteResponse RewriteSgt(TNode node, bool prerewrite);
  static RewriteResponse RewriteUge(TNode node, bool prerewrite);
  static RewriteResponse RewriteSge(TNode node, bool prerewrite);
  static RewriteResponse RewriteITEBv(TNode node, bool prerewrite);
  static RewriteResponse RewriteNot(TNode node, bool prerewrite);
  static RewriteResponse RewriteConcat(TNode node, bool prerewrite);
  static RewriteResponse RewriteAnd(TNode node, bool prerewrite);
  static RewriteResponse RewriteOr(TNode node, bool prerewrite);
  static RewriteResponse RewriteXnor(TNode node, bool prerewrite);
  static RewriteResponse RewriteXor(TNode node, bool prerewrite);
  static RewriteResponse RewriteNand(TNode node, bool prerewrite);
  static RewriteResponse RewriteNor(TNode node, bool prerewrite);
  static RewriteResponse RewriteComp(TNode node, bool prerewrite);
  static RewriteResponse RewriteMult(TNode node, bool prerewrite);
  static RewriteResponse RewriteAdd(TNode node, bool prerewrite);
  static RewriteResponse RewriteSub(TNode node, bool prerewrite);
  static RewriteResponse RewriteNeg(TNode node, bool prerewrite);
  static RewriteResponse RewriteUdiv(TNode node, bool prerewrite);
  static RewriteResponse RewriteUrem(TNode node, bool prerewrite);
  static RewriteResponse RewriteSmod(TNode node, bool prerewrite);
  static RewriteResponse RewriteSdiv(TNode node, bool prerewrite);
  static RewriteResponse RewriteSrem(TNode node, bool prerewrite);
  static RewriteResponse RewriteShl(TNode node, bool prerewrite);
  static RewriteResponse RewriteLshr(TNode node, bool prerewrite);
  static RewriteResponse RewriteAshr(TNode node, bool prerewrite);
  static RewriteResponse RewriteExtract(TNode node, bool prerewrite);
  static RewriteResponse RewriteRepeat(TNode node, bool prerewrite);
  static RewriteResponse RewriteZeroExtend(TNode node, bool prerewrite);
  static RewriteResponse RewriteSignExtend(TNode node, bool prerewrite);
  static RewriteResponse RewriteRotateRight(TNode node, bool prerewrite);
  static RewriteResponse RewriteRotateLeft(TNode node, bool prerewrite);
  static RewriteResponse RewriteRedor(TNode node, bool prerewrite);
  static RewriteResponse RewriteRedand(TNode node, bool prerewrite);
  static RewriteResponse RewriteOverflow(TNode node, bool prerewrite);
  static RewriteResponse RewriteNego(TNode node, bool prerewrite);
  static RewriteResponse RewriteSdivo(TNode node, bool prerewrite);
  static RewriteResponse RewriteEagerAtom(TNode node, bool prerewrite);
  static RewriteResponse RewriteSize(TNode node, bool prerewrite);
  static RewriteResponse RewriteConstBvSym(TNode node, bool prerewrite);

  KindRewriteFunction d_rewriteFunctions[kind::LAST_KIND];
};

}  // namespace tovra::internal::theory::bv

#endif
