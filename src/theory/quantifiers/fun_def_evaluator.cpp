#include "theory/quantifiers/fun_def_evaluator.h"

#include <unordered_map>

#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/quantifiers/quantifiers_attributes.h"

namespace tovra::internal::theory::quantifiers {

FunDefEvaluator::FunDefEvaluator(Env& env) : EnvObj(env) {}

bool FunDefEvaluator::assertDefinition(Node q)
{
  Node h = QuantAttributes::getFunDefHead(q);
  if (!h.isNull())
  {
    addDefinition(h, QuantAttributes::getFunDefBody(q), q);
    return true;
  }
  uint64_t index;
  if (!getDefinitionIndex(q, index))
  {
    return false;
  }
  addDefinition(q[1][index], q[1][1 - index], q);
  return true;
}

bool FunDefEvaluator::isDefinition(Node q) const
{
  uint64_t index;
  return getDefinitionIndex(q, index);
}

bool FunDefEvaluator::getDefinitionIndex(Node q, uint64_t& index) const
{
  Node body = q[1];
  if (body.getKind() != kind::EQUAL)
  {
    return false;
  }
  for (uint64_t i = 0; i < 2; ++i)
  {
    Node side = body[i];
    if (side.getKind() != kind::APPLY_UF
        || side.getNumChildren() != q[0].getNumChildren())
    {
      continue;
    }
    bool matches = true;
    for (size_t j = 0, n = side.getNumChildren(); j < n && matches; ++j)
    {
      matches = side[j] == q[0][j];
    }
    if (matches)
    {
      index = i;
      return true;
    }
  }
  return false;
}

void FunDefEvaluator::addDefinition(Node h, Node b, Node q)
{
  Node f = NodeManager::hasOperator(h.getKind()) ? h.getOperator() : h;
  d_funDefs.push_back(q);
  // A later definition replaces the earlier one, variables included.
  FunDefInfo& info = d_funDefMap[f];
  info.d_quant = q;
  info.d_body = b;
  info.d_args.assign(q[0].begin(), q[0].end());
}

Node FunDefEvaluator::getDefinitionFor(Node f) const
{
  auto it = d_funDefMap.find(f);
  return it == d_funDefMap.end() ? Node::null() : it->second.d_quant;
}

Node FunDefEvaluator::getLambdaFor(Node f) const
{
  auto it = d_funDefMap.find(f);
  if (it == d_funDefMap.end())
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  return nm->mkNode(kind::LAMBDA,
                    nm->mkNode(kind::BOUND_VAR_LIST, it->second.d_args),
                    it->second.d_body);
}

Node FunDefEvaluator::evaluateDefinitions(Node n) const
{
  NodeManager* nm = nodeManager();
  uint64_t limit = options().quantifiers.sygusRecFunEvalLimit;
  // Absent: not seen; null: in progress; else the value, or a term whose
  // value becomes this term's value.
  std::unordered_map<Node, Node> visited;
  std::unordered_map<Node, uint64_t> funCount;
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      if (cur.isConst())
      {
        visited[cur] = cur;
        continue;
      }
      visited[cur] = Node::null();
      stack.push_back(cur);
      if (cur.getKind() == kind::ITE)
      {
        stack.push_back(cur[0]);
      }
      else
      {
        stack.insert(stack.end(), cur.begin(), cur.end());
      }
      continue;
    }
    if (it->second.isNull())
    {
      if (cur.getKind() == kind::ITE)
      {
        Node cond = visited[cur[0]];
        if (!cond.isConst())
        {
          return Node::null();
        }
        Node branch = cur[cond.getConst<bool>() ? 1 : 2];
        visited[cur] = branch;
        stack.push_back(cur);
        stack.push_back(branch);
        continue;
      }
      std::vector<Node> children;
      if (cur.getKind() != kind::APPLY_UF
          && cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        children.push_back(cur.getOperator());
      }
      bool changed = false;
      for (const Node& c : cur)
      {
        children.push_back(visited[c]);
        changed = changed || children.back() != c;
      }
      if (cur.getKind() == kind::APPLY_UF)
      {
        Node f = cur.getOperator();
        auto itf = d_funDefMap.find(f);
        if (itf == d_funDefMap.end() || funCount[f] > limit)
        {
          return Node::null();
        }
        ++funCount[f];
        const FunDefInfo& info = itf->second;
        Node s = info.d_body;
        if (!info.d_args.empty())
        {
          s = evaluate(info.d_body, info.d_args, children, true);
        }
        visited[cur] = s;
        if (!s.isConst())
        {
          stack.push_back(cur);
          stack.push_back(s);
        }
        continue;
      }
      visited[cur] = changed ? rewrite(nm->mkNode(cur.getKind(), children))
                             : cur;
      continue;
    }
    Node e = it->second;
    if (e != cur && !e.isConst())
    {
      auto ite = visited.find(e);
      if (ite != visited.end() && !ite->second.isNull())
      {
        visited[cur] = ite->second;
      }
    }
  }
  return visited[n];
}

}  // namespace tovra::internal::theory::quantifiers
