#include "prop/minisat/minisat.h"

#include <ostream>

#include "options/options.h"
#include "prop/minisat/simp/simp_solver.h"
#include "smt/env.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::prop {

SatVariable MinisatSatSolver::toSatVariable(Minisat::Var var)
{
  return static_cast<SatVariable>(static_cast<int64_t>(var));
}

Minisat::Lit MinisatSatSolver::toMinisatLit(SatLiteral lit)
{
  return Minisat::toLit(
      static_cast<int32_t>(static_cast<uint32_t>(lit.code())));
}

SatLiteral MinisatSatSolver::toSatLiteral(Minisat::Lit lit)
{
  if (lit == Minisat::lit_Undef) return undefSatLiteral;
  return SatLiteral(toSatVariable(Minisat::var(lit)), Minisat::sign(lit));
}

SatValue MinisatSatSolver::toSatLiteralValue(Minisat::lbool res)
{
  if (res == Minisat::l_True) return SAT_VALUE_TRUE;
  if (res == Minisat::l_Undef) return SAT_VALUE_UNKNOWN;
  return SAT_VALUE_FALSE;
}

Minisat::lbool MinisatSatSolver::toMinisatlbool(SatValue val)
{
  if (val == SAT_VALUE_TRUE) return Minisat::l_True;
  if (val == SAT_VALUE_UNKNOWN) return Minisat::l_Undef;
  return Minisat::l_False;
}

void MinisatSatSolver::toMinisatClause(const SatClause& clause,
                                       Minisat::vec<Minisat::Lit>& out)
{
  for (const SatLiteral& lit : clause) out.push(toMinisatLit(lit));
}

void MinisatSatSolver::toSatClause(const Minisat::Clause& clause,
                                   SatClause& out)
{
  out.reserve(out.size() + clause.size());
  for (int32_t i = 0; i < clause.size(); i++)
  {
    out.push_back(toSatLiteral(clause[i]));
  }
}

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
  if (!d_simpSolver->ok) return undefClauseId;
  Minisat::vec<Minisat::Lit>& tmp = d_simpSolver->addTmp;
  tmp.clear();
  toMinisatClause(clause, tmp);
  ClauseId id = errorClauseId;
  d_simpSolver->addClause_(tmp, removable, id);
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
  return toSatVariable(
      d_simpSolver->newVar(true, true, isTheoryAtom, canErase));
}

SatVariable MinisatSatSolver::trueVar()
{
  return toSatVariable(d_simpSolver->varTrue);
}

SatVariable MinisatSatSolver::falseVar()
{
  return toSatVariable(d_simpSolver->varFalse);
}

void MinisatSatSolver::setupOptions()
{
  Minisat::SimpSolver& s = *d_simpSolver;
  s.verbosity = options().base.verbosity > 0 ? 1 : -1;
  s.randomVarFreq = options().prop.randomFreq;
  // Seed 0 keeps the solver's seed, so calls continue one sequence.
  if (options().prop.satRandomSeed != 0)
  {
    s.randomSeed = static_cast<double>(options().prop.satRandomSeed);
  }
  s.varDecay = options().prop.satVariableActivityDecay;
  s.clauseDecay = options().prop.satClauseActivityDecay;
  s.restartFirst = static_cast<int32_t>(
      static_cast<uint32_t>(options().prop.restartIntBase));
  s.restartInc = options().prop.restartIntInc;
}

SatValue MinisatSatSolver::solve()
{
  setupOptions();
  d_simpSolver->conflictBudget = -1;
  d_simpSolver->propagationBudget = -1;
  d_simpSolver->assumptions.clear();
  SatValue result = toSatLiteralValue(d_simpSolver->solve_());
  d_simpSolver->asynchInterrupt = false;
  return result;
}

