#include "expr/simple_type_rule.h"

#include <ostream>

namespace tovra::internal::expr::simple_type_rule {

bool argHasType(TNode n, uint64_t i, bool (TypeNode::*isType)() const)
{
  // Unchecked: when the type checker runs, the type is cached already.
  TypeNode t = NodeManager::getType(n[static_cast<uint32_t>(i)], false, nullptr);
  return (t.*isType)() || t.isFullyAbstract();
}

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

}  // namespace tovra::internal::expr::simple_type_rule
