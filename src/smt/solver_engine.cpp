// The lifecycle of the engine, assertions and check-sat, and the calls that
// bracket the resource manager, push, pop and limits.
#include "smt/solver_engine.h"

#include <ostream>

#include "expr/node_algorithm.h"
#include "expr/subtype_elim_node_converter.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "smt/assertions.h"
#include "smt/check_models.h"
#include "smt/context_manager.h"
#include "smt/env.h"
#include "smt/preprocessor.h"
#include "smt/pf_manager.h"
#include "smt/resource_out_listener.h"
#include "smt/set_defaults.h"
#include "smt/smt_driver_deep_restarts.h"
#include "smt/smt_driver_single_call.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine_state.h"
#include "smt/solver_engine_statistics.h"
#include "theory/engine/theory_engine.h"
#include "util/exception.h"
#include "util/fatal_stream.h"
#include "util/random.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal {

using namespace options;

SolverEngine::SolverEngine(NodeManager* nm, const Options* optr)
    : d_env(new Env(nm, optr)),
      d_engineState(new smt::SolverEngineState(*d_env)),
      d_resourceOutListener(new smt::ResourceOutListener(*this)),
      d_logicSet(false),
      d_regularOptionSetInSafeMode(false),
      d_regularOptionWasCurrent(false),
      d_internalSubsolver(false)
{
  d_env->getResourceManager()->registerListener(d_resourceOutListener.get());
  d_stats = std::make_unique<smt::SolverEngineStatistics>(
      d_env->getStatisticsRegistry(), "smt::SolverEngine::");
  d_smtSolver = std::make_unique<smt::SmtSolver>(*d_env, *d_stats);
  d_contextManager =
      std::make_unique<smt::ContextManager>(*d_env, *d_engineState);
}

SolverEngine::~SolverEngine()
{
  try
  {
    shutdown();
    d_contextManager->cleanup();
    d_smtSolver->getPreprocessor()->cleanup();
    d_modelChecker.reset();
    d_proofManager.reset();
    d_driver.reset();
    d_smtSolver.reset();
    d_stats.reset();
    d_resourceOutListener.reset();
    d_engineState.reset();
    d_env.reset();
  }
  catch (const Exception& e)
  {
    if (d_env != nullptr)
    {
      d_env->warning() << "tovra threw an exception during cleanup."
                       << std::endl
                       << e << std::endl;
    }
  }
}

void SolverEngine::finishInit()
{
  if (d_engineState->isFullyInited())
  {
    return;
  }
  if (!d_env->getLogicInfo().isLocked())
  {
    setLogicInternal();
  }
  Random::getRandom().setSeed(options().driver.seed);
  smt::SetDefaults sdefaults(*d_env, d_internalSubsolver);
  sdefaults.setDefaults(d_env->getLogicInfo(), getOptions());
  const Options& opts = options();
  // Refused before anything is built, so that a later call may retry.
  if (opts.smt.produceAbducts)
  {
    throwNotYetSupported("abducts (option produce-abducts)");
  }
  if (opts.smt.produceInterpolants)
  {
    throwNotYetSupported("interpolants (option produce-interpolants)");
  }
  if (opts.smt.produceProofs)
  {
    d_proofManager = std::make_unique<smt::PfManager>(*d_env);
  }
  if ((d_env->isOutputOn(OutputTag::DoroDb)
       || d_env->isOutputOn(OutputTag::DoroDbExpert))
      && !(opts.smt.produceProofs
           && opts.proof.proofGranularity == ProofGranularityMode::DslRewrite))
  {
    d_env->warning() << "WARNING: -o doro-db requires --produce-proofs and "
                        "--proof-granularity=dsl-rewrite"
                     << std::endl;
  }
  d_env->finishInit(d_proofManager.get());
  d_smtSolver->finishInit();
  if (opts.smt.deepRestart != DeepRestartMode::None)
  {
    d_driver = std::make_unique<smt::SmtDriverDeepRestarts>(
        *d_env, *d_smtSolver, d_contextManager.get());
  }
  else
  {
    d_driver = std::make_unique<smt::SmtDriverSingleCall>(
        *d_env, *d_smtSolver, d_contextManager.get());
  }
  d_contextManager->setup(d_driver.get());
  if (opts.smt.checkModels)
  {
    d_modelChecker = std::make_unique<smt::CheckModels>(*d_env);
  }
  AlwaysAssert(d_smtSolver->getPropEngine()->getAssertionLevel() == 0)
      << "The PropEngine has pushed but the SolverEngine "
         "hasn't finished initializing!";
  d_engineState->markFinishInit();
}

