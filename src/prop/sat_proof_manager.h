// The SAT proof manager: it records the resolutions of the MiniSat-derived
// solver (conflict analysis, removed locked clauses, the final conflict)
// and builds the refutation from them when it is asked for.
#ifndef TOVRA__PROP__SAT_PROOF_MANAGER_H
#define TOVRA__PROP__SAT_PROOF_MANAGER_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/buffered_proof_generator.h"
#include "proof/lazy_proof_chain.h"
#include "prop/opt_clauses_manager.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class ProofNode;

namespace Minisat {
class Clause;
class Solver;
struct Lit;
}  // namespace Minisat

namespace prop {

class CnfStream;
class PropPfManager;

/**
 * Every formula the solver derives gets at most one CHAIN_M_RESOLUTION
 * step, stored without building proof nodes; the steps follow the user
 * context. The formulas that reached the solver from the clause conversion
 * are the assumptions of the SAT proof.
 */
class SatProofManager : protected EnvObj
{
 public:
  SatProofManager(Env& env,
                  Minisat::Solver* solver,
                  CnfStream* cnfStream,
                  PropPfManager* ppm);
  ~SatProofManager() override;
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
  /** The refutation ends in the stored unit conflict. */
  void finalizeProof();
  /**
   * The refutation ends in this conflicting unit or clause; adding: it is
   * the clause being added, an assumption of the proof.
   */
  void finalizeProof(Minisat::Lit lit, bool adding);
  void finalizeProof(const Minisat::Clause& clause, bool adding);
  /** A unit clause added at decision level 0. */
  void registerSatLitAssumption(Minisat::Lit lit);
  /** Clauses the proof may assume: the registered clauses. */
  void registerSatAssumptions(const std::vector<Node>& assumptions);
  /** A user pop is about to happen. */
  void notifyPop();
  /** A clause is stored with a level below the current user level. */
  void notifyClauseInsertedAtLevel(const SatClause& clause, uint32_t level);
  /** The reason being built has a level below the current user level. */
  void notifyCurrPropagationInsertedAtLevel(uint32_t level);
  void notifyAssumptionInsertedAtLevel(int level, Node assumption);
  /** The proof of false; an assumption of false when there is none. */
  std::shared_ptr<ProofNode> getProof();

 private:
  /** A link of a chain: premise, pivot, polarity. */
  using Link = std::tuple<Node, Node, bool>;
  /**
   * The formulas met while a refutation is justified, each with the time
   * it was last met: a literal met again within its own justification
   * would be justified by itself.
   */
  struct Seen
  {
    std::unordered_map<Node, uint64_t> d_time;
    uint64_t d_clock = 0;
    void add(const Node& n) { d_time[n] = ++d_clock; }
    bool contains(const Node& n) const { return d_time.count(n) > 0; }
    bool metSince(const Node& n, uint64_t t) const
    {
      std::unordered_map<Node, uint64_t>::const_iterator it = d_time.find(n);
      return it != d_time.end() && it->second > t;
    }
  };

  /** Records the chain's step for conclusion; see the level bookkeeping. */
  void endResChain(Node conclusion,
                   const std::set<SatLiteral>& conclusionLits,
                   uint32_t level);
  /**
   * Inserts at pos the links that resolve the minimised literals away,
   * each after the links of the literals its reason brings in.
   */
  void processRedundantLits(const std::set<SatLiteral>& conclusionLits,
                            size_t pos);
  /** Records the step for false from the conflict and explains it. */
  void finalizeProof(Node conflict, const std::vector<SatLiteral>& lits);
  /**
   * Records the steps that justify the true literal lit from the reason
   * clauses of the literals it depends on.
   */
  void explainLit(SatLiteral lit, Seen& seen);
  /** The clause formula: its literals' formulas in node order. */
  Node getClauseNode(const Minisat::Clause& clause);
  Node getClauseNode(const SatClause& clause);
  /** The formula of lit without its negation. */
  Node getAtom(SatLiteral lit);

  Minisat::Solver* d_minisat;
  CnfStream* d_cnf;
  PropPfManager* d_propPm;
  std::vector<Link> d_chainLinks;
  std::vector<SatLiteral> d_minimizedLits;
  LazyCDProofChain d_satProof;
  BufferedProofGenerator d_stepStore;
  Node d_trueNode;
  Node d_falseNode;
  context::CDHashSet<Node> d_assumptionSet;
  SatLiteral d_unitConflict;
  context::CDHashMap<Node, int> d_chainLevel;
  std::map<int, std::vector<std::shared_ptr<ProofNode>>> d_savedChainProofs;
  /** The conclusions already saved at each level, saved once each. */
  std::map<int, std::unordered_set<Node>> d_savedChainConclusions;
  std::map<int, std::vector<Node>> d_assumptionsByLevel;
  OptimizedClausesManager d_chainRestorer;
  std::map<int, std::vector<std::shared_ptr<ProofNode>>> d_savedCnfProofs;
  OptimizedClausesManager d_cnfRestorer;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
