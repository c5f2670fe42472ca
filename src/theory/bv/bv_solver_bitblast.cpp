#include "theory/bv/bv_solver_bitblast.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_node_manager.h"
#include "prop/sat_solver.h"
#include "prop/sat_solver_factory.h"
#include "smt/env.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_model.h"
#include "theory/theory_state.h"
#include "util/integer.h"

namespace tovra::internal::theory::bv {

void BBRegistrar::notifySatLiteral(Node n)
{
  if (d_atoms.find(n) != d_atoms.end())
  {
    return;
  }
  Kind k = n.getKind();
  bool isBvAtom = (k == kind::EQUAL && n[0].getType().isBitVector())
                  || k == kind::BITVECTOR_ULT || k == kind::BITVECTOR_ULE
                  || k == kind::BITVECTOR_SLT || k == kind::BITVECTOR_SLE;
  if (isBvAtom)
  {
    d_atoms.insert(n);
    d_bitblaster->bbAtom(n);
  }
}

BVSolverBitblast::BVSolverBitblast(Env& env,
                                   TheoryState& state,
                                   TheoryInferenceManager& im)
    : BVSolver(env, state, im),
      d_bitblaster(std::make_unique<NodeBitblaster>(env, &state)),
      d_registrar(std::make_unique<BBRegistrar>(d_bitblaster.get())),
      d_privateContext(std::make_unique<context::Context>()),
      d_assumptionFacts(context()),
      d_inputFacts(context()),
      d_assumptions(context()),
      d_inputAssertions(context()),
      d_bvProofChecker(nodeManager()),
      d_factToLiteral(context()),
      d_literalToFact(context()),
      d_bitPropagation(options().bv.bvPropagate),
      d_resetListener(std::make_unique<NotifyResetAssertions>(userContext()))
{
  if (d_env.isTheoryProofProducing())
  {
    d_conflictProofGenerator =
        std::make_unique<EagerProofGenerator>(env, userContext(), "");
    d_bvProofChecker.registerTo(d_env.getProofNodeManager()->getChecker());
  }
  initSatSolver();
}

BVSolverBitblast::~BVSolverBitblast()
{
  // The CNF stream feeds the SAT solver: it goes first.
  d_cnfStream.reset();
  d_satSolver.reset();
}

void BVSolverBitblast::initSatSolver()
{
  // "minisat" also gives CaDiCaL; the option handler refuses the others.
  std::unique_ptr<prop::SatSolver> solver(prop::SatSolverFactory::createCadical(
      d_env,
      statisticsRegistry(),
      resourceManager(),
      "theory::bv::BVSolverBitblast::"));
  auto cnf = std::make_unique<prop::CnfStream>(
      d_env,
      solver.get(),
      d_registrar.get(),
      d_privateContext.get(),
      prop::FormulaLitPolicy::MAP_ATOMS_ONLY,
      "theory::bv::BVSolverBitblast");
  d_cnfStream = std::move(cnf);
  d_satSolver = std::move(solver);
}

bool BVSolverBitblast::needsEqualityEngine(EeSetupInfo&)
{
  return logicInfo().isSharingEnabled() || options().bv.bvEqEngine;
}

bool BVSolverBitblast::preNotifyFact(TNode, bool, TNode fact, bool, bool)
{
  if (options().bv.bvAssertInput
      && d_theoryState->getValuation().isFixed(fact))
  {
    d_inputFacts.push(fact);
  }
  else
  {
    d_assumptionFacts.push(fact);
  }
  return !logicInfo().isSharingEnabled() && !options().bv.bvEqEngine;
}

void BVSolverBitblast::postCheck(Theory::Effort level)
{
  bool full = level >= Theory::EFFORT_FULL;
  if (!full && !(d_bitPropagation && d_satSolver->setPropagateOnly()))
  {
    return;
  }
  if (options().bv.bvAssertInput && d_resetListener->resetSeen())
  {
    d_cnfStream.reset();
    d_satSolver.reset();
    initSatSolver();
    d_resetListener->clearResetSeen();
  }

  while (!d_inputFacts.empty())
  {
    Node fact = d_inputFacts.front();
    d_inputFacts.pop();
    if (d_factToLiteral.find(fact) != d_factToLiteral.end())
    {
      continue;
    }
    if (fact.getKind() == kind::BITVECTOR_EAGER_ATOM)
    {
      handleEagerAtom(fact, true);
    }
    else
    {
      d_bitblaster->bbAtom(fact);
      d_cnfStream->convertAndAssert(
          d_bitblaster->getStoredBBAtom(fact), false, false);
    }
    d_inputAssertions.push_back(fact);
  }

  while (!d_assumptionFacts.empty())
  {
    Node fact = d_assumptionFacts.front();
    d_assumptionFacts.pop();
    if (d_factToLiteral.find(fact) == d_factToLiteral.end())
    {
      prop::SatLiteral lit;
      if (fact.getKind() == kind::BITVECTOR_EAGER_ATOM)
      {
        handleEagerAtom(fact, false);
        lit = d_cnfStream->getLiteral(fact[0]);
      }
      else
      {
        d_bitblaster->bbAtom(fact);
        Node bbFact = d_bitblaster->getStoredBBAtom(fact);
        d_cnfStream->ensureLiteral(bbFact);
        lit = d_cnfStream->getLiteral(bbFact);
      }
      d_factToLiteral[fact] = lit;
      d_literalToFact[lit] = fact;
    }
    d_assumptions.push_back(d_factToLiteral[fact].get());
  }

  // A fact asserted again adds its literal again: assume each once.
  std::vector<prop::SatLiteral> assumptions(d_assumptions.begin(),
                                            d_assumptions.end());
  std::unordered_set<prop::SatLiteral, prop::SatLiteralHashFunction> seen;
  assumptions.erase(std::remove_if(assumptions.begin(),
                                   assumptions.end(),
                                   [&seen](const prop::SatLiteral& l) {
                                     return !seen.insert(l).second;
                                   }),
                    assumptions.end());
  prop::SatValue val = d_satSolver->solve(assumptions);
  if (val == prop::SAT_VALUE_UNKNOWN && full)
  {
    // Cut short (by a resource limit): the facts may be contradictory.
    d_inferenceManager.setModelUnsound(IncompleteId::UNKNOWN);
    return;
  }
  if (val != prop::SAT_VALUE_FALSE)
  {
    return;
  }
  std::vector<prop::SatLiteral> unsatAssumptions;
  d_satSolver->getUnsatAssumptions(unsatAssumptions);
  std::vector<Node> conflict;
  if (unsatAssumptions.empty())
  {
    conflict.assign(d_inputAssertions.begin(), d_inputAssertions.end());
  }
  for (const prop::SatLiteral& lit : unsatAssumptions)
  {
    conflict.push_back(d_literalToFact[lit].get());
  }
  Node conf = nodeManager()->mkAnd(conflict);
  TrustNode tconf =
      d_conflictProofGenerator != nullptr
          ? d_conflictProofGenerator->mkTrustNodeTrusted(
              conf, TrustId::BV_BITBLAST_CONFLICT, {}, {}, true)
          : TrustNode::mkTrustConflict(conf);
  d_inferenceManager.trustedConflict(tconf, InferenceId::BV_BITBLAST_CONFLICT);
}

void BVSolverBitblast::handleEagerAtom(TNode fact, bool assertFact)
{
  if (assertFact)
  {
    d_cnfStream->convertAndAssert(fact[0], false, false);
  }
  else
  {
    d_cnfStream->ensureLiteral(fact[0]);
  }
  // The CNF stream does not tie an atom's literal to its definition.
  std::unordered_set<TNode>& atoms = d_registrar->getRegisteredAtoms();
  for (const TNode& atom : atoms)
  {
    Node def = d_bitblaster->getStoredBBAtom(atom);
    d_cnfStream->convertAndAssert(atom.eqNode(def), false, false);
  }
  atoms.clear();
}

TrustNode BVSolverBitblast::explain(TNode n)
{
  return d_inferenceManager.explainLit(n);
}

void BVSolverBitblast::computeRelevantTerms(std::set<Node>& termSet)
{
  if (options().bv.bitblast == options::BitblastMode::Eager)
  {
    d_bitblaster->computeRelevantTerms(termSet);
  }
}

bool BVSolverBitblast::collectModelValues(TheoryModel* m,
                                          const std::set<Node>& termSet)
{
  for (const Node& t : termSet)
  {
    if (!d_bitblaster->isVariable(t))
    {
      continue;
    }
    Node value = getValue(t, true);
    if (!m->assertEquality(t, value, true))
    {
      return false;
    }
  }
  if (options().bv.bitblast == options::BitblastMode::Eager)
  {
    NodeManager* nm = nodeManager();
    std::vector<Node> vars;
    d_cnfStream->getBooleanVariables(vars);
    for (const Node& v : vars)
    {
      prop::SatValue sv =
          d_satSolver->modelValue(d_cnfStream->getLiteral(v));
      Node value = nm->mkConst(sv == prop::SAT_VALUE_TRUE);
      if (!m->assertEquality(v, value, true))
      {
        return false;
      }
    }
  }
  return true;
}

Node BVSolverBitblast::getValue(TNode node, bool useDefault)
{
  return valueOfBits(
      node, useDefault, *d_bitblaster, [this](TNode bit, bool& value) {
        if (!d_cnfStream->hasLiteral(bit))
        {
          return false;
        }
        value = d_satSolver->modelValue(d_cnfStream->getLiteral(bit))
                == prop::SAT_VALUE_TRUE;
        return true;
      });
}

}  // namespace tovra::internal::theory::bv
