#include "theory/quantifiers/theory_quantifiers_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "theory/quantifiers/inst_strategy_pool.h"

namespace tovra::internal::theory::quantifiers {

namespace {

TypeNode fail(std::ostream* errOut, const char* msg)
{
  if (errOut != nullptr)
  {
    (*errOut) << msg;
  }
  return TypeNode::null();
}

TypeNode typeOf(TNode n)
{
  return NodeManager::getType(n, false);
}

}  // namespace

TypeNode QuantifierTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode QuantifierTypeRule::computeType(NodeManager* nm,
                                         TNode n,
                                         bool check,
                                         std::ostream* errOut)
{
  if (!check)
  {
    return nm->booleanType();
  }
  if (typeOf(n[0]) != nm->boundVarListType())
  {
    return fail(errOut, "first argument of quantifier is not bound var list");
  }
  TypeNode bodyType = typeOf(n[1]);
  if (!bodyType.isBoolean() && !bodyType.isFullyAbstract())
  {
    return fail(errOut, "body of quantifier is not boolean");
  }
  if (n.getNumChildren() == 3)
  {
    if (typeOf(n[2]) != nm->instPatternListType())
    {
      return fail(
          errOut,
          "third argument of quantifier is not instantiation pattern list");
    }
    for (TNode p : n[2])
    {
      if (p.getKind() == kind::INST_POOL
          && !InstStrategyPool::hasProductSemantics(n, p)
          && !InstStrategyPool::hasTupleSemantics(n, p))
      {
        return fail(errOut,
                    "expected number of arguments to pool to be the same as "
                    "the number of bound variables of the quantified "
                    "formula");
      }
    }
  }
  return nm->booleanType();
}

TypeNode QuantifierBoundVarListTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->boundVarListType();
}

TypeNode QuantifierBoundVarListTypeRule::computeType(NodeManager* nm,
                                                     TNode n,
                                                     bool check,
                                                     std::ostream* errOut)
{
  if (check)
  {
    for (TNode child : n)
    {
      if (child.getKind() != kind::BOUND_VARIABLE)
      {
        return fail(errOut, "argument of bound var list is not bound variable");
      }
    }
  }
  return nm->boundVarListType();
}

TypeNode QuantifierInstPatternTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->instPatternType();
}

TypeNode QuantifierInstPatternTypeRule::computeType(NodeManager* nm,
                                                    TNode n,
                                                    bool check,
                                                    std::ostream* errOut)
{
  if (check)
  {
    TNode p = n[0];
    if (p.getMetaKind() == kind::metakind::VARIABLE
        && p.getKind() != kind::BOUND_VARIABLE && typeOf(p).isFunction())
    {
      return fail(errOut, "Pattern must be a list of fully-applied terms.");
    }
  }
  return nm->instPatternType();
}

TypeNode QuantifierAnnotationTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->instPatternType();
}

TypeNode QuantifierAnnotationTypeRule::computeType(NodeManager* nm,
                                                   TNode n,
                                                   bool check,
                                                   std::ostream* errOut)
{
  if (!check)
  {
    return nm->instPatternType();
  }
  switch (n.getKind())
  {
    case kind::INST_POOL:
      for (TNode c : n)
      {
        if (!typeOf(c).isSet())
        {
          throw TypeCheckingExceptionPrivate(n, "Expecting a set as argument.");
        }
      }
      break;
    case kind::INST_ATTRIBUTE:
      if (n.getNumChildren() > 1 && n[0].getKind() != kind::CONST_STRING)
      {
        throw TypeCheckingExceptionPrivate(
            n[0], "Expecting a keyword at the head of INST_ATTRIBUTE.");
      }
      break;
    case kind::INST_ADD_TO_POOL:
    case kind::SKOLEM_ADD_TO_POOL:
    {
      TypeNode pool = typeOf(n[1]);
      if (!pool.isSet())
      {
        throw TypeCheckingExceptionPrivate(n, "Expecting a set as argument.");
      }
      if (pool.getSetElementType() != typeOf(n[0]))
      {
        return fail(errOut,
                    "expected the term added to a pool to have the element "
                    "type of the pool");
      }
      break;
    }
    default: break;
  }
  return nm->instPatternType();
}

TypeNode QuantifierInstPatternListTypeRule::preComputeType(NodeManager* nm,
                                                           TNode)
{
  return nm->instPatternListType();
}

TypeNode QuantifierInstPatternListTypeRule::computeType(NodeManager* nm,
                                                        TNode n,
                                                        bool check,
                                                        std::ostream* errOut)
{
  if (check)
  {
    for (TNode c : n)
    {
      switch (c.getKind())
      {
        case kind::INST_PATTERN:
        case kind::INST_NO_PATTERN:
        case kind::INST_ATTRIBUTE:
        case kind::INST_POOL:
        case kind::INST_ADD_TO_POOL:
        case kind::SKOLEM_ADD_TO_POOL: break;
        default:
          return fail(
              errOut,
              "argument of inst pattern list is not a legal quantifiers "
              "annotation");
      }
    }
  }
  return nm->instPatternListType();
}

TypeNode QuantifierOracleFormulaGenTypeRule::preComputeType(NodeManager* nm,
                                                            TNode)
{
  return nm->booleanType();
}

TypeNode QuantifierOracleFormulaGenTypeRule::computeType(NodeManager* nm,
                                                         TNode n,
                                                         bool check,
                                                         std::ostream* errOut)
{
  if (check)
  {
    if (!typeOf(n[0]).isBoolean())
    {
      return fail(errOut, "expected Boolean for oracle interface assumption");
    }
    if (!typeOf(n[1]).isBoolean())
    {
      return fail(errOut, "expected Boolean for oracle interface constraint");
    }
  }
  return nm->booleanType();
}

}  // namespace tovra::internal::theory::quantifiers
