#include "proof/trust_node.h"

#include <ostream>

#include "expr/node_manager.h"
#include "proof/proof_ensure_closed.h"
#include "proof/proof_generator.h"

namespace tovra::internal {

const char* toString(TrustNodeKind tnk)
{
  switch (tnk)
  {
    case TrustNodeKind::CONFLICT: return "CONFLICT";
    case TrustNodeKind::LEMMA: return "LEMMA";
    case TrustNodeKind::PROP_EXP: return "PROP_EXP";
    case TrustNodeKind::REWRITE: return "REWRITE";
    default: return "?";
  }
}

std::ostream& operator<<(std::ostream& out, TrustNodeKind tnk)
{
  return out << toString(tnk);
}

TrustNode::TrustNode(TrustNodeKind tnk, Node p, ProofGenerator* g)
    : d_tnk(tnk), d_proven(p), d_gen(g)
{
}

TrustNode TrustNode::mkTrustConflict(Node conf, ProofGenerator* g)
{
  return TrustNode(TrustNodeKind::CONFLICT, getConflictProven(conf), g);
}

TrustNode TrustNode::mkTrustLemma(Node lem, ProofGenerator* g)
{
  return TrustNode(TrustNodeKind::LEMMA, getLemmaProven(lem), g);
}

TrustNode TrustNode::mkTrustPropExp(TNode lit, Node exp, ProofGenerator* g)
{
  return TrustNode(TrustNodeKind::PROP_EXP, getPropExpProven(lit, exp), g);
}

TrustNode TrustNode::mkTrustRewrite(TNode n, Node nr, ProofGenerator* g)
{
  return TrustNode(TrustNodeKind::REWRITE, getRewriteProven(n, nr), g);
}

TrustNode TrustNode::mkTrustNode(TrustNodeKind tnk, Node p, ProofGenerator* g)
{
  return TrustNode(tnk, p, g);
}

TrustNode TrustNode::mkReplaceGenTrustNode(const TrustNode& orig,
                                           ProofGenerator* g)
{
  return TrustNode(orig.getKind(), orig.getProven(), g);
}

TrustNode TrustNode::null()
{
  return TrustNode(TrustNodeKind::INVALID, Node::null(), nullptr);
}

Node TrustNode::getConflictProven(Node conf) { return conf.notNode(); }

Node TrustNode::getLemmaProven(Node lem) { return lem; }

Node TrustNode::getPropExpProven(TNode lit, Node exp)
{
  return exp.impNode(lit);
}

Node TrustNode::getRewriteProven(TNode n, Node nr) { return n.eqNode(nr); }

Node TrustNode::getNode() const
{
  switch (d_tnk)
  {
    case TrustNodeKind::LEMMA: return d_proven;
    case TrustNodeKind::REWRITE: return d_proven[1];
    default: return d_proven[0];
  }
}

std::shared_ptr<ProofNode> TrustNode::toProofNode() const
{
  if (d_gen == nullptr)
  {
    return nullptr;
  }
  return d_gen->getProofFor(d_proven);
}

void TrustNode::debugCheckClosed(const Options& opts,
                                 const char* c,
                                 const char* ctx,
                                 bool reqNullGen) const
{
  pfgEnsureClosed(opts, d_proven, d_gen, c, ctx, reqNullGen);
}

std::string TrustNode::identifyGenerator() const
{
  return d_gen == nullptr ? "null" : d_gen->identify();
}

std::ostream& operator<<(std::ostream& out, TrustNode n)
{
  return out << "(" << n.getKind() << " " << n.getProven() << " "
             << n.identifyGenerator() << ")";
}

}  // namespace tovra::internal
