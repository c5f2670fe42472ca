#include "expr/simple_type_rule.h"

#include <ostream>

#include "expr/node_manager.h"

namespace tovra::internal::expr {

TypeNode RBool::mkType(NodeManager* nm) { return nm->booleanType(); }
TypeNode RInteger::mkType(NodeManager* nm) { return nm->integerType(); }
TypeNode RReal::mkType(NodeManager* nm) { return nm->realType(); }
TypeNode RString::mkType(NodeManager* nm) { return nm->stringType(); }
TypeNode RRegExp::mkType(NodeManager* nm) { return nm->regExpType(); }

namespace {

/** The type of argument i; cached when the type checker runs. */
TypeNode argType(TNode n, uint64_t i)
{
  return NodeManager::getType(n[static_cast<uint32_t>(i)], false, nullptr);
}

}  // namespace

bool AInteger::checkArg(TNode n, uint64_t i)
{
  TypeNode t = argType(n, i);
  return t.isInteger() || t.isFullyAbstract();
}

bool AReal::checkArg(TNode n, uint64_t i)
{
  TypeNode t = argType(n, i);
  return t.isReal() || t.isFullyAbstract();
}

bool ARealOrInteger::checkArg(TNode n, uint64_t i)
{
  TypeNode t = argType(n, i);
  return t.isRealOrInt() || t.isFullyAbstract();
}

bool AString::checkArg(TNode n, uint64_t i)
{
  TypeNode t = argType(n, i);
  return t.isString() || t.isFullyAbstract();
}

bool ARegExp::checkArg(TNode n, uint64_t i)
{
  TypeNode t = argType(n, i);
  return t.isRegExp() || t.isFullyAbstract();
}

namespace simple_type_rule {

void reportPosition(std::ostream* errOut, const char* name, uint64_t i, TNode n)
{
  static const char* const positions[] = {"first", "second", "third"};
  if (errOut != nullptr)
  {
    (*errOut) << "Expecting a " << name << " term as the " << positions[i]
              << " argument in '" << n.getKind() << "'";
  }
}

void reportIndex(std::ostream* errOut, const char* name, uint64_t i, TNode n)
{
  if (errOut != nullptr)
  {
    (*errOut) << "Expecting a " << name << " term as argument " << i << " in '"
              << n.getKind() << "'";
  }
}

}  // namespace simple_type_rule
}  // namespace tovra::internal::expr