SatValue MinisatSatSolver::solve(uint32_t& budget)
{
  setupOptions();
  Minisat::SimpSolver& s = *d_simpSolver;
  if (budget > 0)
  {
    s.conflictBudget = static_cast<int64_t>(s.conflicts + budget);
  }
  else
  {
    s.conflictBudget = -1;
    s.propagationBudget = -1;
  }
  uint64_t conflictsBefore = s.conflicts;
  s.assumptions.clear();
  SatValue result = toSatLiteralValue(s.solve_());
  s.asynchInterrupt = false;
  budget = static_cast<uint32_t>(s.conflicts - conflictsBefore);
  return result;
}

SatValue MinisatSatSolver::solve(const std::vector<SatLiteral>& assumptions)
{
  setupOptions();
  Minisat::SimpSolver& s = *d_simpSolver;
  s.conflictBudget = -1;
  s.propagationBudget = -1;
  d_assumptionSet.clear();
  s.assumptions.clear();
  for (const SatLiteral& lit : assumptions)
  {
    s.assumptions.push(toMinisatLit(lit));
    d_assumptionSet.insert(lit);
  }
  SatValue result = toSatLiteralValue(s.solve_());
  s.asynchInterrupt = false;
  return result;
}

void MinisatSatSolver::interrupt() { d_simpSolver->asynchInterrupt = true; }

SatValue MinisatSatSolver::value(SatLiteral lit)
{
  return toSatLiteralValue(d_simpSolver->value(toMinisatLit(lit)));
}

SatValue MinisatSatSolver::modelValue(SatLiteral lit)
{
  Minisat::Lit l = toMinisatLit(lit);
  // No model after an answer other than true.
  if (Minisat::var(l) >= d_simpSolver->model.size()) return SAT_VALUE_UNKNOWN;
  return toSatLiteralValue(d_simpSolver->modelValue(l));
}

uint32_t MinisatSatSolver::getAssertionLevel() const
{
  return static_cast<uint32_t>(d_simpSolver->assertionLevel);
}

bool MinisatSatSolver::ok() const { return d_simpSolver->ok; }

void MinisatSatSolver::getUnsatAssumptions(
    std::vector<SatLiteral>& unsatAssumptions)
{
  const Minisat::vec<Minisat::Lit>& conflict = d_simpSolver->finalConflict;
  for (int32_t i = 0; i < conflict.size(); i++)
  {
    SatLiteral assumption = ~toSatLiteral(conflict[i]);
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
  Minisat::Lit l = toMinisatLit(lit);
  d_simpSolver->polarity[Minisat::var(l)]
      = static_cast<char>(Minisat::sign(l) | 0x2);
}

bool MinisatSatSolver::isDecision(SatVariable var) const
{
  const Minisat::VarData& data
      = d_simpSolver->varData[static_cast<Minisat::Var>(var)];
  return data.reason == Minisat::CRef_Undef && data.level > 0;
}

bool MinisatSatSolver::isFixed(SatVariable var) const
{
  const Minisat::VarData& data
      = d_simpSolver->varData[static_cast<Minisat::Var>(var)];
  return data.introLevel == 0 && data.userLevel == 0 && data.level == 0;
}

std::vector<SatLiteral> MinisatSatSolver::getDecisions() const
{
  std::vector<SatLiteral> decisions;
  const Minisat::vec<Minisat::Lit>& trail = d_simpSolver->trail;
  for (int32_t i = 0; i < trail.size(); i++)
  {
    SatLiteral lit = toSatLiteral(trail[i]);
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
  d_statStarts.set(solver.starts);
  d_statDecisions.set(solver.decisions);
  d_statRndDecisions.set(solver.rndDecisions);
  d_statPropagations.set(solver.propagations);
  d_statConflicts.set(solver.conflicts);
  d_statClausesLiterals.set(solver.clausesLiterals);
  d_statLearntsLiterals.set(solver.learntsLiterals);
  d_statMaxLiterals.set(solver.maxLiterals);
  d_statTotLiterals.set(solver.totLiterals);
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
