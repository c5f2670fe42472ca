// The SAT proof manager: it records the resolutions of the MiniSat-derived
// solver (conflict analysis, removed locked clauses, the final conflict)
// and builds the refutation from them when it is asked for.
#ifndef TOVRA__PROP__SAT_PROOF_MANAGER_H
#define TOVRA__PROP__SAT_PROOF_MANAGER_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "proof/buffered_proof_generator.h"
#include "proof/proof.h"
#include "proof/proof_step_buffer.h"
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
 * Every clause the solver learns gets at most one CHAIN_M_RESOLUTION step,
 * stored as the solver's literals: no formula and no proof node is built
 * during the search. The formulas are built, and the proof nodes with
 * them, when a proof is asked for. The steps follow the user context. The
 * formulas that reached the solver from the clause conversion are the
 * assumptions of the SAT proof.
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
  /**
   * The links of a chain in one array: per link a header (literal count,
   * whether the premise is a clause the solver may remove, polarity), the
   * codes of the premise clause's literals and, for every link after the
   * first, the code of the pivot literal. Only removable clauses, the
   * learned ones among them, can be conclusions of chains.
   */
  struct Links
  {
    std::vector<uint64_t> d_data;
    size_t d_size = 0;
    size_t size() const { return d_size; }
    void clear()
    {
      d_data.clear();
      d_size = 0;
    }
    /** Appends a premise; pivot and pol are ignored for the first one. */
    template <class It>
    void add(It begin, It end, bool removable, SatLiteral pivot, bool pol);
    void add(const Minisat::Clause& c, SatLiteral pivot, bool pol);
    /**
     * Calls f(i, lits, n, removable, pivot, pol) for each link i, lits
     * pointing to the n literal codes of its premise.
     */
    template <class F>
    void forEach(F f) const;
  };
  static SatLiteral fromCode(uint64_t code)
  {
    return SatLiteral(code >> 1, (code & 1) != 0);
  }
  /**
   * A chain recorded during the search, kept as literals: its formulas
   * (the conclusion's too) are built when the step is first read, and the
   * step is kept since. A conclusion that the clause conversion proves by
   * then gets no step: it is an assumption of the SAT proof.
   */
  struct Chain
  {
    /** The conclusion's literals, sorted. */
    SatClause d_lits;
    Links d_links;
    /** The user level the conclusion belongs to, when below its own. */
    int d_level = -1;
    Node d_conclusion;
    bool d_built = false;
    std::unique_ptr<ProofStep> d_step;
  };
  /** Hashes a clause by its literals, in their order. */
  struct SatClauseHash
  {
    size_t operator()(const SatClause& c) const;
  };
  /** An entry of a walk over the recorded steps: a formula or a chain. */
  struct WalkItem
  {
    Node d_fact;
    Chain* d_chain;
  };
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

  /** Whether fact has a recorded chain or step. */
  bool hasChain(const Node& fact);
  /**
   * The chain that concludes fact, a literal's formula or a clause
   * formula; null when there is none.
   */
  Chain* findChain(const Node& fact);
  /**
   * The chain that concludes the clause of the literals of d_probe, which
   * it sorts; null when there is none.
   */
  Chain* findProbe();
  /** Builds the formulas of the chain's step, once. */
  void buildChain(Chain& chain);
  /**
   * The step of fact, its formulas built now if they were not yet; null
   * when fact has none.
   */
  const ProofStep* getChainStep(const Node& fact);
  /**
   * The proof of fact from the recorded steps and the proofs put back
   * after pops, built bottom-up; facts without either are assumptions. A
   * fact met again while its own proof is built stays an assumption there.
   */
  std::shared_ptr<ProofNode> buildProof(const Node& fact);
  /** Records a step of the refutation for fact. */
  void addRefutationStep(const Node& fact, ProofStep step);
  /**
   * Records the chain for the clause of the sorted literals; see the level
   * bookkeeping.
   */
  void endResChain(const SatClause& conclusionLits, uint32_t level);
  /**
   * Appends the links that resolve the minimised literals away, each after
   * the links of the literals its reason brings in.
   */
  void processRedundantLits(const std::vector<SatLiteral>& conclusionLits);
  /** Records the step for false from the conflict and explains it. */
  void finalizeProof(Node conflict, const std::vector<SatLiteral>& lits);
  /**
   * Records the steps that justify the true literal lit from the reason
   * clauses of the literals it depends on.
   */
  void explainLit(SatLiteral lit, Seen& seen);
  static SatClause toSatClause(const Minisat::Clause& clause);
  /** The clause formula: its literals' formulas in node order. */
  Node getClauseNode(const Minisat::Clause& clause);
  Node getClauseNode(const SatClause& clause);
  /** The formula of lit without its negation. */
  Node getAtom(SatLiteral lit);

  Minisat::Solver* d_minisat;
  CnfStream* d_cnf;
  PropPfManager* d_propPm;
  /** The chain being built. */
  Links d_chainLinks;
  /** Reused by processRedundantLits. */
  std::vector<SatLiteral> d_redundantBuf;
  /** The literals processed in the current call: those whose code has
   * the current stamp. */
  std::vector<uint32_t> d_redundantStamp;
  /** The conclusion's literals in the current call, by the same stamp. */
  std::vector<uint32_t> d_conclusionStamp;
  uint32_t d_stamp = 0;
  /** Reused by getClauseNode and endResChain. */
  std::vector<std::pair<uint64_t, Node>> d_clauseLitsById;
  std::vector<Node> d_clauseLits;
  SatClause d_conclusionLits;
  std::vector<SatLiteral> d_minimizedLits;
  /** The proofs put back after pops, of conclusions of lower levels. */
  CDProof d_satProof;
  /** The steps of the refutation: that of false, those explaining literals. */
  BufferedProofGenerator d_stepStore;
  /** The chains of the search by their conclusions' sorted literals. */
  context::CDHashMap<SatClause, std::shared_ptr<Chain>, SatClauseHash>
      d_chains;
  /** The literals of a lookup, reused. */
  SatClause d_probe;
  /**
   * Pushes to todo the premises of a chain whose formulas are not built:
   * the formula of each unit premise, the chain of each learned premise
   * clause that has one; other clauses are assumptions of the SAT proof
   * and are left out.
   */
  void pushChainPremises(const Chain& chain, std::vector<WalkItem>& todo);
  Node d_trueNode;
  Node d_falseNode;
  context::CDHashSet<Node> d_assumptionSet;
  SatLiteral d_unitConflict;
  /** The chains whose conclusions belong to lower user levels. */
  context::CDList<std::shared_ptr<Chain>> d_lowerChains;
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
