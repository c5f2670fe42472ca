#include "proof/proof_node_manager.h"

#include <map>
#include <ostream>
#include <sstream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_algorithm.h"
#include "theory/rewriter.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

namespace {

/** A set of terms that iterates in the order they were first inserted. */
class InsertionOrderedNodeSet
{
 public:
  explicit InsertionOrderedNodeSet(const std::vector<Node>& nodes = {})
  {
    for (const Node& n : nodes)
    {
      insert(n);
    }
  }
  void insert(const Node& n)
  {
    if (d_set.insert(n).second)
    {
      d_list.push_back(n);
    }
  }
  bool contains(const Node& n) const { return d_set.find(n) != d_set.end(); }
  size_t size() const { return d_list.size(); }
  const std::vector<Node>& elements() const { return d_list; }

 private:
  std::unordered_set<Node> d_set;
  std::vector<Node> d_list;
};

/** Streams the debug print of each proof, one per line. */
struct DebugPrintList
{
  const std::vector<std::shared_ptr<ProofNode>>& d_pfs;
};

std::ostream& operator<<(std::ostream& out, const DebugPrintList& list)
{
  for (const std::shared_ptr<ProofNode>& pf : list.d_pfs)
  {
    out << "  - ";
    pf->printDebug(out);
    out << std::endl;
  }
  return out;
}

bool isFalse(const Node& n)
{
  return n.getKind() == kind::CONST_BOOLEAN && !n.getConst<bool>();
}

}  // namespace

ProofNodeManager::ProofNodeManager(NodeManager* nm,
                                   options::ProofCheckMode pcMode,
                                   theory::Rewriter* rr,
                                   ProofChecker* pc)
    : d_nm(nm),
      d_checkMode(pcMode),
      d_rewriter(rr),
      d_checker(pc),
      d_true(nm->mkConst(true))
{
  AlwaysAssert(d_checker != nullptr) << "a proof node manager needs a checker";
}

std::shared_ptr<ProofNode> ProofNodeManager::mkNode(
    ProofRule id,
    const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args,
    Node expected)
{
  bool isChecked;
  Node res = checkStep(id, children, args, expected, isChecked);
  if (res.isNull())
  {
    return nullptr;
  }
  std::shared_ptr<ProofNode> pn =
      std::make_shared<ProofNode>(id, children, args);
  pn->d_result = res;
  pn->d_checked = isChecked;
  return pn;
}

std::shared_ptr<ProofNode> ProofNodeManager::mkTrustedNode(
    TrustId id,
    const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args,
    const Node& conc)
{
  std::vector<Node> sargs{mkTrustId(d_nm, id), conc};
  sargs.insert(sargs.end(), args.begin(), args.end());
  return mkNode(ProofRule::TRUST, children, sargs);
}

std::shared_ptr<ProofNode> ProofNodeManager::mkAssume(Node fact)
{
  return mkNode(ProofRule::ASSUME, {}, {fact}, fact);
}

std::shared_ptr<ProofNode> ProofNodeManager::mkSymm(
    std::shared_ptr<ProofNode> child, Node expected)
{
  if (child->getRule() == ProofRule::SYMM)
  {
    return child->getChildren()[0];
  }
  return mkNode(ProofRule::SYMM, {child}, {}, expected);
}

std::shared_ptr<ProofNode> ProofNodeManager::mkTrans(
    const std::vector<std::shared_ptr<ProofNode>>& children, Node expected)
{
  if (children.size() == 1)
  {
    return children[0];
  }
  return mkNode(ProofRule::TRANS, children, {}, expected);
}

