// Creates the SAT back ends.
#ifndef TOVRA__PROP__SAT_SOLVER_FACTORY_H
#define TOVRA__PROP__SAT_SOLVER_FACTORY_H

#include <string>

namespace tovra::internal {

class Env;
class ResourceManager;
class StatisticsRegistry;

namespace prop {

class CDCLTSatSolver;
class SatSolver;

class SatSolverFactory
{
 public:
  static CDCLTSatSolver* createCDCLTMinisat(Env& env,
                                            StatisticsRegistry& registry);
  /** CaDiCaL searching with the theories; configured by initialize. */
  static CDCLTSatSolver* createCadicalCDCLT(Env& env,
                                            StatisticsRegistry& registry,
                                            ResourceManager* resmgr,
                                            const std::string& name = "");
  /** CaDiCaL as a plain SAT solver, without theory hooks. */
  static CDCLTSatSolver* createCadical(Env& env,
                                       StatisticsRegistry& registry,
                                       ResourceManager* resmgr,
                                       const std::string& name = "");
  /** Not in this configuration: option checking refuses it first. */
  static SatSolver* createCryptoMinisat(StatisticsRegistry& registry,
                                        ResourceManager* resmgr,
                                        const std::string& name = "");
  /** Not in this configuration: option checking refuses it first. */
  static SatSolver* createKissat(StatisticsRegistry& registry,
                                 const std::string& name = "");
};

}  // namespace prop
}  // namespace tovra::internal

#endif
