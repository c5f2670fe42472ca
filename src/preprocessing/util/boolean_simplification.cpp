#include "preprocessing/util/boolean_simplification.h"

#include <algorithm>

#include "expr/node_builder.h"
#include "expr/node_manager.h"

namespace tovra::internal::preprocessing {

namespace {

/** Below this size a buffer is sorted and freed of repetitions. */
constexpr size_t s_sortLimit = 10;

}  // namespace

Node BooleanSimplification::simplify(TNode n)
{
  switch (n.getKind())
  {
    case kind::AND: return simplifyConflict(n);
    case kind::OR: return simplifyClause(n);
    case kind::IMPLIES: return simplifyHornClause(n);
    default: return n;
  }
}

Node BooleanSimplification::negate(TNode n)
{
  TNode base = n;
  bool polarity = true;
  while (base.getKind() == kind::NOT)
  {
    base = base[0];
    polarity = !polarity;
  }
  if (n.isConst())
  {
    return n.getNodeManager()->mkConst(!n.getConst<bool>());
  }
  if (polarity)
  {
    return NodeBuilder(base.getNodeManager(), kind::NOT) << base;
  }
  return base;
}

bool BooleanSimplification::push_back_associative_commute_recursive(
    Node n, std::vector<Node>& buffer, Kind k, Kind notK, bool negateNode)
{
  // Each entry: a term whose children are still to flatten, from position
  // pos, under the kinds and negation flag in force for it. A negated dual
  // operator is opened with the kinds exchanged and the flag flipped.
  struct Entry
  {
    Node d_node;
    size_t d_pos;
    Kind d_k;
    Kind d_notK;
    bool d_negate;
  };
  std::vector<Entry> stack{{n, 0, k, notK, negateNode}};
  while (!stack.empty())
  {
    Entry& e = stack.back();
    if (e.d_pos >= e.d_node.getNumChildren())
    {
      stack.pop_back();
      continue;
    }
    Node c = e.d_node[e.d_pos];
    ++e.d_pos;
    Kind ck = e.d_k;
    Kind cnotK = e.d_notK;
    bool neg = e.d_negate;
    if (c.getKind() == ck)
    {
      stack.push_back(Entry{c, 0, ck, cnotK, neg});
    }
    else if (c.getKind() == kind::NOT && c[0].getKind() == cnotK)
    {
      stack.push_back(Entry{c[0], 0, cnotK, ck, !neg});
    }
    else if (c.isConst())
    {
      bool absorbing = c.getConst<bool>() == (ck == kind::OR);
      if (absorbing)
      {
        buffer.clear();
        buffer.push_back(neg ? negate(c) : c);
        return false;
      }
    }
    else
    {
      buffer.push_back(neg ? negate(c) : c);
    }
  }
  return true;
}

void BooleanSimplification::push_back_associative_commute(
    Node n, std::vector<Node>& buffer, Kind k, Kind notK)
{
  push_back_associative_commute_recursive(n, buffer, k, notK, false);
  if (buffer.empty())
  {
    buffer.push_back(n.getNodeManager()->mkConst(k == kind::AND));
  }
}

Node BooleanSimplification::simplifyFlat(Node n, Kind k, Kind notK)
{
  std::vector<Node> buffer;
  push_back_associative_commute(n, buffer, k, notK);
  if (buffer.size() < s_sortLimit)
  {
    std::sort(buffer.begin(), buffer.end());
    buffer.erase(std::unique(buffer.begin(), buffer.end()), buffer.end());
  }
  if (buffer.size() == 1)
  {
    return buffer[0];
  }
  NodeBuilder nb(n.getNodeManager(), k);
  for (const Node& b : buffer)
  {
    nb << b;
  }
  return nb.constructNode();
}

Node BooleanSimplification::simplifyConflict(Node andNode)
{
  return simplifyFlat(andNode, kind::AND, kind::OR);
}

Node BooleanSimplification::simplifyClause(Node orNode)
{
  return simplifyFlat(orNode, kind::OR, kind::AND);
}

Node BooleanSimplification::simplifyHornClause(Node implication)
{
  NodeBuilder nb(implication.getNodeManager(), kind::OR);
  nb << negate(implication[0]) << implication[1];
  return simplifyClause(nb.constructNode());
}

}  // namespace tovra::internal::preprocessing
