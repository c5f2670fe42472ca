// The MiniSat-derived back end behind the CDCL(T) SAT solver interface: it
// owns the simplifier (and through it the core solver), converts between
// the two encodings of literals, copies the options into the solver before
// every solve call and publishes the solver's counters as statistics.
#ifndef TOVRA__PROP__MINISAT__MINISAT_H
#define TOVRA__PROP__MINISAT__MINISAT_H

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "prop/minisat/core/solver_types.h"
#include "prop/minisat/mtl/vec.h"
#include "prop/sat_solver.h"
#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class StatisticsRegistry;

namespace Minisat {
class SimpSolver;
}

namespace prop {

class MinisatSatSolver : public CDCLTSatSolver, protected EnvObj
{
 public:
  MinisatSatSolver(Env& env, StatisticsRegistry& registry);
  ~MinisatSatSolver() override;

  ClauseId addClause(SatClause& clause, bool removable) override;
  ClauseId addXorClause(SatClause& clause, bool rhs, bool removable) override;
  SatVariable newVar(bool isTheoryAtom, bool canErase) override;
  SatVariable trueVar() override;
  SatVariable falseVar() override;
  SatValue solve() override;
  SatValue solve(uint32_t& budget) override;
  SatValue solve(const std::vector<SatLiteral>& assumptions) override;
  void interrupt() override;
  SatValue value(SatLiteral lit) override;
  SatValue modelValue(SatLiteral lit) override;
  uint32_t getAssertionLevel() const override;
  bool ok() const override;
  void getUnsatAssumptions(std::vector<SatLiteral>& unsatAssumptions) override;

  void initialize(TheoryProxy* theoryProxy, PropPfManager* ppm) override;
  void push() override;
  void pop() override;
  void resetTrail() override;
  void preferPhase(SatLiteral lit) override;
  bool isDecision(SatVariable var) const override;
  bool isFixed(SatVariable var) const override;
  std::vector<SatLiteral> getDecisions() const override;
  std::vector<Node> getOrderHeap() const override;
  std::shared_ptr<ProofNode> getProof() override;

 private:
  /** The solver's counters as statistics "sat::...". */
  class Statistics
  {
   public:
    explicit Statistics(StatisticsRegistry& registry);
    /** Reads the solver's counters from now on. */
    void init(const Minisat::SimpSolver& solver);
    /** Keeps the last values; the solver may go. */
    void deinit();

   private:
    ReferenceStat<uint64_t> d_statStarts;
    ReferenceStat<uint64_t> d_statDecisions;
    ReferenceStat<uint64_t> d_statRndDecisions;
    ReferenceStat<uint64_t> d_statPropagations;
    ReferenceStat<uint64_t> d_statConflicts;
    ReferenceStat<uint64_t> d_statClausesLiterals;
    ReferenceStat<uint64_t> d_statLearntsLiterals;
    ReferenceStat<uint64_t> d_statMaxLiterals;
    ReferenceStat<uint64_t> d_statTotLiterals;
  };

  /** Copies the options into the solver's parameters. */
  void setupOptions();

  std::unique_ptr<Minisat::SimpSolver> d_simpSolver;
  /** The converted literals of the clause being added. */
  Minisat::vec<Minisat::Lit> d_clauseBuffer;
  /** The assumptions of the last solve call under assumptions. */
  std::unordered_set<SatLiteral, SatLiteralHashFunction> d_assumptionSet;
  Statistics d_statistics;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
