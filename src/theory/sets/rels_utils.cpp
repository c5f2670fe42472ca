#include "theory/sets/rels_utils.h"

#include <map>
#include <vector>

#include "expr/node_manager.h"
#include "theory/datatypes/tuple_utils.h"

namespace tovra::internal::theory::sets {

using datatypes::TupleUtils;

std::set<Node> RelsUtils::computeTC(const std::set<Node>& pairs, TNode rel)
{
  std::map<Node, std::vector<Node>> successors;
  for (const Node& p : pairs)
  {
    successors[TupleUtils::nthElementOfTuple(p, 0)].push_back(
        TupleUtils::nthElementOfTuple(p, 1));
  }
  std::set<Node> closure;
  // From each source, an explicit walk over everything it reaches.
  for (const auto& [source, firstSteps] : successors)
  {
    std::set<Node> reached;
    std::vector<Node> todo(firstSteps.begin(), firstSteps.end());
    while (!todo.empty())
    {
      Node c = todo.back();
      todo.pop_back();
      if (!reached.insert(c).second)
      {
        continue;
      }
      closure.insert(constructPair(rel, source, c));
      auto it = successors.find(c);
      if (it != successors.end())
      {
        todo.insert(todo.end(), it->second.begin(), it->second.end());
      }
    }
  }
  return closure;
}

Node RelsUtils::constructPair(TNode rel, const Node& a, const Node& b)
{
  return TupleUtils::constructTupleFromElements(
      rel.getType().getSetElementType(), {a, b}, 0, 1);
}

}  // namespace tovra::internal::theory::sets
