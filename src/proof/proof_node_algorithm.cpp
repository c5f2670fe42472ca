#include "proof/proof_node_algorithm.h"

#include <deque>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace tovra::internal::expr {

namespace {

using AssumptionMap = std::map<Node, std::vector<std::shared_ptr<ProofNode>>>;

/**
 * One walk of the free-assumption search. The body of every SCOPE is
 * walked on its own, with a fresh visited set, so that the assumptions the
 * scope discharges can be dropped before they reach the enclosing walk.
 */
struct FreeAssumptionWalk
{
  /** The scope whose body is walked; null for the outermost walk. */
  const ProofNode* d_scope = nullptr;
  AssumptionMap d_found;
  /** Where this walk's free assumptions go: d_found or the caller's map. */
  AssumptionMap* d_target = nullptr;
  std::unordered_set<const ProofNode*> d_visited;
  std::vector<std::shared_ptr<ProofNode>> d_visit;
};

}  // namespace

void getFreeAssumptionsMap(const std::shared_ptr<ProofNode>& pn,
                           AssumptionMap& amap)
{
  // A deque keeps each walk's address, which d_target relies on.
  std::deque<FreeAssumptionWalk> walks(1);
  walks.back().d_target = &amap;
  walks.back().d_visit.push_back(pn);
  while (!walks.empty())
  {
    FreeAssumptionWalk& w = walks.back();
    if (w.d_visit.empty())
    {
      if (w.d_scope != nullptr)
      {
        const std::vector<Node>& discharged = w.d_scope->getArguments();
        std::unordered_set<Node> dset(discharged.begin(), discharged.end());
        AssumptionMap& outer = *walks[walks.size() - 2].d_target;
        for (const auto& [fact, leaves] : w.d_found)
        {
          if (dset.find(fact) == dset.end())
          {
            std::vector<std::shared_ptr<ProofNode>>& ol = outer[fact];
            ol.insert(ol.end(), leaves.begin(), leaves.end());
          }
        }
      }
      walks.pop_back();
      continue;
    }
    std::shared_ptr<ProofNode> cur = w.d_visit.back();
    w.d_visit.pop_back();
    if (!w.d_visited.insert(cur.get()).second)
    {
      continue;
    }
    const std::vector<std::shared_ptr<ProofNode>>& children =
        cur->getChildren();
    switch (cur->getRule())
    {
      case ProofRule::ASSUME:
        (*w.d_target)[cur->getArguments()[0]].push_back(cur);
        break;
      case ProofRule::SCOPE:
      {
        FreeAssumptionWalk& body = walks.emplace_back();
        body.d_scope = cur.get();
        body.d_target = &body.d_found;
        if (!children.empty())
        {
          body.d_visit.push_back(children[0]);
        }
        break;
      }
      default:
        w.d_visit.insert(w.d_visit.end(), children.begin(), children.end());
        break;
    }
  }
}

void getFreeAssumptions(const ProofNode* pn, std::vector<Node>& assump)
{
  // The walk holds nodes by shared pointer; a copy of the root's step lets
  // callers ask about a node they do not hold that way.
  std::shared_ptr<ProofNode> root = std::make_shared<ProofNode>(
      pn->getRule(), pn->getChildren(), pn->getArguments());
  AssumptionMap amap;
  getFreeAssumptionsMap(root, amap);
  for (const auto& entry : amap)
  {
    assump.push_back(entry.first);
  }
}

void getSubproofRules(const std::shared_ptr<ProofNode>& pn,
                      const std::unordered_set<ProofRule>& rules,
                      std::vector<std::shared_ptr<ProofNode>>& pfs)
{
  std::unordered_set<const ProofNode*> visited;
  std::vector<std::shared_ptr<ProofNode>> visit{pn};
  while (!visit.empty())
  {
    std::shared_ptr<ProofNode> cur = visit.back();
    visit.pop_back();
    if (!visited.insert(cur.get()).second)
    {
      continue;
    }
    if (rules.find(cur->getRule()) != rules.end())
    {
      pfs.push_back(cur);
      continue;
    }
    const std::vector<std::shared_ptr<ProofNode>>& children =
        cur->getChildren();
    visit.insert(visit.end(), children.begin(), children.end());
  }
}

void getSubproofRule(const std::shared_ptr<ProofNode>& pn,
                     ProofRule r,
                     std::vector<std::shared_ptr<ProofNode>>& pfs)
{
  getSubproofRules(pn, {r}, pfs);
}

