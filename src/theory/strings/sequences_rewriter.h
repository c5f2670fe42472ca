// The theory rewriter of string, sequence and regular-expression terms.
// Each rewrite tries its cases in a fixed order; the first that applies
// leaves through returnRewrite with its identifier, which is counted; a
// rewrite that finds nothing returns its input. Each call makes one step:
// a changed term is rewritten again in full by the central rewriter. The
// members named rewriteVia... apply one proof rewrite rule each: they give
// the rewritten term or null and count nothing.
#ifndef TOVRA__THEORY__STRINGS__SEQUENCES_REWRITER_H
#define TOVRA__THEORY__STRINGS__SEQUENCES_REWRITER_H

#include <utility>
#include <vector>

#include "expr/node.h"
#include "theory/strings/rewrites.h"
#include "theory/theory_rewriter.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class ResourceManager;
class String;

namespace theory::strings {

class ArithEntail;
class StringsEntail;

class SequencesRewriter : public TheoryRewriter
{
 public:
  /**
   * Builds over the entailment objects (which must outlive it) and becomes
   * se's rewriter for containment; statistics may be null.
   */
  SequencesRewriter(NodeManager* nm,
                    ArithEntail& ae,
                    StringsEntail& se,
                    HistogramStat<Rewrite>* statistics);
  /** Stops being se's rewriter for containment when it still is. */
  ~SequencesRewriter() override;

  /** One step by the kind of node; AGAIN_FULL when it changed. */
  RewriteResponse postRewrite(TNode node) override;
  /** The term itself: string terms are never rewritten top-down. */
  RewriteResponse preRewrite(TNode node) override;
  /** The costlier rewrites of a string or sequence equality. */
  Node rewriteEqualityExt(Node node) override;
  /** One of the strings proof rewrite rules; null when it does not apply. */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /**
   * Membership tests on constants then charge their steps to rm, and stop
   * with theory::Interrupted once its limits are reached.
   */
  void setResourceManager(ResourceManager* rm) { d_resourceManager = rm; }
  ArithEntail& getArithEntail() { return d_arithEntail; }
  StringsEntail& getStringsEntail() { return d_stringsEntail; }

  // Equalities, lengths, concatenations, containment.
  Node rewriteEquality(Node node);
  Node rewriteLength(Node node);
  Node rewriteConcat(Node node);
  Node rewriteArithEqualityExt(Node node);
  Node rewriteStrEqualityExt(Node node);
  Node rewriteContains(Node node);

  // Regular expressions and memberships.
  Node rewriteConcatRegExp(TNode node);
  Node rewriteStarRegExp(TNode node);
  Node rewriteAllRegExp(TNode node);
  Node rewriteAndOrRegExp(TNode node);
  Node rewriteLoopRegExp(TNode node);
  Node rewriteRepeatRegExp(TNode node);
  Node rewriteOptionRegExp(TNode node);
  Node rewritePlusRegExp(TNode node);
  Node rewriteDifferenceRegExp(TNode node);
  Node rewriteRangeRegExp(TNode node);
  Node rewriteMembership(TNode node);
  /**
   * The leftmost, and at that start shortest, match (start, end) of the
   * constant regular expression r in the constant string n; both npos when
   * there is none.
   */
  std::pair<size_t, size_t> firstMatch(Node n, Node r);

  // The other operators.
  Node rewriteCharAt(Node node);
  Node rewriteStrReverse(Node node);
  Node rewriteSeqUnit(Node node);
  Node rewriteSeqNth(Node node);
  Node rewriteSubstr(Node node);
  Node rewriteUpdate(Node node);
  Node rewriteIndexof(Node node);
  Node rewriteIndexofRe(Node node);
  Node rewriteReplace(Node node);
  Node rewriteReplaceAll(Node node);
  /** The rewrites that replace and replace-all share; null when none. */
  Node rewriteReplaceInternal(Node node);
  Node rewriteReplaceRe(Node node);
  Node rewriteReplaceReAll(Node node);
  Node rewritePrefixSuffix(Node node);
  /** A term of n's type whose length is that of n, canonical for it. */
  Node lengthPreserveRewrite(Node n);
  /** The canonical word of type tn of length len, or null. */
  static Node canonicalStrForSymbolicLength(Node len, TypeNode tn);

  // Single proof rewrite rules.
  Node rewriteViaReLoopElim(const Node& n);
  Node rewriteViaReEqElim(const Node& n);
  Node rewriteViaMacroReInterUnionInclusion(const Node& n);
  Node rewriteViaReInterUnionInclusion(ProofRewriteRule id, const Node& n);
  Node rewriteViaMacroStrInReInclusion(const Node& n);
  Node rewriteViaStrInReEval(const Node& n);
  Node rewriteViaStrInReConsume(const Node& n);
  Node rewriteViaStrInReConcatStarChar(const Node& n);
  Node rewriteViaStrInReSigma(const Node& n);
  Node rewriteViaStrInReSigmaStar(const Node& n);
  Node rewriteViaStrIndexofReEval(const Node& n);
  Node rewriteViaStrReplaceReEval(const Node& n);
  Node rewriteViaStrReplaceReAllEval(const Node& n);
  /** retElim receives a constant component that the result dropped. */
  Node rewriteViaMacroReInterUnionConstElim(const Node& n, Node& retElim);
  Node rewriteViaStrEqLenUnifyPrefix(const Node& n);
  /** rule receives the case that applied, with a non-null result only. */
  Node rewriteViaStrEqLenUnify(const Node& n, Rewrite& rule);
  Node rewriteViaMacroStrSplitCtn(const Node& n);
  /** The three lists receive the parts stripped and kept, in order. */
  Node rewriteViaMacroStrStripEndpoints(const Node& n,
                                        std::vector<Node>& nb,
                                        std::vector<Node>& nc,
                                        std::vector<Node>& ne);
  /** The substring macro of se; rule receives its identifier. */
  static Node rewriteViaMacroSubstrStripSymLength(const Node& n,
                                                  Rewrite& rule,
                                                  StringsEntail& se);
  Node rewriteViaOverlap(ProofRewriteRule id, const Node& n);

  /** Counts r and gives ret: the common exit of every rewrite. */
  Node returnRewrite(Node node, Node ret, Rewrite r);

 protected:
  HistogramStat<Rewrite>* d_statistics;
  ArithEntail& d_arithEntail;
  StringsEntail& d_stringsEntail;
  /** (re.* re.allchar). */
  Node d_sigmaStar;
  Node d_true;
  Node d_false;
  ResourceManager* d_resourceManager;
};

}  // namespace theory::strings
}  // namespace tovra::internal

#endif
