#include "theory/sets/theory_sets_type_rules.h"

#include <ostream>

#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/node_manager_attributes.h"
#include "theory/sets/normal_form.h"
#include "theory/sets/sets_type_rule_utils.h"

namespace tovra::internal::theory::sets {

namespace {

/** The set type of an element type. */
TypeNode mkSetType(NodeManager* nm, const TypeNode& elementType)
{
  return nm->mkTypeNode(kind::SET_TYPE, elementType);
}

bool isBooleanOrAbstract(const TypeNode& t)
{
  return t.isBoolean() || t.isFullyAbstract();
}

}  // namespace

bool isMaybeRelation(const TypeNode& t)
{
  if (!isMaybeSet(t))
  {
    return false;
  }
  return !t.isSet() || t.getSetElementType().isMaybeKind(kind::TUPLE_TYPE);
}

bool checkFunctionTypeFor(TNode n,
                          const TypeNode& functionType,
                          const TypeNode& setType,
                          std::ostream* errOut)
{
  TypeNode elementType;
  if (setType.isSet())
  {
    elementType = setType.getSetElementType();
  }
  if (!functionType.isMaybeKind(kind::FUNCTION_TYPE))
  {
    failType(errOut,
             "Operator ",
             n.getKind(),
             " expects a function as a first argument. ",
             "Found a term of type '",
             functionType,
             "'.");
    return false;
  }
  if (functionType.isFunction())
  {
    std::vector<TypeNode> args = functionType.getArgTypes();
    if (args.size() != 1
        || (!elementType.isNull() && !args[0].isComparableTo(elementType)))
    {
      if (errOut != nullptr)
      {
        (*errOut) << "Operator " << n.getKind()
                  << " expects a function whose type is comparable to the "
                     "type of elements in the set";
        if (!elementType.isNull())
        {
          (*errOut) << " (" << elementType << ")";
        }
        (*errOut) << ". Found a function of type '" << functionType << "'.";
      }
      return false;
    }
  }
  return true;
}

TypeNode SetsBinaryOperatorTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode SetsBinaryOperatorTypeRule::computeType(NodeManager* nm,
                                                 TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  TypeNode t0 = NodeManager::getType(n[0]);
  TypeNode t1 = NodeManager::getType(n[1]);
  if (check && (!isMaybeSet(t0) || !isMaybeSet(t1)))
  {
    return failType(errOut, "operator expects a set, argument is not");
  }
  TypeNode lub = t0.leastUpperBound(t1);
  if (lub.isNull())
  {
    return failType(errOut,
                    "Operator ",
                    n.getKind(),
                    " expects two sets of comparable type. Found types '",
                    t0,
                    "' and '",
                    t1,
                    "'.");
  }
  if (lub.isFullyAbstract())
  {
    return nm->mkAbstractType(kind::SET_TYPE);
  }
  return lub;
}

bool SetsBinaryOperatorTypeRule::computeIsConst(NodeManager* nm, TNode n)
{
  return n.getKind() == kind::SET_UNION && NormalForm::checkNormalConstant(n);
}

TypeNode SingletonTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode SingletonTypeRule::computeType(NodeManager* nm,
                                        TNode n,
                                        bool check,
                                        std::ostream* errOut)
{
  return mkSetType(nm, NodeManager::getType(n[0]));
}

bool SingletonTypeRule::computeIsConst(NodeManager* nm, TNode n)
{
  return n[0].isConst();
}

TypeNode EmptySetTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode EmptySetTypeRule::computeType(NodeManager* nm,
                                       TNode n,
                                       bool check,
                                       std::ostream* errOut)
{
  return n.getConst<EmptySet>().getType();
}

TypeNode SubsetTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->booleanType();
}

TypeNode SubsetTypeRule::computeType(NodeManager* nm,
                                     TNode n,
                                     bool check,
                                     std::ostream* errOut)
{
  if (check)
  {
    TypeNode t0 = NodeManager::getType(n[0]);
    TypeNode t1 = NodeManager::getType(n[1]);
    if (!isMaybeSet(t0) || !isMaybeSet(t1))
    {
      return failType(errOut, "set subset operating on non-set");
    }
    if (!t1.isComparableTo(t0))
    {
      return failType(errOut,
                      "set subset operating on sets of incomparable types");
    }
  }
  return nm->booleanType();
}

TypeNode MemberTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->booleanType();
}

