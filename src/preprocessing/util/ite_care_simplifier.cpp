#include "preprocessing/util/ite_care_simplifier.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "expr/node_builder.h"
#include "expr/node_manager.h"

namespace tovra::internal::preprocessing::util {

ITECareSimplifier::ITECareSimplifier(NodeManager* nm)
    : d_true(nm->mkConst(true)), d_false(nm->mkConst(false))
{
}

void ITECareSimplifier::updateQueue(Queue& queue, TNode e, const CareSet& cs)
{
  auto it = queue.find(e);
  if (it == queue.end())
  {
    queue.emplace(e, cs);
    return;
  }
  auto both = std::make_shared<std::set<Node>>();
  std::set_intersection(it->second->begin(),
                        it->second->end(),
                        cs->begin(),
                        cs->end(),
                        std::inserter(*both, both->end()));
  it->second = both;
}

Node ITECareSimplifier::simplifyWithCare(TNode e)
{
  Substitution table;
  Queue queue;
  queue.emplace(e, std::make_shared<std::set<Node>>());
  // A term is made after its children, so its id is larger: taking the
  // largest id first visits every parent of a term before the term, whose
  // care set is then final.
  while (!queue.empty())
  {
    auto last = std::prev(queue.end());
    TNode v = last->first;
    CareSet cs = last->second;
    queue.erase(last);
    const std::set<Node>& css = *cs;
    auto with = [&css](const Node& extra) {
      auto s = std::make_shared<std::set<Node>>(css);
      s->insert(extra);
      return CareSet(s);
    };
    switch (v.getKind())
    {
      case kind::ITE:
      {
        if (css.count(v[0]) > 0)
        {
          table[v] = v[1];
          updateQueue(queue, v[1], cs);
        }
        else if (css.count(v[0].negate()) > 0)
        {
          table[v] = v[2];
          updateQueue(queue, v[2], cs);
        }
        else
        {
          updateQueue(queue, v[0], cs);
          updateQueue(queue, v[1], with(v[0]));
          updateQueue(queue, v[2], with(v[0].negate()));
        }
        break;
      }
      case kind::AND:
      case kind::OR:
      {
        bool isAnd = v.getKind() == kind::AND;
        bool decided = false;
        for (TNode c : v)
        {
          if (css.count(isAnd ? c.negate() : Node(c)) > 0)
          {
            table[v] = isAnd ? d_false : d_true;
            decided = true;
            break;
          }
        }
        if (decided)
        {
          break;
        }
        updateQueue(queue, v[0], cs);
        CareSet later = with(isAnd ? Node(v[0]) : v[0].negate());
        for (size_t i = 1; i < v.getNumChildren(); ++i)
        {
          updateQueue(queue, v[i], later);
        }
        break;
      }
      default:
        for (TNode c : v)
        {
          updateQueue(queue, c, cs);
        }
        break;
    }
  }
  return substitute(e, table);
}

Node ITECareSimplifier::substitute(TNode e, const Substitution& table)
{
  std::unordered_map<TNode, Node> cache;
  // Bottom-up over an explicit stack; a replaced term stands for what its
  // replacement becomes.
  std::vector<std::pair<TNode, bool>> stack{{e, false}};
  while (!stack.empty())
  {
    auto [cur, childrenDone] = stack.back();
    if (cache.find(cur) != cache.end())
    {
      stack.pop_back();
      continue;
    }
    auto rep = table.find(cur);
    if (rep != table.end())
    {
      TNode target = rep->second;
      auto done = cache.find(target);
      if (done != cache.end())
      {
        cache[cur] = done->second;
        stack.pop_back();
      }
      else
      {
        stack.emplace_back(target, false);
      }
      continue;
    }
    if (cur.getNumChildren() == 0)
    {
      cache[cur] = cur;
      stack.pop_back();
      continue;
    }
    if (!childrenDone)
    {
      stack.back().second = true;
      for (TNode c : cur)
      {
        stack.emplace_back(c, false);
      }
      continue;
    }
    NodeBuilder nb(cur.getNodeManager(), cur.getKind());
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << cur.getOperator();
    }
    for (TNode c : cur)
    {
      nb << cache[c];
    }
    cache[cur] = nb.constructNode();
    stack.pop_back();
  }
  return cache[e];
}

}  // namespace tovra::internal::preprocessing::util
