#include "expr/type_checker.h"

#include "expr/node_manager.h"

namespace tovra::internal::expr {

TypeNode TypeChecker::storedType(TNode n)
{
  return n.getAttribute(TypeAttr());
}

}  // namespace tovra::internal::expr
