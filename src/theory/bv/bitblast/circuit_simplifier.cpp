#include "theory/bv/bitblast/circuit_simplifier.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "expr/node_manager.h"

namespace tovra::internal::theory::bv {

namespace {

/** The Boolean connectives that the simplifier looks into. */
bool isGate(TNode n)
{
  switch (n.getKind())
  {
    case kind::NOT:
    case kind::AND:
    case kind::OR:
    case kind::XOR: return true;
    case kind::EQUAL: return n[0].getType().isBoolean();
    case kind::ITE: return n.getType().isBoolean();
    default: return false;
  }
}

}  // namespace

CircuitSimplifier::CircuitSimplifier(NodeManager* nm)
    : d_nm(nm), d_true(nm->mkConst(true)), d_false(nm->mkConst(false))
{
}

Node CircuitSimplifier::mkNot(TNode a)
{
  if (a == d_true)
  {
    return d_false;
  }
  if (a == d_false)
  {
    return d_true;
  }
  return a.getKind() == kind::NOT ? Node(a[0]) : a.notNode();
}

bool CircuitSimplifier::isNegationOf(TNode a, TNode b) const
{
  return (a.getKind() == kind::NOT && a[0] == b)
         || (b.getKind() == kind::NOT && b[0] == a);
}

Node CircuitSimplifier::simplify(TNode c)
{
  std::vector<TNode> stack{c};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    if (d_cache.find(cur) != d_cache.end())
    {
      stack.pop_back();
      continue;
    }
    if (!isGate(cur))
    {
      d_cache.emplace(cur, cur);
      stack.pop_back();
      continue;
    }
    bool ready = true;
    for (const TNode& child : cur)
    {
      if (d_cache.find(child) == d_cache.end())
      {
        stack.push_back(child);
        ready = false;
      }
    }
    if (!ready)
    {
      continue;
    }
    stack.pop_back();
    std::vector<Node> children;
    for (const TNode& child : cur)
    {
      children.push_back(d_cache.at(child));
    }
    d_cache.emplace(cur, simplifyGate(cur.getKind(), children));
  }
  return d_cache.at(c);
}

Node CircuitSimplifier::simplifyGate(Kind k, const std::vector<Node>& cs)
{
  switch (k)
  {
    case kind::NOT: return mkNot(cs[0]);
    case kind::AND:
    case kind::OR:
    {
      Node absorbing = k == kind::AND ? d_false : d_true;
      Node neutral = k == kind::AND ? d_true : d_false;
      std::vector<Node> kept;
      std::unordered_set<TNode> seen;
      for (const Node& child : cs)
      {
        if (child == absorbing)
        {
          return absorbing;
        }
        if (child == neutral || !seen.insert(child).second)
        {
          continue;
        }
        kept.push_back(child);
      }
      for (const Node& child : kept)
      {
        if (child.getKind() == kind::NOT && seen.count(child[0]) != 0)
        {
          return absorbing;
        }
      }
      if (kept.empty())
      {
        return neutral;
      }
      return kept.size() == 1 ? kept[0] : d_nm->mkNode(k, kept);
    }
    case kind::XOR:
    {
      bool parity = false;
      std::vector<Node> rest;
      for (const Node& child : cs)
      {
        if (child.isConst())
        {
          parity = parity != child.getConst<bool>();
        }
        else
        {
          rest.push_back(child);
        }
      }
      Node res;
      if (rest.empty())
      {
        return d_nm->mkConst(parity);
      }
      if (rest.size() == 1)
      {
        res = rest[0];
      }
      else if (rest.size() == 2 && rest[0] == rest[1])
      {
        return d_nm->mkConst(parity);
      }
      else if (rest.size() == 2 && isNegationOf(rest[0], rest[1]))
      {
        return d_nm->mkConst(!parity);
      }
      else
      {
        res = d_nm->mkNode(kind::XOR, rest);
      }
      return parity ? mkNot(res) : res;
    }
    case kind::EQUAL:
    {
      const Node& a = cs[0];
      const Node& b = cs[1];
      if (a == b)
      {
        return d_true;
      }
      if (isNegationOf(a, b))
      {
        return d_false;
      }
      if (a.isConst())
      {
        return a == d_true ? b : mkNot(b);
      }
      if (b.isConst())
      {
        return b == d_true ? a : mkNot(a);
      }
      return a.eqNode(b);
    }
    default:
    {
      // ITE over Booleans.
      const Node& cond = cs[0];
      const Node& t = cs[1];
      const Node& e = cs[2];
      if (cond.isConst())
      {
        return cond == d_true ? t : e;
      }
      if (t == e)
      {
        return t;
      }
      if (t.isConst() && e.isConst())
      {
        return t == d_true ? cond : mkNot(cond);
      }
      if (t == d_false)
      {
        return simplifyGate(kind::AND, {mkNot(cond), e});
      }
      if (t == d_true)
      {
        return simplifyGate(kind::OR, {cond, e});
      }
      if (e == d_false)
      {
        return simplifyGate(kind::AND, {cond, t});
      }
      if (e == d_true)
      {
        return simplifyGate(kind::OR, {mkNot(cond), t});
      }
      return cond.iteNode(t, e);
    }
  }
}

}  // namespace tovra::internal::theory::bv
