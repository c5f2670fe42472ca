#include "proof/proof_node.h"

#include <cstdint>
#include <ostream>
#include <unordered_map>

#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_to_sexpr.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

ProofNode::ProofNode(ProofRule id,
                     const std::vector<std::shared_ptr<ProofNode>>& children,
                     const std::vector<Node>& args)
    : d_rule(id), d_children(children), d_args(args), d_checked(false)
{}

ProofNode::~ProofNode()
{
  std::vector<std::shared_ptr<ProofNode>> release;
  release.swap(d_children);
  while (!release.empty())
  {
    std::shared_ptr<ProofNode> cur = std::move(release.back());
    release.pop_back();
    if (cur.use_count() == 1)
    {
      // cur dies at the end of this iteration: take its children first so
      // that its destructor has nothing left to release.
      for (std::shared_ptr<ProofNode>& c : cur->d_children)
      {
        release.push_back(std::move(c));
      }
      cur->d_children.clear();
    }
  }
}

bool ProofNode::isClosed() const
{
  std::vector<Node> assumps;
  expr::getFreeAssumptions(this, assumps);
  return assumps.empty();
}

std::shared_ptr<ProofNode> ProofNode::clone() const
{
  // An entry holding the null pointer marks a node whose copy is being
  // made: meeting it again among its own descendants means a cycle.
  std::unordered_map<const ProofNode*, std::shared_ptr<ProofNode>> copies;
  std::vector<const ProofNode*> visit{this};
  while (!visit.empty())
  {
    const ProofNode* cur = visit.back();
    auto it = copies.find(cur);
    if (it == copies.end())
    {
      copies[cur] = nullptr;
      for (const std::shared_ptr<ProofNode>& c : cur->d_children)
      {
        visit.push_back(c.get());
      }
      continue;
    }
    visit.pop_back();
    if (it->second != nullptr)
    {
      continue;
    }
    std::vector<std::shared_ptr<ProofNode>> cchildren;
    for (const std::shared_ptr<ProofNode>& c : cur->d_children)
    {
      const std::shared_ptr<ProofNode>& cc = copies[c.get()];
      if (cc == nullptr)
      {
        Unreachable() << "Cyclic proof encountered when cloning a proof node";
      }
      cchildren.push_back(cc);
    }
    std::shared_ptr<ProofNode> copy =
        std::make_shared<ProofNode>(cur->d_rule, cchildren, cur->d_args);
    copy->d_result = cur->d_result;
    copy->d_checked = cur->d_checked;
    copies[cur] = copy;
  }
  return copies[this];
}

void ProofNode::printDebug(std::ostream& os, bool printConclusion) const
{
  ProofNodeToSExpr pnts(d_result.getNodeManager());
  os << pnts.convertToSExpr(this, printConclusion);
}

void ProofNode::setValue(
    ProofRule id,
    const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args)
{
  // Copy before releasing the old children: the new ones may be owned,
  // directly or not, by the old ones alone.
  std::vector<std::shared_ptr<ProofNode>> newChildren(children);
  std::vector<Node> newArgs(args);
  d_rule = id;
  d_children.swap(newChildren);
  d_args.swap(newArgs);
}

std::ostream& operator<<(std::ostream& out, const ProofNode& pn)
{
  pn.printDebug(out);
  return out;
}

size_t ProofNodeHashFunction::operator()(const ProofNode* pfn) const
{
  // 64-bit FNV-1a over whole words.
  uint64_t h = 14695981039346656037ULL;
  auto mix = [&h](uint64_t w) {
    h ^= w;
    h *= 1099511628211ULL;
  };
  mix(std::hash<Node>()(pfn->getResult()));
  mix(static_cast<uint64_t>(
      static_cast<int64_t>(static_cast<int32_t>(pfn->getRule()))));
  for (const std::shared_ptr<ProofNode>& c : pfn->getChildren())
  {
    mix(std::hash<Node>()(c->getResult()));
  }
  for (const Node& a : pfn->getArguments())
  {
    mix(std::hash<Node>()(a));
  }
  return static_cast<size_t>(h);
}

}  // namespace tovra::internal
