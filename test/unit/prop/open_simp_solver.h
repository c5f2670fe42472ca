// The MiniSat-derived solver with its protected state opened for the tests
// that inspect or set it directly.
#ifndef TOVRA__TEST__UNIT__PROP__OPEN_SIMP_SOLVER_H
#define TOVRA__TEST__UNIT__PROP__OPEN_SIMP_SOLVER_H

#include "prop/minisat/simp/simp_solver.h"

namespace tovra::internal::test {

class OpenSimpSolver : public Minisat::SimpSolver
{
 public:
  using SimpSolver::SimpSolver;

  using Solver::activity;
  using Solver::addTmp;
  using Solver::assumptions;
  using Solver::ca;
  using Solver::ccminMode;
  using Solver::clauseDecay;
  using Solver::decisionVar;
  using Solver::garbageFrac;
  using Solver::lubyRestart;
  using Solver::ok;
  using Solver::orderHeap;
  using Solver::persistentClauses;
  using Solver::phaseSaving;
  using Solver::qhead;
  using Solver::randomInitActivity;
  using Solver::randomSeed;
  using Solver::randomVarFreq;
  using Solver::removableClauses;
  using Solver::restartFirst;
  using Solver::restartInc;
  using Solver::simplifyPersistent;
  using Solver::trail;
  using Solver::varDecay;
  using Solver::varFalse;
  using Solver::varTrue;

  using SimpSolver::clauseLim;
  using SimpSolver::eliminationStack;
  using SimpSolver::frozenVars;
  using SimpSolver::grow;
  using SimpSolver::simpGarbageFrac;
  using SimpSolver::subsumptionLim;
  using SimpSolver::useSimplification;
};

}  // namespace tovra::internal::test

#endif