TypeNode MemberTypeRule::computeType(NodeManager* nm,
                                     TNode n,
                                     bool check,
                                     std::ostream* errOut)
{
  if (!check)
  {
    return nm->booleanType();
  }
  TypeNode setType = NodeManager::getType(n[1]);
  if (!isMaybeSet(setType))
  {
    return failType(errOut, "checking for membership in a non-set");
  }
  // An abstract set has no element type to compare with: any element may
  // belong to it, and the term's type is Boolean either way.
  if (!setType.isSet())
  {
    return nm->booleanType();
  }
  TypeNode elementType = setType.getSetElementType();
  TypeNode t0 = NodeManager::getType(n[0]);
  if (!t0.isComparableTo(elementType))
  {
    return failType(errOut,
                    "member operating on sets of different types:\n",
                    "child type:  ",
                    t0,
                    "\n",
                    "not type: ",
                    elementType,
                    "\n",
                    "in term : ",
                    n);
  }
  return nm->booleanType();
}

TypeNode InsertTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode InsertTypeRule::computeType(NodeManager* nm,
                                     TNode n,
                                     bool check,
                                     std::ostream* errOut)
{
  size_t last = n.getNumChildren() - 1;
  TypeNode setType = NodeManager::getType(n[last]);
  if (check && !isMaybeSet(setType))
  {
    return failType(errOut, "inserting into a non-set");
  }
  TypeNode elementType;
  if (setType.isSet())
  {
    elementType = setType.getSetElementType();
  }
  for (size_t i = 0; i < last; ++i)
  {
    TypeNode t = NodeManager::getType(n[i]);
    elementType = elementType.isNull() ? t : elementType.leastUpperBound(t);
    if (elementType.isNull())
    {
      return failType(errOut,
                      "type of element should be same as element type of "
                      "set being inserted into");
    }
  }
  return mkSetType(nm, elementType);
}

TypeNode CardTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->integerType();
}

TypeNode CardTypeRule::computeType(NodeManager* nm,
                                   TNode n,
                                   bool check,
                                   std::ostream* errOut)
{
  if (check && !isMaybeSet(NodeManager::getType(n[0])))
  {
    return failType(errOut,
                    "cardinality operates on a set, non-set object found");
  }
  return nm->integerType();
}

TypeNode ComplementTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode ComplementTypeRule::computeType(NodeManager* nm,
                                         TNode n,
                                         bool check,
                                         std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (check && !isMaybeSet(t))
  {
    return failType(errOut,
                    "SET_COMPLEMENT operates on a set, non-set object found");
  }
  return t.isFullyAbstract() ? nm->mkAbstractType(kind::SET_TYPE) : t;
}

TypeNode UniverseSetTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode UniverseSetTypeRule::computeType(NodeManager* nm,
                                          TNode n,
                                          bool check,
                                          std::ostream* errOut)
{
  TypeNode t = n.getAttribute(TypeAttr());
  if (check && !isMaybeSet(t))
  {
    return failType(errOut, "Non-set type found for universe set");
  }
  return t;
}

TypeNode ComprehensionTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode ComprehensionTypeRule::computeType(NodeManager* nm,
                                            TNode n,
                                            bool check,
                                            std::ostream* errOut)
{
  if (check)
  {
    if (n[0].getKind() != kind::BOUND_VAR_LIST)
    {
      return failType(
          errOut, "first argument of set comprehension is not bound var list");
    }
    if (!isBooleanOrAbstract(NodeManager::getType(n[1])))
    {
      return failType(errOut, "body of set comprehension is not Boolean");
    }
  }
  return mkSetType(nm, NodeManager::getType(n[2]));
}

TypeNode ChooseTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode ChooseTypeRule::computeType(NodeManager* nm,
                                     TNode n,
                                     bool check,
                                     std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (check && !isMaybeSet(t))
  {
    return failType(errOut,
                    "SET_CHOOSE operator expects a set, a non-set is found");
  }
  if (t.isAbstract())
  {
    return nm->mkAbstractType(kind::ABSTRACT_TYPE);
  }
  return t.getSetElementType();
}

TypeNode IsSetTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->booleanType();
}

TypeNode IsSetTypeRule::computeType(NodeManager* nm,
                                    TNode n,
                                    bool check,
                                    std::ostream* errOut)
{
  if (check && !isMaybeSet(NodeManager::getType(n[0])))
  {
    return failType(errOut,
                    n.getKind(),
                    " operator expects a set, a non-set is found");
  }
  return nm->booleanType();
}

