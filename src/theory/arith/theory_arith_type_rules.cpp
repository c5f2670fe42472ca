#include "theory/arith/theory_arith_type_rules.h"

#include <ostream>

#include "expr/int_and.h"
#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "util/rational.h"

namespace tovra::internal::theory::arith {

namespace {

void complain(std::ostream* errOut, const char* msg)
{
  if (errOut != nullptr)
  {
    (*errOut) << msg;
  }
}

}  // namespace

bool isMaybeRealOrInt(const TypeNode& tn)
{
  return tn.isRealOrInt() || tn.isFullyAbstract();
}

bool isMaybeInteger(const TypeNode& tn)
{
  return tn.isInteger() || tn.isFullyAbstract();
}

TypeNode ArithConstantTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode ArithConstantTypeRule::computeType(NodeManager* nm,
                                            TNode n,
                                            bool check,
                                            std::ostream*)
{
  if (n.getKind() == kind::CONST_RATIONAL)
  {
    return nm->realType();
  }
  if (check && !n.getConst<Rational>().isIntegral())
  {
    throw TypeCheckingExceptionPrivate(
        n, "making an integer constant from a non-integral rational");
  }
  return nm->integerType();
}

TypeNode ArithRealAlgebraicNumberOpTypeRule::preComputeType(NodeManager* nm,
                                                            TNode)
{
  return nm->realType();
}

TypeNode ArithRealAlgebraicNumberOpTypeRule::computeType(NodeManager* nm,
                                                         TNode,
                                                         bool,
                                                         std::ostream*)
{
  return nm->realType();
}

TypeNode ArithRealAlgebraicNumberTypeRule::preComputeType(NodeManager* nm,
                                                          TNode)
{
  return nm->realType();
}

TypeNode ArithRealAlgebraicNumberTypeRule::computeType(NodeManager* nm,
                                                       TNode,
                                                       bool,
                                                       std::ostream*)
{
  return nm->realType();
}

TypeNode ArithOperatorTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode ArithOperatorTypeRule::computeType(NodeManager* nm,
                                            TNode n,
                                            bool check,
                                            std::ostream* errOut)
{
  bool allInteger = true;
  bool anyAbstract = false;
  for (TNode c : n)
  {
    TypeNode tn = NodeManager::getType(c);
    if (tn.isAbstract())
    {
      anyAbstract = true;
    }
    else if (!tn.isInteger())
    {
      allInteger = false;
    }
    if (check)
    {
      if (!isMaybeRealOrInt(tn))
      {
        complain(errOut, "expecting an arithmetic subterm");
        return TypeNode::null();
      }
    }
    else if (!tn.isAbstract() && !tn.isInteger())
    {
      break;
    }
  }
  Kind k = n.getKind();
  if (k == kind::DIVISION || k == kind::DIVISION_TOTAL)
  {
    return nm->realType();
  }
  if (anyAbstract)
  {
    return nm->mkAbstractType(kind::ABSTRACT_TYPE);
  }
  return allInteger ? nm->integerType() : nm->realType();
}

TypeNode ArithRelationTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode ArithRelationTypeRule::computeType(NodeManager* nm,
                                            TNode n,
                                            bool check,
                                            std::ostream* errOut)
{
  if (check
      && (!isMaybeRealOrInt(NodeManager::getType(n[0]))
          || !isMaybeRealOrInt(NodeManager::getType(n[1]))))
  {
    complain(errOut, "expecting an arithmetic subterm for arithmetic relation");
    return TypeNode::null();
  }
  return nm->booleanType();
}

TypeNode RealNullaryOperatorTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode RealNullaryOperatorTypeRule::computeType(NodeManager*,
                                                  TNode n,
                                                  bool,
                                                  std::ostream* errOut)
{
  TypeNode tn = n.getAttribute(TypeAttr());
  if (!tn.isReal())
  {
    complain(errOut, "expecting real type");
    return TypeNode::null();
  }
  return tn;
}

TypeNode IAndTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->integerType();
}

TypeNode IAndTypeRule::computeType(NodeManager* nm,
                                   TNode n,
                                   bool check,
                                   std::ostream* errOut)
{
  if (check)
  {
    uint32_t k = n.getOperator().getConst<IntAnd>().d_size;
    if (k == 0)
    {
      if (errOut != nullptr)
      {
        (*errOut) << "iand must be indexed by a positive integer. Index is: "
                  << k;
      }
      return TypeNode::null();
    }
    if (!isMaybeInteger(NodeManager::getType(n[0]))
        || !isMaybeInteger(NodeManager::getType(n[1])))
    {
      complain(errOut, "expecting integer terms");
      return TypeNode::null();
    }
  }
  return nm->integerType();
}

TypeNode PowTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

// Only arithmetic bases and exponents: a power of Booleans, or of any other
// common type, is ill-typed.
TypeNode PowTypeRule::computeType(NodeManager*,
                                  TNode n,
                                  bool,
                                  std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]).leastUpperBound(
      NodeManager::getType(n[1]));
  if (t.isNull() || !isMaybeRealOrInt(t))
  {
    complain(errOut, "expecting same arithmetic types to POW");
    return TypeNode::null();
  }
  return t;
}

TypeNode IndexedRootPredicateTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode IndexedRootPredicateTypeRule::computeType(NodeManager* nm,
                                                   TNode n,
                                                   bool check,
                                                   std::ostream* errOut)
{
  if (check)
  {
    if (!NodeManager::getType(n[0]).isBoolean())
    {
      complain(errOut, "expecting boolean term as first argument");
      return TypeNode::null();
    }
    if (!NodeManager::getType(n[1]).isRealOrInt())
    {
      complain(errOut, "expecting polynomial as second argument");
      return TypeNode::null();
    }
  }
  return nm->booleanType();
}

}  // namespace tovra::internal::theory::arith
