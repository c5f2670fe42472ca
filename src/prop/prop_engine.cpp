#include "prop/prop_engine.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "prop/cnf_stream.h"
#include "prop/prop_proof_manager.h"
#include "prop/sat_solver.h"
#include "prop/sat_solver_factory.h"
#include "prop/theory_proxy.h"
#include "smt/env.h"

namespace tovra::internal::prop {

PropEngine::PropEngine(Env& env, TheoryEngine* te)
    : EnvObj(env), d_theoryEngine(te)
{
  try
  {
    if (options().prop.satSolver == options::SatSolverMode::Cadical)
    {
      d_satSolver = SatSolverFactory::createCadicalCDCLT(
          env, statisticsRegistry(), resourceManager(), "");
    }
    else
    {
      d_satSolver =
          SatSolverFactory::createCDCLTMinisat(env, statisticsRegistry());
    }
    d_theoryProxy = new TheoryProxy(env, this, te, d_skdm.get());
    d_cnfStream = new CnfStream(env,
                                d_satSolver,
                                d_theoryProxy,
                                userContext(),
                                FormulaLitPolicy::MAP_ALL,
                                "prop");
    d_theoryProxy->finishInit(d_satSolver, d_cnfStream);
    // Proofs need the proof node manager of the solver's proof manager.
    if (options().smt.produceProofs && env.getProofNodeManager() != nullptr)
    {
      d_ppm = new PropPfManager(env, d_satSolver, *d_cnfStream, d_assumptions);
    }
    d_satSolver->initialize(d_theoryProxy, d_ppm);
  }
  catch (...)
  {
    deleteComponents();
    throw;
  }
}

PropEngine::~PropEngine() { deleteComponents(); }

void PropEngine::deleteComponents()
{
  delete d_cnfStream;
  d_cnfStream = nullptr;
  delete d_satSolver;
  d_satSolver = nullptr;
  delete d_theoryProxy;
  d_theoryProxy = nullptr;
  delete d_ppm;
  d_ppm = nullptr;
}

void PropEngine::finishInit()
{
  if (d_ppm == nullptr)
  {
    return;
  }
  NodeManager* nm = nodeManager();
  d_ppm->convertAndAssert(theory::InferenceId::INPUT,
                          nm->mkConst(true),
                          false,
                          false,
                          true,
                          nullptr);
  d_ppm->convertAndAssert(theory::InferenceId::INPUT,
                          nm->mkConst(false).notNode(),
                          false,
                          false,
                          true,
                          nullptr);
}

void PropEngine::assertInputFormulas(
    const std::vector<Node>& assertions,
    std::unordered_map<size_t, Node>& skolemMap)
{
  if (d_ppm != nullptr)
  {
    d_ppm->presolve();
  }
  d_theoryProxy->notifyInputFormulas(assertions, skolemMap);
  uint64_t before = d_cnfStream->getNumAtoms();
  // The input of a check whose budget is spent is set aside, not converted.
  struct StopOnBudget
  {
    CnfStream& d_cnf;
    explicit StopOnBudget(CnfStream& cnf) : d_cnf(cnf)
    {
      d_cnf.setStopOnBudget(true);
    }
    ~StopOnBudget() { d_cnf.setStopOnBudget(false); }
  } stopOnBudget(*d_cnfStream);
  for (const Node& node : assertions)
  {
    assertInternal(theory::InferenceId::INPUT, node, false, false, true);
  }
  d_numInputAtoms += static_cast<int64_t>(d_cnfStream->getNumAtoms() - before);
}

void PropEngine::assertLemma(theory::InferenceId id,
                             TrustNode tlemma,
                             theory::LemmaProperty p)
{
  bool removable = isLemmaPropertyRemovable(p);
  bool inprocess = isLemmaPropertyInprocess(p);
  bool local = isLemmaPropertyLocal(p);
  std::vector<theory::SkolemLemma> newLemmas;
  TrustNode tplemma = d_theoryProxy->preprocessLemma(tlemma, newLemmas);
  if (d_env.isTheoryProofProducing()
      && options().proof.proofCheck == options::ProofCheckMode::Eager)
  {
    if (!tplemma.isNull())
    {
      tplemma.debugCheckClosed(
          options(), "te-proof-debug", "TheoryEngine::lemma", true);
    }
    for (const theory::SkolemLemma& lem : newLemmas)
    {
      lem.d_lemma.debugCheckClosed(
          options(), "te-proof-debug", "TheoryEngine::lemma_new", true);
    }
  }
  assertLemmasInternal(id, tplemma, newLemmas, removable, inprocess, local);
}

void PropEngine::assertTrustedLemmaInternal(theory::InferenceId id,
                                            TrustNode trn,
                                            bool removable,
                                            bool local)
{
  Node node = trn.getNode();
  if (local && !d_localLemmas.insert(node))
  {
    // Already asserted at the current user levels.
    return;
  }
  if (isOutputOn(options::OutputTag::Lemmas))
  {
    output(options::OutputTag::Lemmas)
        << "(lemma " << SkolemManager::getOriginalForm(node) << " :source "
        << id << ")" << std::endl;
  }
  bool negated = trn.getKind() == TrustNodeKind::CONFLICT;
  if (d_env.isSatProofProducing() && !d_env.isTheoryProofProducing()
      && trn.getGenerator() == nullptr)
  {
    // Never an open assumption: a lemma without proof is trusted.
    d_theoryLemmaPg.addTrustedStep(
        negated ? node.notNode() : node, TrustId::THEORY_LEMMA, {}, {});
    trn = TrustNode::mkReplaceGenTrustNode(trn, &d_theoryLemmaPg);
  }
  if (d_ppm != nullptr)
  {
    d_ppm->convertAndAssert(
        id, node, negated, removable, false, trn.getGenerator());
    return;
  }
  d_cnfStream->convertAndAssert(node, removable, negated);
}

void PropEngine::assumeLiteral(const Node& lit)
{
  if (d_ppm != nullptr)
  {
    d_ppm->ensureLiteral(lit);
  }
  else
  {
    d_cnfStream->ensureLiteral(lit);
  }
  d_assumptions.push_back(lit);
}

void PropEngine::assertInternal(theory::InferenceId id,
                                TNode node,
                                bool negated,
                                bool removable,
                                bool input,
                                ProofGenerator* pg)
{
  if (d_ppm != nullptr)
  {
    d_ppm->convertAndAssert(id, node, negated, removable, input, pg);
    return;
  }
  d_cnfStream->convertAndAssert(node, removable, negated);
}

void PropEngine::assertLemmasInternal(
    theory::InferenceId id,
    TrustNode trn,
    const std::vector<theory::SkolemLemma>& ppLemmas,
    bool removable,
    bool inprocess,
    bool local)
{
  // Every definition is registered before any clause is added, and every
  // clause before the decision engine and the preregistrar hear of it.
  for (const theory::SkolemLemma& lem : ppLemmas)
  {
    d_theoryProxy->notifySkolemDefinition(lem.getProven(), lem.d_skolem);
  }
  if (!trn.isNull())
  {
    if (inprocess
        && options().theory.lemmaInprocess != options::LemmaInprocessMode::None)
    {
      trn = d_theoryProxy->inprocessLemma(trn);
    }
    assertTrustedLemmaInternal(id, trn, removable, local);
  }
  for (const theory::SkolemLemma& lem : ppLemmas)
  {
    assertTrustedLemmaInternal(
        theory::InferenceId::THEORY_PP_SKOLEM_LEM, lem.d_lemma, removable, local);
  }
  if (!trn.isNull())
  {
    d_theoryProxy->notifyAssertion(trn.getProven(), TNode::null(), true, local);
  }
  for (const theory::SkolemLemma& lem : ppLemmas)
  {
    d_theoryProxy->notifyAssertion(
        lem.getProven(), lem.d_skolem, true, local);
  }
}

TrustNode PropEngine::preprocess(TNode n,
                                 std::vector<theory::SkolemLemma>& newLemmas)
{
  return d_theoryProxy->preprocess(n, newLemmas);
}

TrustNode PropEngine::removeItes(TNode n,
                                 std::vector<theory::SkolemLemma>& newLemmas)
{
  return d_theoryProxy->removeItes(n, newLemmas);
}

Node PropEngine::getPreprocessedTerm(TNode n)
{
  std::vector<theory::SkolemLemma> newLemmas;
  TrustNode tpn = d_theoryProxy->preprocess(n, newLemmas);
  assertLemmasInternal(theory::InferenceId::THEORY_PP_SKOLEM_LEM,
                       TrustNode::null(),
                       newLemmas,
                       false,
                       false,
                       false);
  return tpn.isNull() ? Node(n) : tpn.getNode();
}

Node PropEngine::getPreprocessedTerm(TNode n,
                                     std::vector<Node>& skAsserts,
                                     std::vector<Node>& sks)
{
  Node pn = getPreprocessedTerm(n);
  std::vector<Node> toProcessAsserts;
  std::vector<Node> toProcess;
  d_theoryProxy->getSkolems(pn, toProcessAsserts, toProcess);
  std::unordered_set<Node> known(sks.begin(), sks.end());
  // The work lists grow while they are read.
  for (size_t i = 0; i < toProcess.size(); ++i)
  {
    Node k = toProcess[i];
    if (!known.insert(k).second)
    {
      continue;
    }
    std::shared_ptr<const PreprocessedDefinition> ppd;
    auto cached = d_ppDefinitions.find(k);
    if (cached != d_ppDefinitions.end())
    {
      ppd = cached->second;
    }
    else
    {
      auto fresh = std::make_shared<PreprocessedDefinition>();
      fresh->d_definition = getPreprocessedTerm(toProcessAsserts[i]);
      d_theoryProxy->getSkolems(
          fresh->d_definition, fresh->d_skAsserts, fresh->d_sks);
      d_ppDefinitions.insert(k, fresh);
      ppd = fresh;
    }
    const PreprocessedDefinition& pd = *ppd;
    skAsserts.push_back(pd.d_definition);
    sks.push_back(k);
    toProcessAsserts.insert(
        toProcessAsserts.end(), pd.d_skAsserts.begin(), pd.d_skAsserts.end());
    toProcess.insert(toProcess.end(), pd.d_sks.begin(), pd.d_sks.end());
  }
  return pn;
}

Node PropEngine::ensureLiteral(TNode n)
{
  Node preprocessed = getPreprocessedTerm(n);
  if (d_ppm != nullptr)
  {
    d_ppm->ensureLiteral(preprocessed);
  }
  else
  {
    d_cnfStream->ensureLiteral(preprocessed);
  }
  return preprocessed;
}

void PropEngine::notifyTopLevelSubstitution(const Node& lhs,
                                            const Node& rhs) const
{
  d_theoryProxy->notifyTopLevelSubstitution(lhs, rhs);
  if (isOutputOn(options::OutputTag::Subs))
  {
    Node eq = SkolemManager::getOriginalForm(lhs.eqNode(rhs));
    output(options::OutputTag::Subs) << "(substitution " << eq << ")"
                                     << std::endl;
  }
}

void PropEngine::notifyExplainedPropagation(TrustNode texp)
{
  if (d_ppm != nullptr)
  {
    d_ppm->notifyExplainedPropagation(texp);
  }
}

bool PropEngine::isProofEnabled() const { return d_ppm != nullptr; }

void PropEngine::spendResource(Resource r)
{
  resourceManager()->spendResource(r);
}

}  // namespace tovra::internal::prop
