// The interfaces through which the system drives a SAT solver: SatSolver,
// an incremental solver over clauses, and CDCLTSatSolver, one that searches
// together with the theories through the theory proxy.
#ifndef TOVRA__PROP__SAT_SOLVER_H
#define TOVRA__PROP__SAT_SOLVER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "prop/sat_solver_types.h"

namespace tovra::internal {

class ProofNode;

namespace prop {

class PropPfManager;
class TheoryProxy;

class SatSolver
{
 public:
  virtual ~SatSolver() {}

  /**
   * Adds the clause. A removable clause is a lemma that the back end may
   * delete again when it reduces its learned-clause database; a clause
   * added with removable false is permanent: it stays for the rest of the
   * current user level, whatever the reduction does.
   *
   * Clauses that define a variable (the definitional clauses of the clause
   * conversion) must always be added as permanent, also while converting a
   * removable lemma: the variable is cached and reused by later clauses,
   * which would lose their meaning if its definition were deleted.
   *
   * May be called during a solve call (theory lemmas); the clause is then
   * taken into account before the search goes on. The result differs from
   * undefClauseId when the clause was added.
   */
  virtual ClauseId addClause(SatClause& clause, bool removable) = 0;

  /** Whether addXorClause is supported. */
  virtual bool nativeXor() { return false; }
  /** The exclusive or of the literals equals rhs; only if nativeXor. */
  virtual ClauseId addXorClause(SatClause& clause, bool rhs, bool removable)
      = 0;

  /**
   * A fresh variable. The assignments of a theory atom are reported to the
   * theory proxy; canErase lets preprocessing eliminate the variable, so
   * anything used again later must be made with it false.
   */
  virtual SatVariable newVar(bool isTheoryAtom, bool canErase) = 0;
  /** The variable fixed to true before the first clause. */
  virtual SatVariable trueVar() = 0;
  /** The variable fixed to false before the first clause. */
  virtual SatVariable falseVar() = 0;

  virtual SatValue solve() = 0;
  /**
   * Solves with at most budget conflicts (0: no limit) and writes back the
   * number of conflicts spent.
   */
  virtual SatValue solve(uint32_t& budget) = 0;
  /** Solves with each assumption true for this call only. */
  virtual SatValue solve(const std::vector<SatLiteral>& assumptions);

  /** Asks for no decision in the next solve call; whether it complies. */
  virtual bool setPropagateOnly() { return false; }
  /** The running solve call stops at its next check, answering unknown. */
  virtual void interrupt() = 0;

  /** The literal's value in the current search state. */
  virtual SatValue value(SatLiteral lit) = 0;
  /** The literal's value in the model of the last satisfiable answer. */
  virtual SatValue modelValue(SatLiteral lit) = 0;
  /** The number of user pushes not yet popped. */
  virtual uint32_t getAssertionLevel() const = 0;
  /** False once the clauses are known to be contradictory. */
  virtual bool ok() const = 0;

  /**
   * After an unsatisfiable solve under assumptions, appends the
   * assumptions that take part in the final conflict, each once.
   */
  virtual void getUnsatAssumptions(std::vector<SatLiteral>& unsatAssumptions);
};

class CDCLTSatSolver : public SatSolver
{
 public:
  ~CDCLTSatSolver() override {}

  /**
   * Called once before the first variable: connects the solver to the
   * theory proxy and, when proofs are produced, to the proof manager (null
   * otherwise).
   */
  virtual void initialize(TheoryProxy* theoryProxy, PropPfManager* ppm) = 0;

  /** User levels; only between solve calls. */
  virtual void push() = 0;
  virtual void pop() = 0;
  /** Backtracks the search to decision level 0. */
  virtual void resetTrail() = 0;

  /** Decisions on the literal's variable pick the literal's polarity. */
  virtual void preferPhase(SatLiteral lit) = 0;
  /** Whether the variable is currently assigned by a decision. */
  virtual bool isDecision(SatVariable var) const = 0;
  /** Whether its assignment survives every backtrack and user pop. */
  virtual bool isFixed(SatVariable var) const = 0;
  /** The current decisions, lowest decision level first. */
  virtual std::vector<SatLiteral> getDecisions() const = 0;
  /** The formulas of the variables in the decision order structure. */
  virtual std::vector<Node> getOrderHeap() const = 0;
  /** The refutation after a false answer with SAT proofs; else null. */
  virtual std::shared_ptr<ProofNode> getProof() = 0;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
