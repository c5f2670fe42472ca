// The theory proxy: the one meeting point of the SAT search and everything
// beyond propositional logic. The SAT back ends hand it assigned literals,
// ask it for theory checks, propagations, explanations and decisions, and
// tell it of restarts, backtracks and learned clauses.
//
// Only the operations that the SAT back ends call are declared so far; they
// throw LogicException "... is not yet supported" until the propositional
// engine is built.
#ifndef TOVRA__PROP__THEORY_PROXY_H
#define TOVRA__PROP__THEORY_PROXY_H

#include <vector>

#include "expr/node.h"
#include "prop/sat_solver_types.h"
#include "theory/theory.h"
#include "util/resource_manager.h"

namespace tovra::internal {

class Env;
class TheoryEngine;

namespace prop {

class CnfStream;
class PropEngine;
class SkolemDefManager;

class TheoryProxy
{
 public:
  TheoryProxy(Env& env,
              PropEngine* propEngine,
              TheoryEngine* theoryEngine,
              SkolemDefManager* skdm);
  virtual ~TheoryProxy();
  TheoryProxy(const TheoryProxy&) = delete;
  TheoryProxy& operator=(const TheoryProxy&) = delete;

  /** Runs the theories at EFFORT_STANDARD or EFFORT_FULL. */
  void theoryCheck(theory::Theory::Effort effort);
  /** Appends the literals the theories propagated since the last call. */
  void theoryPropagate(std::vector<SatLiteral>& output);
  /**
   * Appends the reason clause of the propagated literal l: l first, then
   * the negations of the literals that explain it.
   */
  void explainPropagation(SatLiteral l, SatClause& explanation);
  /** l, a theory atom's literal, has just been assigned. */
  void enqueueTheoryLiteral(const SatLiteral& l);
  /**
   * The next decision, or undefSatLiteral; requirePhase: decide l in its
   * own polarity; stopSearch: make no further decision.
   */
  SatLiteral getNextDecisionRequest(bool& requirePhase, bool& stopSearch);
  /** Whether a theory asks for another full check. */
  bool theoryNeedCheck() const;
  /** Whether the decision engine needs no further decision. */
  bool isDecisionEngineDone();
  void notifyRestart();
  void notifyBacktrack();
  void spendResource(Resource r);
  /** The formula of the literal. */
  Node getNode(SatLiteral lit);
  CnfStream* getCnfStream() const;
  /** Passes a clause the SAT solver learned on to the plug-ins. */
  void notifySatClause(const SatClause& clause);
};

}  // namespace prop
}  // namespace tovra::internal

#endif