std::shared_ptr<ProofNode> ProofNodeManager::mkScope(
    std::shared_ptr<ProofNode> pf,
    std::vector<Node>& assumps,
    bool ensureClosed,
    bool doMinimize,
    Node expected)
{
  if (!ensureClosed && !doMinimize)
  {
    return mkNode(ProofRule::SCOPE, {pf}, assumps, expected);
  }
  InsertionOrderedNodeSet ac(assumps);
  std::map<Node, std::vector<std::shared_ptr<ProofNode>>> famap;
  expr::getFreeAssumptionsMap(pf, famap);
  // The assumptions the proof uses.
  InsertionOrderedNodeSet acu;
  // The assumptions by their rewritten form, computed when first needed.
  std::map<Node, Node> acr;
  bool acrFilled = false;
  for (const auto& [a, leaves] : famap)
  {
    if (ac.contains(a))
    {
      acu.insert(a);
      continue;
    }
    Node match;
    Node symm = CDProof::getSymmFact(a);
    bool bySymm = !symm.isNull() && ac.contains(symm);
    if (bySymm)
    {
      match = symm;
    }
    else
    {
      Node ar = d_rewriter->rewrite(a);
      if (ar == d_true)
      {
        for (const std::shared_ptr<ProofNode>& leaf : leaves)
        {
          updateNodeInternal(
              leaf.get(), ProofRule::MACRO_SR_PRED_INTRO, {}, {a}, true);
        }
        acu.insert(a);
        continue;
      }
      if (!acrFilled)
      {
        for (const Node& acn : ac.elements())
        {
          acr[d_rewriter->rewrite(acn)] = acn;
        }
        acrFilled = true;
      }
      auto it = acr.find(ar);
      if (it != acr.end())
      {
        match = it->second;
      }
    }
    if (!match.isNull())
    {
      std::shared_ptr<ProofNode> pfm = mkAssume(match);
      for (const std::shared_ptr<ProofNode>& leaf : leaves)
      {
        if (bySymm)
        {
          updateNodeInternal(leaf.get(), ProofRule::SYMM, {pfm}, {}, true);
        }
        else
        {
          updateNodeInternal(
              leaf.get(), ProofRule::MACRO_SR_PRED_TRANSFORM, {pfm}, {a}, true);
        }
      }
      acu.insert(match);
      continue;
    }
    if (ensureClosed)
    {
      std::stringstream ss;
      ss << std::endl << "Free assumption: " << a << std::endl;
      for (const Node& acn : ac.elements())
      {
        ss << "- assumption: " << acn << std::endl;
      }
      ss << "Use -t dump-proof-error for details on proof" << std::endl;
      Unreachable() << "Generated a proof that is not closed by the scope: "
                    << ss.str() << std::endl;
    }
  }
  if (doMinimize && acu.size() < ac.size())
  {
    assumps = acu.elements();
  }
  else if (ac.size() < assumps.size())
  {
    assumps = ac.elements();
  }
  if (assumps.empty())
  {
    return pf;
  }
  Node conc = pf->getResult();
  Node assumpConj =
      assumps.size() == 1 ? assumps[0] : d_nm->mkNode(kind::AND, assumps);
  Node scopeConc = isFalse(conc)
                       ? NodeManager::mkNode(kind::NOT, assumpConj)
                       : NodeManager::mkNode(kind::IMPLIES, assumpConj, conc);
  return mkNode(ProofRule::SCOPE, {pf}, assumps, scopeConc);
}

bool ProofNodeManager::updateNode(
    ProofNode* pn,
    ProofRule id,
    const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args)
{
  return updateNodeInternal(pn, id, children, args, true);
}

bool ProofNodeManager::updateNode(ProofNode* pn, ProofNode* pnr)
{
  if (pn == pnr)
  {
    return true;
  }
  if (pn->getResult() != pnr->getResult())
  {
    return false;
  }
  pn->d_checked = pnr->d_checked;
  return updateNodeInternal(
      pn, pnr->getRule(), pnr->getChildren(), pnr->getArguments(), false);
}

void ProofNodeManager::ensureChecked(ProofNode* pn)
{
  if (pn->d_checked)
  {
    return;
  }
  d_checker->check(pn, pn->getResult());
  pn->d_checked = true;
}

ProofNode* ProofNodeManager::cancelDoubleSymm(ProofNode* pn)
{
  std::unordered_set<const ProofNode*> reached{pn};
  while (pn->getRule() == ProofRule::SYMM)
  {
    ProofNode* child = pn->getChildren()[0].get();
    if (child->getRule() != ProofRule::SYMM)
    {
      break;
    }
    pn = child->getChildren()[0].get();
    if (!reached.insert(pn).second)
    {
      Unreachable()
          << "Cyclic proof encountered when cancelling double symmetry";
    }
  }
  return pn;
}

Node ProofNodeManager::checkStep(
    ProofRule id,
    const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args,
    Node expected,
    bool& isChecked)
{
  if (!expected.isNull()
      && (d_checkMode == options::ProofCheckMode::Lazy
          || d_checkMode == options::ProofCheckMode::None))
  {
    isChecked = false;
    return expected;
  }
  isChecked = true;
  return d_checker->check(id, children, args, expected);
}

bool ProofNodeManager::updateNodeInternal(
    ProofNode* pn,
    ProofRule id,
    const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args,
    bool needsCheck)
{
  if (d_checkMode == options::ProofCheckMode::Eager)
  {
    std::unordered_set<const ProofNode*> visited;
    for (const std::shared_ptr<ProofNode>& c : children)
    {
      if (expr::containsSubproof(c.get(), pn, visited))
      {
        std::stringstream ss;
        ss << "ProofNodeManager::updateNode: attempting to make cyclic "
              "proof! "
           << id << " " << pn->getResult() << ", children = " << std::endl;
        for (const std::shared_ptr<ProofNode>& cc : children)
        {
          ss << "  " << cc->getRule() << " " << cc->getResult() << std::endl;
        }
        ss << "Full children:" << std::endl;
        // The debug prints go straight to the fatal stream, so that the
        // report is made whatever they do.
        Unreachable() << ss.str() << DebugPrintList{children};
      }
    }
  }
  if (needsCheck)
  {
    bool isChecked;
    Node res = checkStep(id, children, args, pn->getResult(), isChecked);
    if (res.isNull())
    {
      return false;
    }
    pn->d_checked = isChecked;
  }
  pn->setValue(id, children, args);
  return true;
}

}  // namespace tovra::internal
