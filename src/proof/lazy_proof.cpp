#include "proof/lazy_proof.h"

#include <unordered_set>
#include <vector>

#include "proof/proof_ensure_closed.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

LazyCDProof::LazyCDProof(Env& env,
                         ProofGenerator* dpg,
                         context::Context* c,
                         const std::string& name,
                         bool autoSym,
                         bool doCache)
    : CDProof(env, c, name, autoSym),
      d_gens(c != nullptr ? c : &d_context),
      d_defaultGen(dpg),
      d_doCache(doCache),
      d_allVisited(c != nullptr ? c : &d_context)
{
}

LazyCDProof::~LazyCDProof() {}

std::shared_ptr<ProofNode> LazyCDProof::getProofFor(Node fact)
{
  std::shared_ptr<ProofNode> opf = CDProof::getProofFor(fact);
  if (!hasGenerators())
  {
    return opf;
  }
  ProofNodeManager* pnm = getManager();
  std::unordered_set<ProofNode*> localVisited;
  std::vector<std::shared_ptr<ProofNode>> visit{opf};
  while (!visit.empty())
  {
    std::shared_ptr<ProofNode> cur = visit.back();
    visit.pop_back();
    if (d_doCache)
    {
      if (d_allVisited.contains(cur.get()))
      {
        continue;
      }
      d_allVisited.insert(cur.get());
    }
    else if (!localVisited.insert(cur.get()).second)
    {
      continue;
    }
    Node cfact = cur->getResult();
    // A node not stored here came from elsewhere (for instance a proof an
    // earlier expansion linked in): it is final as it is.
    if (getProof(cfact) != cur)
    {
      continue;
    }
    if (cur->getRule() != ProofRule::ASSUME)
    {
      const std::vector<std::shared_ptr<ProofNode>>& cs = cur->getChildren();
      visit.insert(visit.end(), cs.begin(), cs.end());
      continue;
    }
    bool isSym = false;
    ProofGenerator* pg = getGeneratorFor(cfact, isSym);
    if (pg == nullptr)
    {
      continue;
    }
    std::shared_ptr<ProofNode> pgc =
        pg->getProofFor(isSym ? getSymmFact(cfact) : cfact);
    if (pgc == nullptr)
    {
      continue;
    }
    if (!isSym)
    {
      pnm->updateNode(cur.get(), pgc.get());
    }
    else if (pgc->getRule() == ProofRule::SYMM)
    {
      pnm->updateNode(cur.get(), pgc->getChildren()[0].get());
    }
    else
    {
      pnm->updateNode(cur.get(), ProofRule::SYMM, {pgc}, {});
    }
  }
  return opf;
}

void LazyCDProof::addLazyStep(Node expected,
                              ProofGenerator* pg,
                              TrustId idNull,
                              bool isClosed,
                              const char* ctx,
                              bool forceOverwrite)
{
  if (pg == nullptr)
  {
    if (idNull == TrustId::NONE)
    {
      Unreachable() << "LazyCDProof::addLazyStep: " << identify()
                    << ": failed to provide proof generator for " << expected;
    }
    addTrustedStep(expected, idNull, {}, {}, false, CDPOverwrite::ASSUME_ONLY);
    return;
  }
  if (!forceOverwrite && d_gens.find(expected) != d_gens.end())
  {
    return;
  }
  d_gens.insert(expected, pg);
  if (isClosed)
  {
    pfgEnsureClosed(
        d_env.getOptions(), expected, pg, "lazy-cdproof-debug", ctx, true);
  }
}

ProofGenerator* LazyCDProof::getGeneratorFor(Node fact, bool& isSym)
{
  isSym = false;
  NodeProofGeneratorMap::const_iterator it = d_gens.find(fact);
  if (it != d_gens.end())
  {
    return (*it).second;
  }
  if (d_autoSymm)
  {
    Node sfact = getSymmFact(fact);
    if (!sfact.isNull())
    {
      it = d_gens.find(sfact);
      if (it != d_gens.end())
      {
        isSym = true;
        return (*it).second;
      }
    }
  }
  return d_defaultGen;
}

bool LazyCDProof::hasGenerator(Node fact) const
{
  if (d_defaultGen != nullptr || d_gens.find(fact) != d_gens.end())
  {
    return true;
  }
  Node sfact = getSymmFact(fact);
  return !sfact.isNull() && d_gens.find(sfact) != d_gens.end();
}

bool LazyCDProof::hasGenerators() const
{
  return d_defaultGen != nullptr || !d_gens.empty();
}

}  // namespace tovra::internal
