#include "theory/theory_rewriter.h"

#include <ostream>
#include <sstream>

#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

std::ostream& operator<<(std::ostream& out, RewriteStatus rs)
{
  switch (rs)
  {
    case RewriteStatus::DONE: return out << "DONE";
    case RewriteStatus::AGAIN: return out << "AGAIN";
    case RewriteStatus::AGAIN_FULL: return out << "AGAIN_FULL";
  }
  Unreachable();
}

std::ostream& operator<<(std::ostream& out, TheoryRewriteCtx trc)
{
  switch (trc)
  {
    case TheoryRewriteCtx::PRE_DSL: return out << "PRE_DSL";
    case TheoryRewriteCtx::DSL_SUBCALL: return out << "DSL_SUBCALL";
    case TheoryRewriteCtx::POST_DSL: return out << "POST_DSL";
  }
  Unreachable();
}

RewriteResponse::RewriteResponse(RewriteStatus status, Node n)
    : d_status(status), d_node(n)
{
}

TrustRewriteResponse::TrustRewriteResponse(RewriteStatus status,
                                           Node n,
                                           Node nr,
                                           ProofGenerator* pg)
    : d_status(status), d_node(TrustNode::mkTrustRewrite(n, nr, pg))
{
}

TheoryRewriter::TheoryRewriter(NodeManager* nm) : d_nodeManager(nm) {}

TheoryRewriter::~TheoryRewriter() {}

void TheoryRewriter::registerRewrites(Rewriter*) {}

TrustRewriteResponse TheoryRewriter::postRewriteWithProof(TNode node)
{
  RewriteResponse r = postRewrite(node);
  return TrustRewriteResponse(r.d_status, node, r.d_node, nullptr);
}

TrustRewriteResponse TheoryRewriter::preRewriteWithProof(TNode node)
{
  RewriteResponse r = preRewrite(node);
  return TrustRewriteResponse(r.d_status, node, r.d_node, nullptr);
}

Node TheoryRewriter::rewriteEqualityExt(Node node) { return node; }

TrustNode TheoryRewriter::rewriteEqualityExtWithProof(Node node)
{
  Node nr = rewriteEqualityExt(node);
  if (nr == node)
  {
    return TrustNode::null();
  }
  return TrustNode::mkTrustRewrite(node, nr, nullptr);
}

Node TheoryRewriter::expandDefinition(Node) { return Node::null(); }

Node TheoryRewriter::rewriteViaRule(ProofRewriteRule, const Node& n)
{
  return n;
}

ProofRewriteRule TheoryRewriter::findRule(const Node& a,
                                          const Node& b,
                                          TheoryRewriteCtx ctx)
{
  for (ProofRewriteRule r : d_pfTheoryRewrites[ctx])
  {
    if (rewriteViaRule(r, a) == b)
    {
      return r;
    }
  }
  return ProofRewriteRule::NONE;
}

void TheoryRewriter::registerProofRewriteRule(ProofRewriteRule id,
                                              TheoryRewriteCtx ctx)
{
  d_pfTheoryRewrites[ctx].push_back(id);
  if (ctx == TheoryRewriteCtx::DSL_SUBCALL)
  {
    d_pfTheoryRewrites[TheoryRewriteCtx::PRE_DSL].push_back(id);
  }
}

NoOpTheoryRewriter::NoOpTheoryRewriter(NodeManager* nm, TheoryId tid)
    : TheoryRewriter(nm), d_tid(tid)
{
}

RewriteResponse NoOpTheoryRewriter::postRewrite(TNode node)
{
  return RewriteResponse(RewriteStatus::DONE, node);
}

RewriteResponse NoOpTheoryRewriter::preRewrite(TNode)
{
  std::stringstream ss;
  ss << "The theory " << d_tid
     << " is disabled in this configuration, but got a constraint in that "
        "theory.";
  switch (d_tid)
  {
    case THEORY_FF: ss << " Enable the option ff."; break;
    case THEORY_FP: ss << " Enable the option fp."; break;
    case THEORY_SEP: ss << " Enable the option sep."; break;
    case THEORY_BAGS: ss << " Enable the option bags."; break;
    default: break;
  }
  throw SafeLogicException(ss.str());
}

}  // namespace tovra::internal::theory
