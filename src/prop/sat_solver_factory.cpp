#include "prop/sat_solver_factory.h"

#include "prop/cadical/cadical.h"
#include "prop/minisat/minisat.h"
#include "util/fatal_stream.h"

namespace tovra::internal::prop {

CDCLTSatSolver* SatSolverFactory::createCDCLTMinisat(
    Env& env, StatisticsRegistry& registry)
{
  return new MinisatSatSolver(env, registry);
}

CDCLTSatSolver* SatSolverFactory::createCadicalCDCLT(
    Env& env,
    StatisticsRegistry& registry,
    ResourceManager* resmgr,
    const std::string& name)
{
  CadicalSolver* res = new CadicalSolver(env, registry, name);
  res->setResourceLimit(resmgr);
  return res;
}

CDCLTSatSolver* SatSolverFactory::createCadical(Env& env,
                                                StatisticsRegistry& registry,
                                                ResourceManager* resmgr,
                                                const std::string& name)
{
  CadicalSolver* res = new CadicalSolver(env, registry, name);
  res->init();
  res->setResourceLimit(resmgr);
  return res;
}

SatSolver* SatSolverFactory::createCryptoMinisat(StatisticsRegistry&,
                                                 ResourceManager*,
                                                 const std::string&)
{
  Unreachable() << "tovra was not compiled with Cryptominisat support.";
}

SatSolver* SatSolverFactory::createKissat(StatisticsRegistry&,
                                          const std::string&)
{
  Unreachable() << "tovra was not compiled with Kissat support.";
}

}  // namespace tovra::internal::prop
