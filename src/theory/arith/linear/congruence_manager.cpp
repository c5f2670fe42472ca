#include "theory/arith/linear/congruence_manager.h"

#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::linear {

bool ArithCongruenceManager::canExplain(TNode) const
{
  Unreachable() << "no congruence manager in this build";
  return false;
}

TrustNode ArithCongruenceManager::explain(TNode)
{
  Unreachable() << "no congruence manager in this build";
  return TrustNode::null();
}

bool ArithCongruenceManager::propagate(TNode)
{
  Unreachable() << "no congruence manager in this build";
  return false;
}

}  // namespace tovra::internal::theory::arith::linear
