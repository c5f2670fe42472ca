// The solver engine's answers that look back at a check: unsat cores (the
// input formulas whose guards the refutation assumed), their check and
// minimisation, timeout cores, the difficulty of the assertions and the
// literals learned at level 0.
#include <algorithm>
#include <memory>
#include <ostream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "smt/assertions.h"
#include "smt/core_guards.h"
#include "smt/env.h"
#include "smt/set_defaults.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine.h"
#include "smt/subsolver.h"
#include "theory/engine/theory_engine.h"
#include "util/rational.h"
#include "smt/timeout_core_manager.h"
#include "smt/context_manager.h"
#include "util/resource_manager.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

std::vector<Node> SolverEngine::getUnsatCoreInternal()
{
  finishInit();
  if (getSmtMode() != SmtMode::UNSAT)
  {
    throw RecoverableModalException(
        "Cannot get an unsat core unless immediately preceded by UNSAT "
        "response.");
  }
  smt::CoreGuards* guards = d_smtSolver->getCoreGuards();
  if (guards == nullptr)
  {
    throw ModalException(
        "Cannot get an unsat core when produce-unsat-cores is off.");
  }
  std::vector<Node> failed;
  d_smtSolver->getPropEngine()->getUnsatCore(failed);
  std::vector<Node> formulas = guards->getFormulas(failed);
  // In the order of assertion.
  std::unordered_set<Node> inCore(formulas.begin(), formulas.end());
  std::vector<Node> core;
  for (const Node& a : d_smtSolver->getAssertions().getAssertionList())
  {
    if (inCore.erase(a) > 0)
    {
      core.push_back(a);
    }
  }
  return core;
}

std::vector<Node> SolverEngine::getUnsatCore()
{
  std::vector<Node> core = getUnsatCoreInternal();
  // Definitions are in force in every check; they are no part of a core.
  std::unordered_set<Node> defs =
      d_smtSolver->getAssertions().getCurrentAssertionListDefitions();
  core.erase(std::remove_if(core.begin(),
                            core.end(),
                            [&defs](const Node& a) { return defs.count(a) > 0; }),
             core.end());
  if (options().smt.minimalUnsatCores)
  {
    minimizeUnsatCore(core);
  }
  return core;
}

std::vector<Node> SolverEngine::getUnsatAssumptions()
{
  std::vector<Node> core = getUnsatCoreInternal();
  std::unordered_set<Node> inCore(core.begin(), core.end());
  std::vector<Node> result;
  for (const Node& a : d_smtSolver->getAssertions().getAssumptions())
  {
    if (inCore.count(a) > 0
        && std::find(result.begin(), result.end(), a) == result.end())
    {
      result.push_back(a);
    }
  }
  return result;
}

std::pair<Result, std::vector<Node>> SolverEngine::getTimeoutCore(
    const std::vector<Node>& assumptions)
{
  finishInit();
  d_contextManager->doPendingPops();
  ResourceManager* rm = getResourceManager();
  rm->beginCall();
  const smt::Assertions& as = d_smtSolver->getAssertions();
  std::unordered_set<Node> defSet = as.getCurrentAssertionListDefitions();
  std::vector<Node> defs(as.getAssertionListDefinitions().begin(),
                         as.getAssertionListDefinitions().end());
  std::vector<Node> assertions;
  for (const Node& a : as.getAssertionList())
  {
    if (defSet.count(a) == 0)
    {
      assertions.push_back(a);
    }
  }
  smt::TimeoutCoreManager tcm(*d_env);
  std::pair<Result, std::vector<Node>> result =
      tcm.getTimeoutCore(assertions, defs, assumptions);
  rm->refresh();
  return result;
}

void SolverEngine::getDifficultyMap(std::map<Node, Node>& dmap)
{
  if (!options().smt.produceDifficulty)
  {
    throw ModalException("Cannot get difficulty when difficulty option is off.");
  }
  finishInit();
  std::map<Node, Node> ppMap;
  d_smtSolver->getTheoryEngine()->getDifficultyMap(ppMap, false);
  smt::CoreGuards* guards = d_smtSolver->getCoreGuards();
  std::map<Node, Rational> total;
  for (const auto& [p, d] : ppMap)
  {
    Node a = guards->getFormulaOfGuarded(p);
    if (!a.isNull())
    {
      total[a] += d.getConst<Rational>();
    }
  }
  NodeManager* nm = d_env->getNodeManager();
  for (const auto& [a, d] : total)
  {
    dmap[a] = nm->mkConstInt(d);
  }
}

std::vector<Node> SolverEngine::getLearnedLiterals(modes::LearnedLitType t)
{
  finishInit();
  return d_smtSolver->getPropEngine()->getLearnedZeroLevelLiterals(t);
}

Result SolverEngine::checkCoreBySubsolver(const std::vector<Node>& core)
{
  Options subOptions;
  subOptions.copyValues(options());
  smt::SetDefaults::disableChecking(subOptions);
  subOptions.write_smt().produceUnsatCores = false;
  subOptions.write_smt().produceUnsatAssumptions = false;
  subOptions.write_smt().minimalUnsatCores = false;
  subOptions.write_smt().unsatCoresMode = options::UnsatCoresMode::Off;
  std::unique_ptr<SolverEngine> subSolver =
      smt::makeSubsolver(*d_env, subOptions);
  for (const Node& def :
       d_smtSolver->getAssertions().getAssertionListDefinitions())
  {
    subSolver->defineFunction(def[0], def[1]);
  }
  for (const Node& a : core)
  {
    subSolver->assertFormula(a);
  }
  return subSolver->checkSat();
}

void SolverEngine::minimizeUnsatCore(std::vector<Node>& core)
{
  // Deletion: a formula stays only if the others alone are satisfiable or
  // undecided.
  for (size_t i = 0; i < core.size();)
  {
    std::vector<Node> rest(core);
    rest.erase(rest.begin() + i);
    if (checkCoreBySubsolver(rest).getStatus() == Result::UNSAT)
    {
      core.swap(rest);
    }
    else
    {
      ++i;
    }
  }
}

void SolverEngine::checkUnsatCore()
{
  d_env->verbose(1) << "SolverEngine::checkUnsatCore(): generating unsat core"
                    << std::endl;
  std::vector<Node> core = getUnsatCore();
  Result r = checkCoreBySubsolver(core);
  d_env->verbose(1) << "SolverEngine::checkUnsatCore(): result is " << r
                    << std::endl;
  if (r.getStatus() == Result::UNKNOWN)
  {
    d_env->warning() << "SolverEngine::checkUnsatCore(): could not check "
                        "core result unknown."
                     << std::endl;
  }
  else if (r.getStatus() == Result::SAT)
  {
    InternalError()
        << "SolverEngine::checkUnsatCore(): produced core was satisfiable.";
  }
}

}  // namespace tovra::internal
