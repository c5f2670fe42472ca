// The MiniSat simplifier: before each solve call it removes subsumed
// clauses, strengthens clauses by self-subsuming resolution and eliminates
// variables by clause distribution, keeping the removed clauses to extend
// the model to the eliminated variables. It simplifies only in
// non-incremental use without proofs and unsat cores; otherwise it behaves
// as the core solver.
#ifndef TOVRA__PROP__MINISAT__SIMP__SIMP_SOLVER_H
#define TOVRA__PROP__MINISAT__SIMP__SIMP_SOLVER_H

#include <cstdint>
#include <iosfwd>

#include "prop/minisat/core/solver.h"
#include "prop/minisat/mtl/queue.h"

namespace tovra::internal::Minisat {

class SimpSolver : public Solver
{
 public:
  SimpSolver(Env& env,
             prop::TheoryProxy* proxy,
             context::Context* context,
             prop::PropPfManager* ppm,
             bool enableIncremental,
             std::ostream& out);
  ~SimpSolver() override;

  /** As the core's; canErase false keeps the variable from elimination. */
  Var newVar(bool sign = true,
             bool dvar = true,
             bool isTheoryAtom = false,
             bool canErase = true);
  /** The core's clause addition, recording the clause for simplification.
   * A clause over an eliminated variable is an internal error. */
  bool addClause_(vec<Lit>& ps, bool removable, prop::ClauseId& id);
  /**
   * Writes the DIMACS dump instead when the option asks for it; otherwise
   * simplifies (doSimp), searches and extends the model.
   */
  lbool solve_(bool doSimp = true, bool turnOffSimp = false);
  /** Subsumption and elimination; answers ok. */
  bool eliminate(bool turnOffElim = false);

  /** Simplification ends for good before the first user level: a popped
   * level could not give back what it eliminated. */
  void push();
  void pop();

  bool isEliminated(Var v) const { return eliminatedFlags[v] != 0; }

  void garbageCollect() override;

  struct ClauseDeleted
  {
    const ClauseAllocator& ca;
    explicit ClauseDeleted(const ClauseAllocator& c) : ca(c) {}
    bool operator()(CRef cr) const { return ca[cr].mark() == 1; }
  };

  /** Cheaper elimination first: the product of the two literal counts. */
  struct ElimLt
  {
    const vec<int32_t>& counts;
    explicit ElimLt(const vec<int32_t>& c) : counts(c) {}
    int64_t cost(Var x) const
    {
      return static_cast<int64_t>(counts[toInt(mkLit(x, false))])
             * counts[toInt(mkLit(x, true))];
    }
    bool operator()(Var x, Var y) const
    {
      int64_t cx = cost(x);
      int64_t cy = cost(y);
      return cx < cy || (cx == cy && x < y);
    }
  };

 protected:
  int32_t grow;
  int32_t clauseLim;
  int32_t subsumptionLim;
  double simpGarbageFrac;
  bool useSimplification;
  /**
   * The clauses removed by elimination: each clause's literal codes, the
   * eliminated variable's literal first, then its length; after one
   * variable's clauses, a unit entry (literal code, 1).
   */
  vec<uint32_t> eliminationStack;
  vec<char> touchedVars;
  /** The non-removable clauses of each variable. */
  OccLists<Var, vec<CRef>, ClauseDeleted> occurrences;
  /** Per literal code: the non-removable clauses holding the literal. */
  vec<int32_t> literalCounts;
  Heap<ElimLt> eliminationHeap;
  Queue<CRef> subsumptionWork;
  vec<char> frozenVars;
  vec<char> eliminatedFlags;
  int32_t trailChecked;
  int32_t touchedCount;
  /** A one-literal scratch clause that subsumes with root-level facts. */
  CRef unitProbe;

  void removeClause(CRef cr);
  bool strengthenClause(CRef cr, Lit l);
  /** The resolvent of ps and qs on v into out; false for a tautology. */
  bool merge(const Clause& ps, const Clause& qs, Var v, vec<Lit>& out);
  /** Only its size. */
  bool merge(const Clause& ps, const Clause& qs, Var v, int32_t& size);
  void gatherTouchedClauses();
  bool backwardSubsumptionCheck();
  bool eliminateVar(Var v);
  void extendModel();
  void cleanUpClauses();
  void relocAll(ClauseAllocator& to);

 private:
  void updateElimHeap(Var v);
  /** Enters a non-removable clause into the occurrence lists. */
  void registerClause(CRef cr);
  /** Enters the non-removable lemmas stored during the last search. */
  void registerQueuedPersistent();
  void turnOffSimplification();
  void mkElimClause(Var v, const Clause& c);
  void mkElimClause(Lit x);
};

}  // namespace tovra::internal::Minisat

#endif
