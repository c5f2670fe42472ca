#include "theory/datatypes/tuple_utils.h"

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "theory/datatypes/theory_datatypes_utils.h"

namespace tovra::internal::theory::datatypes {

namespace {

/** The constructor of tupleType applied to elements. */
Node mkTuple(const TypeNode& tupleType, const std::vector<Node>& elements)
{
  std::vector<Node> children{tupleType.getDType()[0].getConstructor()};
  children.insert(children.end(), elements.begin(), elements.end());
  return tupleType.getNodeManager()->mkNode(kind::APPLY_CONSTRUCTOR,
                                            children);
}

}  // namespace

bool TupleUtils::checkTypeIndices(const TypeNode& tupleType,
                                  std::vector<unsigned> indices)
{
  size_t n = tupleType.getDType()[0].getNumArgs();
  for (unsigned i : indices)
  {
    if (i >= n)
    {
      return false;
    }
  }
  return true;
}

TypeNode TupleUtils::concatTupleTypes(TypeNode t1, TypeNode t2)
{
  std::vector<TypeNode> types = t1.getTupleTypes();
  std::vector<TypeNode> types2 = t2.getTupleTypes();
  types.insert(types.end(), types2.begin(), types2.end());
  return t1.getNodeManager()->mkTupleType(types);
}

Node TupleUtils::nthElementOfTuple(Node tuple, int n)
{
  if (tuple.getKind() == kind::APPLY_CONSTRUCTOR)
  {
    return tuple[n];
  }
  TypeNode tn = tuple.getType();
  Node sel = utils::getSelector(tn, tn.getDType()[0], n, false);
  return tuple.getNodeManager()->mkNode(kind::APPLY_SELECTOR, sel, tuple);
}

std::vector<Node> TupleUtils::getTupleElements(Node tuple)
{
  std::vector<Node> elements;
  for (uint32_t i = 0, n = tuple.getType().getTupleLength(); i < n; ++i)
  {
    elements.push_back(nthElementOfTuple(tuple, static_cast<int>(i)));
  }
  return elements;
}

std::vector<Node> TupleUtils::getTupleElements(Node tuple1, Node tuple2)
{
  std::vector<Node> elements = getTupleElements(tuple1);
  std::vector<Node> elements2 = getTupleElements(tuple2);
  elements.insert(elements.end(), elements2.begin(), elements2.end());
  return elements;
}

Node TupleUtils::getTupleProjection(const std::vector<unsigned>& indices,
                                    Node tuple)
{
  TypeNode tn = tuple.getType();
  TypeNode ptype = getTupleProjectionType(indices, tn);
  const DTypeConstructor& dc = tn.getDType()[0];
  NodeManager* nm = tuple.getNodeManager();
  std::vector<Node> elements;
  for (unsigned i : indices)
  {
    elements.push_back(
        nm->mkNode(kind::APPLY_SELECTOR, dc[i].getSelector(), tuple));
  }
  return mkTuple(ptype, elements);
}

TypeNode TupleUtils::getTupleProjectionType(
    const std::vector<unsigned>& indices, TypeNode tupleType)
{
  const DTypeConstructor& dc = tupleType.getDType()[0];
  std::vector<TypeNode> types;
  for (unsigned i : indices)
  {
    types.push_back(dc.getArgType(i));
  }
  return tupleType.getNodeManager()->mkTupleType(types);
}

bool TupleUtils::sameProjection(const std::vector<unsigned>& indices,
                                Node tuple1,
                                Node tuple2)
{
  for (unsigned i : indices)
  {
    if (tuple1[i] != tuple2[i])
    {
      return false;
    }
  }
  return true;
}

Node TupleUtils::constructTupleFromElements(TypeNode tupleType,
                                            const std::vector<Node>& elements,
                                            size_t start,
                                            size_t end)
{
  std::vector<Node> slice;
  if (start <= end)
  {
    slice.assign(elements.begin() + start, elements.begin() + end + 1);
  }
  return mkTuple(tupleType, slice);
}

Node TupleUtils::concatTuples(TypeNode tupleType, Node tuple1, Node tuple2)
{
  return mkTuple(tupleType, getTupleElements(tuple1, tuple2));
}

Node TupleUtils::reverseTuple(Node tuple)
{
  std::vector<TypeNode> types = tuple.getType().getTupleTypes();
  std::vector<TypeNode> rtypes(types.rbegin(), types.rend());
  std::vector<Node> elements;
  for (size_t i = types.size(); i > 0; --i)
  {
    elements.push_back(nthElementOfTuple(tuple, static_cast<int>(i - 1)));
  }
  return mkTuple(tuple.getNodeManager()->mkTupleType(rtypes), elements);
}

}  // namespace tovra::internal::theory::datatypes
