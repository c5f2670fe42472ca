#include "prop/proof_post_processor.h"

#include "proof/proof.h"
#include "proof/proof_generator.h"
#include "smt/env.h"

namespace tovra::internal::prop {

ProofPostprocessCallback::ProofPostprocessCallback(Env& env, ProofGenerator* pg)
    : EnvObj(env), d_proofGenerator(pg), d_blocked(env.getUserContext())
{
}

void ProofPostprocessCallback::initializeUpdate() { d_assumptionProofs.clear(); }

bool ProofPostprocessCallback::shouldUpdate(std::shared_ptr<ProofNode> pn,
                                            const std::vector<Node>&,
                                            bool& continueUpdate)
{
  bool result = pn->getRule() == ProofRule::ASSUME
                && d_proofGenerator->hasProofFor(pn->getResult());
  if (isBlocked(pn))
  {
    continueUpdate = false;
    return false;
  }
  return result;
}

bool ProofPostprocessCallback::update(Node,
                                      ProofRule,
                                      const std::vector<Node>&,
                                      const std::vector<Node>& args,
                                      CDProof* cdp,
                                      bool& continueUpdate)
{
  Node f = args[0];
  std::shared_ptr<ProofNode> pfn;
  std::map<Node, std::shared_ptr<ProofNode>>::const_iterator it =
      d_assumptionProofs.find(f);
  if (it != d_assumptionProofs.end())
  {
    pfn = it->second;
  }
  else
  {
    pfn = d_proofGenerator->getProofFor(f);
    d_assumptionProofs[f] = pfn;
  }
  cdp->addProof(pfn, CDPOverwrite::ASSUME_ONLY, false);
  continueUpdate = false;
  addBlocked(pfn);
  return true;
}

void ProofPostprocessCallback::addBlocked(std::shared_ptr<ProofNode> pfn)
{
  d_blocked.insert(pfn);
}

bool ProofPostprocessCallback::isBlocked(std::shared_ptr<ProofNode> pfn)
{
  return d_blocked.contains(pfn);
}

ProofPostprocess::ProofPostprocess(Env& env, ProofGenerator* pg)
    : EnvObj(env), d_callback(env, pg)
{
}

void ProofPostprocess::process(std::shared_ptr<ProofNode> pf)
{
  d_callback.initializeUpdate();
  ProofNodeUpdater updater(d_env, d_callback, false, true);
  updater.process(pf);
}

}  // namespace tovra::internal::prop