bool containsAssumption(const ProofNode* pn,
                        std::unordered_map<const ProofNode*, bool>& caMap,
                        const std::unordered_set<Node>& allowed)
{
  // Once an assumption is found, the rest of the search is skipped and
  // every node still being explored (an ancestor of the find) answers true.
  bool found = false;
  // Whether a node entered by this call is finished.
  std::unordered_map<const ProofNode*, bool> finished;
  std::vector<const ProofNode*> visit{pn};
  while (!visit.empty())
  {
    const ProofNode* cur = visit.back();
    visit.pop_back();
    auto itc = caMap.find(cur);
    if (itc != caMap.end())
    {
      found = found || itc->second;
      continue;
    }
    auto it = finished.find(cur);
    if (it == finished.end())
    {
      if (cur->getRule() == ProofRule::ASSUME)
      {
        bool ret = allowed.find(cur->getArguments()[0]) == allowed.end();
        finished[cur] = true;
        caMap[cur] = ret;
        found = found || ret;
      }
      else if (!found)
      {
        finished[cur] = false;
        visit.push_back(cur);
        for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
        {
          visit.push_back(c.get());
        }
      }
    }
    else if (!it->second)
    {
      it->second = true;
      caMap[cur] = found;
    }
  }
  return caMap[pn];
}

bool containsAssumption(const ProofNode* pn,
                        std::unordered_map<const ProofNode*, bool>& caMap)
{
  return containsAssumption(pn, caMap, {});
}

bool containsAssumption(const ProofNode* pn)
{
  std::unordered_map<const ProofNode*, bool> caMap;
  return containsAssumption(pn, caMap);
}

bool containsSubproof(const ProofNode* pn,
                      const ProofNode* pnc,
                      std::unordered_set<const ProofNode*>& visited)
{
  std::vector<const ProofNode*> visit{pn};
  while (!visit.empty())
  {
    const ProofNode* cur = visit.back();
    visit.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (cur == pnc)
    {
      return true;
    }
    for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
    {
      visit.push_back(c.get());
    }
  }
  return false;
}

bool containsSubproof(const ProofNode* pn, const ProofNode* pnc)
{
  std::unordered_set<const ProofNode*> visited;
  return containsSubproof(pn, pnc, visited);
}

ProofRule getCongRule(TNode n, std::vector<Node>& args)
{
  Kind k = n.getKind();
  ProofRule r;
  switch (k)
  {
    case kind::APPLY_UF:
    case kind::APPLY_INDEXED_SYMBOLIC:
    case kind::FLOATINGPOINT_LEQ:
    case kind::FLOATINGPOINT_LT:
    case kind::FLOATINGPOINT_GEQ:
    case kind::FLOATINGPOINT_GT:
    case kind::NULLABLE_LIFT: r = ProofRule::CONG; break;
    // Curried application: the rule takes no argument.
    case kind::HO_APPLY: return ProofRule::HO_CONG;
    case kind::DISTINCT: r = ProofRule::PAIRWISE_CONG; break;
    case kind::APPLY_CONSTRUCTOR:
      r = n.getType().isTuple() ? ProofRule::NARY_CONG : ProofRule::CONG;
      break;
    default:
      r = NodeManager::isNAryKind(k) ? ProofRule::NARY_CONG : ProofRule::CONG;
      break;
  }
  args.push_back(n);
  return r;
}

Node proveCong(Env& env,
               CDProof* cdp,
               const Node& n,
               const std::vector<Node>& premises)
{
  std::vector<Node> cpremises(premises);
  std::vector<Node> args;
  ProofRule r = getCongRule(n, args);
  size_t nchildren = n.getNumChildren();
  cpremises.resize(nchildren);
  for (size_t i = 0; i < nchildren; ++i)
  {
    if (cpremises[i].isNull())
    {
      cpremises[i] = n[i].eqNode(n[i]);
      cdp->addStep(cpremises[i],
                   ProofRule::REFL,
                   {},
                   {n[i]},
                   false,
                   CDPOverwrite::ASSUME_ONLY);
    }
  }
  Node eq = env.getProofNodeManager()->getChecker()->checkDebug(
      r, cpremises, args);
  if (!eq.isNull())
  {
    cdp->addStep(eq, r, cpremises, args, false, CDPOverwrite::ASSUME_ONLY);
  }
  return eq;
}

}  // namespace tovra::internal::expr
