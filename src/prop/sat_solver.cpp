#include "prop/sat_solver.h"

#include "util/fatal_stream.h"

namespace tovra::internal::prop {

SatValue SatSolver::solve(const std::vector<SatLiteral>& assumptions)
{
  Unimplemented() << "Solving under assumptions not implemented";
}

void SatSolver::getUnsatAssumptions(std::vector<SatLiteral>& unsatAssumptions)
{
  Unimplemented() << "getUnsatAssumptions not implemented";
}

}  // namespace tovra::internal::prop
