#include "expr/node_algorithm.h"

#include <unordered_map>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/subterm_query_attributes.h"
#include "expr/type_node.h"

namespace tovra::internal::expr {

namespace {

/** What the depth-first walk does with a node it meets for the first time. */
enum class Step
{
  EXPAND,
  SKIP,
  STOP
};

/**
 * The depth-first walk: a node not in visited is given to step, then marked
 * and, on EXPAND, its operator (when it has one) and children are pushed,
 * so the last child is taken first and the operator after the children.
 * STOP ends the walk without marking the node.
 */
template <class StepFn>
void stackWalk(TNode n, TNodeSet& visited, StepFn step)
{
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (visited.find(cur) != visited.end())
    {
      continue;
    }
    Step s = step(cur);
    if (s == Step::STOP)
    {
      return;
    }
    visited.insert(cur);
    if (s == Step::EXPAND)
    {
      if (cur.hasOperator())
      {
        // The operator lives in cur or in the node manager.
        stack.push_back(cur.getOperator());
      }
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
  }
}

/**
 * The breadth-first list walk of hasSubterm: every child and then the
 * operator of each listed node is examined by isTarget and, when new,
 * appended to the list. The start node itself is never examined.
 */
template <class TargetFn>
bool listWalkFinds(TNode n, TargetFn isTarget)
{
  std::vector<TNode> list{n};
  TNodeSet visited;
  auto examine = [&](TNode c) {
    if (isTarget(c))
    {
      return true;
    }
    if (visited.insert(c).second)
    {
      list.push_back(c);
    }
    return false;
  };
  for (size_t i = 0; i < list.size(); ++i)
  {
    TNode cur = list[i];
    for (TNode c : cur)
    {
      if (examine(c))
      {
        return true;
      }
    }
    if (cur.hasOperator() && examine(cur.getOperator()))
    {
      return true;
    }
  }
  return false;
}

/**
 * A query cached in a value flag and a computed flag on every node it
 * reaches: true when ownTest holds for some node, asked of the children in
 * order and then of the operator, stopping at the first true answer. The
 * descent uses an explicit stack of frames.
 */
template <class ValueAttr, class ComputedAttr, class OwnTestFn>
bool cachedQuery(TNode n, OwnTestFn ownTest)
{
  if (n.isNull())
  {
    return false;
  }
  auto store = [](TNode c, bool value) {
    NodeManager* nm = c.getNodeManager();
    nm->setAttribute(c, ValueAttr(), value);
    nm->setAttribute(c, ComputedAttr(), true);
  };
  // d_next counts the children asked so far; one past them, the operator.
  struct Frame
  {
    TNode d_node;
    uint32_t d_next;
  };
  std::vector<Frame> stack;
  bool answer = false;
  // Answers c at once when it can, else pushes it.
  auto enter = [&](TNode c) {
    if (c.getAttribute(ComputedAttr()))
    {
      answer = c.getAttribute(ValueAttr());
    }
    else if (ownTest(c))
    {
      store(c, true);
      answer = true;
    }
    else
    {
      stack.push_back(Frame{c, 0});
    }
  };
  enter(n);
  while (!stack.empty())
  {
    Frame& f = stack.back();
    TNode cur = f.d_node;
    if (f.d_next > 0 && answer)
    {
      store(cur, true);
      stack.pop_back();
      continue;
    }
    uint32_t nchildren = cur.getNumChildren();
    if (f.d_next < nchildren)
    {
      TNode c = cur[f.d_next++];
      enter(c);
      continue;
    }
    if (f.d_next == nchildren && cur.hasOperator())
    {
      ++f.d_next;
      enter(cur.getOperator());
      continue;
    }
    store(cur, false);
    answer = false;
    stack.pop_back();
  }
  return answer;
}

}  // namespace

bool hasSubterm(TNode n, TNode t, bool strict)
{
  if (!strict && n == t)
  {
    return true;
  }
  return listWalkFinds(n, [&t](TNode c) { return c == t; });
}

bool hasSubterm(TNode n, const std::vector<Node>& ts, bool strict)
{
  if (ts.empty())
  {
    return false;
  }
  TNodeSet members(ts.begin(), ts.end());
  auto isMember = [&members](TNode c) {
    return members.find(c) != members.end();
  };
  if (!strict && isMember(n))
  {
    return true;
  }
  return listWalkFinds(n, isMember);
}

bool hasSubtermMulti(TNode n, TNode t)
{
  std::unordered_map<TNode, bool> done;
  std::unordered_map<TNode, bool> contains;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    auto it = done.find(cur);
    if (it == done.end())
    {
      if (cur == t)
      {
        done[cur] = true;
        contains[cur] = true;
      }
      else
      {
        done[cur] = false;
        stack.push_back(cur);
        stack.insert(stack.end(), cur.begin(), cur.end());
      }
    }
    else if (!it->second)
    {
      bool found = false;
      for (TNode c : cur)
      {
        if (contains[c])
        {
          if (found)
          {
            return true;
          }
          found = true;
        }
      }
      contains[cur] = found;
      it->second = true;
    }
  }
  return false;
}

