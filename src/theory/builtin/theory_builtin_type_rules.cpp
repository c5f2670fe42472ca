#include "theory/builtin/theory_builtin_type_rules.h"

#include <ostream>

#include "expr/generic_op.h"
#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"

namespace tovra::internal::theory::builtin {

TypeNode EqualityTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode EqualityTypeRule::computeType(NodeManager* nm,
                                       TNode n,
                                       bool check,
                                       std::ostream* errOut)
{
  if (check)
  {
    TypeNode t1 = NodeManager::getType(n[0]);
    TypeNode t2 = NodeManager::getType(n[1]);
    if (!t1.isComparableTo(t2))
    {
      if (errOut != nullptr)
      {
        (*errOut) << "Subexpressions must have the same type:" << std::endl
                  << "Equation: " << n << std::endl
                  << "Type 1: " << t1 << std::endl
                  << "Type 2: " << t2 << std::endl;
      }
      return TypeNode::null();
    }
  }
  return nm->booleanType();
}

TypeNode SExprTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->sExprType();
}

TypeNode SExprTypeRule::computeType(NodeManager* nm,
                                    TNode,
                                    bool,
                                    std::ostream*)
{
  return nm->sExprType();
}

TypeNode UninterpretedSortValueTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode UninterpretedSortValueTypeRule::computeType(NodeManager*,
                                                     TNode n,
                                                     bool,
                                                     std::ostream*)
{
  return n.getConst<UninterpretedSortValue>().getType();
}

TypeNode WitnessTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode WitnessTypeRule::computeType(NodeManager* nm,
                                      TNode n,
                                      bool check,
                                      std::ostream* errOut)
{
  TypeNode t0 = NodeManager::getType(n[0]);
  if (t0 != nm->boundVarListType())
  {
    if (errOut != nullptr)
    {
      (*errOut) << "expected a bound var list for WITNESS expression, got `"
                << t0.toString() << "'";
    }
    return TypeNode::null();
  }
  if (n[0].getNumChildren() != 1)
  {
    if (errOut != nullptr)
    {
      (*errOut) << "expected a bound var list with one argument for WITNESS "
                   "expression";
    }
    return TypeNode::null();
  }
  if (check)
  {
    if (!NodeManager::getType(n[1]).isBoolean())
    {
      if (errOut != nullptr)
      {
        (*errOut) << "expected a body of a WITNESS expression to have Boolean "
                     "type";
      }
      return TypeNode::null();
    }
    if (n.getNumChildren() == 3
        && NodeManager::getType(n[2]) != nm->instPatternListType())
    {
      if (errOut != nullptr)
      {
        (*errOut) << "third argument of witness is not instantiation pattern "
                     "list";
      }
      return TypeNode::null();
    }
  }
  return NodeManager::getType(n[0][0]);
}

TypeNode ApplyIndexedSymbolicTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode ApplyIndexedSymbolicTypeRule::computeType(NodeManager* nm,
                                                   TNode n,
                                                   bool,
                                                   std::ostream*)
{
  Node app = n;
  Node concrete = GenericOp::getConcreteApp(app);
  if (concrete == app)
  {
    // Indices that are not numbers leave the application abstract.
    return nm->mkAbstractType(kind::ABSTRACT_TYPE);
  }
  return NodeManager::getType(concrete);
}

TypeNode TypeOfTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode TypeOfTypeRule::computeType(NodeManager* nm,
                                     TNode,
                                     bool,
                                     std::ostream*)
{
  return nm->builtinOperatorType();
}

}  // namespace tovra::internal::theory::builtin
