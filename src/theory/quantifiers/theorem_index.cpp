#include "theory/quantifiers/theorem_index.h"

#include <algorithm>

#include "expr/node_manager.h"

namespace tovra::internal::theory::quantifiers {

// The left sides are terms of bounded generalisation depth made by the
// conjecture generator, so the insertion and the search recurse over them.

void TheoremIndex::addTheoremNode(TNode curr,
                                  std::vector<TNode>& lhsV,
                                  std::vector<uint32_t>& lhsArgIndex,
                                  TNode rhs)
{
  if (NodeManager::hasOperator(curr.getKind()))
  {
    lhsV.push_back(curr);
    lhsArgIndex.push_back(0);
    d_edges[curr.getOperator()].addTheorem(lhsV, lhsArgIndex, rhs);
    return;
  }
  d_varOfType[curr.getType()] = curr;
  d_edges[curr].addTheorem(lhsV, lhsArgIndex, rhs);
}

void TheoremIndex::addTheorem(std::vector<TNode>& lhsV,
                              std::vector<uint32_t>& lhsArgIndex,
                              TNode rhs)
{
  while (!lhsV.empty())
  {
    TNode s = lhsV.back();
    uint32_t c = lhsArgIndex.back();
    if (c == s.getNumChildren())
    {
      lhsV.pop_back();
      lhsArgIndex.pop_back();
      continue;
    }
    lhsArgIndex.back() = c + 1;
    addTheoremNode(s[c], lhsV, lhsArgIndex, rhs);
    return;
  }
  if (std::find(d_rhs.begin(), d_rhs.end(), rhs) == d_rhs.end())
  {
    d_rhs.push_back(rhs);
  }
}

void TheoremIndex::getEquivalentTerms(TNode n, std::vector<Node>& eq_terms)
{
  std::vector<TNode> nv;
  std::vector<uint32_t> nvArgIndex;
  std::map<TNode, TNode> smap;
  std::vector<TNode> vars;
  std::vector<TNode> subs;
  getEquivalentTermsNode(n, nv, nvArgIndex, smap, vars, subs, eq_terms);
}

void TheoremIndex::getEquivalentTermsNode(Node curr,
                                          std::vector<TNode>& nv,
                                          std::vector<uint32_t>& nvArgIndex,
                                          std::map<TNode, TNode>& smap,
                                          std::vector<TNode>& vars,
                                          std::vector<TNode>& subs,
                                          std::vector<Node>& terms)
{
  if (NodeManager::hasOperator(curr.getKind()))
  {
    auto it = d_edges.find(curr.getOperator());
    if (it != d_edges.end())
    {
      nv.push_back(curr);
      nvArgIndex.push_back(0);
      it->second.getEquivalentTerms(nv, nvArgIndex, smap, vars, subs, terms);
    }
  }
  // the variable branch continues from the state the operator branch left
  auto itv = d_varOfType.find(curr.getType());
  if (itv == d_varOfType.end())
  {
    return;
  }
  TNode v = itv->second;
  auto its = smap.find(v);
  if (its == smap.end())
  {
    smap[v] = curr;
    vars.push_back(v);
    subs.push_back(curr);
  }
  else if (its->second != curr)
  {
    return;
  }
  d_edges[v].getEquivalentTerms(nv, nvArgIndex, smap, vars, subs, terms);
}

void TheoremIndex::getEquivalentTerms(std::vector<TNode>& nv,
                                      std::vector<uint32_t>& nvArgIndex,
                                      std::map<TNode, TNode>& smap,
                                      std::vector<TNode>& vars,
                                      std::vector<TNode>& subs,
                                      std::vector<Node>& terms)
{
  while (!nv.empty())
  {
    TNode s = nv.back();
    uint32_t c = nvArgIndex.back();
    if (c == s.getNumChildren())
    {
      nv.pop_back();
      nvArgIndex.pop_back();
      continue;
    }
    nvArgIndex.back() = c + 1;
    getEquivalentTermsNode(s[c], nv, nvArgIndex, smap, vars, subs, terms);
    return;
  }
  for (const Node& r : d_rhs)
  {
    terms.push_back(
        r.substitute(vars.begin(), vars.end(), subs.begin(), subs.end()));
  }
}

void TheoremIndex::clear()
{
  d_varOfType.clear();
  d_edges.clear();
  d_rhs.clear();
}

}  // namespace tovra::internal::theory::quantifiers
