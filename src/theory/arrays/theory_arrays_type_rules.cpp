#include "theory/arrays/theory_arrays_type_rules.h"

#include <ostream>
#include <vector>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "expr/node_manager_attributes.h"
#include "theory/arrays/theory_arrays_rewriter.h"
#include "util/cardinality.h"
#include "util/cardinality_class.h"

namespace tovra::internal::theory::arrays {

namespace {

void complain(std::ostream* errOut, const char* msg)
{
  if (errOut != nullptr)
  {
    (*errOut) << msg;
  }
}

/**
 * Decides the constness of the stores below s bottom-up, so that asking s
 * itself recurses only one level however long the chain is.
 */
void decideInnerConstness(TNode s)
{
  std::vector<TNode> pending;
  while (s.getKind() == kind::STORE && !s.getAttribute(IsConstComputedAttr()))
  {
    pending.push_back(s);
    s = s[0];
  }
  for (auto it = pending.rbegin(); it != pending.rend(); ++it)
  {
    it->isConst();
  }
}

}  // namespace

TypeNode ArraySelectTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode ArraySelectTypeRule::computeType(NodeManager* nm,
                                          TNode n,
                                          bool check,
                                          std::ostream* errOut)
{
  TypeNode arrayType = NodeManager::getType(n[0]);
  if (check)
  {
    if (!arrayType.isMaybeKind(kind::ARRAY_TYPE))
    {
      complain(errOut, "array select operating on non-array");
      return TypeNode::null();
    }
    // A fully abstract array has no index type to compare with.
    if (!arrayType.isAbstract()
        && !NodeManager::getType(n[1]).isComparableTo(
            arrayType.getArrayIndexType()))
    {
      complain(errOut, "array select not indexed with correct type for array");
      return TypeNode::null();
    }
  }
  if (arrayType.isAbstract())
  {
    return nm->mkAbstractType(kind::ABSTRACT_TYPE);
  }
  return arrayType.getArrayConstituentType();
}

TypeNode ArrayStoreTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode ArrayStoreTypeRule::computeType(NodeManager* nm,
                                         TNode n,
                                         bool check,
                                         std::ostream* errOut)
{
  if (n.getKind() == kind::STORE_ALL)
  {
    return n.getConst<ArrayStoreAll>().getType();
  }
  TypeNode arrayType = NodeManager::getType(n[0]);
  if (check && !arrayType.isMaybeKind(kind::ARRAY_TYPE))
  {
    complain(errOut, "array store operating on non-array");
    return TypeNode::null();
  }
  // A fully abstract array stands for an array over the written types.
  bool abstract = arrayType.isAbstract();
  TypeNode indexType = NodeManager::getType(n[1]);
  if (!abstract)
  {
    indexType = indexType.leastUpperBound(arrayType.getArrayIndexType());
  }
  if (indexType.isNull())
  {
    complain(errOut, "array store not indexed with correct type for array");
    return TypeNode::null();
  }
  TypeNode valueType = NodeManager::getType(n[2]);
  if (!abstract)
  {
    valueType = valueType.leastUpperBound(arrayType.getArrayConstituentType());
  }
  if (valueType.isNull())
  {
    complain(errOut, "array store not assigned with correct type for array");
    return TypeNode::null();
  }
  return NodeManager::mkArrayType(indexType, valueType);
}

bool ArrayStoreTypeRule::computeIsConst(NodeManager*, TNode n)
{
  TNode s = n[0];
  TNode i = n[1];
  TNode v = n[2];
  decideInnerConstness(s);
  if (!s.isConst() || !i.isConst() || !v.isConst())
  {
    return false;
  }
  bool inner = s.getKind() == kind::STORE;
  if (inner && !(s[1] < i))
  {
    return false;
  }
  uint32_t depth = 1;
  uint32_t count = 1;
  TNode b = s;
  while (b.getKind() == kind::STORE)
  {
    ++depth;
    if (b[2] == v)
    {
      ++count;
    }
    b = b[0];
  }
  if (b.getKind() != kind::STORE_ALL)
  {
    return false;
  }
  Node d = b.getConst<ArrayStoreAll>().getValue();
  if (v == d)
  {
    return false;
  }
  TypeNode indexType = i.getType();
  CardinalityClass cc = indexType.getCardinalityClass();
  if (cc != CardinalityClass::ONE && cc != CardinalityClass::FINITE)
  {
    return true;
  }
  Cardinality card = indexType.getCardinality();
  if (card.isInfinite())
  {
    return true;
  }
  Node m;
  uint64_t c = 0;
  if (inner)
  {
    m = getMostFrequentValue(s);
    c = getMostFrequentValueCount(s);
  }
  if (count > c || (count == c && v < m))
  {
    m = v;
    c = count;
  }
  bool result;
  switch (card.compare(Cardinality(Integer(depth) + Integer(c))))
  {
    case Cardinality::LESS: result = false; break;
    case Cardinality::EQUAL: result = d < m; break;
    case Cardinality::GREATER: result = true; break;
    default: result = false; break;
  }
  if (result)
  {
    setMostFrequentValue(n, m);
    setMostFrequentValueCount(n, c);
  }
  return result;
}

TypeNode ArrayLambdaTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode ArrayLambdaTypeRule::computeType(NodeManager*,
                                          TNode n,
                                          bool check,
                                          std::ostream* errOut)
{
  TypeNode lambdaType = NodeManager::getType(n[0]);
  if (check && n[0].getKind() != kind::LAMBDA)
  {
    complain(errOut, "array lambda arg is non-lambda");
    return TypeNode::null();
  }
  if (lambdaType.getNumChildren() != 2)
  {
    complain(errOut, "array lambda arg is not unary lambda");
    return TypeNode::null();
  }
  return NodeManager::mkArrayType(lambdaType[0], lambdaType[1]);
}

TypeNode ArrayEqRangeTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode ArrayEqRangeTypeRule::computeType(NodeManager* nm,
                                           TNode n,
                                           bool check,
                                           std::ostream* errOut)
{
  if (!check)
  {
    return nm->booleanType();
  }
  TypeNode first = NodeManager::getType(n[0]);
  TypeNode second = NodeManager::getType(n[1]);
  if (!first.isMaybeKind(kind::ARRAY_TYPE))
  {
    complain(errOut, "first operand of eqrange is not an array");
    return TypeNode::null();
  }
  if (!second.isMaybeKind(kind::ARRAY_TYPE))
  {
    complain(errOut, "second operand of eqrange is not an array");
    return TypeNode::null();
  }
  if (!first.isComparableTo(second))
  {
    complain(errOut, "array types do not match");
    return TypeNode::null();
  }
  // An abstract array leaves the index type to the bounds.
  TypeNode indexType = first.isAbstract() ? NodeManager::getType(n[2])
                                          : first.getArrayIndexType();
  if (!NodeManager::getType(n[2]).isComparableTo(indexType))
  {
    complain(errOut, "eqrange lower index type does not match array index type");
    return TypeNode::null();
  }
  if (!NodeManager::getType(n[3]).isComparableTo(indexType))
  {
    complain(errOut, "eqrange upper index type does not match array index type");
    return TypeNode::null();
  }
  if (!indexType.isMaybeKind(kind::BITVECTOR_TYPE)
      && !indexType.isMaybeKind(kind::FLOATINGPOINT_TYPE)
      && !indexType.isRealOrInt())
  {
    complain(errOut,
         "eqrange only supports bit-vectors, floating-points, integers, and "
         "reals as index type");
    return TypeNode::null();
  }
  return nm->booleanType();
}

}  // namespace tovra::internal::theory::arrays
