#include "theory/strings/theory_strings_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "theory/arith/theory_arith_type_rules.h"

namespace tovra::internal::theory::strings {

using arith::isMaybeInteger;

namespace {

/** Writes msg when there is an error stream; the failed type. */
TypeNode fail(std::ostream* errOut, const char* msg)
{
  if (errOut != nullptr)
  {
    (*errOut) << msg;
  }
  return TypeNode::null();
}

/** The same, with the kind of n after msg. */
TypeNode failKind(std::ostream* errOut, const char* msg, TNode n)
{
  if (errOut != nullptr)
  {
    (*errOut) << msg << n.getKind();
  }
  return TypeNode::null();
}

/** The string type or the fully abstract type. */
bool isMaybeString(const TypeNode& tn)
{
  return tn.isString() || tn.isFullyAbstract();
}

/**
 * The least upper bound of the types of all children of n: every one
 * string-like when checking (notLike otherwise), all comparable (else
 * notComparable, also unchecked).
 */
TypeNode upperBoundOfChildren(TNode n,
                              bool check,
                              std::ostream* errOut,
                              const char* notLike,
                              const char* notComparable)
{
  TypeNode r;
  for (TNode c : n)
  {
    TypeNode t = NodeManager::getType(c);
    if (check && !isMaybeStringLike(t))
    {
      return fail(errOut, notLike);
    }
    if (r.isNull())
    {
      r = t;
      continue;
    }
    r = r.leastUpperBound(t);
    if (r.isNull())
    {
      return fail(errOut, notComparable);
    }
  }
  return r;
}

}  // namespace

bool isMaybeStringLike(const TypeNode& tn)
{
  return tn.isString() || tn.isMaybeKind(kind::SEQUENCE_TYPE);
}

TypeNode StringConcatTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode StringConcatTypeRule::computeType(NodeManager*,
                                           TNode n,
                                           bool check,
                                           std::ostream* errOut)
{
  return upperBoundOfChildren(n,
                              check,
                              errOut,
                              "expecting string-like terms in concat",
                              "expecting comparable terms in concat");
}

TypeNode StringReplaceTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode StringReplaceTypeRule::computeType(NodeManager*,
                                            TNode n,
                                            bool check,
                                            std::ostream* errOut)
{
  return upperBoundOfChildren(n,
                              check,
                              errOut,
                              "expecting a string-like term in replace",
                              "expecting comparable string-like terms");
}

TypeNode StringSubstrTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode StringSubstrTypeRule::computeType(NodeManager*,
                                           TNode n,
                                           bool check,
                                           std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (!check)
  {
    return t;
  }
  if (!isMaybeStringLike(t))
  {
    return fail(errOut, "expecting a string-like term in substr");
  }
  if (!isMaybeInteger(NodeManager::getType(n[1])))
  {
    return fail(errOut, "expecting an integer start term in substr");
  }
  if (!isMaybeInteger(NodeManager::getType(n[2])))
  {
    return fail(errOut, "expecting an integer length term in substr");
  }
  return t;
}

TypeNode StringUpdateTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode StringUpdateTypeRule::computeType(NodeManager*,
                                           TNode n,
                                           bool check,
                                           std::ostream* errOut)
{
  TypeNode r =
      NodeManager::getType(n[0]).leastUpperBound(NodeManager::getType(n[2]));
  if (r.isNull())
  {
    return fail(errOut, "expecting compatible string-like terms");
  }
  if (!check)
  {
    return r;
  }
  if (!isMaybeStringLike(r))
  {
    return fail(errOut, "expecting string-like terms in update");
  }
  if (!isMaybeInteger(NodeManager::getType(n[1])))
  {
    return fail(errOut, "expecting an integer start term in update");
  }
  return r;
}

TypeNode StringAtTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode StringAtTypeRule::computeType(NodeManager*,
                                       TNode n,
                                       bool check,
                                       std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (!check)
  {
    return t;
  }
  if (!isMaybeStringLike(t))
  {
    return fail(errOut, "expecting a string-like term in str.at");
  }
  if (!isMaybeInteger(NodeManager::getType(n[1])))
  {
    return fail(errOut, "expecting an integer start term in str.at");
  }
  return t;
}

TypeNode StringIndexOfTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->integerType();
}

TypeNode StringIndexOfTypeRule::computeType(NodeManager* nm,
                                            TNode n,
                                            bool check,
                                            std::ostream* errOut)
{
  if (check)
  {
    TypeNode t = NodeManager::getType(n[0]);
    if (!isMaybeStringLike(t))
    {
      return fail(errOut, "expecting a string-like term in indexof");
    }
    if (!t.isComparableTo(NodeManager::getType(n[1])))
    {
      return fail(errOut,
                  "expecting a term in second argument of indexof that is "
                  "the same type as the first argument");
    }
    if (!isMaybeInteger(NodeManager::getType(n[2])))
    {
      return fail(errOut,
                  "expecting an integer term in third argument of indexof");
    }
  }
  return nm->integerType();
}

