// The satisfiability check of the propositional engine and its queries on
// the SAT state.
#include "expr/node_manager.h"
#include "options/options.h"
#include "expr/skolem_manager.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "prop/cnf_stream.h"
#include "prop/prop_proof_manager.h"
#include "prop/prop_engine.h"
#include "prop/sat_solver.h"
#include "prop/theory_proxy.h"
#include "smt/env.h"
#include "tovra/tovra_enums.h"
#include "util/exception.h"

namespace tovra::internal::prop {

namespace {

/** Restores the in-check flag on every way out of a check. */
class ScopedFlag
{
 public:
  explicit ScopedFlag(bool& flag) : d_flag(flag), d_saved(flag)
  {
    d_flag = true;
  }
  ~ScopedFlag() { d_flag = d_saved; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& d_flag;
  bool d_saved;
};

}  // namespace

Result PropEngine::checkSat()
{
  ScopedFlag inCheck(d_inCheckSat);
  if (options().base.preprocessOnly)
  {
    outputIncompleteReason(UnknownExplanation::REQUIRES_FULL_CHECK);
    return Result(Result::UNKNOWN, UnknownExplanation::REQUIRES_FULL_CHECK);
  }
  d_theoryProxy->presolve();
  std::vector<SatLiteral> assumptions;
  for (const Node& node : d_assumptions)
  {
    assumptions.push_back(d_cnfStream->getLiteral(node));
  }
  if (d_ppm != nullptr)
  {
    d_ppm->logPreprocessing();
  }
  SatValue result = assumptions.empty() ? d_satSolver->solve()
                                        : d_satSolver->solve(assumptions);
  d_theoryProxy->postsolve(result);
  if (result == SAT_VALUE_UNKNOWN)
  {
    ResourceManager* rm = resourceManager();
    UnknownExplanation why = rm->outOfResources() ? UnknownExplanation::RESOURCEOUT
                             : rm->outOfTime()    ? UnknownExplanation::TIMEOUT
                                                  : UnknownExplanation::INTERRUPTED;
    outputIncompleteReason(why);
    return Result(Result::UNKNOWN, why);
  }
  if (result == SAT_VALUE_TRUE && d_theoryProxy->isModelUnsound())
  {
    outputIncompleteReason(UnknownExplanation::INCOMPLETE,
                           d_theoryProxy->getModelUnsoundId());
    return Result(Result::UNKNOWN, UnknownExplanation::INCOMPLETE);
  }
  if (result == SAT_VALUE_FALSE && d_theoryProxy->isRefutationUnsound())
  {
    outputIncompleteReason(UnknownExplanation::INCOMPLETE,
                           d_theoryProxy->getRefutationUnsoundId());
    return Result(Result::UNKNOWN, UnknownExplanation::INCOMPLETE);
  }
  if (d_ppm != nullptr)
  {
    d_ppm->postsolve(result);
  }
  return Result(result == SAT_VALUE_TRUE ? Result::SAT : Result::UNSAT);
}

bool PropEngine::isRunning() const { return d_inCheckSat; }

void PropEngine::interrupt()
{
  if (d_inCheckSat)
  {
    d_satSolver->interrupt();
  }
}

void PropEngine::push() { d_satSolver->push(); }

void PropEngine::pop() { d_satSolver->pop(); }

void PropEngine::resetTrail() { d_satSolver->resetTrail(); }

uint32_t PropEngine::getAssertionLevel() const
{
  return d_satSolver->getAssertionLevel();
}

void PropEngine::outputIncompleteReason(UnknownExplanation uexp,
                                        theory::IncompleteId iid)
{
  if (isOutputOn(options::OutputTag::Incomplete))
  {
    std::ostream& out = output(options::OutputTag::Incomplete);
    out << "(incomplete " << uexp;
    if (iid != theory::IncompleteId::UNKNOWN)
    {
      out << " " << iid;
    }
    out << ")" << std::endl;
  }
}

SatLiteral PropEngine::literalOf(TNode node) const
{
  return d_cnfStream->getLiteral(node);
}

Node PropEngine::getValue(TNode node) const
{
  SatValue v = d_satSolver->value(literalOf(node));
  if (v == SAT_VALUE_UNKNOWN)
  {
    return Node::null();
  }
  return nodeManager()->mkConst(v == SAT_VALUE_TRUE);
}

bool PropEngine::hasValue(TNode node, bool& value) const
{
  SatValue v = d_satSolver->value(literalOf(node));
  if (v == SAT_VALUE_UNKNOWN)
  {
    return false;
  }
  value = v == SAT_VALUE_TRUE;
  return true;
}

bool PropEngine::isSatLiteral(TNode node) const
{
  return d_cnfStream->hasLiteral(node);
}

bool PropEngine::isDecision(Node lit) const
{
  return d_satSolver->isDecision(literalOf(lit).variable());
}

bool PropEngine::isFixed(TNode lit) const
{
  if (!d_cnfStream->hasLiteral(lit))
  {
    return false;
  }
  return d_satSolver->isFixed(literalOf(lit).variable());
}

void PropEngine::preferPhase(TNode n, bool phase)
{
  SatLiteral lit = literalOf(n);
  d_satSolver->preferPhase(phase ? lit : ~lit);
}

std::vector<Node> PropEngine::getPropDecisions() const
{
  std::vector<Node> decisions;
  for (const SatLiteral& l : d_satSolver->getDecisions())
  {
    decisions.push_back(d_cnfStream->getNode(l));
  }
  return decisions;
}

std::vector<Node> PropEngine::getPropOrderHeap() const
{
  return d_satSolver->getOrderHeap();
}

void PropEngine::getBooleanVariables(std::vector<Node>& outputVariables) const
{
  d_cnfStream->getBooleanVariables(outputVariables);
}

bool PropEngine::properExplanation(TNode node, TNode expl) const
{
  if (!d_cnfStream->hasLiteral(node))
  {
    return false;
  }
  SatLiteral nodeLit = literalOf(node);
  auto proper = [&](TNode conjunct) {
    return d_cnfStream->hasLiteral(conjunct) && literalOf(conjunct) != nodeLit;
  };
  if (expl.getKind() != kind::AND)
  {
    return proper(expl);
  }
  for (TNode conjunct : expl)
  {
    if (!proper(conjunct))
    {
      return false;
    }
  }
  return true;
}

void PropEngine::getUnsatCore(std::vector<Node>& core)
{
  if (options().smt.unsatCoresMode == options::UnsatCoresMode::Assumptions)
  {
    std::vector<SatLiteral> unsatAssumptions;
    d_satSolver->getUnsatAssumptions(unsatAssumptions);
    for (const SatLiteral& lit : unsatAssumptions)
    {
      core.push_back(d_cnfStream->getNode(lit));
    }
    return;
  }
  // The input formulas that the refutation rests on.
  std::shared_ptr<ProofNode> pfn = getProof(true);
  if (pfn == nullptr)
  {
    throw LogicException(
        "ERROR: cannot get an unsat core from the refutation without SAT "
        "proofs.");
  }
  expr::getFreeAssumptions(pfn.get(), core);
}

std::vector<Node> PropEngine::getUnsatCoreLemmas()
{
  if (d_ppm == nullptr)
  {
    throw LogicException(
        "ERROR: cannot get unsat core lemmas without proofs.");
  }
  std::vector<Node> lems = d_ppm->getUnsatCoreLemmas();
  if (isOutputOn(options::OutputTag::UnsatCoreLemmas))
  {
    std::ostream& out = output(options::OutputTag::UnsatCoreLemmas);
    out << ";; unsat core lemmas start" << std::endl;
    for (const Node& lem : lems)
    {
      uint64_t timestamp = 0;
      theory::InferenceId id = d_ppm->getInferenceIdFor(lem, timestamp);
      out << "(unsat-core-lemma " << SkolemManager::getOriginalForm(lem);
      if (id != theory::InferenceId::NONE)
      {
        out << " :source " << id;
      }
      out << " :timestamp " << timestamp << ")" << std::endl;
    }
    out << ";; unsat core lemmas end" << std::endl;
  }
  return lems;
}

std::shared_ptr<ProofNode> PropEngine::getProof(bool connectCnf)
{
  if (d_ppm == nullptr || !d_env.isSatProofProducing())
  {
    return nullptr;
  }
  return d_ppm->getProof(connectCnf);
}

std::vector<std::shared_ptr<ProofNode>> PropEngine::getProofLeaves(
    modes::ProofComponent pc)
{
  if (d_ppm == nullptr)
  {
    throw LogicException("ERROR: cannot get proof leaves without proofs.");
  }
  return d_ppm->getProofLeaves(pc);
}

void PropEngine::checkProof(const context::CDList<Node>* assertions)
{
  if (d_ppm != nullptr && d_env.isSatProofProducing())
  {
    d_ppm->checkProof(*assertions);
  }
}

std::vector<Node> PropEngine::getLearnedZeroLevelLiterals(
    modes::LearnedLitType ltype) const
{
  return d_theoryProxy->getLearnedZeroLevelLiterals(ltype);
}

std::vector<Node> PropEngine::getLearnedZeroLevelLiteralsForRestart() const
{
  return d_theoryProxy->getLearnedZeroLevelLiteralsForRestart();
}

modes::LearnedLitType PropEngine::getLiteralType(const Node& lit) const
{
  return d_theoryProxy->getLiteralType(lit);
}

}  // namespace tovra::internal::prop