bool hasSubtermKind(Kind k, Node n)
{
  bool found = false;
  TNodeSet visited;
  stackWalk(n, visited, [&](TNode cur) {
    if (cur.getKind() == k)
    {
      found = true;
      return Step::STOP;
    }
    return Step::EXPAND;
  });
  return found;
}

bool hasSubtermKinds(const KindSet& ks, TNode n)
{
  if (ks.empty())
  {
    return false;
  }
  TNodeSet visited;
  return hasSubtermKinds(ks, n, visited) != kind::UNDEFINED_KIND;
}

Kind hasSubtermKinds(const KindSet& ks, TNode n, TNodeSet& visited)
{
  if (ks.empty())
  {
    return kind::UNDEFINED_KIND;
  }
  Kind found = kind::UNDEFINED_KIND;
  stackWalk(n, visited, [&](TNode cur) {
    if (ks.find(cur.getKind()) != ks.end())
    {
      found = cur.getKind();
      return Step::STOP;
    }
    return Step::EXPAND;
  });
  return found;
}

void getSubtermsKind(Kind k, TNode n, NodeSet& ts, bool descend)
{
  std::map<Kind, NodeSet> found;
  getSubtermsKinds(KindSet{k}, n, found, descend);
  NodeSet& fk = found[k];
  ts.insert(fk.begin(), fk.end());
}

void getSubtermsKinds(const KindSet& ks,
                      TNode n,
                      std::map<Kind, NodeSet>& ts,
                      bool descend)
{
  for (Kind k : ks)
  {
    ts.emplace(k, NodeSet());
  }
  TNodeSet visited;
  stackWalk(n, visited, [&](TNode cur) {
    auto it = ts.find(cur.getKind());
    if (it == ts.end())
    {
      return Step::EXPAND;
    }
    it->second.insert(cur);
    return descend ? Step::EXPAND : Step::SKIP;
  });
}

void getKindSubterms(TNode n, Kind k, bool topLevelOnly, NodeSet& ts)
{
  TNodeSet visited;
  stackWalk(n, visited, [&](TNode cur) {
    if (cur.getKind() != k)
    {
      return Step::EXPAND;
    }
    ts.insert(cur);
    return topLevelOnly ? Step::SKIP : Step::EXPAND;
  });
}

bool hasBoundVar(TNode n)
{
  return cachedQuery<HasBoundVarAttr, HasBoundVarComputedAttr>(
      n, [](TNode c) { return c.getKind() == kind::BOUND_VARIABLE; });
}

bool hasBoundVar(TNode n, const NodeSet& vars)
{
  if (vars.empty())
  {
    return false;
  }
  std::vector<TNode> list{n};
  TNodeSet visited;
  auto append = [&](TNode c) {
    if (visited.insert(c).second)
    {
      list.push_back(c);
    }
  };
  for (size_t i = 0; i < list.size(); ++i)
  {
    TNode cur = list[i];
    if (cur.isClosure())
    {
      for (TNode v : cur[0])
      {
        if (vars.find(v) != vars.end())
        {
          return true;
        }
      }
    }
    for (TNode c : cur)
    {
      append(c);
    }
    if (cur.hasOperator())
    {
      append(cur.getOperator());
    }
  }
  return false;
}

bool hasClosure(Node n)
{
  return cachedQuery<HasClosureAttr, HasClosureComputedAttr>(
      n, [](TNode c) { return c.isClosure(); });
}

bool hasAbstractSubterm(TNode n)
{
  return cachedQuery<HasAbstractSubtermAttr, HasAbstractSubtermComputedAttr>(
      n, [](TNode c) { return c.getType().isAbstract(); });
}

