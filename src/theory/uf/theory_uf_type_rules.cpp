#include "theory/uf/theory_uf_type_rules.h"

#include <ostream>

#include "expr/cardinality_constraint.h"
#include "expr/function_array_const.h"
#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "util/bitvector.h"

namespace tovra::internal::theory::uf {

namespace {

void complain(std::ostream* errOut, const char* msg)
{
  if (errOut != nullptr)
  {
    (*errOut) << msg;
  }
}

}  // namespace

TypeNode UfTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode UfTypeRule::computeType(NodeManager* nm,
                                 TNode n,
                                 bool check,
                                 std::ostream* errOut)
{
  TNode f = n.getOperator();
  TypeNode fType = NodeManager::getType(f);
  if (!fType.isFunction())
  {
    if (fType.isMaybeKind(kind::FUNCTION_TYPE))
    {
      return nm->mkAbstractType(kind::ABSTRACT_TYPE);
    }
    complain(errOut, "operator does not have function type");
    return TypeNode::null();
  }
  uint32_t nargs = n.getNumChildren();
  if (nargs >= fType.getNumChildren())
  {
    complain(errOut, "too many arguments to operator");
    return TypeNode::null();
  }
  if (check)
  {
    for (uint32_t i = 0; i < nargs; ++i)
    {
      TypeNode argType = NodeManager::getType(n[i]);
      TypeNode expected = fType[i];
      if (!argType.isComparableTo(expected))
      {
        if (errOut != nullptr)
        {
          (*errOut) << "argument type is not the type of the function's "
                       "argument "
                    << "type:\n"
                    << "argument:  " << n[i] << "\n"
                    << "has type:  ";
          {
            // The types in full, whatever the stream's settings.
            options::ioutils::Scope scope(*errOut);
            options::ioutils::applyDagThresh(*errOut, 0);
            (*errOut) << argType << "\n"
                      << "not type: " << expected << "\n";
          }
          (*errOut) << "in term : " << n;
        }
        return TypeNode::null();
      }
    }
  }
  if (nargs + 1 == fType.getNumChildren())
  {
    return fType.getRangeType();
  }
  std::vector<TypeNode> rest;
  for (uint32_t i = nargs, k = fType.getNumChildren() - 1; i < k; ++i)
  {
    rest.push_back(fType[i]);
  }
  return nm->mkFunctionType(rest, fType.getRangeType());
}

TypeNode LambdaTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode LambdaTypeRule::computeType(NodeManager* nm,
                                     TNode n,
                                     bool,
                                     std::ostream* errOut)
{
  TypeNode t0 = NodeManager::getType(n[0]);
  if (t0 != nm->boundVarListType())
  {
    if (errOut != nullptr)
    {
      (*errOut) << "expected a bound var list for LAMBDA expression, got `"
                << t0.toString() << "'";
    }
    return TypeNode::null();
  }
  std::vector<TypeNode> argTypes;
  for (TNode v : n[0])
  {
    argTypes.push_back(NodeManager::getType(v));
  }
  return nm->mkFunctionType(argTypes, NodeManager::getType(n[1]));
}

TypeNode HoApplyTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode HoApplyTypeRule::computeType(NodeManager* nm,
                                      TNode n,
                                      bool check,
                                      std::ostream* errOut)
{
  TypeNode fType = NodeManager::getType(n[0]);
  if (!fType.isFunction())
  {
    if (fType.isMaybeKind(kind::FUNCTION_TYPE))
    {
      return nm->mkAbstractType(kind::ABSTRACT_TYPE);
    }
    complain(errOut, "first argument does not have function type");
    return TypeNode::null();
  }
  if (check && !NodeManager::getType(n[1]).isComparableTo(fType[0]))
  {
    complain(errOut, "argument does not match function type");
    return TypeNode::null();
  }
  if (fType.getNumChildren() == 2)
  {
    return fType.getRangeType();
  }
  std::vector<TypeNode> rest;
  for (uint32_t i = 1, k = fType.getNumChildren(); i < k; ++i)
  {
    rest.push_back(fType[i]);
  }
  return nm->mkFunctionType(rest);
}

TypeNode CardinalityConstraintOpTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode CardinalityConstraintOpTypeRule::computeType(NodeManager* nm,
                                                      TNode n,
                                                      bool check,
                                                      std::ostream* errOut)
{
  if (check)
  {
    const CardinalityConstraint& cc = n.getConst<CardinalityConstraint>();
    if (!cc.getType().isUninterpretedSort())
    {
      complain(errOut, "cardinality constraint must apply to uninterpreted sort");
      return TypeNode::null();
    }
    if (cc.getUpperBound().sgn() != 1)
    {
      complain(errOut, "cardinality constraint must be positive");
      return TypeNode::null();
    }
  }
  return nm->builtinOperatorType();
}

TypeNode CombinedCardinalityConstraintOpTypeRule::preComputeType(NodeManager*,
                                                                 TNode)
{
  return TypeNode::null();
}

TypeNode CombinedCardinalityConstraintOpTypeRule::computeType(
    NodeManager* nm, TNode n, bool check, std::ostream* errOut)
{
  if (check
      && n.getConst<CombinedCardinalityConstraint>().getUpperBound().sgn() != 1)
  {
    complain(errOut, "combined cardinality constraint must be positive");
    return TypeNode::null();
  }
  return nm->builtinOperatorType();
}

TypeNode FunctionArrayConstTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode FunctionArrayConstTypeRule::computeType(NodeManager*,
                                                 TNode n,
                                                 bool,
                                                 std::ostream*)
{
  return n.getConst<FunctionArrayConst>().getType();
}

TypeNode BitVectorConversionTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  if (n.getKind() == kind::INT_TO_BITVECTOR)
  {
    return nm->mkBitVectorType(
        n.getOperator().getConst<IntToBitVector>().d_size);
  }
  return nm->integerType();
}

