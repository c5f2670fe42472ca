#include "expr/aci_norm.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "expr/nary_term_attributes.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "expr/skolem_manager.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::expr {

bool isAssocCommIdem(Kind k)
{
  switch (k)
  {
    case kind::AND:
    case kind::OR:
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::REGEXP_UNION:
    case kind::REGEXP_INTER: return true;
    default: return false;
  }
}

bool isAssocComm(Kind k)
{
  switch (k)
  {
    case kind::BITVECTOR_XOR:
    case kind::FINITE_FIELD_ADD:
    case kind::FINITE_FIELD_MULT:
    case kind::SEP_STAR: return true;
    default: return false;
  }
}

bool isAssoc(Kind k)
{
  switch (k)
  {
    case kind::BITVECTOR_CONCAT:
    case kind::STRING_CONCAT:
    case kind::REGEXP_CONCAT: return true;
    default: return isAssocCommIdem(k) || isAssocComm(k);
  }
}

bool isAbsorb(Kind k)
{
  switch (k)
  {
    case kind::AND:
    case kind::OR:
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::REGEXP_CONCAT:
    case kind::REGEXP_UNION:
    case kind::REGEXP_INTER: return true;
    default: return false;
  }
}

namespace {

Node mkBv(NodeManager* nm, const TypeNode& tn, bool ones, uint32_t value = 0)
{
  uint32_t width = tn.getBitVectorSize();
  return nm->mkConst(ones ? BitVector::mkOnes(width) : BitVector(width, value));
}

Node mkFf(NodeManager* nm, const TypeNode& tn, int32_t value)
{
  return nm->mkConst(FiniteFieldValue(Integer(value), FfSize(tn.getFfSize())));
}

Node mkNullary(NodeManager* nm, Kind k)
{
  return NodeBuilder(nm, k).constructNode();
}

}  // namespace

Node getNullTerminator(NodeManager* nm, Kind k, TypeNode tn)
{
  switch (k)
  {
    case kind::AND: return nm->mkConst(true);
    case kind::OR: return nm->mkConst(false);
    // The separating conjunction of nothing holds exactly on the empty heap.
    case kind::SEP_STAR:
      return nm->mkNullaryOperator(nm->booleanType(), kind::SEP_EMP);
    case kind::ADD: return nm->mkConstInt(Rational(0));
    case kind::MULT:
    case kind::NONLINEAR_MULT: return nm->mkConstInt(Rational(1));
    case kind::BITVECTOR_CONCAT:
      return nm->getSkolemManager()->mkSkolemFunction(SkolemId::BV_EMPTY);
    case kind::BITVECTOR_AND:
      return tn.isBitVector() ? mkBv(nm, tn, true) : Node::null();
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_XOR:
    case kind::BITVECTOR_ADD:
      return tn.isBitVector() ? mkBv(nm, tn, false) : Node::null();
    case kind::BITVECTOR_MULT:
      return tn.isBitVector() ? mkBv(nm, tn, false, 1) : Node::null();
    case kind::FINITE_FIELD_MULT:
      return tn.isFiniteField() ? mkFf(nm, tn, 1) : Node::null();
    case kind::FINITE_FIELD_ADD:
      return tn.isFiniteField() ? mkFf(nm, tn, 0) : Node::null();
    case kind::STRING_CONCAT:
      if (tn.isString())
      {
        return nm->mkConst(String(""));
      }
      if (tn.isStringLike())
      {
        return nm->mkConst(Sequence(tn.getSequenceElementType(), {}));
      }
      return Node::null();
    case kind::REGEXP_CONCAT:
      return nm->mkNode(kind::STRING_TO_REGEXP, nm->mkConst(String("")));
    case kind::REGEXP_UNION: return mkNullary(nm, kind::REGEXP_NONE);
    case kind::REGEXP_INTER: return mkNullary(nm, kind::REGEXP_ALL);
    default: return Node::null();
  }
}