bool checkVariablesInternal(TNode n,
                            NodeSet& fvs,
                            TNodeSet& scope,
                            bool& wasShadow,
                            bool computeFv,
                            bool checkShadow)
{
  // One walk per binding scope: the body of each closure is walked with
  // its own visited set while the closure's variables are in scope. The
  // scopes are frames of an explicit stack, not native calls.
  struct Walk
  {
    std::vector<TNode> d_stack;
    TNodeSet d_visited;
    /** The variables its closure added to scope, removed at its end. */
    std::vector<TNode> d_added;
  };
  std::vector<Walk> walks(1);
  walks.back().d_stack.push_back(n);
  while (!walks.empty())
  {
    Walk& w = walks.back();
    if (w.d_stack.empty())
    {
      bool inner = walks.size() > 1;
      if (inner && !computeFv && !fvs.empty())
      {
        return true;
      }
      for (TNode v : w.d_added)
      {
        scope.erase(v);
      }
      walks.pop_back();
      continue;
    }
    TNode cur = w.d_stack.back();
    w.d_stack.pop_back();
    // A subterm without bound variables cannot hold a free one.
    if (!hasBoundVar(cur) || !w.d_visited.insert(cur).second)
    {
      continue;
    }
    if (cur.getKind() == kind::BOUND_VARIABLE)
    {
      if (scope.find(cur) == scope.end())
      {
        if (!computeFv)
        {
          return true;
        }
        fvs.insert(cur);
      }
      continue;
    }
    if (cur.isClosure())
    {
      std::vector<TNode> added;
      bool shadowed = false;
      for (TNode v : cur[0])
      {
        if (scope.find(v) == scope.end())
        {
          scope.insert(v);
          added.push_back(v);
        }
        else if (checkShadow)
        {
          shadowed = true;
          break;
        }
      }
      if (shadowed)
      {
        wasShadow = true;
        if (!computeFv || walks.size() == 1)
        {
          return true;
        }
        // This scope's walk ends with true, which an enclosing walk that
        // collects free variables ignores: it drops the scope and goes on.
        for (TNode v : w.d_added)
        {
          scope.erase(v);
        }
        walks.pop_back();
        continue;
      }
      TNode body = cur[1];
      walks.emplace_back();
      walks.back().d_stack.push_back(body);
      walks.back().d_added = std::move(added);
      continue;
    }
    if (cur.hasOperator())
    {
      w.d_stack.push_back(cur.getOperator());
    }
    w.d_stack.insert(w.d_stack.end(), cur.begin(), cur.end());
  }
  return !fvs.empty();
}

bool getVariablesInternal(TNode n,
                          NodeSet& fvs,
                          TNodeSet& scope,
                          bool computeFv)
{
  bool wasShadow = false;
  return checkVariablesInternal(n, fvs, scope, wasShadow, computeFv, false);
}

bool hasFreeVar(TNode n)
{
  if (n.getNumChildren() == 0)
  {
    return n.getKind() == kind::BOUND_VARIABLE;
  }
  NodeSet fvs;
  TNodeSet scope;
  bool wasShadow = false;
  return checkVariablesInternal(n, fvs, scope, wasShadow, false, false);
}

bool hasFreeOrShadowedVar(TNode n, bool& wasShadow)
{
  if (n.getNumChildren() == 0)
  {
    return n.getKind() == kind::BOUND_VARIABLE;
  }
  NodeSet fvs;
  TNodeSet scope;
  return checkVariablesInternal(n, fvs, scope, wasShadow, false, true);
}

bool getFreeVariables(TNode n, NodeSet& fvs)
{
  TNodeSet scope;
  return getVariablesInternal(n, fvs, scope, true);
}

bool getFreeVariablesScope(TNode n, NodeSet& fvs, TNodeSet& scope)
{
  return getVariablesInternal(n, fvs, scope, true);
}

bool hasFreeVariablesScope(TNode n, TNodeSet& scope)
{
  NodeSet fvs;
  return getVariablesInternal(n, fvs, scope, false);
}

bool getVariables(TNode n, NodeSet& vs)
{
  TNodeSet visited;
  return getVariables(n, vs, visited);
}

bool getVariables(TNode n, NodeSet& vs, TNodeSet& visited)
{
  stackWalk(n, visited, [&](TNode cur) {
    if (cur.getMetaKind() == kind::metakind::VARIABLE)
    {
      vs.insert(cur);
      return Step::SKIP;
    }
    return Step::EXPAND;
  });
  return !vs.empty();
}

