// The decision engines: asked by the theory proxy for the next decision
// when the theories request none.
#ifndef TOVRA__DECISION__DECISION_ENGINE_H
#define TOVRA__DECISION__DECISION_ENGINE_H

#include <vector>

#include "expr/node.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"

namespace tovra::internal {

namespace prop {
class CDCLTSatSolver;
class CnfStream;
}  // namespace prop

namespace decision {

class DecisionEngine : protected EnvObj
{
 public:
  DecisionEngine(Env& env, prop::CDCLTSatSolver* ss, prop::CnfStream* cs);
  ~DecisionEngine() override {}

  /** The start of a satisfiability check. */
  virtual void presolve() {}
  /**
   * The literal to decide, or undefSatLiteral for none; stopSearch is set
   * (never cleared) when no further decision is needed.
   */
  prop::SatLiteral getNext(bool& stopSearch);
  /** Whether no unjustified formula is left. */
  virtual bool isDone() = 0;
  /** Input formulas and lemmas. */
  virtual void addAssertions(const std::vector<TNode>& lems) = 0;
  /** Formulas that hold in the current branch of the search only. */
  virtual void addLocalAssertions(const std::vector<TNode>&) {}
  /** Whether n, one negation stripped, is a theory atom. */
  static bool isTheoryLiteral(TNode n);

 protected:
  virtual prop::SatLiteral getNextInternal(bool& stopSearch) = 0;

  prop::CDCLTSatSolver* d_satSolver;
  prop::CnfStream* d_cnfStream;
};

/** Leaves every decision to the SAT solver. */
class DecisionEngineEmpty : public DecisionEngine
{
 public:
  explicit DecisionEngineEmpty(Env& env);
  bool isDone() override;
  void addAssertions(const std::vector<TNode>& lems) override;

 protected:
  prop::SatLiteral getNextInternal(bool& stopSearch) override;
};

}  // namespace decision
}  // namespace tovra::internal

#endif
