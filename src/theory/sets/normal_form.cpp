#include "theory/sets/normal_form.h"

#include "expr/emptyset.h"
#include "expr/node_manager.h"

namespace tovra::internal::theory::sets {

template <bool ref_count>
Node NormalForm::elementsToSet(
    const std::set<NodeTemplate<ref_count>>& elements, const TypeNode& setType)
{
  if (elements.empty())
  {
    return setType.getNodeManager()->mkConst(EmptySet(setType));
  }
  auto it = elements.begin();
  NodeManager* nm = (*it).getNodeManager();
  Node cur = nm->mkNode(kind::SET_SINGLETON, *it);
  for (++it; it != elements.end(); ++it)
  {
    cur = nm->mkNode(
        kind::SET_UNION, nm->mkNode(kind::SET_SINGLETON, *it), cur);
  }
  return cur;
}

template Node NormalForm::elementsToSet(const std::set<TNode>& elements,
                                        const TypeNode& setType);
template Node NormalForm::elementsToSet(const std::set<Node>& elements,
                                        const TypeNode& setType);

std::set<Node> NormalForm::getElementsFromNormalConstant(TNode n)
{
  std::set<Node> elements;
  if (n.getKind() == kind::SET_EMPTY)
  {
    return elements;
  }
  while (n.getKind() == kind::SET_UNION)
  {
    // Each element met is below every element inserted so far.
    elements.insert(elements.begin(), n[0][0]);
    n = n[1];
  }
  elements.insert(elements.begin(), n[0]);
  return elements;
}

bool NormalForm::checkNormalConstant(TNode n)
{
  Kind k = n.getKind();
  if (k == kind::SET_EMPTY)
  {
    return true;
  }
  if (k == kind::SET_SINGLETON)
  {
    return n[0].isConst();
  }
  if (k != kind::SET_UNION)
  {
    return false;
  }
  TNode prev;
  while (n.getKind() == kind::SET_UNION)
  {
    TNode s = n[0];
    if (s.getKind() != kind::SET_SINGLETON || !s[0].isConst()
        || (!prev.isNull() && s[0].getId() >= prev.getId()))
    {
      return false;
    }
    prev = s[0];
    n = n[1];
  }
  return n.getKind() == kind::SET_SINGLETON && n[0].isConst()
         && n[0].getId() < prev.getId();
}

Node NormalForm::mkBop(Kind k,
                       const std::vector<Node>& terms,
                       const TypeNode& setType,
                       size_t start)
{
  size_t n = terms.size();
  if (start >= n)
  {
    return setType.getNodeManager()->mkConst(EmptySet(setType));
  }
  // Built from the innermost term outwards, without recursion.
  Node cur = terms[n - 1];
  for (size_t i = n - 1; i > start; --i)
  {
    cur = terms[i - 1].getNodeManager()->mkNode(k, terms[i - 1], cur);
  }
  return cur;
}

Node NormalForm::getCharacteristicSet(NodeManager* nm, Node s, uint64_t size)
{
  TypeNode setType = s.getType();
  if (size == 0)
  {
    return nm->mkConst(EmptySet(setType));
  }
  Node c;
  for (uint64_t i = 0; i < size; ++i)
  {
    Node r = c.isNull() ? s : nm->mkNode(kind::SET_MINUS, s, c);
    Node x = nm->mkNode(kind::SET_SINGLETON, nm->mkNode(kind::SET_CHOOSE, r));
    c = c.isNull() ? x : nm->mkNode(kind::SET_UNION, c, x);
  }
  return c;
}

}  // namespace tovra::internal::theory::sets
