#include "proof/lazy_proof_chain.h"

#include <unordered_map>

#include "options/options.h"
#include "proof/proof_ensure_closed.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace tovra::internal {

LazyCDProofChain::LazyCDProofChain(Env& env,
                                   bool cyclic,
                                   context::Context* c,
                                   ProofGenerator* defGen,
                                   bool defRec,
                                   const std::string& name)
    : CDProof(env, c, name, false),
      d_cyclic(cyclic),
      d_defRec(defRec),
      d_gens(c != nullptr ? c : &d_context),
      d_defGen(defGen),
      d_name(name)
{
}

LazyCDProofChain::~LazyCDProofChain() {}

std::shared_ptr<ProofNode> LazyCDProofChain::getProofFor(Node fact)
{
  // The proof chosen for each fact, the assumption leaves that stand for
  // each fact in the chosen proofs, and whether each fact is finished
  // (false: it waits for the post-visit after its assumptions).
  std::unordered_map<Node, std::shared_ptr<ProofNode>> connect;
  std::unordered_map<Node, std::vector<std::shared_ptr<ProofNode>>> pending;
  std::unordered_map<Node, bool> status;
  std::vector<Node> visit{fact};
  while (!visit.empty())
  {
    Node cur = visit.back();
    visit.pop_back();
    std::unordered_map<Node, bool>::iterator its = status.find(cur);
    if (its != status.end())
    {
      its->second = true;
      continue;
    }
    bool rec = true;
    std::shared_ptr<ProofNode> p = getProofForInternal(cur, rec);
    if (p == nullptr)
    {
      status[cur] = true;
      continue;
    }
    connect[cur] = p;
    if (!rec)
    {
      status[cur] = true;
      continue;
    }
    std::map<Node, std::vector<std::shared_ptr<ProofNode>>> famap;
    expr::getFreeAssumptionsMap(p, famap);
    if (d_cyclic)
    {
      std::map<Node, std::vector<std::shared_ptr<ProofNode>>>::iterator itf =
          famap.find(cur);
      if (itf != famap.end())
      {
        // The proof of cur assumes cur: it is its own assumption.
        connect[cur] = itf->second[0];
        status[cur] = true;
        continue;
      }
      bool cyclic = false;
      for (const auto& fa : famap)
      {
        std::unordered_map<Node, bool>::const_iterator ita =
            status.find(fa.first);
        if (connect.count(fa.first) > 0 && ita != status.end() && !ita->second)
        {
          // fa.first is being expanded further up: cur and it lie on a
          // cycle and both stay assumptions.
          connect.erase(fa.first);
          connect.erase(cur);
          cyclic = true;
          break;
        }
      }
      if (cyclic)
      {
        continue;
      }
      visit.push_back(cur);
      status[cur] = false;
    }
    else
    {
      status[cur] = true;
    }
    for (const auto& fa : famap)
    {
      visit.push_back(fa.first);
      std::vector<std::shared_ptr<ProofNode>>& leaves = pending[fa.first];
      leaves.insert(leaves.end(), fa.second.begin(), fa.second.end());
    }
  }
  ProofNodeManager* pnm = getManager();
  for (const auto& link : connect)
  {
    std::unordered_map<Node, std::vector<std::shared_ptr<ProofNode>>>::
        const_iterator itp = pending.find(link.first);
    if (itp == pending.end())
    {
      continue;
    }
    for (const std::shared_ptr<ProofNode>& leaf : itp->second)
    {
      pnm->updateNode(leaf.get(), link.second.get());
    }
  }
  std::unordered_map<Node, std::shared_ptr<ProofNode>>::const_iterator itc =
      connect.find(fact);
  return itc == connect.end() ? nullptr : itc->second;
}

std::shared_ptr<ProofNode> LazyCDProofChain::getProofForInternal(Node fact,
                                                                 bool& rec)
{
  std::shared_ptr<ProofNode> p = CDProof::getProofFor(fact);
  if (p->getRule() != ProofRule::ASSUME)
  {
    return p;
  }
  ProofGenerator* pg = getGeneratorForInternal(fact, rec);
  return pg == nullptr ? nullptr : pg->getProofFor(fact);
}

std::string LazyCDProofChain::identify() const { return d_name; }

void LazyCDProofChain::addLazyStep(Node expected, ProofGenerator* pg)
{
  d_gens.insert(expected, pg);
}

void LazyCDProofChain::addLazyStep(Node expected,
                                   ProofGenerator* pg,
                                   const std::vector<Node>& assumptions,
                                   const char* ctx)
{
  addLazyStep(expected, pg);
  if (options().proof.proofCheck != options::ProofCheckMode::Eager)
  {
    return;
  }
  std::shared_ptr<ProofNode> pfn = pg->getProofFor(expected);
  if (pfn == nullptr)
  {
    return;
  }
  std::vector<Node> allowed(assumptions);
  for (const auto& g : d_gens)
  {
    allowed.push_back(g.first);
  }
  pfnEnsureClosedWrt(options(), pfn.get(), allowed, "lazy-cdproofchain", ctx);
}

bool LazyCDProofChain::hasGenerator(Node fact) const
{
  return d_gens.find(fact) != d_gens.end();
}

ProofGenerator* LazyCDProofChain::getGeneratorFor(Node fact)
{
  bool rec = true;
  return getGeneratorForInternal(fact, rec);
}

ProofGenerator* LazyCDProofChain::getGeneratorForInternal(Node fact, bool& rec)
{
  context::CDHashMap<Node, ProofGenerator*>::const_iterator it =
      d_gens.find(fact);
  if (it != d_gens.end())
  {
    return (*it).second;
  }
  if (d_defGen != nullptr)
  {
    rec = d_defRec;
  }
  return d_defGen;
}

std::map<Node, std::shared_ptr<ProofNode>> LazyCDProofChain::getLinks() const
{
  std::map<Node, std::shared_ptr<ProofNode>> links;
  for (const auto& g : d_gens)
  {
    links[g.first] = g.second->getProofFor(g.first);
  }
  return links;
}

}  // namespace tovra::internal
