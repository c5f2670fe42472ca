// Type rules of the operators whose result has one fixed type and whose
// arguments each must have one fixed type (integer division, transcendental
// functions, several string and regular-expression operators): one rule
// template over a result tag and argument checkers instead of a rule class
// per operator.
#ifndef TOVRA__EXPR__SIMPLE_TYPE_RULE_H
#define TOVRA__EXPR__SIMPLE_TYPE_RULE_H

#include <cstdint>
#include <iosfwd>

#include "expr/node.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"

namespace tovra::internal::expr {

/** A result tag: the type a rule returns, made by the node manager. */
template <TypeNode (NodeManager::*MkType)()>
struct RType
{
  static TypeNode mkType(NodeManager* nm) { return (nm->*MkType)(); }
};
using RBool = RType<&NodeManager::booleanType>;
using RInteger = RType<&NodeManager::integerType>;
using RReal = RType<&NodeManager::realType>;
using RString = RType<&NodeManager::stringType>;
using RRegExp = RType<&NodeManager::regExpType>;

namespace simple_type_rule {

/**
 * Whether argument i of n (counted after the operator of a parameterised
 * kind) has a type for which isType holds, or the fully abstract type.
 */
bool argHasType(TNode n, uint64_t i, bool (TypeNode::*isType)() const);
/** Writes the complaint about the argument at a named position. */
void reportPosition(std::ostream* errOut, const char* name, uint64_t i, TNode n);
/** Writes the complaint about the argument at an index. */
void reportIndex(std::ostream* errOut, const char* name, uint64_t i, TNode n);

}  // namespace simple_type_rule

/*
 * Argument checkers. The name is what a complaint calls the expected type.
 */
template <bool (TypeNode::*IsType)() const>
struct ArgOfType
{
  static bool checkArg(TNode n, uint64_t i)
  {
    return simple_type_rule::argHasType(n, i, IsType);
  }
};
struct AInteger : ArgOfType<&TypeNode::isInteger>
{
  static constexpr const char* s_name = "integer";
};
/** The integer type is not accepted. */
struct AReal : ArgOfType<&TypeNode::isReal>
{
  static constexpr const char* s_name = "real";
};
struct ARealOrInteger : ArgOfType<&TypeNode::isRealOrInt>
{
  static constexpr const char* s_name = "real or integer";
};
/** Sequence types are not accepted. */
struct AString : ArgOfType<&TypeNode::isString>
{
  static constexpr const char* s_name = "string";
};
struct ARegExp : ArgOfType<&TypeNode::isRegExp>
{
  static constexpr const char* s_name = "regexp";
};
/** No argument at this position: nothing is read. */
struct ANone
{
  static constexpr const char* s_name = nullptr;
  static bool checkArg(TNode, uint64_t) { return true; }
};

/**
 * Result R; the first three arguments checked by A1, A2 and A3. Only the
 * positions of checkers other than ANone are read.
 */
template <class R, class A1, class A2 = ANone, class A3 = ANone>
class SimpleTypeRule
{
 public:
  /** R, whatever the children are. */
  static TypeNode preComputeType(NodeManager* nm, TNode) { return R::mkType(nm); }
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut)
  {
    if (check
        && !(checkAt<A1>(n, 0, errOut) && checkAt<A2>(n, 1, errOut)
             && checkAt<A3>(n, 2, errOut)))
    {
      return TypeNode::null();
    }
    return R::mkType(nm);
  }

 private:
  template <class A>
  static bool checkAt(TNode n, uint64_t i, std::ostream* errOut)
  {
    if (A::checkArg(n, i))
    {
      return true;
    }
    simple_type_rule::reportPosition(errOut, A::s_name, i, n);
    return false;
  }
};

/** Result R; every argument checked by A. */
template <class R, class A>
class SimpleTypeRuleVar
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode) { return R::mkType(nm); }
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut)
  {
    if (check)
    {
      for (uint64_t i = 0, size = n.getNumChildren(); i < size; ++i)
      {
        if (!A::checkArg(n, i))
        {
          simple_type_rule::reportIndex(errOut, A::s_name, i, n);
          return TypeNode::null();
        }
      }
    }
    return R::mkType(nm);
  }
};

}  // namespace tovra::internal::expr

#endif
