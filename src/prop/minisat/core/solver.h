// The MiniSat-derived CDCL(T) SAT solver. Beyond MiniSat's search it
// reports the assignments of theory atoms to the theory proxy, checks the
// theories after each Boolean fixpoint, takes theory propagations with
// reasons built on demand, merges clauses that arrive during the search,
// mirrors every decision level and user level by a push of the SAT
// context, and supports user push and pop through levels stored with every
// variable and clause. Without a theory proxy it is a plain SAT solver.
//
// The code keeps MiniSat's own style: plain structures, its own growable
// arrays, clauses in one arena addressed by index, members without prefix.
//
// The members are split over five files: solver.cpp (variables, the clause
// arena, backtracking, activities, garbage collection), solver_propagate.cpp
// (addClause_, propagate and the theory hooks), solver_search.cpp (solve_,
// search, analyze, decisions, reduceDB, simplify), solver_user_levels.cpp
// (push and pop) and solver_dimacs.cpp (toDimacs).
#ifndef TOVRA__PROP__MINISAT__CORE__SOLVER_H
#define TOVRA__PROP__MINISAT__CORE__SOLVER_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "prop/minisat/core/solver_types.h"
#include "prop/minisat/mtl/heap.h"
#include "prop/minisat/mtl/occ_lists.h"
#include "prop/minisat/mtl/vec.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"

namespace tovra::context {
class Context;
}

namespace tovra::internal {

class ProofNode;

namespace prop {
class PropPfManager;
class SatProofManager;
class TheoryProxy;
}  // namespace prop

namespace Minisat {

class Solver : protected EnvObj
{
 public:
  /** What propagate does besides Boolean propagation. */
  enum TheoryCheckType
  {
    /** Boolean propagation only. */
    CHECK_BOOL_ONLY = 0,
    /** A standard theory check after each Boolean fixpoint. */
    CHECK_STANDARD = 1,
    /** One full theory check, no Boolean propagation. */
    CHECK_FULL = 2
  };

  /**
   * proxy may be null: a plain SAT solver. ppm is null unless proofs are
   * produced. The clause dump goes to out; the search statistics table, a
   * diagnostic, to the diagnostic stream of the options.
   */
  Solver(Env& env,
         prop::TheoryProxy* proxy,
         context::Context* context,
         prop::PropPfManager* ppm,
         bool enableIncremental,
         std::ostream& out);
  ~Solver() override;
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  /**
   * A fresh variable: sign true tries the negated literal first; dvar makes
   * it eligible for decisions; isTheoryAtom reports its assignments.
   */
  Var newVar(bool sign = true, bool dvar = true, bool isTheoryAtom = false);

  /**
   * Adds the clause ps, which is filtered and reordered in place (callers
   * pass a copy). id becomes undefClauseId when the clause is a tautology
   * or satisfied for good. While busy, the clause is queued and merged at
   * the next propagation.
   *
   * Before: every variable of ps exists. After: the clause is stored and
   * watched, or queued, or dropped as satisfied; outside the search, a
   * clause that is unit under the current assignment is propagated at
   * once (Boolean propagation only). Answers false exactly
   * when the solver is or becomes contradictory (okay() false).
   */
  bool addClause_(vec<Lit>& ps, bool removable, prop::ClauseId& id);

  /** One solve call over the clauses and assumptions. */
  lbool solve_();
  /** Removes satisfied clauses at decision level 0; false on conflict. */
  bool simplify();

  /** Opens a user level. */
  void push();
  /** Closes the innermost user level, undoing what it added. */
  void pop();
  /** Backtracks to decision level 0. */
  void resetTrail();

  /** The reason clause of an assigned variable, built when lazy. */
  CRef reason(Var x);
  /**
   * The clause of a reference; adding clauses may move it, so hold no
   * reference across a call that can add one (reason among them).
   */
  const Clause& getClause(CRef cr) const { return ca[cr]; }

  /** Writes the unsatisfied persistent clauses and the assumptions. */
  void toDimacs(std::ostream& out);

  /** The formulas of the variables in the order heap, top first. */
  std::vector<Node> getMiniSatOrderHeap();

