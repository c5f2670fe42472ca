#include "prop/minisat/minisat.h"

#include <ostream>

#include "options/options.h"
#include "prop/minisat/simp/simp_solver.h"
#include "smt/env.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::prop {

MinisatSatSolver::MinisatSatSolver(Env& env, StatisticsRegistry& registry)
    : EnvObj(env), d_assumptionSet(), d_statistics(registry)
{
  d_assumptionSet.max_load_factor(1.0);
}

MinisatSatSolver::~MinisatSatSolver() { d_statistics.deinit(); }

void MinisatSatSolver::initialize(TheoryProxy* theoryProxy, PropPfManager* ppm)
{
  bool internalDecisions
      = options().decision.decision == options::DecisionMode::Internal;
  if (!internalDecisions)
  {
    verbose(1) << "minisat: Incremental solving is forced on (to avoid "
                  "variable elimination)"
               << " unless using internal decision strategy." << std::endl;
  }
  d_simpSolver = std::make_unique<Minisat::SimpSolver>(
      d_env,
      theoryProxy,
      context(),
      ppm,
      options().base.incremental || !internalDecisions,
      options().base.out);
  d_statistics.init(*d_simpSolver);
}

ClauseId MinisatSatSolver::addClause(SatClause& clause, bool removable)
{
  if (!d_simpSolver->okay()) return undefClauseId;
  d_clauseBuffer.clear();
  Minisat::toMinisatClause(clause, d_clauseBuffer);
  ClauseId id = errorClauseId;
  d_simpSolver->addClause_(d_clauseBuffer, removable, id);
  return id;
}

ClauseId MinisatSatSolver::addXorClause(SatClause& clause,
                                        bool rhs,
                                        bool removable)
{
  Unreachable() << "Minisat does not support native XOR reasoning";
}

SatVariable MinisatSatSolver::newVar(bool isTheoryAtom, bool canErase)
{
  return Minisat::toSatVariable(
      d_simpSolver->newVar(true, true, isTheoryAtom, canErase));
}

SatVariable MinisatSatSolver::trueVar()
{
  return Minisat::toSatVariable(d_simpSolver->trueVar());
}

SatVariable MinisatSatSolver::falseVar()
{
  return Minisat::toSatVariable(d_simpSolver->falseVar());
}

void MinisatSatSolver::setupOptions()
{
  Minisat::Solver::Parameters p;
  p.verbosity = options().base.verbosity > 0 ? 1 : -1;
  p.randomVarFreq = options().prop.randomFreq;
  p.varDecay = options().prop.satVariableActivityDecay;
  p.clauseDecay = options().prop.satClauseActivityDecay;
  p.restartFirst = static_cast<int32_t>(
      static_cast<uint32_t>(options().prop.restartIntBase));
  p.restartInc = options().prop.restartIntInc;
  d_simpSolver->setParameters(p);
  // Seed 0 keeps the solver's seed, so calls continue one sequence.
  if (options().prop.satRandomSeed != 0)
  {
    d_simpSolver->setRandomSeed(
        static_cast<double>(options().prop.satRandomSeed));
  }
}

SatValue MinisatSatSolver::solve()
{
  setupOptions();
  d_simpSolver->budgetOff();
  d_simpSolver->clearAssumptions();
  SatValue result = Minisat::toSatLiteralValue(d_simpSolver->solve_());
  d_simpSolver->clearInterrupt();
  return result;
}

SatValue MinisatSatSolver::solve(uint32_t& budget)
{
  setupOptions();
  Minisat::SimpSolver& s = *d_simpSolver;
  if (budget > 0)
  {
    s.setConfBudget(budget);
  }
  else
  {
    s.budgetOff();
  }
  uint64_t conflictsBefore = s.getCounters().conflicts;
  s.clearAssumptions();
  SatValue result = Minisat::toSatLiteralValue(s.solve_());
  s.clearInterrupt();
  budget = static_cast<uint32_t>(s.getCounters().conflicts - conflictsBefore);
  return result;
}

SatValue MinisatSatSolver::solve(const std::vector<SatLiteral>& assumptions)
{
  setupOptions();
  Minisat::SimpSolver& s = *d_simpSolver;
  s.budgetOff();
  d_assumptionSet.clear();
  s.clearAssumptions();
  for (const SatLiteral& lit : assumptions)
  {
    s.addAssumption(Minisat::toMinisatLit(lit));
    d_assumptionSet.insert(lit);
  }
  SatValue result = Minisat::toSatLiteralValue(s.solve_());
  s.clearInterrupt();
  return result;
}

void MinisatSatSolver::interrupt() { d_simpSolver->interrupt(); }

SatValue MinisatSatSolver::value(SatLiteral lit)
{
  return Minisat::toSatLiteralValue(
      d_simpSolver->value(Minisat::toMinisatLit(lit)));
}

