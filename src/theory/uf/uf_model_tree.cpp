#include "theory/uf/uf_model_tree.h"

#include <ostream>
#include <utility>

#include "expr/node_manager.h"
#include "expr/quantifiers_attributes.h"
#include "theory/rewriter.h"
#include "theory/theory_model.h"

namespace tovra::internal::theory::uf {

void UfModelTreeNode::clear()
{
  d_children.clear();
  d_nodeValue = Node::null();
}

int32_t UfModelTreeNode::arity(const Node& op)
{
  return static_cast<int32_t>(op.getType().getNumChildren()) - 1;
}

void UfModelTreeNode::setValue(const TheoryModel* m,
                               Node n,
                               Node v,
                               const std::vector<int32_t>& argOrder,
                               bool ground,
                               int32_t level)
{
  if (d_children.empty())
  {
    d_nodeValue = v;
  }
  else if (!d_nodeValue.isNull() && d_nodeValue != v)
  {
    d_nodeValue = Node::null();
  }
  if (level >= static_cast<int32_t>(argOrder.size()))
  {
    return;
  }
  Node key;
  if (!n.isNull())
  {
    Node arg = n[argOrder[level]];
    // The model-basis term stands for every value not entered otherwise.
    if (ground || !arg.getAttribute(quantifiers::ModelBasisAttribute()))
    {
      key = m->getRepresentative(arg);
    }
  }
  d_children[key].setValue(m, n, v, argOrder, ground, level + 1);
}

Node UfModelTreeNode::getFunctionValue(const std::vector<Node>& args,
                                       int32_t level,
                                       Node d) const
{
  if (d_children.empty())
  {
    return d_nodeValue;
  }
  Node def = d;
  auto it = d_children.find(Node::null());
  if (it != d_children.end())
  {
    def = it->second.getFunctionValue(args, level + 1, d);
  }
  std::vector<std::pair<Node, Node>> cases;
  for (const auto& [key, child] : d_children)
  {
    if (!key.isNull())
    {
      cases.emplace_back(key, child.getFunctionValue(args, level + 1, def));
    }
  }
  // The first key in node order is the outermost test.
  Node body = def;
  for (auto c = cases.rbegin(); c != cases.rend(); ++c)
  {
    body = NodeManager::mkNode(
        kind::ITE, args[level].eqNode(c->first), c->second, body);
  }
  return body;
}

void UfModelTreeNode::update(const TheoryModel* m)
{
  if (!d_nodeValue.isNull())
  {
    d_nodeValue = m->getRepresentative(d_nodeValue);
  }
  std::map<Node, UfModelTreeNode> old;
  old.swap(d_children);
  for (auto& [key, child] : old)
  {
    Node r = key.isNull() ? key : m->getRepresentative(key);
    UfModelTreeNode& stored = d_children[r];
    stored = std::move(child);
    stored.update(m);
  }
}

void UfModelTreeNode::simplify(Node op, Node defaultVal, int32_t level)
{
  if (level == arity(op))
  {
    return;
  }
  std::vector<Node> erase;
  Node d = defaultVal;
  auto it = d_children.find(Node::null());
  if (it != d_children.end())
  {
    UfModelTreeNode& child = it->second;
    if (!d.isNull() && child.d_nodeValue == d)
    {
      erase.push_back(Node::null());
    }
    else
    {
      child.simplify(op, d, level + 1);
      if (!child.d_nodeValue.isNull() && child.isTotal(op, level + 1))
      {
        d = child.d_nodeValue;
      }
      else
      {
        d = Node::null();
        if (child.isEmpty())
        {
          erase.push_back(Node::null());
        }
      }
    }
  }
  for (auto& [key, child] : d_children)
  {
    if (key.isNull())
    {
      continue;
    }
    if (!d.isNull() && child.d_nodeValue == d)
    {
      erase.push_back(key);
      continue;
    }
    child.simplify(op, d, level + 1);
    if (child.isEmpty())
    {
      erase.push_back(key);
    }
  }
  for (const Node& key : erase)
  {
    d_children.erase(key);
  }
}

bool UfModelTreeNode::isTotal(Node op, int32_t level) const
{
  if (level == arity(op))
  {
    return !d_nodeValue.isNull();
  }
  auto it = d_children.find(Node::null());
  return it != d_children.end() && it->second.isTotal(op, level + 1);
}

void UfModelTreeNode::debugPrint(std::ostream& out,
                                 const TheoryModel* m,
                                 const std::vector<int32_t>& argOrder,
                                 int32_t ind,
                                 int32_t level) const
{
  if (d_children.empty())
  {
    indent(out, ind);
    out << "return " << m->getRepresentative(d_nodeValue) << std::endl;
    return;
  }
  for (const auto& [key, child] : d_children)
  {
    if (!key.isNull())
    {
      indent(out, ind);
      out << "if x_" << argOrder[level] << " == " << key << std::endl;
      child.debugPrint(out, m, argOrder, ind + 2, level + 1);
    }
  }
  auto it = d_children.find(Node::null());
  if (it != d_children.end())
  {
    it->second.debugPrint(out, m, argOrder, ind, level + 1);
  }
}

UfModelTree::UfModelTree(Node op) : d_function(op)
{
  for (int32_t i = 0, k = static_cast<int32_t>(op.getType().getNumChildren())
                          - 1;
       i < k;
       ++i)
  {
    d_argOrder.push_back(i);
  }
}

void UfModelTree::setValue(const TheoryModel* m, Node n, Node v, bool ground)
{
  d_root.setValue(m, n, v, d_argOrder, ground, 0);
}

void UfModelTree::setDefaultValue(const TheoryModel* m, Node v)
{
  d_root.setValue(m, Node::null(), v, d_argOrder, false, 0);
}

void UfModelTree::simplify() { d_root.simplify(d_function, Node::null(), 0); }

Node UfModelTree::getFunctionValue(const std::vector<Node>& args,
                                   Rewriter* r) const
{
  Node body = d_root.getFunctionValue(args, 0, Node::null());
  if (r != nullptr)
  {
    body = r->rewrite(body);
  }
  NodeManager* nm = d_function.getNodeManager();
  return NodeManager::mkNode(
      kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, args), body);
}

Node UfModelTree::getFunctionValue(const std::string& argPrefix,
                                   Rewriter* r) const
{
  TypeNode ftn = d_function.getType();
  std::vector<Node> vars;
  for (uint32_t j = 0, k = ftn.getNumChildren() - 1; j < k; ++j)
  {
    vars.push_back(
        NodeManager::mkBoundVar(argPrefix + std::to_string(j + 1), ftn[j]));
  }
  return getFunctionValue(vars, r);
}

void indent(std::ostream& out, int32_t n)
{
  for (int32_t i = 0; i < n; ++i)
  {
    out << ' ';
  }
}

}  // namespace tovra::internal::theory::uf