TypeNode BitVectorConversionTypeRule::computeType(NodeManager* nm,
                                                  TNode n,
                                                  bool check,
                                                  std::ostream* errOut)
{
  if (n.getKind() == kind::INT_TO_BITVECTOR)
  {
    uint32_t width = n.getOperator().getConst<IntToBitVector>().d_size;
    TypeNode t = NodeManager::getType(n[0]);
    if (check && !t.isInteger() && !t.isFullyAbstract())
    {
      complain(errOut, "expecting integer term");
      return TypeNode::null();
    }
    return nm->mkBitVectorType(width);
  }
  if (check && !NodeManager::getType(n[0]).isMaybeKind(kind::BITVECTOR_TYPE))
  {
    complain(errOut, "expecting bit-vector term");
    return TypeNode::null();
  }
  return nm->integerType();
}

TypeNode IntToBitVectorOpTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode IntToBitVectorOpTypeRule::computeType(NodeManager* nm,
                                               TNode n,
                                               bool,
                                               std::ostream* errOut)
{
  if (n.getConst<IntToBitVector>().d_size == 0)
  {
    complain(errOut, "expecting bit-width > 0");
    return TypeNode::null();
  }
  return nm->builtinOperatorType();
}

TypeNode DistinctTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode DistinctTypeRule::computeType(NodeManager* nm,
                                       TNode n,
                                       bool check,
                                       std::ostream* errOut)
{
  if (check)
  {
    TypeNode joined = NodeManager::getType(n[0]);
    for (uint32_t i = 1, k = n.getNumChildren(); i < k; ++i)
    {
      joined = joined.leastUpperBound(NodeManager::getType(n[i]));
      if (joined.isNull())
      {
        complain(errOut, "Not all arguments are of the same type");
        return TypeNode::null();
      }
    }
  }
  return nm->booleanType();
}

}  // namespace tovra::internal::theory::uf