TypeNode SetMapTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode SetMapTypeRule::computeType(NodeManager* nm,
                                     TNode n,
                                     bool check,
                                     std::ostream* errOut)
{
  TypeNode f = NodeManager::getType(n[0]);
  TypeNode s = NodeManager::getType(n[1]);
  if (check)
  {
    if (!isMaybeSet(s))
    {
      return failType(errOut,
                      "set.map operator expects a set in the second argument, "
                      "a non-set is found");
    }
    if (!checkFunctionTypeFor(n, f, s, errOut))
    {
      return TypeNode::null();
    }
  }
  TypeNode range = f.isFunction() ? f.getRangeType()
                                  : nm->mkAbstractType(kind::ABSTRACT_TYPE);
  return mkSetType(nm, range);
}

TypeNode SetFilterTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode SetFilterTypeRule::computeType(NodeManager* nm,
                                        TNode n,
                                        bool check,
                                        std::ostream* errOut)
{
  TypeNode s = NodeManager::getType(n[1]);
  if (!check)
  {
    return s;
  }
  TypeNode f = NodeManager::getType(n[0]);
  if (!isMaybeSet(s))
  {
    return failType(errOut,
                    "set.filter operator expects a set in the second "
                    "argument, a non-set is found");
  }
  if (!checkFunctionTypeFor(n, f, s, errOut))
  {
    return TypeNode::null();
  }
  if (f.isFunction() && !isBooleanOrAbstract(f.getRangeType()))
  {
    return failType(errOut,
                    "Operator set.filter expects a function returning Bool.");
  }
  return s;
}

TypeNode SetAllSomeTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->booleanType();
}

TypeNode SetAllSomeTypeRule::computeType(NodeManager* nm,
                                         TNode n,
                                         bool check,
                                         std::ostream* errOut)
{
  if (check)
  {
    const char* op = n.getKind() == kind::SET_ALL ? "set.all" : "set.some";
    TypeNode f = NodeManager::getType(n[0]);
    TypeNode s = NodeManager::getType(n[1]);
    if (!isMaybeSet(s))
    {
      return failType(errOut,
                      op,
                      " operator expects a set in the second argument, a "
                      "non-set is found");
    }
    if (!checkFunctionTypeFor(n, f, s, errOut))
    {
      return TypeNode::null();
    }
    if (f.isFunction() && !isBooleanOrAbstract(f.getRangeType()))
    {
      return failType(
          errOut, "Operator ", op, " expects a function returning Bool.");
    }
  }
  return nm->booleanType();
}

TypeNode SetFoldTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode SetFoldTypeRule::computeType(NodeManager* nm,
                                      TNode n,
                                      bool check,
                                      std::ostream* errOut)
{
  TypeNode f = NodeManager::getType(n[0]);
  if (!check)
  {
    return f.isAbstract() ? nm->mkAbstractType(kind::ABSTRACT_TYPE)
                          : f.getRangeType();
  }
  TypeNode s = NodeManager::getType(n[2]);
  if (!s.isSet())
  {
    return failType(errOut,
                    "set.fold operator expects a set in the third argument, "
                    "a non-set is found");
  }
  TypeNode e = s.getSetElementType();
  if (!f.isFunction())
  {
    return failType(errOut,
                    "Operator ",
                    n.getKind(),
                    " expects a function of type  (-> ",
                    e,
                    " T2 T2) as a first argument. ",
                    "Found a term of type '",
                    f,
                    "'.");
  }
  TypeNode r = f.getRangeType();
  std::vector<TypeNode> args = f.getArgTypes();
  if (args.size() != 2 || args[0] != e || args[1] != r)
  {
    return failType(errOut,
                    "Operator ",
                    n.getKind(),
                    " expects a function of type  (-> ",
                    e,
                    " T2 T2). ",
                    "Found a function of type '",
                    f,
                    "'.");
  }
  TypeNode init = NodeManager::getType(n[1]);
  if (init != r)
  {
    return failType(errOut,
                    "Operator ",
                    n.getKind(),
                    " expects an initial value of type ",
                    r,
                    ". Found a term of type '",
                    init,
                    "'.");
  }
  return r;
}

TypeNode SetEmptyOfTypeTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode SetEmptyOfTypeTypeRule::computeType(NodeManager* nm,
                                             TNode n,
                                             bool check,
                                             std::ostream* errOut)
{
  return nm->mkAbstractType(kind::SET_TYPE);
}

}  // namespace tovra::internal::theory::sets
