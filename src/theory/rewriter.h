// The rewriter brings terms to the normal form of the theories that own
// their parts, through the rewriter each theory registers. One rewriter
// belongs to each environment; the rewrite caches live in attributes of the
// terms and so are shared by every rewriter on one node manager.
#ifndef TOVRA__THEORY__REWRITER_H
#define TOVRA__THEORY__REWRITER_H

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rewrite_rule.h"
#include "proof/trust_node.h"
#include "theory/theory_id.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal {

class Env;
class NodeManager;
class ResourceManager;
class TConvProofGenerator;

namespace theory {

struct RewriteStackElement;

/**
 * The rewriter knows no theory: a term of a theory that registered no
 * rewriter is refused with LogicException "rewriting of <theory> terms is
 * not yet supported". Termination is the theory rewriters' obligation.
 */
class Rewriter
{
 public:
  explicit Rewriter(NodeManager* nm);
  ~Rewriter();
  Rewriter(const Rewriter&) = delete;
  Rewriter& operator=(const Rewriter&) = delete;

  /** Each rewrite step is then charged to rm as a RewriteStep. */
  void setResourceManager(ResourceManager* rm) { d_resourceManager = rm; }

  /**
   * Registers the rewriter of a theory (not owned), replacing an earlier
   * one; null stands for a disabled theory, whose terms are refused.
   */
  void registerTheoryRewriter(TheoryId tid, TheoryRewriter* trp);
  /** The registered rewriter of the theory; null when there is none. */
  TheoryRewriter* getTheoryRewriter(TheoryId tid) const;

  /** The normal form of node; a term without children is its own. */
  Node rewrite(TNode node);
  /** The extended rewrite of node, more thorough when aggr is set. */
  Node extendedRewrite(TNode node, bool aggr);
  /** The extended equality rewrite of the theory owning node. */
  Node rewriteEqualityExt(TNode node);
  /** One proof rewrite rule applied by the owning theory; null when none. */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n);
  /** A rule of the owning theory that turns a into b; NONE when none. */
  ProofRewriteRule findRule(const Node& a,
                            const Node& b,
                            TheoryRewriteCtx ctx);

  /**
   * The rewrite of node as a trusted rewrite whose generator proves it;
   * without finishInit the trusted rewrite has no generator. With isExtEq,
   * the extended equality rewrite (null when it changes nothing).
   */
  TrustNode rewriteWithProof(TNode node, bool isExtEq = false);
  /** Prepares rewriting with proofs; called once proofs are known. */
  void finishInit(Env& env);
  /** Whether the rewrite of n was computed with proofs. */
  bool hasRewrittenWithProofs(TNode n) const;

 private:
  /**
   * The rewrite of node starting in theory tid, with an explicit stack as
   * deep as the term; a full rewrite asked by a post-rewrite (AGAIN_FULL
   * or a change of theory) is a frame on the same stack. With tcpg, each
   * step is recorded there and only cache entries computed with proofs
   * are used.
   */
  Node rewriteTo(TheoryId tid, Node node, TConvProofGenerator* tcpg);
  /**
   * The post-rewrite phase of the top frame rse. Answers true when it
   * pushed a frame for the full rewrite of the result instead of ending.
   */
  bool postRewriteFrame(RewriteStackElement& rse,
                        std::deque<RewriteStackElement>& stack,
                        TConvProofGenerator* tcpg);
  /** Records and caches the result of rse. */
  void finishFrame(RewriteStackElement& rse, TConvProofGenerator* tcpg);
  /** Whether a cache entry of n may be used; with tcpg, only proven ones. */
  bool usable(TNode n, TConvProofGenerator* tcpg) const;
  RewriteResponse preRewrite(TheoryId tid,
                             TNode n,
                             TConvProofGenerator* tcpg);
  RewriteResponse postRewrite(TheoryId tid,
                              TNode n,
                              TConvProofGenerator* tcpg);
  /** Records one step of theory tid in tcpg; answers the step's result. */
  RewriteResponse processTrustRewriteResponse(
      TheoryId tid,
      const TrustRewriteResponse& tresponse,
      bool isPre,
      TConvProofGenerator* tcpg);
  /** The rewriter of tid; throws when the theory registered none. */
  TheoryRewriter* getRegisteredRewriter(TheoryId tid) const;

  /** The cached rewrite of n in theory tid, or null when not cached. */
  static Node getPreRewriteCache(TheoryId tid, TNode n);
  static Node getPostRewriteCache(TheoryId tid, TNode n);
  static void setPreRewriteCache(TheoryId tid, TNode n, TNode r);
  static void setPostRewriteCache(TheoryId tid, TNode n, TNode r);

  NodeManager* d_nodeManager;
  ResourceManager* d_resourceManager;
  TheoryRewriter* d_rewriterTable[THEORY_SAT_SOLVER];
  std::vector<std::unique_ptr<NoOpTheoryRewriter>> d_ownedNoOpRewriters;
  std::unique_ptr<TConvProofGenerator> d_rewriteProofGenerator;
  /**
   * The ids of the terms whose rewrite was computed with proofs. Ids, not
   * nodes: membership keeps no term alive, and ids are never reused, so a
   * reclaimed term is never mistaken for a later one.
   */
  std::unordered_set<uint64_t> d_provenRewrites;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
