#include "expr/type_collections.h"

#include <vector>

#include "expr/cardinality_constraint.h"

namespace tovra::internal {

namespace expr {

namespace {

/** Depth-first over children only, each distinct subterm handled once. */
template <class Handle>
void childWalk(TNode n, std::unordered_set<TNode>& visited, Handle handle)
{
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    handle(cur);
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
}

}  // namespace

void getOperatorsMap(TNode n, std::map<TypeNode, std::unordered_set<Node>>& ops)
{
  std::unordered_set<TNode> visited;
  getOperatorsMap(n, ops, visited);
}

void getOperatorsMap(TNode n,
                     std::map<TypeNode, std::unordered_set<Node>>& ops,
                     std::unordered_set<TNode>& visited)
{
  childWalk(n, visited, [&ops](TNode cur) {
    if (cur.hasOperator())
    {
      ops[cur.getType(false)].insert(cur.getOperator());
    }
  });
}

void getTypes(TNode n, TypeNodeSet& types)
{
  std::unordered_set<TNode> visited;
  getTypes(n, types, visited);
}

void getTypes(TNode n, TypeNodeSet& types, std::unordered_set<TNode>& visited)
{
  childWalk(n, visited, [&types](TNode cur) {
    types.insert(cur.getType(false));
    if (cur.getKind() == kind::CARDINALITY_CONSTRAINT)
    {
      types.insert(
          cur.getOperator().getConst<CardinalityConstraint>().getType());
    }
  });
}

void getComponentTypes(
    const TypeNode& t,
    std::unordered_set<TypeNode, TypeNodeHashFunction>& types)
{
  std::vector<TypeNode> stack{t};
  while (!stack.empty())
  {
    TypeNode c = stack.back();
    stack.pop_back();
    if (!types.insert(c).second)
    {
      continue;
    }
    for (const TypeNode& child : c)
    {
      stack.push_back(child);
    }
  }
}

}  // namespace expr

Node getSubtermWithType(const Node& e, const TypeNode& t, bool isTop)
{
  // Children are pushed last first, so the walk is left to right. A shared
  // subterm that was searched once holds no answer, so it is skipped when
  // met again.
  std::vector<std::pair<TNode, bool>> stack{{e, isTop}};
  std::unordered_set<TNode, TNodeHashFunction> visited;
  while (!stack.empty())
  {
    auto [cur, skip] = stack.back();
    stack.pop_back();
    if (!skip)
    {
      if (!visited.insert(cur).second)
      {
        continue;
      }
      if (cur.getType() == t)
      {
        return cur;
      }
    }
    for (size_t i = cur.getNumChildren(); i > 0; --i)
    {
      stack.emplace_back(cur[i - 1], false);
    }
  }
  return Node::null();
}

bool isFunctionCompatibleWithArray(const TypeNode& ftn, const TypeNode& atn)
{
  if (ftn.getKind() != kind::FUNCTION_TYPE)
  {
    return false;
  }
  TypeNode a = atn;
  for (const TypeNode& arg : ftn.getArgTypes())
  {
    if (a.getKind() != kind::ARRAY_TYPE || a[0] != arg)
    {
      return false;
    }
    a = a[1];
  }
  return true;
}

}  // namespace tovra::internal
