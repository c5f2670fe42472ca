#include "proof/proof_node_updater.h"

#include <utility>

#include "options/options.h"
#include "proof/proof.h"
#include "proof/proof_ensure_closed.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "proof/proof_rule_checker.h"
#include "smt/env.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

bool ProofNodeUpdaterCallback::shouldUpdate(std::shared_ptr<ProofNode>,
                                            const std::vector<Node>&,
                                            bool&)
{
  return false;
}

bool ProofNodeUpdaterCallback::update(Node,
                                      ProofRule,
                                      const std::vector<Node>&,
                                      const std::vector<Node>&,
                                      CDProof*,
                                      bool&)
{
  return false;
}

bool ProofNodeUpdaterCallback::shouldUpdatePost(std::shared_ptr<ProofNode>,
                                                const std::vector<Node>&)
{
  return false;
}

bool ProofNodeUpdaterCallback::updatePost(Node,
                                          ProofRule,
                                          const std::vector<Node>&,
                                          const std::vector<Node>&,
                                          CDProof*)
{
  return false;
}

void ProofNodeUpdaterCallback::finalize(std::shared_ptr<ProofNode>) {}

ProofNodeUpdater::ProofNodeUpdater(Env& env,
                                   ProofNodeUpdaterCallback& cb,
                                   bool mergeSubproofs,
                                   bool autoSym)
    : EnvObj(env),
      d_callback(cb),
      d_checkFreeAssumptions(false),
      d_mergeSameFacts(mergeSubproofs),
      d_scratchSymmetry(autoSym)
{
}

void ProofNodeUpdater::process(std::shared_ptr<ProofNode> pf)
{
  processInternal(pf, d_freeAssumptions);
}

void ProofNodeUpdater::setFreeAssumptions(const std::vector<Node>& freeAssumps,
                                          bool doDebug)
{
  d_freeAssumptions = freeAssumps;
  d_checkFreeAssumptions = doDebug;
}

void ProofNodeUpdater::processInternal(std::shared_ptr<ProofNode> pf,
                                       std::vector<Node>& fa)
{
  Walk w;
  w.d_allowed.insert(fa.begin(), fa.end());
  for (ProofNode* s = pf.get(); s->getRule() == ProofRule::SCOPE;
       s = s->getChildren()[0].get())
  {
    const std::vector<Node>& sargs = s->getArguments();
    w.d_allowed.insert(sargs.begin(), sargs.end());
  }
  std::unordered_map<std::shared_ptr<ProofNode>, bool> visited;
  std::vector<std::shared_ptr<ProofNode>> visit{pf};
  // The nodes whose children are being processed, for the cycle test.
  std::vector<std::shared_ptr<ProofNode>> ancestors;
  std::unordered_set<const ProofNode*> onPath;
  while (!visit.empty())
  {
    std::shared_ptr<ProofNode> cur = visit.back();
    visit.pop_back();
    std::unordered_map<std::shared_ptr<ProofNode>, bool>::iterator it =
        visited.find(cur);
    if (it == visited.end())
    {
      if (d_mergeSameFacts && checkMergeProof(cur, w))
      {
        visited[cur] = true;
        continue;
      }
      preSimplify(cur);
      bool continueUpdate = true;
      while (runUpdate(cur, fa, continueUpdate, true) && continueUpdate)
      {
      }
      visited[cur] = !continueUpdate;
      if (!continueUpdate)
      {
        runFinalize(cur, fa, w);
        continue;
      }
      ancestors.push_back(cur);
      onPath.insert(cur.get());
      visit.push_back(cur);
      if (cur->getRule() == ProofRule::SCOPE)
      {
        const std::vector<Node>& sargs = cur->getArguments();
        fa.insert(fa.end(), sargs.begin(), sargs.end());
      }
      for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
      {
        if (onPath.count(c.get()) > 0)
        {
          Unhandled() << "ProofNodeUpdater::processInternal: cyclic proof! "
                         "(use --proof-check=eager)"
                      << std::endl;
        }
        visit.push_back(c);
      }
    }
    else if (!it->second)
    {
      onPath.erase(ancestors.back().get());
      ancestors.pop_back();
      it->second = true;
      if (cur->getRule() == ProofRule::SCOPE)
      {
        fa.resize(fa.size() - cur->getArguments().size());
      }
      ResultCache::iterator itc = w.d_resCache.find(cur->getResult());
      if (!d_mergeSameFacts || itc == w.d_resCache.end())
      {
        runFinalize(cur, fa, w);
      }
      else
      {
        d_env.getProofNodeManager()->updateNode(cur.get(), itc->second.get());
      }
      d_callback.finalize(cur);
    }
  }
}

bool ProofNodeUpdater::checkMergeProof(std::shared_ptr<ProofNode>& cur,
                                       Walk& w)
{
  ResultCache::iterator itc = w.d_resCache.find(cur->getResult());
  if (itc == w.d_resCache.end())
  {
    return false;
  }
  d_env.getProofNodeManager()->updateNode(cur.get(), itc->second.get());
  w.d_cfaMap[cur.get()] = false;
  return true;
}

