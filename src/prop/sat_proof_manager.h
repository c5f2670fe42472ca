// The SAT proof manager: it records the resolutions of the MiniSat-derived
// solver (conflict analysis, removed locked clauses, the final conflict)
// and builds the refutation from them.
//
// Only the operations that the MiniSat-derived solver calls are declared so
// far; constructing one throws LogicException "... is not yet supported"
// until propositional proofs are built.
#ifndef TOVRA__PROP__SAT_PROOF_MANAGER_H
#define TOVRA__PROP__SAT_PROOF_MANAGER_H

#include <cstdint>
#include <memory>

#include "prop/sat_solver_types.h"

namespace tovra::internal {

class Env;
class ProofNode;

namespace Minisat {
class Clause;
class Solver;
struct Lit;
}  // namespace Minisat

namespace prop {

class CnfStream;
class PropPfManager;

class SatProofManager
{
 public:
  SatProofManager(Env& env,
                  Minisat::Solver* solver,
                  CnfStream* cnfStream,
                  PropPfManager* ppm);
  ~SatProofManager();
  SatProofManager(const SatProofManager&) = delete;
  SatProofManager& operator=(const SatProofManager&) = delete;

  /** Opens a resolution chain at the clause. */
  void startResChain(const Minisat::Clause& start);
  /**
   * Resolves away a literal fixed at decision level 0 (redundant false) or
   * one removed by clause minimisation (redundant true).
   */
  void addResolutionStep(Minisat::Lit lit, bool redundant);
  /** Resolves the chain with the reason clause of the literal. */
  void addResolutionStep(const Minisat::Clause& clause, Minisat::Lit lit);
  /** Closes the chain with a learned unit. */
  void endResChain(Minisat::Lit lit);
  /** Closes the chain with a learned clause. */
  void endResChain(const Minisat::Clause& clause);
  /** A unit lemma whose literal is false at decision level 0. */
  void storeUnitConflict(Minisat::Lit lit);
  /** The refutation ends in a conflict without clause. */
  void finalizeProof();
  /** The refutation ends in this conflicting unit or clause; adding: it is
   * the clause being added. */
  void finalizeProof(Minisat::Lit lit, bool adding);
  void finalizeProof(const Minisat::Clause& clause, bool adding);
  /** A unit clause added at decision level 0. */
  void registerSatLitAssumption(Minisat::Lit lit);
  /** A user pop is about to happen. */
  void notifyPop();
  /** A clause is stored with a level below the current user level. */
  void notifyClauseInsertedAtLevel(const SatClause& clause, uint32_t level);
  /** The reason being built has a level below the current user level. */
  void notifyCurrPropagationInsertedAtLevel(uint32_t level);
  std::shared_ptr<ProofNode> getProof();
};

}  // namespace prop
}  // namespace tovra::internal

#endif
