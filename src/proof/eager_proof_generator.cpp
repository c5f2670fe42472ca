#include "proof/eager_proof_generator.h"

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace tovra::internal {

EagerProofGenerator::EagerProofGenerator(Env& env,
                                         context::Context* c,
                                         const std::string& name)
    : EnvObj(env), d_name(name), d_proofs(c != nullptr ? c : &d_context)
{
}

EagerProofGenerator::~EagerProofGenerator() {}

std::shared_ptr<ProofNode> EagerProofGenerator::getProofFor(Node f)
{
  NodeProofNodeMap::const_iterator it = d_proofs.find(f);
  return it == d_proofs.end() ? nullptr : (*it).second;
}

bool EagerProofGenerator::hasProofFor(Node f)
{
  return d_proofs.find(f) != d_proofs.end();
}

void EagerProofGenerator::setProofFor(Node f, std::shared_ptr<ProofNode> pf)
{
  d_proofs.insert(f, pf);
}

void EagerProofGenerator::setProofForConflict(Node conf,
                                              std::shared_ptr<ProofNode> pf)
{
  setProofFor(TrustNode::getConflictProven(conf), pf);
}

void EagerProofGenerator::setProofForLemma(Node lem,
                                           std::shared_ptr<ProofNode> pf)
{
  setProofFor(TrustNode::getLemmaProven(lem), pf);
}

void EagerProofGenerator::setProofForPropExp(TNode lit,
                                             Node exp,
                                             std::shared_ptr<ProofNode> pf)
{
  setProofFor(TrustNode::getPropExpProven(lit, exp), pf);
}

TrustNode EagerProofGenerator::mkTrustNode(Node n,
                                           std::shared_ptr<ProofNode> pf,
                                           bool isConflict)
{
  if (pf == nullptr)
  {
    return TrustNode::null();
  }
  if (isConflict)
  {
    setProofForConflict(n, pf);
    return TrustNode::mkTrustConflict(n, this);
  }
  setProofForLemma(n, pf);
  return TrustNode::mkTrustLemma(n, this);
}

TrustNode EagerProofGenerator::mkTrustNode(Node conc,
                                           ProofRule id,
                                           const std::vector<Node>& exp,
                                           const std::vector<Node>& args,
                                           bool isConflict)
{
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  if (exp.empty())
  {
    std::shared_ptr<ProofNode> pf = pnm->mkNode(id, {}, args);
    return mkTrustNode(conc, pf, isConflict);
  }
  CDProof cdp(d_env, nullptr, "CDProof", true);
  cdp.addStep(conc, id, exp, args, false, CDPOverwrite::ASSUME_ONLY);
  std::shared_ptr<ProofNode> pf = cdp.getProofFor(conc);
  // A SCOPE step made directly: no closedness check, no reduction of the
  // assumptions.
  std::shared_ptr<ProofNode> pfs = pnm->mkNode(ProofRule::SCOPE, {pf}, exp);
  if (pfs == nullptr)
  {
    return TrustNode::null();
  }
  return mkTrustNode(pfs->getResult(), pfs, isConflict);
}

TrustNode EagerProofGenerator::mkTrustNodeTrusted(
    Node conc,
    TrustId id,
    const std::vector<Node>& exp,
    const std::vector<Node>& args,
    bool isConflict)
{
  std::vector<Node> targs{mkTrustId(nodeManager(), id),
                          isConflict ? conc.notNode() : conc};
  targs.insert(targs.end(), args.begin(), args.end());
  return mkTrustNode(conc, ProofRule::TRUST, exp, targs, isConflict);
}

TrustNode EagerProofGenerator::mkTrustNodeRewrite(const Node& a,
                                                  const Node& b,
                                                  ProofRewriteRule id)
{
  std::vector<Node> args{rewriter::mkRewriteRuleNode(nodeManager(), id),
                         a.eqNode(b)};
  return mkTrustedRewrite(a, b, ProofRule::THEORY_REWRITE, args);
}

TrustNode EagerProofGenerator::mkTrustedRewrite(Node a,
                                                Node b,
                                                ProofRule id,
                                                const std::vector<Node>& args)
{
  Node eq = a.eqNode(b);
  CDProof cdp(d_env, nullptr, "CDProof", true);
  cdp.addStep(eq, id, {}, args, false, CDPOverwrite::ASSUME_ONLY);
  return mkTrustedRewrite(a, b, cdp.getProofFor(eq));
}

TrustNode EagerProofGenerator::mkTrustedRewrite(Node a,
                                                Node b,
                                                std::shared_ptr<ProofNode> pf)
{
  if (pf == nullptr)
  {
    return TrustNode::null();
  }
  setProofFor(a.eqNode(b), pf);
  return TrustNode::mkTrustRewrite(a, b, this);
}

TrustNode EagerProofGenerator::mkTrustedPropagation(
    Node n, Node exp, std::shared_ptr<ProofNode> pf)
{
  if (pf == nullptr)
  {
    return TrustNode::null();
  }
  setProofForPropExp(n, exp, pf);
  return TrustNode::mkTrustPropExp(n, exp, this);
}

TrustNode EagerProofGenerator::mkTrustNodeSplit(Node f)
{
  Node lem = f.orNode(f.notNode());
  return mkTrustNode(lem, ProofRule::SPLIT, {}, {f}, false);
}

std::string EagerProofGenerator::identify() const { return d_name; }

}  // namespace tovra::internal
