#include "proof/proof.h"

#include <unordered_map>
#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/proof_step_buffer.h"
#include "smt/env.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

CDProof::CDProof(Env& env,
                 context::Context* c,
                 const std::string& name,
                 bool autoSymm)
    : EnvObj(env),
      d_nodes(c != nullptr ? c : &d_context),
      d_name(name),
      d_autoSymm(autoSymm)
{
}

CDProof::~CDProof() {}

std::shared_ptr<ProofNode> CDProof::getProofFor(Node fact)
{
  std::shared_ptr<ProofNode> pf = getProofSymm(fact);
  if (pf != nullptr)
  {
    return pf;
  }
  pf = getManager()->mkAssume(fact);
  d_nodes.insert(fact, pf);
  return pf;
}

std::shared_ptr<ProofNode> CDProof::getProof(Node fact) const
{
  NodeProofNodeMap::const_iterator it = d_nodes.find(fact);
  return it == d_nodes.end() ? nullptr : (*it).second;
}

std::shared_ptr<ProofNode> CDProof::getProofSymm(Node fact)
{
  std::shared_ptr<ProofNode> pf = getProof(fact);
  if (pf != nullptr && !isAssumption(pf.get()))
  {
    return pf;
  }
  if (!d_autoSymm)
  {
    return pf;
  }
  Node symFact = getSymmFact(fact);
  if (symFact.isNull())
  {
    return pf;
  }
  std::shared_ptr<ProofNode> pfs = getProof(symFact);
  if (pfs == nullptr)
  {
    return pf;
  }
  if (pf == nullptr)
  {
    pf = getManager()->mkSymm(pfs, fact);
    d_nodes.insert(fact, pf);
    return pf;
  }
  if (!isAssumption(pfs.get()))
  {
    // The assumption of fact becomes a SYMM step over the step of its
    // symmetric fact, in place, so that its earlier uses see it.
    bool sret = getManager()->updateNode(pf.get(), ProofRule::SYMM, {pfs}, {});
    AlwaysAssert(sret);
  }
  return pf;
}

bool CDProof::addStep(Node expected,
                      ProofRule id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args,
                      bool ensureChildren,
                      CDPOverwrite opolicy)
{
  std::shared_ptr<ProofNode> pprev = getProofSymm(expected);
  if (pprev != nullptr && !shouldOverwrite(pprev.get(), id, opolicy))
  {
    return true;
  }
  ProofNodeManager* pnm = getManager();
  std::vector<std::shared_ptr<ProofNode>> pchildren;
  for (const Node& c : children)
  {
    std::shared_ptr<ProofNode> pc = getProofSymm(c);
    if (pc == nullptr)
    {
      if (ensureChildren)
      {
        return false;
      }
      pc = pnm->mkAssume(c);
      d_nodes.insert(c, pc);
    }
    pchildren.push_back(pc);
  }
  // The symmetric fact of an assumption is served on demand by
  // getProofSymm.
  if (id == ProofRule::SYMM && d_autoSymm && !pchildren.empty()
      && isAssumption(pchildren[0].get()))
  {
    return true;
  }
  if (pprev != nullptr)
  {
    if (!pnm->updateNode(pprev.get(), id, pchildren, args))
    {
      return false;
    }
  }
  else
  {
    std::shared_ptr<ProofNode> pthis =
        pnm->mkNode(id, pchildren, args, expected);
    if (pthis == nullptr)
    {
      return false;
    }
    d_nodes.insert(expected, pthis);
  }
  notifyNewProof(expected);
  return true;
}

bool CDProof::addStep(Node expected,
                      const ProofStep& step,
                      bool ensureChildren,
                      CDPOverwrite opolicy)
{
  return addStep(expected,
                 step.d_rule,
                 step.d_children,
                 step.d_args,
                 ensureChildren,
                 opolicy);
}

bool CDProof::addSteps(const ProofStepBuffer& psb,
                       bool ensureChildren,
                       CDPOverwrite opolicy)
{
  for (const std::pair<Node, ProofStep>& ps : psb.getSteps())
  {
    if (!addStep(ps.first, ps.second, ensureChildren, opolicy))
    {
      return false;
    }
  }
  return true;
}

bool CDProof::addTrustedStep(Node expected,
                             TrustId id,
                             const std::vector<Node>& children,
                             const std::vector<Node>& args,
                             bool ensureChildren,
                             CDPOverwrite opolicy)
{
  std::vector<Node> sargs{mkTrustId(nodeManager(), id), expected};
  sargs.insert(sargs.end(), args.begin(), args.end());
  return addStep(
      expected, ProofRule::TRUST, children, sargs, ensureChildren, opolicy);
}

bool CDProof::addTheoryRewriteStep(Node eq,
                                   ProofRewriteRule id,
                                   bool ensureChildren,
                                   CDPOverwrite opolicy)
{
  if (eq.getKind() != kind::EQUAL)
  {
    return false;
  }
  std::vector<Node> args{rewriter::mkRewriteRuleNode(nodeManager(), id), eq};
  return addStep(
      eq, ProofRule::THEORY_REWRITE, {}, args, ensureChildren, opolicy);
}

