#include "theory/quantifiers/ieval/quant_info.h"

#include <unordered_set>
#include <vector>

namespace tovra::internal::theory::quantifiers::ieval {

QuantInfo::QuantInfo(context::Context* c)
    : d_active(c, true), d_unassignedVars(c, 0), d_failConstraint(c)
{
}

void QuantInfo::initialize(TNode q, Node body)
{
  d_quant = q;
  d_body = body;
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{body};
  while (!stack.empty())
  {
    TNode n = stack.back();
    stack.pop_back();
    if (!visited.insert(n).second)
    {
      continue;
    }
    if (n.getKind() == kind::OR)
    {
      stack.insert(stack.end(), n.begin(), n.end());
    }
    else if (n.getKind() == kind::NOT)
    {
      d_req[n[0]] = true;
    }
    else
    {
      d_req[n] = false;
    }
  }
  d_unassignedVars = q[0].getNumChildren();
}

bool QuantInfo::isTraverseTerm(TNode n) { return !n.isClosure(); }

}  // namespace tovra::internal::theory::quantifiers::ieval
