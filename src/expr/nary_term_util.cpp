#include "expr/nary_term_util.h"

#include <algorithm>
#include <unordered_set>

#include "expr/aci_norm.h"
#include "expr/emptyset.h"
#include "expr/nary_term_attributes.h"
#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "expr/sort_to_term.h"
#include "util/string.h"

namespace tovra::internal::expr {

void markListVar(TNode fv)
{
  fv.getNodeManager()->setAttribute(fv, IsListAttr(), true);
}

bool isListVar(TNode fv) { return fv.getAttribute(IsListAttr()); }

bool hasListVar(TNode n)
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (isListVar(cur))
    {
      return true;
    }
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  return false;
}

bool getListVarContext(TNode n, std::map<Node, Node>& context)
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (isListVar(cur))
    {
      // Only n itself gets here: a list variable has no context alone.
      return false;
    }
    for (TNode c : cur)
    {
      if (!isListVar(c))
      {
        stack.push_back(c);
        continue;
      }
      auto it = context.find(c);
      if (it != context.end())
      {
        if (it->second.getKind() != cur.getKind())
        {
          return false;
        }
      }
      else if (NodeManager::isNAryKind(cur.getKind()))
      {
        context[c] = cur;
      }
      else
      {
        return false;
      }
    }
  }
  return true;
}

Node narySubstitute(Node src,
                    const std::vector<Node>& vars,
                    const std::vector<Node>& subs)
{
  std::unordered_map<TNode, Node> visited;
  return narySubstitute(src, vars, subs, visited);
}

namespace {

/** The position of n in vars, or -1. */
int64_t indexOf(TNode n, const std::vector<Node>& vars)
{
  auto it = std::find(vars.begin(), vars.end(), n);
  return it == vars.end() ? -1 : it - vars.begin();
}

/** The application of kind k rebuilt from new children of its own arity. */
Node rebuild(TNode t, const std::vector<Node>& children)
{
  NodeManager* nm = t.getNodeManager();
  Kind k = t.getKind();
  if ((k == kind::SET_EMPTY_OF_TYPE || k == kind::SEQ_EMPTY_OF_TYPE)
      && children[0].getKind() == kind::SORT_TO_TERM)
  {
    TypeNode tn = children[0].getConst<SortToTerm>().getType();
    if (k == kind::SET_EMPTY_OF_TYPE)
    {
      return nm->mkConst(EmptySet(tn));
    }
    return tn.isString() ? nm->mkConst(String(""))
                         : nm->mkConst(Sequence(tn.getSequenceElementType(), {}));
  }
  if (k == kind::TYPE_OF)
  {
    return nm->mkConst(SortToTerm(children[0].getType()));
  }
  NodeBuilder nb(nm, k);
  if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    nb << t.getOperator();
  }
  for (const Node& c : children)
  {
    nb << c;
  }
  return nb.constructNode();
}

}  // namespace

Node narySubstitute(Node src,
                    const std::vector<Node>& vars,
                    const std::vector<Node>& subs,
                    std::unordered_map<TNode, Node>& visited)
{
  std::vector<TNode> underWay;
  std::vector<TNode> stack{src};
  while (!stack.empty())
  {
    TNode t = stack.back();
    auto it = visited.find(t);
    if (it == visited.end())
    {
      if (!hasBoundVar(t))
      {
        visited[t] = t;
        stack.pop_back();
        continue;
      }
      int64_t i = indexOf(t, vars);
      if (i >= 0 && !isListVar(t))
      {
        visited[t] = subs[i];
        continue;
      }
      visited[t] = Node::null();
      underWay.push_back(t);
      stack.insert(stack.end(), t.begin(), t.end());
      continue;
    }
    stack.pop_back();
    if (!it->second.isNull())
    {
      continue;
    }
    bool changed = false;
    bool spliced = false;
    std::vector<Node> children;
    for (TNode c : t)
    {
      int64_t i = indexOf(c, vars);
      if (i >= 0)
      {
        changed = true;
        if (isListVar(c))
        {
          spliced = true;
          children.insert(children.end(), subs[i].begin(), subs[i].end());
        }
        else
        {
          children.push_back(subs[i]);
        }
        continue;
      }
      Node r = visited[c];
      changed = changed || r != c;
      children.push_back(r);
    }
    Node result = t;
    if (changed)
    {
      if (spliced && children.size() == 1)
      {
        // A run of one argument is that argument, not an application of an
        // n-ary kind to a single child.
        result = children[0];
      }
      else if (children.size() == t.getNumChildren())
      {
        result = rebuild(t, children);
      }
      else if (children.empty())
      {
        result = getNullTerminator(t.getNodeManager(), t.getKind(), t.getType());
        if (result.isNull())
        {
          // Terms under way have no result: later calls with this cache
          // must visit them afresh.
          for (TNode u : underWay)
          {
            auto uit = visited.find(u);
            if (uit != visited.end() && uit->second.isNull())
            {
              visited.erase(uit);
            }
          }
          return Node::null();
        }
      }
      else
      {
        // The operator of a parameterized application stays in front.
        result = rebuild(t, children);
      }
    }
    visited[t] = result;
  }
  return visited[src];
}

}  // namespace tovra::internal::expr
