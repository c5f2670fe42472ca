#include "smt/smt_solver.h"

#include <ostream>

#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "smt/solver_engine_statistics.h"
#include "theory/incomplete_id.h"
#include "theory/substitutions.h"
#include "theory/theory_constructor.h"
#include "theory/engine/theory_engine.h"
#include "theory/trust_substitutions.h"
#include "util/resource_manager.h"

namespace tovra::internal::smt {

SmtSolver::SmtSolver(Env& env, SolverEngineStatistics& stats)
    : EnvObj(env),
      d_preprocessor(env, stats),
      d_assertions(env),
      d_stats(stats),
      d_preprocessedAssertions(userContext()),
      d_preprocessedSkolemMap(userContext()),
      d_preprocessedIndex(userContext())
{
}

SmtSolver::~SmtSolver()
{
  // The passes refer to the engines; the engines to each other.
  d_preprocessor.cleanup();
  d_propEngine.reset();
  d_theoryEngine.reset();
}

void SmtSolver::finishInit()
{
  // The passes and the old propositional engine refer to the old theory
  // engine: they go first.
  d_preprocessor.cleanup();
  d_propEngine.reset();
  d_theoryEngine = std::make_unique<TheoryEngine>(d_env);
  for (theory::TheoryId id = theory::THEORY_BUILTIN;
       id < theory::THEORY_SAT_SOLVER;
       ++id)
  {
    theory::TheoryConstructor::addTheory(d_theoryEngine.get(), id);
  }
  if (d_coreGuards == nullptr && options().smt.produceUnsatCores
      && options().smt.unsatCoresMode == options::UnsatCoresMode::Assumptions)
  {
    d_coreGuards = std::make_unique<CoreGuards>(d_env);
  }
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  if (pnm != nullptr)
  {
    pnm->getChecker()->reset();
    d_theoryEngine->initializeProofChecker(pnm->getChecker());
  }
  resetAssertions();
}

void SmtSolver::resetAssertions()
{
  d_preprocessor.cleanup();
  d_propEngine.reset();
  d_propEngine =
      std::make_unique<prop::PropEngine>(d_env, d_theoryEngine.get());
  d_theoryEngine->setPropEngine(d_propEngine.get());
  d_theoryEngine->finishInit();
  d_propEngine->finishInit();
  finishInitPreprocessor();
}

void SmtSolver::finishInitPreprocessor()
{
  // Without a proof manager there is no preprocessing proof generator.
  d_preprocessor.finishInit(d_theoryEngine.get(), d_propEngine.get(), nullptr);
}

void SmtSolver::preprocess(preprocessing::AssertionPipeline& ap)
{
  CodeTimer paTimer(d_stats.d_processAssertionsTime);
  resourceManager()->spendResource(Resource::PreprocessStep);
  d_preprocessor.process(ap);
}

void SmtSolver::assertToInternal(preprocessing::AssertionPipeline& ap)
{
  if (ap.isRefutationUnsound())
  {
    d_theoryEngine->setRefutationUnsound(theory::IncompleteId::PREPROCESSING);
  }
  if (ap.isModelUnsound())
  {
    d_theoryEngine->setModelUnsound(theory::IncompleteId::PREPROCESSING);
  }
  verbose(2) << "converting to CNF..." << std::endl;
  d_propEngine->assertInputFormulas(ap.ref(), ap.getSkolemMap());
  if (d_coreGuards != nullptr)
  {
    assumeCoreGuards();
  }
  if (options().smt.deepRestart == options::DeepRestartMode::None
      && !options().smt.produceProofs)
  {
    return;
  }
  theory::SubstitutionMap& tls = d_env.getTopLevelSubstitutions().get();
  const preprocessing::AssertionPipeline::SkolemMap& sm = ap.getSkolemMap();
  for (size_t i = 0, size = ap.size(); i < size; ++i)
  {
    auto it = d_preprocessedIndex.find(ap[i]);
    uint64_t pos;
    if (it == d_preprocessedIndex.end())
    {
      pos = d_preprocessedAssertions.size();
      d_preprocessedAssertions.push_back(ap[i]);
      d_preprocessedIndex.insert(ap[i], pos);
    }
    else
    {
      pos = it->second;
    }
    auto itk = sm.find(i);
    if (itk != sm.end() && !tls.hasSubstitution(itk->second)
        && d_preprocessedSkolemMap.find(pos) == d_preprocessedSkolemMap.end())
    {
      d_preprocessedSkolemMap.insert(pos, itk->second);
    }
  }
}

void SmtSolver::assumeCoreGuards()
{
  // A guarded formula that preprocessing found false leaves the negated
  // guard as a top-level fact, which may have been solved away: the fact
  // is asserted again so that the assumption of the guard fails.
  theory::TrustSubstitutionMap& tls = d_env.getTopLevelSubstitutions();
  std::vector<Node> facts;
  std::vector<Node> guards = d_coreGuards->takePending();
  for (const Node& g : guards)
  {
    Node value = tls.apply(g);
    if (value != g)
    {
      facts.push_back(rewrite(g.eqNode(value)));
    }
  }
  if (!facts.empty())
  {
    std::unordered_map<size_t, Node> noSkolems;
    d_propEngine->assertInputFormulas(facts, noSkolems);
  }
  for (const Node& g : guards)
  {
    d_propEngine->assumeLiteral(g);
  }
}

Result SmtSolver::checkSatInternal() { return d_propEngine->checkSat(); }

void SmtSolver::pushPropContext()
{
  CodeTimer pushPopTimer(d_stats.d_pushPopTime);
  d_propEngine->push();
}

void SmtSolver::popPropContext()
{
  CodeTimer pushPopTimer(d_stats.d_pushPopTime);
  d_propEngine->pop();
}

void SmtSolver::resetTrail() { d_propEngine->resetTrail(); }

void SmtSolver::interrupt()
{
  if (d_propEngine != nullptr)
  {
    d_propEngine->interrupt();
  }
  if (d_theoryEngine != nullptr)
  {
    d_theoryEngine->interrupt();
  }
}

theory::quantifiers::QuantifiersEngine* SmtSolver::getQuantifiersEngine()
{
  return d_theoryEngine == nullptr ? nullptr
                                   : d_theoryEngine->getQuantifiersEngine();
}

}  // namespace tovra::internal::smt
