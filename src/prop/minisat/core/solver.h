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
   * or satisfied for good. Answers false exactly when the solver is or
   * becomes contradictory. While busy, the clause is queued and merged at
   * the next propagation.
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

  uint64_t solves;
  uint64_t starts;
  uint64_t decisions;
  uint64_t rndDecisions;
  uint64_t propagations;
  uint64_t conflicts;
  uint64_t decVars;
  uint64_t clausesLiterals;
  uint64_t learntsLiterals;
  uint64_t maxLiterals;
  uint64_t totLiterals;

  /** False once the clauses are contradictory at this user level. */
  bool ok;
  /** Input clauses and non-removable lemmas. */
  vec<CRef> persistentClauses;
  /** Learned clauses, removable lemmas and reasons. */
  vec<CRef> removableClauses;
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

 protected:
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

  CRef propagate(TheoryCheckType type);
  CRef propagateBool();
  void propagateTheory();
  void theoryCheck(uint32_t effort);
  CRef updateLemmas();

  lbool search(int32_t nofConflicts);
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