void ProofNodeUpdater::preSimplify(std::shared_ptr<ProofNode> cur)
{
  if (!d_mergeSameFacts)
  {
    return;
  }
  uint64_t lookahead = options().proof.proofPreSimpLookahead;
  Node fact = cur->getResult();
  // The replacements taken so far: in a proof that is already cyclic a
  // replacement can lead back to an earlier one, or be the node itself,
  // and the repetition would never end.
  std::unordered_set<const ProofNode*> taken{cur.get()};
  while (true)
  {
    ProofNode* target = nullptr;
    const std::vector<std::shared_ptr<ProofNode>>& cs = cur->getChildren();
    if (cur->getRule() == ProofRule::AND_ELIM && !cs.empty()
        && cs[0]->getRule() == ProofRule::AND_INTRO)
    {
      uint32_t i;
      if (!cur->getArguments().empty()
          && ProofRuleChecker::getUInt32(cur->getArguments()[0], i)
          && i < cs[0]->getChildren().size())
      {
        target = cs[0]->getChildren()[i].get();
      }
    }
    else if (cur->getRule() == ProofRule::SYMM && !cs.empty()
             && cs[0]->getRule() == ProofRule::SYMM)
    {
      target = cs[0]->getChildren()[0].get();
    }
    if (target == nullptr && lookahead > 0)
    {
      // The least depth at which each node was examined.
      std::unordered_map<const ProofNode*, uint64_t> examined;
      std::vector<std::pair<uint64_t, ProofNode*>> stack{{0, cur.get()}};
      while (!stack.empty() && target == nullptr)
      {
        auto [k, m] = stack.back();
        stack.pop_back();
        if (m->getRule() == ProofRule::SCOPE)
        {
          continue;
        }
        auto ite = examined.find(m);
        if (ite != examined.end() && ite->second <= k)
        {
          continue;
        }
        examined[m] = k;
        if (k > 0 && m->getResult() == fact)
        {
          target = m;
        }
        else if (k < lookahead)
        {
          for (const std::shared_ptr<ProofNode>& c : m->getChildren())
          {
            stack.emplace_back(k + 1, c.get());
          }
        }
      }
    }
    if (target == nullptr || !taken.insert(target).second
        || !d_env.getProofNodeManager()->updateNode(cur.get(), target))
    {
      return;
    }
  }
}

bool ProofNodeUpdater::runUpdate(std::shared_ptr<ProofNode> cur,
                                 const std::vector<Node>& fa,
                                 bool& continueUpdate,
                                 bool preVisit)
{
  bool should = preVisit ? d_callback.shouldUpdate(cur, fa, continueUpdate)
                         : d_callback.shouldUpdatePost(cur, fa);
  return should && updateProofNode(cur, fa, continueUpdate, preVisit);
}

void ProofNodeUpdater::runFinalize(std::shared_ptr<ProofNode> cur,
                                   const std::vector<Node>& fa,
                                   Walk& w)
{
  bool unused = true;
  while (runUpdate(cur, fa, unused, false))
  {
  }
  if (d_mergeSameFacts)
  {
    Node res = cur->getResult();
    if (expr::containsAssumption(cur.get(), w.d_cfaMap, w.d_allowed))
    {
      w.d_waiting[res].push_back(cur);
    }
    else
    {
      w.d_resCache[res] = cur;
      auto itw = w.d_waiting.find(res);
      if (itw != w.d_waiting.end())
      {
        for (const std::shared_ptr<ProofNode>& pw : itw->second)
        {
          d_env.getProofNodeManager()->updateNode(pw.get(), cur.get());
        }
        w.d_waiting.erase(itw);
      }
    }
    std::vector<std::shared_ptr<ProofNode>> children = cur->getChildren();
    bool changed = false;
    for (std::shared_ptr<ProofNode>& c : children)
    {
      ResultCache::iterator itc = w.d_resCache.find(c->getResult());
      if (itc != w.d_resCache.end() && itc->second != c)
      {
        c = itc->second;
        changed = true;
      }
    }
    if (changed)
    {
      d_env.getProofNodeManager()->updateNode(
          cur.get(), cur->getRule(), children, cur->getArguments());
    }
  }
  if (d_checkFreeAssumptions)
  {
    pfnEnsureClosedWrt(options(),
                       cur.get(),
                       fa,
                       "pfnu-debug",
                       "ProofNodeUpdater:finalize");
  }
}

bool ProofNodeUpdater::updateProofNode(std::shared_ptr<ProofNode> cur,
                                       const std::vector<Node>& fa,
                                       bool& continueUpdate,
                                       bool preVisit)
{
  CDProof cpf(d_env, nullptr, "ProofNodeUpdater::CDProof", d_scratchSymmetry);
  std::vector<Node> ccn;
  for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
  {
    ccn.push_back(c->getResult());
    cpf.addProof(c, CDPOverwrite::ASSUME_ONLY, false);
  }
  Node res = cur->getResult();
  bool updated =
      preVisit ? d_callback.update(res,
                                   cur->getRule(),
                                   ccn,
                                   cur->getArguments(),
                                   &cpf,
                                   continueUpdate)
               : d_callback.updatePost(
                   res, cur->getRule(), ccn, cur->getArguments(), &cpf);
  if (!updated)
  {
    return false;
  }
  std::shared_ptr<ProofNode> npn = cpf.getProofFor(res);
  std::vector<Node> fullFa;
  if (d_checkFreeAssumptions)
  {
    expr::getFreeAssumptions(cur.get(), fullFa);
  }
  d_env.getProofNodeManager()->updateNode(cur.get(), npn.get());
  if (d_checkFreeAssumptions)
  {
    fullFa.insert(fullFa.end(), fa.begin(), fa.end());
    pfnEnsureClosedWrt(options(),
                       npn.get(),
                       fullFa,
                       "pfnu-debug",
                       "ProofNodeUpdater:postupdate");
  }
  preSimplify(cur);
  return true;
}

}  // namespace tovra::internal
