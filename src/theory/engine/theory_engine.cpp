// Set-up and tear-down of the theory engine.
#include "theory/engine/theory_engine.h"

#include <sstream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/lazy_proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_rule_checker.h"
#include "smt/env.h"
#include "theory/engine/combination_care_graph.h"
#include "theory/decision_manager.h"
#include "theory/logic_info.h"
#include "theory/sort_inference.h"
#include "theory/engine/conflict_processor.h"
#include "theory/engine/partition_generator.h"
#include "theory/engine/plugin_module.h"
#include "theory/engine/relevance_manager.h"
#include "theory/engine/shared_solver.h"
#include "theory/engine/theory_engine_module.h"
#include "theory/engine/theory_engine_proof_generator.h"
#include "theory/quantifiers/theory_quantifiers.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

using namespace theory;

TheoryEngine::TheoryEngine(Env& env)
    : EnvObj(env),
      d_propEngine(nullptr),
      d_lazyProof(env.isTheoryProofProducing()
                      ? std::make_shared<LazyCDProof>(
                          env,
                          nullptr,
                          userContext(),
                          "TheoryEngine::LazyCDProof",
                          true,
                          true)
                      : nullptr),
      d_tepg(std::make_shared<TheoryEngineProofGenerator>(env, userContext())),
      d_sharedSolver(nullptr),
      d_quantEngine(nullptr),
      d_decManager(std::make_unique<DecisionManager>(userContext())),
      d_inConflict(context(), false),
      d_modelUnsound(context(), false),
      d_modelUnsoundTheory(context(), THEORY_BUILTIN),
      d_modelUnsoundId(context(), IncompleteId::UNKNOWN),
      d_refutationUnsound(userContext(), false),
      d_refutationUnsoundTheory(userContext(), THEORY_BUILTIN),
      d_refutationUnsoundId(userContext(), IncompleteId::UNKNOWN),
      d_propagationMap(context()),
      d_propagationMapTimestamp(context(), 0),
      d_propagatedLiterals(context()),
      d_propagatedLiteralsIndex(context(), 0),
      d_lemmasAdded(false),
      d_outputChannelUsed(false),
      d_atomRequests(context()),
      d_stats(statisticsRegistry()),
      d_true(env.getNodeManager()->mkConst(true)),
      d_false(env.getNodeManager()->mkConst(false)),
      d_interrupted(false),
      d_inPreregister(false),
      d_factsAsserted(context(), false)
{
  if (options().smt.sortInference)
  {
    d_sortInfer = std::make_unique<SortInference>(env);
  }
  if (options().theory.conflictProcess != options::ConflictProcessMode::None)
  {
    d_cp = std::make_unique<ConflictProcessor>(
        env,
        options().theory.conflictProcess
            == options::ConflictProcessMode::MinExt);
  }
}

TheoryEngine::~TheoryEngine()
{
  // Each theory before its output channel, which it refers to.
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    d_theoryTable[id].reset();
    d_theoryOut[id].reset();
  }
  d_userPlugins.clear();
  d_cp.reset();
  d_partitionGen.reset();
  d_relManager.reset();
  d_tc.reset();
}

void TheoryEngine::finishInit()
{
  d_modules.clear();
  const LogicInfo& logic = logicInfo();
  std::vector<Theory*> paraTheories;
  for (TheoryId id : {THEORY_UF,
                      THEORY_FF,
                      THEORY_ARRAYS,
                      THEORY_DATATYPES,
                      THEORY_SEP,
                      THEORY_SETS,
                      THEORY_BAGS,
                      THEORY_STRINGS})
  {
    if (logic.isTheoryEnabled(id))
    {
      paraTheories.push_back(d_theoryTable[id].get());
    }
  }
  if (options().theory.tcMode != options::TcMode::CareGraph)
  {
    Unimplemented() << "TheoryEngine::finishInit: theory combination mode "
                    << options().theory.tcMode << " not supported";
  }
  d_tc = std::make_unique<CombinationCareGraph>(d_env, *this, paraTheories);
  if (options().theory.relevanceFilter || options().smt.produceDifficulty)
  {
    d_relManager = std::make_unique<RelevanceManager>(d_env, this);
    d_modules.push_back(d_relManager.get());
  }
  if (logic.isQuantified())
  {
    d_quantEngine =
        static_cast<theory::quantifiers::TheoryQuantifiers*>(
            d_theoryTable[THEORY_QUANTIFIERS].get())
            ->getQuantifiersEngine();
  }
  d_tc->finishInit();
  if (d_quantEngine != nullptr)
  {
    d_quantEngine->finishInit(this);
  }
  d_sharedSolver = d_tc->getSharedSolver();
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    Theory* t = d_theoryTable[id].get();
    if (t == nullptr)
    {
      continue;
    }
    const EeTheoryInfo* eeti = d_tc->getEeTheoryInfo(id);
    t->setEqualityEngine(eeti == nullptr ? nullptr : eeti->d_ee);
    t->setQuantifiersEngine(d_quantEngine);
    t->setDecisionManager(d_decManager.get());
    t->finishInit();
  }
  if (options().parallel.computePartitions >= 2)
  {
    d_partitionGen =
        std::make_unique<PartitionGenerator>(d_env, this, d_propEngine);
    d_modules.push_back(d_partitionGen.get());
  }
  for (const std::shared_ptr<Plugin>& p : d_env.getPlugins())
  {
    d_userPlugins.push_back(
        std::make_unique<PluginModule>(d_env, this, p.get()));
    d_modules.push_back(d_userPlugins.back().get());
  }
}

void TheoryEngine::initializeProofChecker(ProofChecker* pc)
{
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    Theory* t = d_theoryTable[id].get();
    ProofRuleChecker* prc = t == nullptr ? nullptr : t->getProofChecker();
    if (prc != nullptr)
    {
      prc->registerTo(pc);
    }
  }
}

bool TheoryEngine::isTheoryEnabled(TheoryId id) const
{
  return logicInfo().isTheoryEnabled(id);
}

Rewriter* TheoryEngine::getRewriter() { return d_env.getRewriter(); }

bool TheoryEngine::isProofEnabled() const
{
  return d_env.isTheoryProofProducing();
}

std::string TheoryEngine::logicRefusal(TheoryId id) const
{
  std::stringstream ss;
  ss << "The logic was specified as " << logicInfo().getLogicString()
     << ", which doesn't include " << id;
  return ss.str();
}

std::string getTheoryString(TheoryId id)
{
  if (id == THEORY_SAT_SOLVER)
  {
    return "THEORY_SAT_SOLVER";
  }
  std::stringstream ss;
  ss << id;
  return ss.str();
}

}  // namespace tovra::internal
