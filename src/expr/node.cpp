#include "expr/node.h"

#include <ostream>
#include <sstream>
#include <utility>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/type_checker.h"
#include "expr/type_checking_exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

template <bool ref_count>
Node NodeTemplate<ref_count>::getOperator() const
{
  switch (getMetaKind())
  {
    case kind::metakind::OPERATOR:
      return Node(getNodeManager()->operatorOf(getKind()));
    case kind::metakind::PARAMETERIZED: return Node(d_nv->getOperator());
    default:
      AlwaysAssert(false) << "getOperator() called on a node of kind "
                          << kind::toString(getKind())
                          << ", which has no operator";
      return Node::null();
  }
}

template <bool ref_count>
TypeNode NodeTemplate<ref_count>::getType(bool check) const
{
  TypeNode t = NodeManager::getType(*this, check, nullptr);
  if (!t.isNull())
  {
    return t;
  }
  // Compute again to collect the failing rule's complaint.
  std::stringstream ss;
  NodeManager::getType(*this, check, &ss);
  throw TypeCheckingExceptionPrivate(*this, ss.str());
}

template <bool ref_count>
bool NodeTemplate<ref_count>::isConst() const
{
  if (isNull())
  {
    return false;
  }
  switch (getMetaKind())
  {
    case kind::metakind::CONSTANT: return true;
    case kind::metakind::VARIABLE: return false;
    default: break;
  }
  NodeManager* nm = getNodeManager();
  expr::attr::AttributeManager* am = nm->getAttributeManager();
  if (am->getAttribute(d_nv, IsConstComputedAttr()))
  {
    return am->getAttribute(d_nv, IsConstAttr());
  }
  bool isConst = expr::TypeChecker::computeIsConst(nm, *this);
  am->setAttribute(d_nv, IsConstAttr(), isConst);
  am->setAttribute(d_nv, IsConstComputedAttr(), true);
  return isConst;
}

template <bool ref_count>
bool NodeTemplate<ref_count>::hasName() const
{
  return getNodeManager()->getAttributeManager()->hasAttribute(d_nv,
                                                               VarNameAttr());
}

template <bool ref_count>
std::string NodeTemplate<ref_count>::getName() const
{
  return getAttribute(VarNameAttr());
}

template <bool ref_count>
SkolemId NodeTemplate<ref_count>::getSkolemId() const
{
  return getNodeManager()->getSkolemManager()->getId(*this);
}

template <bool ref_count>
std::vector<Node> NodeTemplate<ref_count>::getSkolemIndices() const
{
  return getNodeManager()->getSkolemManager()->getIndices(*this);
}

template <bool ref_count>
InternalSkolemId NodeTemplate<ref_count>::getInternalSkolemId() const
{
  return getNodeManager()->getSkolemManager()->getInternalId(*this);
}

namespace {

Node build(NodeManager* nm, Kind k, std::initializer_list<TNode> children)
{
  NodeBuilder nb(nm, k);
  for (TNode c : children)
  {
    nb << c;
  }
  return nb.constructNode();
}

}  // namespace

template <bool ref_count>
Node NodeTemplate<ref_count>::notNode() const
{
  return build(getNodeManager(), kind::NOT, {*this});
}

template <bool ref_count>
Node NodeTemplate<ref_count>::negate() const
{
  if (getKind() == kind::NOT)
  {
    return Node(d_nv->getChild(0));
  }
  return notNode();
}

template <bool ref_count>
Node NodeTemplate<ref_count>::andNode(TNode right) const
{
  return build(getNodeManager(), kind::AND, {*this, right});
}

template <bool ref_count>
Node NodeTemplate<ref_count>::orNode(TNode right) const
{
  return build(getNodeManager(), kind::OR, {*this, right});
}

template <bool ref_count>
Node NodeTemplate<ref_count>::xorNode(TNode right) const
{
  return build(getNodeManager(), kind::XOR, {*this, right});
}

template <bool ref_count>
Node NodeTemplate<ref_count>::eqNode(TNode right) const
{
  return build(getNodeManager(), kind::EQUAL, {*this, right});
}

template <bool ref_count>
Node NodeTemplate<ref_count>::impNode(TNode right) const
{
  return build(getNodeManager(), kind::IMPLIES, {*this, right});
}

template <bool ref_count>
Node NodeTemplate<ref_count>::iteNode(TNode thenpart, TNode elsepart) const
{
  return build(getNodeManager(), kind::ITE, {*this, thenpart, elsepart});
}

