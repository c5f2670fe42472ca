// The weak-equivalence forest of the arrays solver: an edge from a write to
// its array carries the written index, an edge from a merge none; two
// arrays of one tree agree at every index but those on the path between
// them. Secondary edges record where an array agrees with another at the
// index of its own edge. Every walk here is a loop: paths are as long as
// the chains of writes in the input.
#include <unordered_set>

#include "expr/node_manager.h"
#include "theory/arrays/theory_arrays.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arrays {

TNode TheoryArrays::weakEquivGetRep(TNode a)
{
  for (TNode p = d_arrayInfo.getWeakEquivPointer(a); !p.isNull();
       p = d_arrayInfo.getWeakEquivPointer(a))
  {
    a = p;
  }
  return a;
}

TNode TheoryArrays::weakEquivGetRepIndex(TNode a, TNode i)
{
  for (;;)
  {
    TNode p = d_arrayInfo.getWeakEquivPointer(a);
    if (p.isNull())
    {
      return a;
    }
    TNode j = d_arrayInfo.getWeakEquivIndex(a);
    if (!j.isNull() && d_equalityEngine->areEqual(i, j))
    {
      TNode s = d_arrayInfo.getWeakEquivSecondary(a);
      if (s.isNull())
      {
        return a;
      }
      a = s;
    }
    else
    {
      a = p;
    }
  }
}

void TheoryArrays::weakEquivBuildCond(TNode a,
                                      TNode i,
                                      std::vector<TNode>& lits)
{
  for (;;)
  {
    TNode p = d_arrayInfo.getWeakEquivPointer(a);
    if (p.isNull())
    {
      return;
    }
    TNode j = d_arrayInfo.getWeakEquivIndex(a);
    if (j.isNull())
    {
      d_equalityEngine->explainEquality(a, p, true, lits);
      a = p;
    }
    else if (d_equalityEngine->areEqual(i, j))
    {
      TNode s = d_arrayInfo.getWeakEquivSecondary(a);
      if (s.isNull())
      {
        return;
      }
      visitAllLeaves(d_arrayInfo.getWeakEquivSecondaryReason(a), lits);
      a = s;
    }
    else
    {
      lits.push_back(keep(i.eqNode(j).notNode()));
      a = p;
    }
  }
}

void TheoryArrays::visitAllLeaves(TNode reason, std::vector<TNode>& lits)
{
  // Reasons nest to the left as deep as a path: an explicit stack.
  std::vector<TNode> todo{reason};
  while (!todo.empty())
  {
    TNode t = todo.back();
    todo.pop_back();
    switch (t.getKind())
    {
      case kind::EQUAL:
        d_equalityEngine->explainEquality(t[0], t[1], true, lits);
        break;
      case kind::NOT: lits.push_back(t); break;
      case kind::AND:
        todo.push_back(t[1]);
        todo.push_back(t[0]);
        break;
      default: Unreachable();
    }
  }
}

void TheoryArrays::weakEquivMakeRep(TNode a)
{
  // Reverses the path from a to its root, from the root's end: each array
  // on it becomes the root of the arrays above it in turn.
  std::vector<TNode> path{a};
  for (TNode p = d_arrayInfo.getWeakEquivPointer(a); !p.isNull();
       p = d_arrayInfo.getWeakEquivPointer(p))
  {
    path.push_back(p);
  }
  for (size_t m = path.size() - 1; m > 0; --m)
  {
    TNode x = path[m - 1];
    TNode p = path[m];
    d_arrayInfo.setWeakEquivPointer(p, x);
    d_arrayInfo.setWeakEquivIndex(p, d_arrayInfo.getWeakEquivIndex(x));
    d_arrayInfo.setWeakEquivPointer(x, TNode());
    weakEquivMakeRepIndex(x);
  }
}

void TheoryArrays::weakEquivMakeRepIndex(TNode a)
{
  NodeManager* nm = nodeManager();
  // Arrays whose secondary edge is reversed once the secondary edges
  // further along are: pairs (target, source).
  std::vector<std::pair<TNode, TNode>> reversals;
  TNode cur = a;
  for (;;)
  {
    TNode s = d_arrayInfo.getWeakEquivSecondary(cur);
    if (s.isNull())
    {
      break;
    }
    TNode i = d_arrayInfo.getWeakEquivIndex(cur);
    TNode j = d_arrayInfo.getWeakEquivIndex(s);
    bool found = false;
    for (;;)
    {
      if (!j.isNull() && d_equalityEngine->areEqual(i, j))
      {
        found = true;
        break;
      }
      TNode n = d_arrayInfo.getWeakEquivPointer(s);
      d_arrayInfo.setWeakEquivSecondary(cur, n);
      TNode r = d_arrayInfo.getWeakEquivSecondaryReason(cur);
      Node cond = j.isNull() ? s.eqNode(n) : i.eqNode(j).notNode();
      d_arrayInfo.setWeakEquivSecondaryReason(
          cur, keep(nm->mkNode(kind::AND, {r, cond})));
      if (n.isNull())
      {
        break;
      }
      s = n;
      j = d_arrayInfo.getWeakEquivIndex(s);
    }
    if (!found)
    {
      break;
    }
    reversals.emplace_back(s, cur);
    cur = s;
  }
  for (auto it = reversals.rbegin(); it != reversals.rend(); ++it)
  {
    auto [s, c] = *it;
    d_arrayInfo.setWeakEquivSecondary(s, c);
    d_arrayInfo.setWeakEquivSecondaryReason(
        s, d_arrayInfo.getWeakEquivSecondaryReason(c));
    d_arrayInfo.setWeakEquivSecondary(c, TNode());
    d_arrayInfo.setWeakEquivSecondaryReason(c, TNode());
  }
}

void TheoryArrays::weakEquivAddSecondary(TNode a, TNode b, TNode reason)
{
  NodeManager* nm = nodeManager();
  std::unordered_set<TNode> marked;
  Node r = reason;
  while (a != b)
  {
    TNode p = d_arrayInfo.getWeakEquivPointer(a);
    TNode j = d_arrayInfo.getWeakEquivIndex(a);
    if (j.isNull())
    {
      r = nm->mkNode(kind::AND, {r, a.eqNode(p)});
    }
    else
    {
      TNode q = d_equalityEngine->getRepresentative(j);
      if (marked.insert(q).second && weakEquivGetRepIndex(a, j) != b)
      {
        weakEquivMakeRepIndex(a);
        d_arrayInfo.setWeakEquivSecondary(a, b);
        d_arrayInfo.setWeakEquivSecondaryReason(a, keep(r));
      }
    }
    if (p.isNull())
    {
      return;
    }
    a = p;
  }
}

}  // namespace tovra::internal::theory::arrays
