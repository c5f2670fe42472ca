#include "theory/quantifiers/quant_relevance.h"

#include <algorithm>
#include <unordered_set>

namespace tovra::internal::theory::quantifiers {

void QuantRelevance::registerQuantifier(Node q)
{
  std::vector<Node> syms;
  computeSymbols(q[1], syms);
  for (const Node& s : syms)
  {
    d_syms_quants[s].push_back(q);
  }
}

void QuantRelevance::computeSymbols(Node n, std::vector<Node>& syms)
{
  // Depth first, left to right; a shared subterm is walked once.
  std::unordered_set<Node> visited;
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (cur.getKind() == kind::APPLY_UF)
    {
      Node op = cur.getOperator();
      if (std::find(syms.begin(), syms.end(), op) == syms.end())
      {
        syms.push_back(op);
      }
    }
    if (cur.getKind() == kind::FORALL)
    {
      continue;
    }
    for (size_t i = cur.getNumChildren(); i > 0; --i)
    {
      stack.push_back(cur[i - 1]);
    }
  }
}

size_t QuantRelevance::getNumQuantifiersForSymbol(Node s) const
{
  auto it = d_syms_quants.find(s);
  return it == d_syms_quants.end() ? 0 : it->second.size();
}

}  // namespace tovra::internal::theory::quantifiers
