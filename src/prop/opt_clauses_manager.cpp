#include "prop/opt_clauses_manager.h"

#include "proof/proof.h"
#include "proof/proof_node.h"

namespace tovra::internal::prop {

OptimizedClausesManager::OptimizedClausesManager(
    context::Context* context,
    CDProof* parentProof,
    std::map<int, std::vector<std::shared_ptr<ProofNode>>>& optProofs)
    : context::ContextNotifyObj(context, false),
      d_context(context),
      d_optProofs(optProofs),
      d_parentProof(parentProof),
      d_nodeHashSet(nullptr),
      d_nodeLevels(nullptr)
{
}

void OptimizedClausesManager::trackNodeHashSet(
    context::CDHashSet<Node>* nodeHashSet,
    std::map<int, std::vector<Node>>* nodeLevels)
{
  d_nodeHashSet = nodeHashSet;
  d_nodeLevels = nodeLevels;
}

void OptimizedClausesManager::contextNotifyPop()
{
  int newLvl = d_context->getLevel();
  for (auto it = d_optProofs.begin(); it != d_optProofs.end();)
  {
    if (it->first > newLvl)
    {
      it = d_optProofs.erase(it);
      continue;
    }
    for (const std::shared_ptr<ProofNode>& pf : it->second)
    {
      if (!d_parentProof->hasStep(pf->getResult()))
      {
        d_parentProof->addProof(pf, CDPOverwrite::ASSUME_ONLY, false);
      }
    }
    ++it;
  }
  if (d_nodeHashSet == nullptr)
  {
    return;
  }
  for (auto it = d_nodeLevels->begin(); it != d_nodeLevels->end();)
  {
    if (it->first > newLvl)
    {
      it = d_nodeLevels->erase(it);
      continue;
    }
    for (const Node& n : it->second)
    {
      d_nodeHashSet->insert(n);
    }
    ++it;
  }
}

}  // namespace tovra::internal::prop
