// The CaDiCaL back end. In its plain mode it is a SAT solver over clauses
// without theory reasoning (the bit-vector bit-blaster's); the CDCL(T)
// mode needs CaDiCaL's external propagator interface, which the installed
// CaDiCaL lacks, so that mode is refused with a LogicException. The same
// file family holds the resource-limit terminator and the clause learner.
#ifndef TOVRA__PROP__CADICAL__CADICAL_H
#define TOVRA__PROP__CADICAL__CADICAL_H

#include <cadical.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "prop/sat_solver.h"
#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class ResourceManager;
class StatisticsRegistry;

namespace prop {

namespace cadical {

/** A solve result: 10 true, 20 false, anything else (0: stopped) unknown. */
SatValue toSatValue(int result);
/** A value of a literal: positive true, otherwise false. */
SatValue toSatValueLit(int value);
/** The variable's number, negated for a negated literal. */
int toCadicalLit(SatLiteral lit);
SatLiteral toSatLiteral(int lit);
int toCadicalVar(SatVariable var);

}  // namespace cadical

/** Stops CaDiCaL once the resource or time budget is spent. */
class ResourceLimitTerminator : public CaDiCaL::Terminator
{
 public:
  explicit ResourceLimitTerminator(ResourceManager& resmgr);
  /** Charges one BvSatStep per poll. */
  bool terminate() override;

 private:
  ResourceManager& d_resmgr;
};

/** Passes the clauses CaDiCaL learns on to the theory proxy's plug-ins. */
class ClauseLearner : public CaDiCaL::Learner
{
 public:
  /** maxLength 0 receives clauses of every length. */
  ClauseLearner(TheoryProxy& proxy, int32_t maxLength);
  bool learning(int size) override;
  void learn(int lit) override;

 private:
  TheoryProxy& d_proxy;
  /** The clause being received. */
  SatClause d_clause;
  int32_t d_maxLength;
};

class CadicalSolver : public CDCLTSatSolver, protected EnvObj
{
 public:
  /** The statistics are registered under name (a prefix, may be empty). */
  CadicalSolver(Env& env,
                StatisticsRegistry& registry,
                const std::string& name = "");
  ~CadicalSolver() override;

  /** Configures CaDiCaL and makes the constant variables 1 and 2. */
  void init();
  /** Connects a terminator over resmgr, replacing the previous one. */
  void setResourceLimit(ResourceManager* resmgr);

  ClauseId addClause(SatClause& clause, bool removable) override;
  ClauseId addXorClause(SatClause& clause, bool rhs, bool removable) override;
  SatVariable newVar(bool isTheoryAtom, bool canErase) override;
  SatVariable trueVar() override;
  SatVariable falseVar() override;
  SatValue solve() override;
  SatValue solve(uint32_t& budget) override;
  SatValue solve(const std::vector<SatLiteral>& assumptions) override;
  bool setPropagateOnly() override;
  void interrupt() override;
  SatValue value(SatLiteral lit) override;
  /** Unknown unless CaDiCaL still stands in a true answer. */
  SatValue modelValue(SatLiteral lit) override;
  uint32_t getAssertionLevel() const override;
  /** False once a solve call has found the clauses contradictory. */
  bool ok() const override;
  void getUnsatAssumptions(std::vector<SatLiteral>& unsatAssumptions) override;

  /** The CDCL(T) mode: refused, see above. */
  void initialize(TheoryProxy* theoryProxy, PropPfManager* ppm) override;
  void push() override;
  void pop() override;
  void resetTrail() override;
  void preferPhase(SatLiteral lit) override;
  bool isDecision(SatVariable var) const override;
  bool isFixed(SatVariable var) const override;
  std::vector<SatLiteral> getDecisions() const override;
  /** Empty: CaDiCaL keeps its decision order to itself. */
  std::vector<Node> getOrderHeap() const override;
  /** Null: there is no proof tracer. */
  std::shared_ptr<ProofNode> getProof() override;

 private:
  struct Statistics
  {
    Statistics(StatisticsRegistry& registry, const std::string& prefix);
    IntStat d_numSatCalls;
    IntStat d_numVariables;
    IntStat d_numClauses;
    TimerStat d_solveTime;
  };

  std::unique_ptr<CaDiCaL::Solver> d_solver;
  std::unique_ptr<ResourceLimitTerminator> d_terminator;
  /** The caller's assumptions of the last solve call, in order. */
  std::vector<SatLiteral> d_assumptions;
  uint32_t d_nextVarIdx;
  /**
   * The answer of the last solve call while CaDiCaL still stands in it:
   * unknown before the first and once a clause or assumption follows it.
   */
  SatValue d_lastResult;
  /** A solve call proved the clauses themselves contradictory. */
  bool d_contradictory;
  SatVariable d_true;
  SatVariable d_false;
  Statistics d_statistics;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