void getSymbols(TNode n, NodeSet& syms)
{
  TNodeSet visited;
  getSymbols(n, syms, visited);
}

void getSymbols(TNode n, NodeSet& syms, TNodeSet& visited)
{
  stackWalk(n, visited, [&](TNode cur) {
    if (cur.getMetaKind() == kind::metakind::VARIABLE
        && cur.getKind() != kind::BOUND_VARIABLE)
    {
      syms.insert(cur);
    }
    return Step::EXPAND;
  });
}

bool isBooleanConnective(TNode n)
{
  switch (n.getKind())
  {
    case kind::NOT:
    case kind::AND:
    case kind::IMPLIES:
    case kind::OR:
    case kind::XOR: return true;
    case kind::EQUAL: return n[0].getType().isBoolean();
    case kind::ITE: return n.getType().isBoolean();
    default: return false;
  }
}

bool isTheoryAtom(TNode n)
{
  switch (n.getKind())
  {
    case kind::AND:
    case kind::IMPLIES:
    case kind::OR:
    case kind::XOR:
    case kind::ITE: return false;
    case kind::EQUAL: return !n[0].getType().isBoolean();
    default: return true;
  }
}

namespace {

struct TNodePairHash
{
  size_t operator()(const std::pair<TNode, TNode>& p) const
  {
    size_t h = std::hash<TNode>()(p.first);
    return h ^ (std::hash<TNode>()(p.second) + 0x9e3779b9 + (h << 6) + (h >> 2));
  }
};
using TNodePairSet = std::unordered_set<std::pair<TNode, TNode>, TNodePairHash>;

}  // namespace

bool match(Node x, Node y, std::unordered_map<Node, Node>& subs)
{
  std::vector<std::pair<TNode, TNode>> stack{{x, y}};
  TNodePairSet handled;
  while (!stack.empty())
  {
    auto [a, b] = stack.back();
    stack.pop_back();
    if (a == b || !handled.emplace(a, b).second)
    {
      continue;
    }
    if (a.getNumChildren() == 0)
    {
      if (!a.getType(false).isComparableTo(b.getType(false))
          || a.getKind() != kind::BOUND_VARIABLE)
      {
        return false;
      }
      auto it = subs.find(a);
      if (it == subs.end())
      {
        subs.emplace(a, b);
      }
      else if (it->second != b)
      {
        return false;
      }
      continue;
    }
    if (b.getNumChildren() != a.getNumChildren()
        || b.getKind() != a.getKind()
        || (a.hasOperator() && b.getOperator() != a.getOperator()))
    {
      return false;
    }
    for (size_t i = 0, n = a.getNumChildren(); i < n; ++i)
    {
      stack.emplace_back(a[i], b[i]);
    }
  }
  return true;
}

void getConversionConditions(Node s, Node t, std::vector<Node>& eqs, bool isHo)
{
  NodeManager* nm = s.getNodeManager();
  std::vector<std::pair<TNode, TNode>> stack{{s, t}};
  TNodePairSet handled;
  while (!stack.empty())
  {
    auto [a, b] = stack.back();
    stack.pop_back();
    if (a == b || !handled.emplace(a, b).second)
    {
      continue;
    }
    bool record = true;
    size_t n = a.getNumChildren();
    if (n > 0 && b.getNumChildren() == n)
    {
      size_t height = stack.size();
      bool sameOp = a.getKind() == b.getKind()
                    && (!a.hasOperator() || a.getOperator() == b.getOperator());
      record = false;
      if (!sameOp)
      {
        if (isHo && a.getKind() == kind::APPLY_UF
            && b.getKind() == kind::APPLY_UF)
        {
          // a and b are kept alive by the terms s and t.
          stack.emplace_back(a.getOperator(), b.getOperator());
        }
        else
        {
          record = true;
        }
      }
      else if (a.isClosure() && a[0] != b[0])
      {
        record = true;
      }
      for (size_t i = 0; i < n && !record; ++i)
      {
        if (a[i].getType(false) != b[i].getType(false))
        {
          stack.resize(height);
          record = true;
          break;
        }
        stack.emplace_back(a[i], b[i]);
      }
    }
    if (record)
    {
      eqs.push_back(NodeBuilder(nm, kind::EQUAL) << a << b);
    }
  }
}

}  // namespace tovra::internal::expr
