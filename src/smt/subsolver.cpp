#include "smt/subsolver.h"

#include "smt/env.h"
#include "smt/solver_engine.h"

namespace tovra::internal::smt {

std::unique_ptr<SolverEngine> makeSubsolver(Env& env, const Options& opts)
{
  auto subSolver = std::make_unique<SolverEngine>(env.getNodeManager(), &opts);
  // Before the logic: option defaulting treats sub-solvers differently.
  subSolver->setIsInternalSubsolver();
  subSolver->setLogic(env.getLogicInfo());
  if (env.hasSepHeap())
  {
    subSolver->declareSepHeap(env.getSepLocType(), env.getSepDataType());
  }
  return subSolver;
}

}  // namespace tovra::internal::smt