bool SolverEngine::isFullyInited() const
{
  return d_engineState->isFullyInited();
}

void SolverEngine::setLogic(const LogicInfo& logic)
{
  if (d_engineState->isFullyInited())
  {
    throw ModalException(
        "Cannot set logic in SolverEngine after the engine has finished "
        "initializing.");
  }
  d_env->getLogicInfo() = logic;
  d_userLogic = logic;
  d_logicSet = true;
  setLogicInternal();
}

void SolverEngine::setLogic(const std::string& s)
{
  LogicInfo logic;
  try
  {
    logic = LogicInfo(s);
  }
  catch (const Exception& e)
  {
    // The parser's complaint, as an error of the input.
    throw LogicException(e.getMessage());
  }
  setLogic(logic);
}

void SolverEngine::setLogicInternal()
{
  d_env->getLogicInfo().lock();
  d_userLogic.lock();
}

LogicInfo SolverEngine::getUserLogicInfo() const
{
  LogicInfo res = d_userLogic;
  res.lock();
  return res;
}

const LogicInfo& SolverEngine::getLogicInfo() const
{
  return d_env->getLogicInfo();
}

void SolverEngine::shutdown()
{
  d_contextManager->shutdown();
  d_env->shutdown();
}

const Options& SolverEngine::options() const { return d_env->getOptions(); }

Options& SolverEngine::getOptions() { return d_env->getOptions(); }

ResourceManager* SolverEngine::getResourceManager() const
{
  return d_env->getResourceManager();
}

StatisticsRegistry& SolverEngine::getStatisticsRegistry()
{
  return d_env->getStatisticsRegistry();
}

bool SolverEngine::isQueryMade() const { return d_engineState->isQueryMade(); }

SmtMode SolverEngine::getSmtMode() const { return d_engineState->getMode(); }

bool SolverEngine::isSmtModeSat() const
{
  SmtMode mode = getSmtMode();
  return mode == SmtMode::SAT || mode == SmtMode::UNKNOWN;
}

Result SolverEngine::getStatusOfLastCommand() const
{
  return d_engineState->getStatus();
}

uint32_t SolverEngine::getNumUserLevels() const
{
  return d_contextManager->getNumUserLevels();
}

void SolverEngine::assertFormula(const Node& formula)
{
  finishInit();
  d_contextManager->doPendingPops();
  assertFormulaInternal(formula);
}

void SolverEngine::assertFormulaInternal(const Node& formula)
{
  Node n = formula;
  if (d_env->isProofProducing() && !d_internalSubsolver
      && options().proof.proofElimSubtypes)
  {
    SubtypeElimNodeConverter senc(d_env->getNodeManager());
    n = senc.convert(n);
  }
  d_smtSolver->getAssertions().assertFormula(n);
}

Result SolverEngine::checkSat() { return checkSat(std::vector<Node>()); }

Result SolverEngine::checkSat(const Node& assumption)
{
  if (assumption.isNull())
  {
    return checkSat();
  }
  return checkSat(std::vector<Node>{assumption});
}

Result SolverEngine::checkSat(const std::vector<Node>& assumptions)
{
  finishInit();
  d_contextManager->doPendingPops();
  ResourceManager* rm = getResourceManager();
  rm->beginCall();
  Result r = checkSatInternal(assumptions);
  rm->refresh();
  return r;
}