TypeNode StringStrToBoolTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode StringStrToBoolTypeRule::computeType(NodeManager* nm,
                                              TNode n,
                                              bool check,
                                              std::ostream* errOut)
{
  if (check)
  {
    TypeNode first;
    for (TNode c : n)
    {
      // Checked: an ill-typed argument reports its own complaint.
      TypeNode t = NodeManager::getType(c, true);
      if (!isMaybeStringLike(t))
      {
        return failKind(
            errOut, "expecting a string-like term in argument of ", n);
      }
      if (first.isNull())
      {
        first = t;
      }
      else if (!t.isComparableTo(first))
      {
        return failKind(
            errOut, "expecting string terms of the same type in ", n);
      }
    }
  }
  return nm->booleanType();
}

TypeNode StringStrToIntTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->integerType();
}

TypeNode StringStrToIntTypeRule::computeType(NodeManager* nm,
                                             TNode n,
                                             bool check,
                                             std::ostream* errOut)
{
  if (check && !isMaybeStringLike(NodeManager::getType(n[0])))
  {
    return failKind(errOut, "expecting a string-like term in argument of ", n);
  }
  return nm->integerType();
}

TypeNode StringStrToStrTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode StringStrToStrTypeRule::computeType(NodeManager*,
                                             TNode n,
                                             bool check,
                                             std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (check && !isMaybeStringLike(t))
  {
    return failKind(errOut, "expecting a string term in argument of ", n);
  }
  return t;
}

TypeNode StringRelationTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode StringRelationTypeRule::computeType(NodeManager* nm,
                                             TNode n,
                                             bool check,
                                             std::ostream* errOut)
{
  if (check)
  {
    TypeNode t = NodeManager::getType(n[0]);
    if (!isMaybeStringLike(t))
    {
      return fail(errOut, "expecting a string-like term in relation");
    }
    if (!t.isComparableTo(NodeManager::getType(n[1])))
    {
      return fail(errOut,
                  "expecting two terms of comparable string-like type in "
                  "relation");
    }
  }
  return nm->booleanType();
}

TypeNode RegExpRangeTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->regExpType();
}

TypeNode RegExpRangeTypeRule::computeType(NodeManager* nm,
                                          TNode n,
                                          bool check,
                                          std::ostream* errOut)
{
  if (check)
  {
    for (TNode c : n)
    {
      if (!isMaybeString(NodeManager::getType(c)))
      {
        return fail(errOut, "expecting a string term in regexp range");
      }
    }
  }
  return nm->regExpType();
}

TypeNode ConstSequenceTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode ConstSequenceTypeRule::computeType(NodeManager* nm,
                                            TNode n,
                                            bool,
                                            std::ostream*)
{
  return nm->mkSequenceType(n.getConst<Sequence>().getType());
}

TypeNode SeqUnitTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode SeqUnitTypeRule::computeType(NodeManager* nm,
                                      TNode n,
                                      bool,
                                      std::ostream*)
{
  return nm->mkSequenceType(NodeManager::getType(n[0]));
}

TypeNode SeqNthTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode SeqNthTypeRule::computeType(NodeManager* nm,
                                     TNode n,
                                     bool check,
                                     std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (check)
  {
    if (!t.isMaybeKind(kind::SEQUENCE_TYPE))
    {
      return fail(errOut, "expecting a string-like term in nth");
    }
    if (!isMaybeInteger(NodeManager::getType(n[1])))
    {
      return fail(errOut, "expecting an integer start term in nth");
    }
  }
  if (t.isAbstract())
  {
    return nm->mkAbstractType(kind::ABSTRACT_TYPE);
  }
  if (t.getKind() == kind::SEQUENCE_TYPE)
  {
    return t.getSequenceElementType();
  }
  return fail(errOut, "expecting a sequence term in nth");
}

TypeNode SeqEmptyOfTypeTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode SeqEmptyOfTypeTypeRule::computeType(NodeManager* nm,
                                             TNode,
                                             bool,
                                             std::ostream*)
{
  return nm->mkAbstractType(kind::SEQUENCE_TYPE);
}

TypeNode StringToRegExpTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->regExpType();
}

TypeNode StringToRegExpTypeRule::computeType(NodeManager* nm,
                                             TNode n,
                                             bool check,
                                             std::ostream* errOut)
{
  if (check && !isMaybeString(NodeManager::getType(n[0])))
  {
    return fail(errOut, "expecting string term in string to regexp");
  }
  return nm->regExpType();
}

bool StringToRegExpTypeRule::computeIsConst(NodeManager*, TNode n)
{
  return n[0].isConst();
}

}  // namespace tovra::internal::theory::strings