Node getZeroElement(NodeManager* nm, Kind k, TypeNode tn)
{
  switch (k)
  {
    case kind::AND:
    case kind::SEP_STAR: return nm->mkConst(false);
    case kind::OR: return nm->mkConst(true);
    case kind::MULT:
    case kind::NONLINEAR_MULT: return nm->mkConstInt(Rational(0));
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_MULT:
      return tn.isBitVector() ? mkBv(nm, tn, false) : Node::null();
    case kind::BITVECTOR_OR:
      return tn.isBitVector() ? mkBv(nm, tn, true) : Node::null();
    case kind::REGEXP_CONCAT:
    case kind::REGEXP_INTER: return mkNullary(nm, kind::REGEXP_NONE);
    case kind::REGEXP_UNION: return mkNullary(nm, kind::REGEXP_ALL);
    default: return Node::null();
  }
}

Node getACINormalForm(Node a)
{
  NodeManager* nm = a.getNodeManager();
  Node cached = a.getAttribute(NormalFormAttr());
  if (!cached.isNull())
  {
    return cached;
  }
  Kind k = a.getKind();
  bool sorted = isAssocCommIdem(k) || isAssocComm(k);
  bool keepDuplicates = !isAssocCommIdem(k);
  // Only the neutral elements of these kinds depend on the type.
  bool typed = k == kind::BITVECTOR_AND || k == kind::BITVECTOR_OR
               || k == kind::BITVECTOR_XOR || k == kind::FINITE_FIELD_ADD
               || k == kind::FINITE_FIELD_MULT || k == kind::STRING_CONCAT;
  Node nt = isAssoc(k) ? getNullTerminator(
                nm, k, typed ? a.getType(false) : TypeNode::null())
                       : Node::null();
  if (nt.isNull())
  {
    nm->setAttribute(a, NormalFormAttr(), a);
    return a;
  }
  // The first child on top: flattening keeps the order of the arguments.
  std::vector<TNode> stack(a.begin(), a.end());
  std::reverse(stack.begin(), stack.end());
  std::vector<Node> children;
  std::unordered_set<TNode> seen;
  while (!stack.empty())
  {
    TNode c = stack.back();
    stack.pop_back();
    if (c == nt)
    {
      continue;
    }
    if (c.getKind() == k)
    {
      size_t top = stack.size();
      stack.insert(stack.end(), c.begin(), c.end());
      std::reverse(stack.begin() + top, stack.end());
      continue;
    }
    if (keepDuplicates || seen.insert(c).second)
    {
      children.push_back(c);
    }
  }
  if (sorted)
  {
    std::sort(children.begin(), children.end());
  }
  Node result;
  if (children.empty())
  {
    result = nt;
  }
  else if (children.size() == 1)
  {
    result = children[0];
  }
  else
  {
    result = nm->mkNode(k, children);
  }
  nm->setAttribute(a, NormalFormAttr(), result);
  return result;
}

bool isACINorm(Node a, Node b)
{
  Node an = getACINormalForm(a);
  Node bn = getACINormalForm(b);
  if (a.getKind() != b.getKind())
  {
    // One side collapsed to an argument or to the neutral element.
    return a == bn || b == an;
  }
  return an == bn;
}

bool isAbsorb(Node a, Node zero)
{
  Kind k = a.getKind();
  if (!isAbsorb(k))
  {
    return false;
  }
  NodeManager* nm = a.getNodeManager();
  std::vector<TNode> stack{a};
  std::unordered_set<TNode> expanded;
  while (!stack.empty())
  {
    TNode c = stack.back();
    if (c.getAttribute(AbsorbComputedAttr()))
    {
      stack.pop_back();
      continue;
    }
    if (expanded.insert(c).second)
    {
      for (TNode child : c)
      {
        if (child.getKind() == k)
        {
          stack.push_back(child);
        }
      }
      continue;
    }
    stack.pop_back();
    bool absorbed = false;
    for (TNode child : c)
    {
      if (child == zero
          || (child.getKind() == k && child.getAttribute(AbsorbAttr())))
      {
        absorbed = true;
        break;
      }
    }
    nm->setAttribute(c, AbsorbAttr(), absorbed);
    nm->setAttribute(c, AbsorbComputedAttr(), true);
  }
  return a.getAttribute(AbsorbAttr());
}

}  // namespace tovra::internal::expr
