#include "proof/lazy_tree_proof_generator.h"

#include <ostream>

#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace tovra::internal {

namespace {

/** Writes "[n1, n2, ...]". */
void printList(std::ostream& os, const std::vector<Node>& ns)
{
  os << "[";
  for (size_t i = 0, n = ns.size(); i < n; ++i)
  {
    os << (i == 0 ? "" : ", ") << ns[i];
  }
  os << "]";
}

}  // namespace

LazyTreeProofGenerator::LazyTreeProofGenerator(Env& env,
                                               const std::string& name)
    : EnvObj(env), d_name(name)
{
  d_stack.push_back(&d_proof);
}

void LazyTreeProofGenerator::openChild()
{
  detail::TreeProofNode& cur = getCurrent();
  cur.d_children.emplace_back();
  d_stack.push_back(&cur.d_children.back());
}

void LazyTreeProofGenerator::closeChild() { d_stack.pop_back(); }

detail::TreeProofNode& LazyTreeProofGenerator::getCurrent()
{
  return *d_stack.back();
}

void LazyTreeProofGenerator::setCurrent(uint64_t objectId,
                                        ProofRule rule,
                                        const std::vector<Node>& premise,
                                        std::vector<Node> args,
                                        Node proven)
{
  detail::TreeProofNode& pn = getCurrent();
  pn.d_objectId = objectId;
  pn.d_rule = rule;
  pn.d_premise = premise;
  pn.d_args = args;
  pn.d_proven = proven;
}

void LazyTreeProofGenerator::setCurrentTrust(uint64_t objectId,
                                             TrustId id,
                                             const std::vector<Node>& premise,
                                             std::vector<Node> args,
                                             Node proven)
{
  std::vector<Node> targs{mkTrustId(nodeManager(), id), proven};
  targs.insert(targs.end(), args.begin(), args.end());
  setCurrent(objectId, ProofRule::TRUST, premise, targs, proven);
}

std::shared_ptr<ProofNode> LazyTreeProofGenerator::getProof() const
{
  if (d_cached == nullptr)
  {
    d_cached = getProof(d_proof);
  }
  return d_cached;
}

std::shared_ptr<ProofNode> LazyTreeProofGenerator::getProof(
    const detail::TreeProofNode& root) const
{
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  // The assumptions opened by the enclosing SCOPE steps below the root.
  std::vector<std::shared_ptr<ProofNode>> scope;
  struct Frame
  {
    const detail::TreeProofNode* d_node;
    size_t d_next;
    size_t d_scopeSize;
    std::vector<std::shared_ptr<ProofNode>> d_children;
  };
  std::vector<Frame> stack;
  auto enter = [&](const detail::TreeProofNode* pn) {
    Frame f{pn, 0, scope.size(), {}};
    if (pn->d_rule == ProofRule::SCOPE)
    {
      if (pn != &root)
      {
        for (const Node& a : pn->d_args)
        {
          scope.push_back(pnm->mkAssume(a));
        }
      }
    }
    else
    {
      f.d_children = scope;
    }
    stack.push_back(std::move(f));
  };
  enter(&root);
  while (true)
  {
    Frame& f = stack.back();
    if (f.d_next < f.d_node->d_children.size())
    {
      enter(&f.d_node->d_children[f.d_next++]);
      continue;
    }
    const detail::TreeProofNode& pn = *f.d_node;
    for (const Node& p : pn.d_premise)
    {
      f.d_children.push_back(pnm->mkAssume(p));
    }
    scope.resize(f.d_scopeSize);
    std::vector<std::shared_ptr<ProofNode>> children;
    std::vector<Node> premises;
    bool missing = false;
    for (const std::shared_ptr<ProofNode>& c : f.d_children)
    {
      missing = missing || c == nullptr;
      if (c != nullptr)
      {
        children.push_back(c);
        premises.push_back(c->getResult());
      }
    }
    Node conc;
    if (!missing)
    {
      conc = pnm->getChecker()->checkDebug(pn.d_rule, premises, pn.d_args);
    }
    std::shared_ptr<ProofNode> res;
    if (!conc.isNull())
    {
      res = pnm->mkNode(pn.d_rule, children, pn.d_args, conc);
    }
    else if (!pn.d_proven.isNull())
    {
      res = pnm->mkTrustedNode(TrustId::NONE, children, {}, pn.d_proven);
    }
    stack.pop_back();
    if (stack.empty())
    {
      return res;
    }
    stack.back().d_children.push_back(res);
  }
}

std::shared_ptr<ProofNode> LazyTreeProofGenerator::getProofFor(Node)
{
  return getProof();
}

bool LazyTreeProofGenerator::hasProofFor(Node f)
{
  std::shared_ptr<ProofNode> pf = getProof();
  return pf != nullptr && pf->getResult() == f;
}

std::string LazyTreeProofGenerator::identify() const { return d_name; }

void LazyTreeProofGenerator::print(std::ostream& os,
                                   const std::string& prefix,
                                   const detail::TreeProofNode& pn) const
{
  std::vector<std::pair<const detail::TreeProofNode*, std::string>> visit{
      {&pn, prefix}};
  while (!visit.empty())
  {
    auto [cur, pre] = visit.back();
    visit.pop_back();
    os << pre << cur->d_rule << " [" << cur->d_objectId << "]: ";
    printList(os, cur->d_premise);
    os << " ==> " << cur->d_proven << std::endl;
    if (!cur->d_args.empty())
    {
      os << pre << ":args ";
      printList(os, cur->d_args);
      os << std::endl;
    }
    for (size_t i = cur->d_children.size(); i-- > 0;)
    {
      visit.emplace_back(&cur->d_children[i], pre + '\t');
    }
  }
}

std::ostream& operator<<(std::ostream& os, const LazyTreeProofGenerator& ltpg)
{
  ltpg.print(os, "", ltpg.d_proof);
  return os;
}

}  // namespace tovra::internal
