// The rewriter each theory brings to the central rewriter: a pre-rewrite
// step applied before the children of a term are rewritten and a
// post-rewrite step applied after, each saying how the rewriter goes on.
#ifndef TOVRA__THEORY__THEORY_REWRITER_H
#define TOVRA__THEORY__THEORY_REWRITER_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rewrite_rule.h"
#include "proof/trust_node.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class NodeManager;
class ProofGenerator;

namespace theory {

class Rewriter;

enum class RewriteStatus : uint32_t
{
  /** The phase ends, unless the kind of a term with children changed. */
  DONE,
  /** The same phase is applied to the result again. */
  AGAIN,
  /** After a post-rewrite, the result is rewritten again from the start. */
  AGAIN_FULL,
};
std::ostream& operator<<(std::ostream& out, RewriteStatus rs);

/** Where single proof rewrite rules are tried when rewrites are proven. */
enum class TheoryRewriteCtx : uint32_t
{
  PRE_DSL,
  DSL_SUBCALL,
  POST_DSL,
};
std::ostream& operator<<(std::ostream& out, TheoryRewriteCtx trc);

/** The result of one step: how to go on and the rewritten term. */
struct RewriteResponse
{
  RewriteResponse(RewriteStatus status, Node n);

  RewriteStatus d_status;
  Node d_node;
};

/** The result of one step with proof: a trusted rewrite input = result. */
struct TrustRewriteResponse
{
  TrustRewriteResponse(RewriteStatus status,
                       Node n,
                       Node nr,
                       ProofGenerator* pg);

  RewriteStatus d_status;
  TrustNode d_node;
};

/**
 * Termination is the theory's obligation: the central rewriter has no
 * iteration limit, so a rewriter that keeps answering AGAIN, or keeps
 * changing the kind, makes it loop.
 */
class TheoryRewriter
{
 public:
  explicit TheoryRewriter(NodeManager* nm);
  virtual ~TheoryRewriter();

  /** Registers further rewrites with the central rewriter; none by default. */
  virtual void registerRewrites(Rewriter* rewriter);
  virtual RewriteResponse postRewrite(TNode node) = 0;
  /** postRewrite, wrapped as a trusted rewrite without generator. */
  virtual TrustRewriteResponse postRewriteWithProof(TNode node);
  virtual RewriteResponse preRewrite(TNode node) = 0;
  /** preRewrite, wrapped as a trusted rewrite without generator. */
  virtual TrustRewriteResponse preRewriteWithProof(TNode node);
  /** The extended rewrite of an equality; the term itself by default. */
  virtual Node rewriteEqualityExt(Node node);
  /** Null when rewriteEqualityExt changes nothing. */
  virtual TrustNode rewriteEqualityExtWithProof(Node node);
  /** The definition of node, or null when it has none to expand. */
  virtual Node expandDefinition(Node node);
  /**
   * One proof rewrite rule applied to n; the term itself by default.
   * Overriding rewriters answer null for a rule that does not apply.
   */
  virtual Node rewriteViaRule(ProofRewriteRule id, const Node& n);

  /** The first rule of ctx that turns a into b; NONE when none does. */
  ProofRewriteRule findRule(const Node& a,
                            const Node& b,
                            TheoryRewriteCtx ctx);
  NodeManager* nodeManager() const { return d_nodeManager; }

 protected:
  /** Offers rule in ctx; a DSL_SUBCALL rule is offered in PRE_DSL too. */
  void registerProofRewriteRule(ProofRewriteRule id, TheoryRewriteCtx ctx);

  NodeManager* d_nodeManager;

 private:
  std::map<TheoryRewriteCtx, std::vector<ProofRewriteRule>> d_pfTheoryRewrites;
};

/**
 * Stands in for the rewriter of a theory that is disabled in this
 * configuration: a term of that theory is refused with a message.
 */
class NoOpTheoryRewriter : public TheoryRewriter
{
 public:
  NoOpTheoryRewriter(NodeManager* nm, TheoryId tid);

  /** The term, DONE. */
  RewriteResponse postRewrite(TNode node) override;
  /** Throws SafeLogicException naming the disabled theory. */
  RewriteResponse preRewrite(TNode node) override;

 private:
  TheoryId d_tid;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