SatValue MinisatSatSolver::modelValue(SatLiteral lit)
{
  Minisat::Lit l = Minisat::toMinisatLit(lit);
  // No model after an answer other than true.
  if (!d_simpSolver->hasModelValue(Minisat::var(l))) return SAT_VALUE_UNKNOWN;
  return Minisat::toSatLiteralValue(d_simpSolver->modelValue(l));
}

uint32_t MinisatSatSolver::getAssertionLevel() const
{
  return static_cast<uint32_t>(d_simpSolver->getAssertionLevel());
}

bool MinisatSatSolver::ok() const { return d_simpSolver->okay(); }

void MinisatSatSolver::getUnsatAssumptions(
    std::vector<SatLiteral>& unsatAssumptions)
{
  const Minisat::vec<Minisat::Lit>& conflict = d_simpSolver->getFinalConflict();
  for (int32_t i = 0; i < conflict.size(); i++)
  {
    SatLiteral assumption = ~Minisat::toSatLiteral(conflict[i]);
    if (d_assumptionSet.count(assumption) > 0)
    {
      unsatAssumptions.push_back(assumption);
    }
  }
}

void MinisatSatSolver::push() { d_simpSolver->push(); }

void MinisatSatSolver::pop() { d_simpSolver->pop(); }

void MinisatSatSolver::resetTrail() { d_simpSolver->resetTrail(); }

void MinisatSatSolver::preferPhase(SatLiteral lit)
{
  d_simpSolver->preferPhase(Minisat::toMinisatLit(lit));
}

bool MinisatSatSolver::isDecision(SatVariable var) const
{
  return d_simpSolver->isDecision(static_cast<Minisat::Var>(var));
}

bool MinisatSatSolver::isFixed(SatVariable var) const
{
  return d_simpSolver->isFixed(static_cast<Minisat::Var>(var));
}

std::vector<SatLiteral> MinisatSatSolver::getDecisions() const
{
  std::vector<SatLiteral> decisions;
  const Minisat::vec<Minisat::Lit>& trail = d_simpSolver->getTrail();
  for (int32_t i = 0; i < trail.size(); i++)
  {
    SatLiteral lit = Minisat::toSatLiteral(trail[i]);
    if (isDecision(lit.variable())) decisions.push_back(lit);
  }
  return decisions;
}

std::vector<Node> MinisatSatSolver::getOrderHeap() const
{
  return d_simpSolver->getMiniSatOrderHeap();
}

std::shared_ptr<ProofNode> MinisatSatSolver::getProof()
{
  return d_simpSolver->getProof();
}

MinisatSatSolver::Statistics::Statistics(StatisticsRegistry& registry)
    : d_statStarts(
        registry.registerStat<ReferenceStat<uint64_t>>("sat::starts", true)),
      d_statDecisions(registry.registerStat<ReferenceStat<uint64_t>>(
          "sat::decisions", true)),
      d_statRndDecisions(registry.registerStat<ReferenceStat<uint64_t>>(
          "sat::rnd_decisions", true)),
      d_statPropagations(registry.registerStat<ReferenceStat<uint64_t>>(
          "sat::propagations", true)),
      d_statConflicts(registry.registerStat<ReferenceStat<uint64_t>>(
          "sat::conflicts", true)),
      d_statClausesLiterals(registry.registerStat<ReferenceStat<uint64_t>>(
          "sat::clauses_literals", true)),
      d_statLearntsLiterals(registry.registerStat<ReferenceStat<uint64_t>>(
          "sat::learnts_literals", true)),
      d_statMaxLiterals(registry.registerStat<ReferenceStat<uint64_t>>(
          "sat::max_literals", true)),
      d_statTotLiterals(registry.registerStat<ReferenceStat<uint64_t>>(
          "sat::tot_literals", true))
{
}

void MinisatSatSolver::Statistics::init(const Minisat::SimpSolver& solver)
{
  const Minisat::Solver::SearchCounters& counters = solver.getCounters();
  d_statStarts.set(counters.starts);
  d_statDecisions.set(counters.decisions);
  d_statRndDecisions.set(counters.rndDecisions);
  d_statPropagations.set(counters.propagations);
  d_statConflicts.set(counters.conflicts);
  d_statClausesLiterals.set(counters.clausesLiterals);
  d_statLearntsLiterals.set(counters.learntsLiterals);
  d_statMaxLiterals.set(counters.maxLiterals);
  d_statTotLiterals.set(counters.totLiterals);
}

void MinisatSatSolver::Statistics::deinit()
{
  d_statStarts.commit();
  d_statDecisions.commit();
  d_statRndDecisions.commit();
  d_statPropagations.commit();
  d_statConflicts.commit();
  d_statClausesLiterals.commit();
  d_statLearntsLiterals.commit();
  d_statMaxLiterals.commit();
  d_statTotLiterals.commit();
}

}  // namespace tovra::internal::prop
