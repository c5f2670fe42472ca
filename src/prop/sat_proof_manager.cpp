#include "prop/sat_proof_manager.h"

#include "prop/minisat/core/solver_types.h"

#include "util/exception.h"

namespace tovra::internal::prop {

namespace {

[[noreturn]] void notBuilt()
{
  throwNotYetSupported("proofs of the MiniSat back end");
}

}  // namespace

SatProofManager::SatProofManager(Env&,
                                 Minisat::Solver*,
                                 CnfStream*,
                                 PropPfManager*)
{
  notBuilt();
}

SatProofManager::~SatProofManager() {}

void SatProofManager::startResChain(const Minisat::Clause&) { notBuilt(); }

void SatProofManager::addResolutionStep(Minisat::Lit, bool) { notBuilt(); }

void SatProofManager::addResolutionStep(const Minisat::Clause&, Minisat::Lit)
{
  notBuilt();
}

void SatProofManager::endResChain(Minisat::Lit) { notBuilt(); }

void SatProofManager::endResChain(const Minisat::Clause&) { notBuilt(); }

void SatProofManager::storeUnitConflict(Minisat::Lit) { notBuilt(); }

void SatProofManager::finalizeProof() { notBuilt(); }

void SatProofManager::finalizeProof(Minisat::Lit, bool) { notBuilt(); }

void SatProofManager::finalizeProof(const Minisat::Clause&, bool)
{
  notBuilt();
}

void SatProofManager::registerSatLitAssumption(Minisat::Lit) { notBuilt(); }

void SatProofManager::notifyPop() { notBuilt(); }

void SatProofManager::notifyClauseInsertedAtLevel(const SatClause&, uint32_t)
{
  notBuilt();
}

void SatProofManager::notifyCurrPropagationInsertedAtLevel(uint32_t)
{
  notBuilt();
}

std::shared_ptr<ProofNode> SatProofManager::getProof() { notBuilt(); }

}  // namespace tovra::internal::prop
