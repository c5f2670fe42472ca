#include "prop/prop_proof_manager.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_ensure_closed.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/theory_proof_step_buffer.h"
#include "prop/cnf_stream.h"
#include "prop/sat_proof_manager.h"
#include "prop/sat_solver.h"
#include "smt/env.h"
#include "smt/proof_logger.h"
#include "tovra/tovra_enums.h"
#include "util/exception.h"
#include "util/resource_manager.h"

namespace tovra::internal::prop {

PropPfManager::PropPfManager(Env& env,
                             CDCLTSatSolver* satSolver,
                             CnfStream& cnfStream,
                             const context::CDList<Node>& assumptions)
    : EnvObj(env),
      d_proofs(userContext()),
      d_cnfProof(env,
                 nullptr,
                 userContext(),
                 "ProofCnfStream::LazyCDProof",
                 false,
                 true),
      d_postprocessor(std::make_unique<ProofPostprocess>(env, &d_cnfProof)),
      d_proofCnfStream(env, cnfStream, this),
      d_proofLogger(nullptr),
      d_satSolver(satSolver),
      d_assertions(userContext()),
      d_cnfStream(cnfStream),
      d_assumptions(assumptions),
      d_inputClauses(userContext()),
      d_lemmaClauses(userContext()),
      d_trackLemmas(isOutputOn(options::OutputTag::UnsatCoreLemmas)),
      d_lemmaClauseIds(userContext()),
      d_lemmaClauseTimestamps(userContext()),
      d_currLemmaId(theory::InferenceId::NONE),
      d_satProofManager(nullptr),
      d_unsatCoreLemmaIds(
          statisticsRegistry()
              .registerStat<HistogramStat<theory::InferenceId>>(
                  "ppm::unsatCoreLemmaIds", true)),
      d_unsatCoreLemmaSize(
          statisticsRegistry().registerInt("ppm::unsatCoreLemmaSize", true)),
      d_unsatCoreLemmaCalls(
          statisticsRegistry().registerInt("ppm::unsatCoreLemmaCalls", true))
{
  d_assertions.push_back(nodeManager()->mkConst(true));
}

PropPfManager::~PropPfManager() {}

void PropPfManager::ensureLiteral(TNode n) { d_proofCnfStream.ensureLiteral(n); }

void PropPfManager::convertAndAssert(theory::InferenceId id,
                                     TNode node,
                                     bool negated,
                                     bool removable,
                                     bool input,
                                     ProofGenerator* pg)
{
  d_currLemmaId = id;
  d_proofCnfStream.convertAndAssert(node, negated, removable, input, pg);
  d_currLemmaId = theory::InferenceId::NONE;
  if (input)
  {
    d_assertions.push_back(node);
  }
}

void PropPfManager::registerAssertion(Node n) { d_assertions.push_back(n); }

Node PropPfManager::normalizeAndRegister(TNode clause,
                                         bool input,
                                         bool doNormalize)
{
  Node c = clause;
  if (doNormalize)
  {
    TheoryProofStepBuffer psb(nullptr, false, true);
    c = psb.factorReorderElimDoubleNeg(clause);
    for (const std::pair<Node, ProofStep>& step : psb.getSteps())
    {
      d_cnfProof.addStep(step.first, step.second);
    }
  }
  if (input)
  {
    d_inputClauses.insert(c);
  }
  else
  {
    d_lemmaClauses.insert(c);
    if (d_trackLemmas)
    {
      d_lemmaClauseIds.insert(c, d_currLemmaId);
      d_lemmaClauseTimestamps.insert(
          c, resourceManager()->getResource(Resource::TheoryFullCheckStep));
    }
  }
  if (d_satProofManager != nullptr)
  {
    d_satProofManager->registerSatAssumptions({c});
  }
  if (!input && d_proofLogger != nullptr)
  {
    if (d_env.isTheoryProofProducing())
    {
      std::shared_ptr<ProofNode> pfn = d_cnfProof.getProofFor(c);
      d_proofLogger->logTheoryLemmaProof(pfn);
    }
    else
    {
      d_proofLogger->logTheoryLemma(c);
    }
  }
  return c;
}

void PropPfManager::notifyExplainedPropagation(TrustNode trn)
{
  NodeManager* nm = nodeManager();
  Node proven = trn.getProven();
  Node e = proven[0];
  Node l = proven[1];
  ProofGenerator* pg = trn.getGenerator();
  Node clause;
  if (pg != nullptr)
  {
    d_cnfProof.addLazyStep(proven,
                           pg,
                           TrustId::NONE,
                           true,
                           "PropPfManager::notifyExplainedPropagation",
                           false);
  }
  Node c1 = nm->mkNode(kind::OR, e.notNode(), l);
  if (pg != nullptr)
  {
    d_cnfProof.addStep(c1, ProofRule::IMPLIES_ELIM, {proven}, {});
  }
  if (e.getKind() == kind::AND)
  {
    std::vector<Node> aLits{e};
    std::vector<Node> kLits;
    for (const Node& c : e)
    {
      aLits.push_back(c.notNode());
      kLits.push_back(c.notNode());
    }
    kLits.push_back(l);
    clause = nm->mkNode(kind::OR, kLits);
    if (pg != nullptr)
    {
      Node a = nm->mkNode(kind::OR, aLits);
      d_cnfProof.addStep(a, ProofRule::CNF_AND_NEG, {}, {e});
      d_cnfProof.addStep(clause,
                         ProofRule::RESOLUTION,
                         {a, c1},
                         {nm->mkConst(true), e});
    }
  }
  else
  {
    clause = c1;
  }
  d_lastExplainedPropagation = normalizeAndRegister(clause, false, true);
  if (pg == nullptr)
  {
    d_cnfProof.addTrustedStep(clause, TrustId::THEORY_LEMMA, {}, {});
  }
}

Node PropPfManager::getLastExplainedPropagation() const
{
  return d_lastExplainedPropagation;
}

void PropPfManager::resetLastExplainedPropagation()
{
  d_lastExplainedPropagation = Node::null();
}

LazyCDProof* PropPfManager::getCnfProof() { return &d_cnfProof; }

void PropPfManager::presolve() { d_proofLogger = d_env.getProofLogger(); }

void PropPfManager::logPreprocessing()
{
  if (d_proofLogger == nullptr)
  {
    return;
  }
  std::vector<std::shared_ptr<ProofNode>> pfns = getInputClausesProofs();
  for (const Node& a : d_assumptions)
  {
    pfns.push_back(d_cnfProof.getProofFor(a));
  }
  d_proofLogger->logCnfPreprocessInputProofs(pfns);
}

void PropPfManager::postsolve(SatValue result)
{
  if (result != SAT_VALUE_FALSE || d_proofLogger == nullptr)
  {
    return;
  }
  if (!d_env.isSatProofProducing())
  {
    d_proofLogger->logSatRefutation();
    return;
  }
  std::shared_ptr<ProofNode> pfn = getProof(true);
  d_proofLogger->logSatRefutationProof(pfn);
}

std::shared_ptr<ProofNode> PropPfManager::getProof(bool connectCnf)
{
  context::CDHashMap<bool, std::shared_ptr<ProofNode>>::const_iterator it =
      d_proofs.find(connectCnf);
  if (it != d_proofs.end())
  {
    return (*it).second;
  }
  std::shared_ptr<ProofNode> conflictProof = d_satSolver->getProof();
  if (connectCnf && conflictProof != nullptr)
  {
    if (options().proof.propProofMode == options::PropProofMode::Proof)
    {
      conflictProof = conflictProof->clone();
    }
    d_postprocessor->process(conflictProof);
  }
  d_proofs.insert(connectCnf, conflictProof);
  return conflictProof;
}

void PropPfManager::checkProof(const context::CDList<Node>& assertions)
{
  // A copy is connected: the refutation cached without connection keeps
  // its clause leaves, which getProofLeaves reads.
  std::shared_ptr<ProofNode> conflictProof = getProof(false)->clone();
  d_postprocessor->process(conflictProof);
  for (const Node& a : assertions)
  {
    d_assertions.push_back(a);
  }
  std::vector<Node> avec(d_assertions.begin(), d_assertions.end());
  pfnEnsureClosedWrt(options(),
                     conflictProof.get(),
                     avec,
                     "sat-proof",
                     "PropPfManager::checkProof");
}

std::vector<Node> PropPfManager::getUnsatCoreLemmas()
{
  std::vector<Node> lemmas = getLemmaClauses();
  std::vector<Node> core = getUnsatCoreClauses();
  std::vector<Node> res;
  for (const Node& c : core)
  {
    if (std::find(lemmas.begin(), lemmas.end(), c) != lemmas.end())
    {
      res.push_back(c);
    }
  }
  if (d_trackLemmas)
  {
    ++d_unsatCoreLemmaCalls;
    for (const Node& c : res)
    {
      uint64_t timestamp;
      d_unsatCoreLemmaIds << getInferenceIdFor(c, timestamp);
      ++d_unsatCoreLemmaSize;
    }
  }
  return res;
}

theory::InferenceId PropPfManager::getInferenceIdFor(const Node& lemma,
                                                     uint64_t& timestamp) const
{
  context::CDHashMap<Node, theory::InferenceId>::const_iterator it =
      d_lemmaClauseIds.find(lemma);
  if (it == d_lemmaClauseIds.end())
  {
    return theory::InferenceId::NONE;
  }
  context::CDHashMap<Node, uint64_t>::const_iterator itt =
      d_lemmaClauseTimestamps.find(lemma);
  if (itt != d_lemmaClauseTimestamps.end())
  {
    timestamp = (*itt).second;
  }
  return (*it).second;
}

std::vector<std::shared_ptr<ProofNode>> PropPfManager::getProofLeaves(
    modes::ProofComponent pc)
{
  std::vector<std::shared_ptr<ProofNode>> clausePfs =
      pc == modes::ProofComponent::THEORY_LEMMAS ? getLemmaClausesProofs()
                                                 : getInputClausesProofs();
  std::vector<Node> fassumps;
  expr::getFreeAssumptions(getProof(false).get(), fassumps);
  std::unordered_set<Node> used(fassumps.begin(), fassumps.end());
  std::vector<std::shared_ptr<ProofNode>> res;
  for (const std::shared_ptr<ProofNode>& pfn : clausePfs)
  {
    if (used.count(pfn->getResult()) > 0)
    {
      res.push_back(pfn);
    }
  }
  return res;
}

std::vector<Node> PropPfManager::getInputClauses()
{
  return std::vector<Node>(d_inputClauses.begin(), d_inputClauses.end());
}

std::vector<Node> PropPfManager::getLemmaClauses()
{
  return std::vector<Node>(d_lemmaClauses.begin(), d_lemmaClauses.end());
}

std::vector<std::shared_ptr<ProofNode>> PropPfManager::getInputClausesProofs()
{
  std::vector<std::shared_ptr<ProofNode>> pfs;
  for (const Node& c : d_inputClauses)
  {
    pfs.push_back(d_cnfProof.getProofFor(c));
  }
  return pfs;
}

std::vector<std::shared_ptr<ProofNode>> PropPfManager::getLemmaClausesProofs()
{
  std::vector<std::shared_ptr<ProofNode>> pfs;
  for (const Node& c : d_lemmaClauses)
  {
    pfs.push_back(d_cnfProof.getProofFor(c));
  }
  return pfs;
}

std::vector<Node> PropPfManager::getUnsatCoreClauses()
{
  std::shared_ptr<ProofNode> pfn = d_satSolver->getProof();
  if (pfn == nullptr)
  {
    throw LogicException(
        "ERROR: cannot get unsat core clauses when SAT solver is not proof "
        "producing.");
  }
  std::vector<Node> fassumps;
  expr::getFreeAssumptions(pfn.get(), fassumps);
  return fassumps;
}

}  // namespace tovra::internal::prop
