#include "smt/subsolver.h"

#include "smt/env.h"
#include "smt/solver_engine.h"
#include "theory/smt_engine_subsolver.h"

namespace tovra::internal::smt {

std::unique_ptr<SolverEngine> makeSubsolver(Env& env, const Options& opts)
{
  std::unique_ptr<SolverEngine> subSolver;
  theory::initializeSubsolver(env.getNodeManager(),
                              subSolver,
                              theory::SubsolverSetupInfo(env, opts));
  return subSolver;
}

}  // namespace tovra::internal::smt
