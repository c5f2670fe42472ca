#include "theory/uf/symmetry_breaker.h"

#include "util/exception.h"

namespace tovra::internal::theory::uf {

SymmetryBreaker::SymmetryBreaker(Env& env, const std::string&) : EnvObj(env)
{
}

void SymmetryBreaker::assertFormula(TNode)
{
  throwNotYetSupported("symmetry breaking (option symmetry-breaker)");
}

void SymmetryBreaker::apply(std::vector<Node>&)
{
  throwNotYetSupported("symmetry breaking (option symmetry-breaker)");
}

}  // namespace tovra::internal::theory::uf