  lbool value(Var x) const { return assignment[x]; }
  lbool value(Lit p) const { return assignment[var(p)] ^ sign(p); }
  lbool modelValue(Var x) const { return model[x]; }
  lbool modelValue(Lit p) const { return model[var(p)] ^ sign(p); }
  int32_t nVars() const { return varData.size(); }
  int32_t nAssigns() const { return trail.size(); }
  int32_t decisionLevel() const { return trailLimits.size(); }
  int32_t level(Var x) const { return varData[x].level; }
  int32_t userLevel(Var x) const { return varData[x].userLevel; }
  int32_t introLevel(Var x) const { return varData[x].introLevel; }
  int32_t trailIndex(Var x) const { return varData[x].trailIndex; }

  /** Clauses carry the assertion level instead of one from their
   * variables: unsat cores without proofs in incremental use. */
  bool assertionLevelOnly() const;
  bool needProof() const;
  bool isProofEnabled() const { return pfManager != nullptr; }
  prop::SatProofManager* getProofManager() { return pfManager.get(); }
  std::shared_ptr<ProofNode> getProof();

  /** Compacts the clause arena. */
  virtual void garbageCollect();

  /** Orders queued clauses, stored clauses and reasons: unassigned,
   * then true, then false literals, the latest assigned first. */
  struct lemma_lt
  {
    const Solver& solver;
    explicit lemma_lt(const Solver& s) : solver(s) {}
    bool operator()(Lit x, Lit y) const;
  };

  struct VarOrderLt
  {
    const vec<double>& activity;
    explicit VarOrderLt(const vec<double>& act) : activity(act) {}
    bool operator()(Var x, Var y) const { return activity[x] > activity[y]; }
  };

  struct WatcherDeleted
  {
    const ClauseAllocator& ca;
    explicit WatcherDeleted(const ClauseAllocator& c) : ca(c) {}
    bool operator()(const Watcher& w) const { return ca[w.cref].mark() == 1; }
  };

  /** The search counters; statistics read them in place. */
  struct SearchCounters
  {
    uint64_t solves = 0;
    uint64_t starts = 0;
    uint64_t decisions = 0;
    uint64_t rndDecisions = 0;
    uint64_t propagations = 0;
    uint64_t conflicts = 0;
    uint64_t decVars = 0;
    uint64_t clausesLiterals = 0;
    uint64_t learntsLiterals = 0;
    uint64_t maxLiterals = 0;
    uint64_t totLiterals = 0;
  };
  const SearchCounters& getCounters() const { return counters; }

  /** The search parameters that the options set before each solve. */
  struct Parameters
  {
    /** 1 for the statistics table, -1 for silence. */
    int32_t verbosity;
    double randomVarFreq;
    double varDecay;
    double clauseDecay;
    int32_t restartFirst;
    double restartInc;
  };
  void setParameters(const Parameters& p);
  /** The seed of the random decisions; the sequence goes on from it. */
  void setRandomSeed(double seed) { randomSeed = seed; }

  /** False once the clauses are contradictory at this user level. */
  bool okay() const { return ok; }
  /** The variables fixed to true and to false at construction. */
  Var trueVar() const { return varTrue; }
  Var falseVar() const { return varFalse; }
  /** The current user level. */
  int32_t getAssertionLevel() const { return assertionLevel; }

  /** The assumptions of the next solve_ call. */
  void clearAssumptions() { assumptions.clear(); }
  void addAssumption(Lit p) { assumptions.push(p); }
  /** A solve call stops with undefined after x more conflicts. */
  void setConfBudget(int64_t x)
  {
    conflictBudget = static_cast<int64_t>(counters.conflicts) + x;
  }
  /** No conflict or propagation budget. */
  void budgetOff()
  {
    conflictBudget = -1;
    propagationBudget = -1;
  }
  /** The running search stops at its next safe point with undefined. */
  void interrupt() { asynchInterrupt = true; }
  void clearInterrupt() { asynchInterrupt = false; }

  /** Whether the last answer true left a model value for x. */
  bool hasModelValue(Var x) const { return x < model.size(); }
  /** The final conflict over the assumptions of the last answer false. */
  const vec<Lit>& getFinalConflict() const { return finalConflict; }
  /** The assigned literals in assignment order. */
  const vec<Lit>& getTrail() const { return trail; }
  /** Assigned by a decision above level 0. */
  bool isDecision(Var x) const
  {
    return varData[x].reason == CRef_Undef && varData[x].level > 0;
  }
  /** Fixed for good: introduced, assigned and asserted at level 0. */
  bool isFixed(Var x) const
  {
    const VarData& data = varData[x];
    return data.introLevel == 0 && data.userLevel == 0 && data.level == 0;
  }
  /** Tries l first when its variable is next decided. */
  void preferPhase(Lit l)
  {
    polarity[var(l)] = static_cast<char>(sign(l) | 0x2);
  }

