#include "theory/uf/conversions_solver.h"

#include "util/exception.h"

namespace tovra::internal::theory::uf {

ConversionsSolver::ConversionsSolver(Env& env,
                                     TheoryState&,
                                     TheoryInferenceManager&)
    : EnvObj(env)
{
}

void ConversionsSolver::preRegisterTerm(TNode)
{
  throwNotYetSupported("solving integer/bit-vector conversions");
}

void ConversionsSolver::check()
{
  throwNotYetSupported("solving integer/bit-vector conversions");
}

}  // namespace tovra::internal::theory::uf