void CDProof::notifyNewProof(Node expected)
{
  if (!d_autoSymm)
  {
    return;
  }
  Node symFact = getSymmFact(expected);
  if (!symFact.isNull() && getProof(symFact) != nullptr)
  {
    getProofSymm(symFact);
  }
}

bool CDProof::addProof(std::shared_ptr<ProofNode> pn,
                       CDPOverwrite opolicy,
                       bool doCopy)
{
  if (!doCopy)
  {
    if (d_autoSymm)
    {
      // The proof below SYMM steps is stored; its symmetric form is served
      // on demand.
      std::unordered_set<ProofNode*> seen;
      while (pn->getRule() == ProofRule::SYMM)
      {
        if (!seen.insert(pn.get()).second)
        {
          Unreachable() << "Cyclic proof encountered when cancelling symmetry "
                           "steps during addProof";
        }
        pn = pn->getChildren()[0];
      }
    }
    Node curFact = pn->getResult();
    std::shared_ptr<ProofNode> cur = getProofSymm(curFact);
    if (cur == nullptr)
    {
      d_nodes.insert(curFact, pn);
    }
    else if (shouldOverwrite(cur.get(), pn->getRule(), opolicy))
    {
      if (!getManager()->updateNode(
              cur.get(), pn->getRule(), pn->getChildren(), pn->getArguments()))
      {
        return false;
      }
    }
    notifyNewProof(curFact);
    return true;
  }
  // Children before parents, each distinct node once.
  std::unordered_map<ProofNode*, bool> visited;
  std::vector<std::shared_ptr<ProofNode>> visit{pn};
  bool retValue = true;
  while (!visit.empty())
  {
    std::shared_ptr<ProofNode> cur = visit.back();
    visit.pop_back();
    auto it = visited.find(cur.get());
    if (it == visited.end())
    {
      visited[cur.get()] = false;
      visit.push_back(cur);
      const std::vector<std::shared_ptr<ProofNode>>& cs = cur->getChildren();
      visit.insert(visit.end(), cs.begin(), cs.end());
    }
    else if (!it->second)
    {
      it->second = true;
      std::vector<Node> pexp;
      for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
      {
        pexp.push_back(c->getResult());
      }
      if (!addStep(cur->getResult(),
                   cur->getRule(),
                   pexp,
                   cur->getArguments(),
                   true,
                   opolicy))
      {
        retValue = false;
      }
    }
  }
  return retValue;
}

bool CDProof::hasStep(Node fact)
{
  std::shared_ptr<ProofNode> pf = getProof(fact);
  if (pf != nullptr && !isAssumption(pf.get()))
  {
    return true;
  }
  if (!d_autoSymm)
  {
    return false;
  }
  Node symFact = getSymmFact(fact);
  if (symFact.isNull())
  {
    return false;
  }
  pf = getProof(symFact);
  return pf != nullptr && !isAssumption(pf.get());
}

size_t CDProof::getNumProofNodes() const { return d_nodes.size(); }

ProofNodeManager* CDProof::getManager() const
{
  return d_env.getProofNodeManager();
}

std::string CDProof::identify() const { return d_name; }

bool CDProof::isAssumption(ProofNode* pn)
{
  ProofRule rule = pn->getRule();
  if (rule == ProofRule::ASSUME)
  {
    return true;
  }
  if (rule == ProofRule::SYMM)
  {
    pn = ProofNodeManager::cancelDoubleSymm(pn);
    rule = pn->getRule();
    if (rule == ProofRule::ASSUME)
    {
      return true;
    }
    if (rule == ProofRule::SYMM)
    {
      return pn->getChildren()[0]->getRule() == ProofRule::ASSUME;
    }
  }
  return false;
}

Node CDProof::getSymmFact(TNode f)
{
  bool polarity = f.getKind() != kind::NOT;
  TNode fatom = polarity ? f : f[0];
  if (fatom.getKind() != kind::EQUAL || fatom[0] == fatom[1])
  {
    return Node::null();
  }
  Node symFact = fatom[1].eqNode(fatom[0]);
  return polarity ? symFact : symFact.notNode();
}

bool CDProof::shouldOverwrite(ProofNode* pn,
                              ProofRule newId,
                              CDPOverwrite opol)
{
  switch (opol)
  {
    case CDPOverwrite::ALWAYS: return true;
    case CDPOverwrite::ASSUME_ONLY:
      return isAssumption(pn) && newId != ProofRule::ASSUME;
    default: return false;
  }
}

bool CDProof::isSame(TNode f, TNode g)
{
  if (f == g)
  {
    return true;
  }
  Kind fk = f.getKind();
  if (fk != g.getKind())
  {
    return false;
  }
  if (fk == kind::EQUAL)
  {
    return f[0] == g[1] && f[1] == g[0];
  }
  if (fk == kind::NOT && f[0].getKind() == kind::EQUAL
      && g[0].getKind() == kind::EQUAL)
  {
    return f[0][0] == g[0][1] && f[0][1] == g[0][0];
  }
  return false;
}

}  // namespace tovra::internal