 protected:
  prop::TheoryProxy* proxy;
  context::Context* context;
  /** The current user level. */
  int32_t assertionLevel;
  Var varTrue;
  Var varFalse;
  std::unique_ptr<prop::SatProofManager> pfManager;
  bool enableIncremental;
  /** Clauses that arrived while busy, with their removable flags. */
  vec<vec<Lit>> lemmas;
  vec<bool> lemmasRemovable;
  /** A full theory check must be repeated. */
  bool recheck;
  /** Inside solving or propagation: clause addition queues. */
  bool busy;
  /** The satisfying assignment of the last answer true. */
  vec<lbool> model;
  /** The final conflict over the assumptions of the last answer false. */
  vec<Lit> finalConflict;
  /** 1 for the statistics table, -1 for silence. */
  int32_t verbosity;

  double varDecay;
  double clauseDecay;
  double randomVarFreq;
  double randomSeed;
  bool lubyRestart;
  int32_t ccminMode;
  int32_t phaseSaving;
  bool randomPolarity;
  bool randomInitActivity;
  double garbageFrac;
  int32_t restartFirst;
  double restartInc;
  /**
   * The learned-clause limit starts at this fraction of the persistent
   * clauses and grows by learntSizeInc at every adjustment. The growth
   * must stay below that of the conflicts between adjustments
   * (learntSizeAdjustInc), or the database is never reduced.
   */
  double learntSizeFactor;
  double learntSizeInc;
  int32_t learntSizeAdjustStartConfl;
  double learntSizeAdjustInc;

  SearchCounters counters;

  /** False once the clauses are contradictory at this user level. */
  bool ok;
  /** Input clauses and non-removable lemmas. */
  vec<CRef> persistentClauses;
  /** Learned clauses, removable lemmas and reasons. */
  vec<CRef> removableClauses;
  /**
   * The binary clauses among removableClauses. Reduction never removes
   * them, so they do not count toward its trigger: theory reasons of two
   * literals pile up in the CDCL(T) search, and once they alone reached
   * the limit every decision re-sorted the whole database to remove
   * nothing.
   */
  int32_t binaryRemovable = 0;
  double claInc;
  vec<double> activity;
  double varInc;
  OccLists<Lit, vec<Watcher>, WatcherDeleted> watches;
  vec<lbool> assignment;
  vec<int32_t> userLevelVarCounts;
  /** Bit 0: the saved phase (1 negated); bit 1: set by preferPhase. */
  vec<char> polarity;
  vec<char> decisionVar;
  vec<Lit> trail;
  vec<int32_t> trailLimits;
  vec<bool> userLevelOk;
  vec<VarData> varData;
  int32_t qhead;
  int32_t simpAssigns;
  int64_t simpProps;
  vec<Lit> assumptions;
  Heap<VarOrderLt> orderHeap;
  double progress;
  bool simplifyPersistent;
  ClauseAllocator ca;
  vec<bool> theoryAtom;
  vec<char> seen;
  vec<Lit> analyzeStack;
  vec<Lit> analyzeToClear;
  vec<Lit> addTmp;
  /** Scratch space of the theory hooks, reused at every call. */
  std::vector<prop::SatLiteral> theoryPropagated;
  prop::SatClause explanationTmp;
  vec<Lit> reasonTmp;
  double learntLimit;
  double learntAdjustConfl;
  int32_t learntAdjustCount;
  int64_t conflictBudget;
  int64_t propagationBudget;
  bool asynchInterrupt;
  /**
   * Persistent clauses stored from the lemma queue while trackQueued is
   * set; the simplifier takes them into its occurrence lists before it
   * eliminates again.
   */
  vec<CRef> queuedPersistent;
  bool trackQueued;
  /** Where the clause dump goes. */
  std::ostream& out;
  /** Where the statistics table goes when verbosity is on. */
  std::ostream& diag() const { return verbose(1); }