template <bool ref_count>
Node NodeTemplate<ref_count>::substitute(TNode node, TNode replacement) const
{
  if (*this == node)
  {
    return Node(replacement);
  }
  SubstitutionCache cache;
  return substitute(node, replacement, cache);
}

namespace {

/** The raw child slots of n that substitution rebuilds (operator first). */
std::vector<TNode> rebuiltSlots(TNode n)
{
  std::vector<TNode> slots;
  if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    slots.push_back(TNode(n.getNodeValue()->getOperator()));
  }
  slots.insert(slots.end(), n.begin(), n.end());
  return slots;
}

}  // namespace

template <bool ref_count>
Node NodeTemplate<ref_count>::substitute(TNode node,
                                         TNode replacement,
                                         SubstitutionCache& cache) const
{
  TNode self = *this;
  if (getNumChildren() == 0 || node == replacement)
  {
    return Node(self);
  }
  auto hit = cache.find(self);
  if (hit != cache.end())
  {
    return Node(hit->second);
  }
  // Post-order with an explicit stack. Only subterms with children that are
  // not the node to replace enter the cache; the nodes built on the way are
  // kept alive until the result holds them.
  auto compound = [&](TNode c) { return c != node && c.getNumChildren() > 0; };
  auto result = [&](TNode c) {
    if (c == node)
    {
      return replacement;
    }
    return compound(c) ? cache[c] : c;
  };
  std::vector<Node> built;
  std::vector<std::pair<TNode, bool>> stack{{self, false}};
  while (!stack.empty())
  {
    auto [t, expanded] = stack.back();
    if (!expanded)
    {
      if (cache.count(t))
      {
        stack.pop_back();
        continue;
      }
      stack.back().second = true;
      for (TNode c : rebuiltSlots(t))
      {
        if (compound(c) && !cache.count(c))
        {
          stack.emplace_back(c, false);
        }
      }
      continue;
    }
    stack.pop_back();
    if (cache.count(t))
    {
      continue;
    }
    std::vector<TNode> slots = rebuiltSlots(t);
    // A term whose slots all stay is its own result: no node is built.
    bool changed = false;
    for (TNode c : slots)
    {
      changed = changed || result(c) != c;
    }
    if (!changed)
    {
      cache[t] = t;
      continue;
    }
    NodeBuilder nb(t.getNodeManager(), t.getKind());
    for (TNode c : slots)
    {
      nb.append(result(c));
    }
    built.push_back(nb.constructNode());
    cache[t] = built.back();
  }
  return Node(cache[self]);
}

template <bool ref_count>
Node NodeTemplate<ref_count>::substituteWith(
    const std::function<bool(TNode, TNode&)>& find,
    SubstitutionCache& cache) const
{
  TNode self = *this;
  std::vector<Node> built;
  std::vector<std::pair<TNode, bool>> stack{{self, false}};
  while (!stack.empty())
  {
    auto [t, expanded] = stack.back();
    if (!expanded)
    {
      if (cache.count(t))
      {
        stack.pop_back();
        continue;
      }
      TNode rep;
      if (find(t, rep))
      {
        cache[t] = rep;
        stack.pop_back();
        continue;
      }
      if (t.getNumChildren() == 0)
      {
        cache[t] = t;
        stack.pop_back();
        continue;
      }
      stack.back().second = true;
      for (TNode c : rebuiltSlots(t))
      {
        if (!cache.count(c))
        {
          stack.emplace_back(c, false);
        }
      }
      continue;
    }
    stack.pop_back();
    if (cache.count(t))
    {
      continue;
    }
    std::vector<TNode> slots = rebuiltSlots(t);
    // A term whose slots all stay is its own result: no node is built.
    bool changed = false;
    for (TNode c : slots)
    {
      changed = changed || cache[c] != c;
    }
    if (!changed)
    {
      cache[t] = t;
      continue;
    }
    NodeBuilder nb(t.getNodeManager(), t.getKind());
    for (TNode c : slots)
    {
      nb.append(cache[c]);
    }
    built.push_back(nb.constructNode());
    cache[t] = built.back();
  }
  return Node(cache[self]);
}

template <bool ref_count>
void NodeTemplate<ref_count>::printAst(std::ostream& out, int indent) const
{
  d_nv->printAst(out, indent);
}

template <bool ref_count>
std::string NodeTemplate<ref_count>::toString() const
{
  return d_nv->toString();
}

std::ostream& operator<<(std::ostream& out, TNode n)
{
  n.getNodeValue()->toStream(out);
  return out;
}

template class NodeTemplate<true>;
template class NodeTemplate<false>;

}  // namespace tovra::internal