Result SolverEngine::checkSatInternal(const std::vector<Node>& assumptions)
{
  d_engineState->notifyCheckSat();
  Result r = d_driver->checkSat(assumptions);
  d_engineState->notifyCheckSatResult(r);
  const Options& opts = options();
  if (opts.smt.checkModels && r.getStatus() == Result::SAT)
  {
    checkModel(true);
  }
  if (opts.smt.checkProofs && r.getStatus() == Result::UNSAT)
  {
    checkProof();
  }
  if (opts.smt.checkUnsatCores && r.getStatus() == Result::UNSAT)
  {
    CodeTimer checkUnsatCoreTimer(d_stats->d_checkUnsatCoreTime);
    checkUnsatCore();
  }
  if (opts.base.statsEveryQuery)
  {
    printStatisticsDiff();
  }
  return Result(r.getStatus(), r.getUnknownExplanation(), opts.driver.filename);
}

void SolverEngine::checkModel(bool hardFailure)
{
  CodeTimer checkModelTimer(d_stats->d_checkModelTime);
  d_env->verbose(1) << "SolverEngine::checkModel(): generating model"
                    << std::endl;
  theory::TheoryModel* m = getAvailableModel("check model");
  if (options().smt.debugCheckModels)
  {
    d_smtSolver->getTheoryEngine()->checkTheoryAssertionsWithModel(hardFailure);
  }
  // The checker exists with check-models; a caller may ask without it.
  if (d_modelChecker == nullptr)
  {
    d_modelChecker = std::make_unique<smt::CheckModels>(*d_env);
  }
  d_modelChecker->checkModel(
      m, d_smtSolver->getAssertions().getAssertionList(), hardFailure);
}

void SolverEngine::checkProof() { throwNotYetSupported("checking proofs"); }

bool SolverEngine::isWellFormedTerm(const Node& n) const
{
  return !expr::hasFreeVar(n);
}

// Debug checks of assertion builds, which this configuration is not.
std::vector<Node> SolverEngine::getAssertions()
{
  finishInit();
  return getAssertionsInternal();
}

void SolverEngine::beginCall(bool needsRLlimit)
{
  finishInit();
  d_contextManager->doPendingPops();
  if (needsRLlimit)
  {
    getResourceManager()->beginCall();
  }
}

void SolverEngine::endCall() { getResourceManager()->refresh(); }

void SolverEngine::push()
{
  finishInit();
  d_contextManager->doPendingPops();
  // Refused before anything is sent to the propositional engine.
  d_engineState->notifyUserPush();
  d_driver->refreshAssertions();
  d_contextManager->userPush();
}

void SolverEngine::pop()
{
  finishInit();
  d_contextManager->doPendingPops();
  d_contextManager->userPop();
  d_smtSolver->getPreprocessor()->clearLearnedLiterals();
}

void SolverEngine::resetAssertions()
{
  if (!d_engineState->isFullyInited())
  {
    return;
  }
  d_contextManager->notifyResetAssertions();
  d_smtSolver->resetAssertions();
}

void SolverEngine::interrupt()
{
  if (!d_engineState->isFullyInited())
  {
    return;
  }
  d_smtSolver->interrupt();
}

void SolverEngine::setResourceLimit(uint64_t units, bool cumulative)
{
  if (cumulative)
  {
    getOptions().write_base().rlimit = units;
  }
  else
  {
    getOptions().write_base().rlimitPer = units;
  }
}

void SolverEngine::setTimeLimit(uint64_t millis)
{
  getOptions().write_base().tlimitPer = millis;
}

uint64_t SolverEngine::getResourceUsage() const
{
  return getResourceManager()->getResourceUsage();
}

uint64_t SolverEngine::getTimeUsage() const
{
  return getResourceManager()->getTimeUsage();
}

uint64_t SolverEngine::getResourceRemaining() const
{
  return getResourceManager()->getResourceRemaining();
}

void SolverEngine::printStatisticsSafe(int fd) const
{
  d_env->getStatisticsRegistry().printSafe(fd);
}

void SolverEngine::printStatisticsDiff() const
{
  StatisticsRegistry& sr = d_env->getStatisticsRegistry();
  std::ostream& err = options().base.err;
  sr.printDiff(err);
  sr.storeSnapshot();
}

}  // namespace tovra::internal
