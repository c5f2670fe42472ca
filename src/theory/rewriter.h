// The rewriter brings terms to the normal form of the theories that own
// their parts, through the rewriter each theory registers. One rewriter
// belongs to each environment; the rewrite caches live in attributes of the
// terms and so are shared by every rewriter on one node manager.
#ifndef TOVRA__THEORY__REWRITER_H
#define TOVRA__THEORY__REWRITER_H

#include "expr/node.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class Env;
class NodeManager;
class ResourceManager;

namespace theory {

class TheoryRewriter;

/**
 * Only terms without children are rewritten so far; the theory rewriters
 * are not built yet, and every operation that needs them throws
 * LogicException "... is not yet supported".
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

  /** Registers the rewriter of a theory; null stands for a disabled one. */
  void registerTheoryRewriter(TheoryId tid, TheoryRewriter* trp);
  /** The registered rewriter of the theory; null when there is none. */
  TheoryRewriter* getTheoryRewriter(TheoryId tid) const;

  /** The normal form of node; a term without children is its own. */
  Node rewrite(TNode node);
  /** The extended rewrite of node, more thorough when aggr is set. */
  Node extendedRewrite(TNode node, bool aggr);
  /** The extended equality rewrite of the theory owning node. */
  Node rewriteEqualityExt(TNode node);

  /** Prepares rewriting with proofs; called once proofs are known. */
  void finishInit(Env& env);

 private:
  NodeManager* d_nodeManager;
  ResourceManager* d_resourceManager;
  TheoryRewriter* d_rewriterTable[THEORY_SAT_SOLVER];
};

}  // namespace theory
}  // namespace tovra::internal

#endif