  /** Sets busy and restores its previous value when it goes. */
  class BusyScope
  {
   public:
    explicit BusyScope(bool& flag) : d_flag(flag), d_saved(flag)
    {
      flag = true;
    }
    ~BusyScope() { d_flag = d_saved; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    bool& d_flag;
    bool d_saved;
  };

  void uncheckedEnqueue(Lit p, CRef from = CRef_Undef);
  void newDecisionLevel();
  void cancelUntil(int32_t level);

  void attachClause(CRef cr);
  void detachClause(CRef cr, bool strict = false);
  void removeClause(CRef cr);
  /** c[0] is true and its variable's stored reason is this clause. */
  bool locked(CRef cr) const;
  bool satisfied(const Clause& c) const;

  /**
   * Propagates the enqueued facts: queued clauses are merged first, then
   * Boolean propagation runs to fixpoint and, for CHECK_STANDARD, the
   * theories are checked after each fixpoint and their propagations and
   * lemmas taken; CHECK_FULL runs one full theory check instead.
   *
   * Returns the conflicting clause, or CRef_Undef. After: without a
   * conflict the propagation queue is empty (qhead == trail.size()); after
   * a conflict it may not be. recheck tells whether a full check must run
   * again.
   */
  CRef propagate(TheoryCheckType type);
  CRef propagateBool();
  void propagateTheory();
  void theoryCheck(uint32_t effort);
  CRef updateLemmas();

  /**
   * Searches for a model for at most nofConflicts conflicts (no bound when
   * negative) within the conflict and propagation budgets. Before: okay().
   *
   * Returns l_True for a complete assignment that the clauses and, at full
   * effort, the theories accept (the trail stays for the model); l_False
   * when the clauses are contradictory or an assumption is refuted (then
   * finalConflict is set); l_Undef when a bound or budget ran out or the
   * search was interrupted, after backtracking to level 0.
   */
  lbool search(int32_t nofConflicts);
  /**
   * First-UIP conflict analysis of the conflicting clause confl.
   * Before: outLearnt is empty and decisionLevel() > 0.
   *
   * After: outLearnt is the learned clause, minimised by ccminMode;
   * outLearnt[0] is the asserting literal (the complement of the first
   * unique implication point) and, for more than one literal, outLearnt[1]
   * has the highest decision level of the rest, which is outBtLevel (0 for
   * a unit clause). The trail is unchanged; the seen marks are cleared.
   *
   * Returns the highest user level among the clauses resolved and the
   * level-0 literals resolved away or minimised: the user level at which
   * the learned clause holds.
   */
  int32_t analyze(CRef confl, vec<Lit>& outLearnt, int32_t& outBtLevel);
  bool litRedundant(Lit p, uint32_t abstractLevels);
  void analyzeFinal(Lit p, vec<Lit>& outConflict);
  Lit pickBranchLit();
  bool withinBudget();
  void reduceDB();
  void removeSatisfied(vec<CRef>& cs);
  void rebuildOrderHeap();
  double progressEstimate() const;

  void varBumpActivity(Var v);
  void varDecayActivity() { varInc *= (1 / varDecay); }
  void claBumpActivity(Clause& c);
  void claDecayActivity() { claInc *= (1 / clauseDecay); }
  void insertVarOrder(Var x);
  /** Compacts the arena when its waste exceeds frac of its size. */
  void checkGarbage(double frac);
  void checkGarbage() { checkGarbage(garbageFrac); }
  void relocAll(ClauseAllocator& to);

  void removeClausesAboveLevel(vec<CRef>& cs, int32_t level);
  /** Appends a removable clause to removableClauses. */
  void addRemovable(CRef cr);
  /** Counts binaryRemovable again after clauses left removableClauses. */
  void countBinaryRemovable();
  void resizeVars(int32_t newSize);

  uint32_t abstractLevel(Var x) const { return 1u << (level(x) & 31); }
  /** One draw in [0, 1) from seed. */
  static double drand(double& seed);
  /** A draw below size. */
  static int32_t irand(double& seed, int32_t size);
  void setDecisionVar(Var v, bool b);

 private:
  void toDimacs(std::ostream& out, const Clause& c, vec<Var>& map, Var& max);
  Var mapVar(Var x, vec<Var>& map, Var& max);
  /** The table line written every time the learned-clause limit grows. */
  void printProgressLine();
};

}  // namespace Minisat
}  // namespace tovra::internal

#endif
