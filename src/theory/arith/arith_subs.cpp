#include "theory/arith/arith_subs.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/arith/arith_utilities.h"
#include "theory/theory_id.h"

namespace tovra::internal::theory::arith {

uint32_t ArithSubsTermContext::initialValue() const { return 0; }

uint32_t ArithSubsTermContext::computeValue(TNode t,
                                            uint32_t tval,
                                            size_t) const
{
  if (tval == 1)
  {
    return 1;
  }
  return ArithSubs::shouldTraverse(t, d_traverseNonlinear) ? 0 : 1;
}

void ArithSubs::addArith(const Node& v, const Node& s)
{
  d_domain.push_back(v);
  d_range.push_back(s);
}

Node ArithSubs::applyArith(const Node& n, bool traverseNonlinear) const
{
  if (d_domain.empty())
  {
    return n;
  }
  std::unordered_map<TNode, Node> visited;
  std::vector<TNode> visit{n};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      if (std::optional<Node> s = find(cur))
      {
        visited[cur] = *s;
        visit.pop_back();
      }
      else if (cur.getNumChildren() == 0
               || !shouldTraverse(cur, traverseNonlinear))
      {
        visited[cur] = cur;
        visit.pop_back();
      }
      else
      {
        visited[cur] = Node::null();
        visit.insert(visit.end(), cur.begin(), cur.end());
      }
      continue;
    }
    visit.pop_back();
    if (!it->second.isNull())
    {
      continue;
    }
    NodeBuilder nb(cur.getNodeManager(), cur.getKind());
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << cur.getOperator();
    }
    bool changed = false;
    for (TNode c : cur)
    {
      const Node& cr = visited[c];
      changed = changed || cr != c;
      nb << cr;
    }
    visited[cur] = changed ? nb.constructNode() : Node(cur);
  }
  return visited[n];
}

bool ArithSubs::shouldTraverse(const Node& n, bool traverseNonlinear)
{
  Kind k = n.getKind();
  TheoryId tid = kindToTheoryId(k);
  if (tid != THEORY_BUILTIN && tid != THEORY_BOOL && tid != THEORY_ARITH)
  {
    return false;
  }
  if (isTranscendentalKind(k))
  {
    return false;
  }
  return traverseNonlinear
         || (k != kind::NONLINEAR_MULT && !isExtendedNonLinearKind(k));
}

bool ArithSubs::hasArithSubterm(TNode n, TNode t, bool traverseNonlinear)
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> visit{n};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    visit.pop_back();
    if (cur == t)
    {
      return true;
    }
    if (visited.insert(cur).second && shouldTraverse(cur, traverseNonlinear))
    {
      visit.insert(visit.end(), cur.begin(), cur.end());
    }
  }
  return false;
}

}  // namespace tovra::internal::theory::arith
