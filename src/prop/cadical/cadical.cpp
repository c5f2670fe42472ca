#include "prop/cadical/cadical.h"

#include "prop/theory_proxy.h"
#include "util/exception.h"
#include "util/fatal_stream.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal::prop {

namespace cadical {

SatValue toSatValue(int result)
{
  if (result == 10) return SAT_VALUE_TRUE;
  if (result == 20) return SAT_VALUE_FALSE;
  return SAT_VALUE_UNKNOWN;
}

SatValue toSatValueLit(int value)
{
  return value > 0 ? SAT_VALUE_TRUE : SAT_VALUE_FALSE;
}

int toCadicalLit(SatLiteral lit)
{
  int v = static_cast<int>(lit.variable());
  return lit.negated() ? -v : v;
}

SatLiteral toSatLiteral(int lit)
{
  return SatLiteral(static_cast<SatVariable>(lit < 0 ? -lit : lit), lit < 0);
}

int toCadicalVar(SatVariable var) { return static_cast<int>(var); }

}  // namespace cadical

namespace {

[[noreturn]] void cdcltModeUnavailable()
{
  throw LogicException(
      "the CDCL(T) mode over CaDiCaL is not available in this "
      "configuration (its CaDiCaL has no external propagator interface)");
}

}  // namespace

ResourceLimitTerminator::ResourceLimitTerminator(ResourceManager& resmgr)
    : d_resmgr(resmgr)
{
}

bool ResourceLimitTerminator::terminate()
{
  d_resmgr.spendResource(Resource::BvSatStep);
  return d_resmgr.outOfResources() || d_resmgr.outOfTime();
}

ClauseLearner::ClauseLearner(TheoryProxy& proxy, int32_t maxLength)
    : d_proxy(proxy), d_maxLength(maxLength)
{
}

bool ClauseLearner::learning(int size)
{
  return d_maxLength == 0 || size <= d_maxLength;
}

void ClauseLearner::learn(int lit)
{
  if (lit != 0)
  {
    d_clause.push_back(cadical::toSatLiteral(lit));
    return;
  }
  d_proxy.notifySatClause(d_clause);
  d_clause.clear();
}

CadicalSolver::Statistics::Statistics(StatisticsRegistry& registry,
                                      const std::string& prefix)
    : d_numSatCalls(
        registry.registerInt(prefix + "cadical::calls_to_solve", true)),
      d_numVariables(registry.registerInt(prefix + "cadical::variables", true)),
      d_numClauses(registry.registerInt(prefix + "cadical::clauses", true)),
      d_solveTime(registry.registerTimer(prefix + "cadical::solve_time", true))
{
}

CadicalSolver::CadicalSolver(Env& env,
                             StatisticsRegistry& registry,
                             const std::string& name)
    : EnvObj(env),
      d_solver(std::make_unique<CaDiCaL::Solver>()),
      d_nextVarIdx(1),
      d_lastResult(SAT_VALUE_UNKNOWN),
      d_contradictory(false),
      d_true(undefSatVariable),
      d_false(undefSatVariable),
      d_statistics(registry, name)
{
}

CadicalSolver::~CadicalSolver()
{
  // CaDiCaL keeps a pointer to the terminator until it goes.
  d_solver->disconnect_terminator();
}

void CadicalSolver::init()
{
  d_solver->set("quiet", 1);
  d_true = newVar(false, true);
  d_false = newVar(false, true);
  d_solver->add(cadical::toCadicalLit(SatLiteral(d_true)));
  d_solver->add(0);
  d_solver->add(cadical::toCadicalLit(~SatLiteral(d_false)));
  d_solver->add(0);
}

void CadicalSolver::setResourceLimit(ResourceManager* resmgr)
{
  auto terminator = std::make_unique<ResourceLimitTerminator>(*resmgr);
  d_solver->connect_terminator(terminator.get());
  d_terminator = std::move(terminator);
}

ClauseId CadicalSolver::addClause(SatClause& clause, bool removable)
{
  // Adding leaves the satisfied or unsatisfied state of the last answer.
  d_lastResult = SAT_VALUE_UNKNOWN;
  for (const SatLiteral& lit : clause)
  {
    d_solver->add(cadical::toCadicalLit(lit));
  }
  d_solver->add(0);
  ++d_statistics.d_numClauses;
  return errorClauseId;
}

ClauseId CadicalSolver::addXorClause(SatClause& clause,
                                     bool rhs,
                                     bool removable)
{
  Unreachable() << "CaDiCaL does not support adding XOR clauses.";
}

SatVariable CadicalSolver::newVar(bool isTheoryAtom, bool canErase)
{
  ++d_statistics.d_numVariables;
  return d_nextVarIdx++;
}

SatVariable CadicalSolver::trueVar() { return d_true; }

SatVariable CadicalSolver::falseVar() { return d_false; }

SatValue CadicalSolver::solve() { return solve(std::vector<SatLiteral>()); }

SatValue CadicalSolver::solve(uint32_t& budget)
{
  Unimplemented() << "Setting limits for CaDiCaL not supported yet";
}

SatValue CadicalSolver::solve(const std::vector<SatLiteral>& assumptions)
{
  CodeTimer timer(d_statistics.d_solveTime);
  // Assuming leaves the state of the last answer, even if solve throws.
  d_lastResult = SAT_VALUE_UNKNOWN;
  d_assumptions.clear();
  for (const SatLiteral& lit : assumptions)
  {
    d_solver->assume(cadical::toCadicalLit(lit));
    d_assumptions.push_back(lit);
  }
  d_lastResult = cadical::toSatValue(d_solver->solve());
  ++d_statistics.d_numSatCalls;
  if (d_lastResult == SAT_VALUE_FALSE)
  {
    // Refuted without a failed assumption: the clauses themselves.
    bool anyFailed = false;
    for (const SatLiteral& lit : d_assumptions)
    {
      if (d_solver->failed(cadical::toCadicalLit(lit)))
      {
        anyFailed = true;
        break;
      }
    }
    d_contradictory = d_contradictory || !anyFailed;
  }
  return d_lastResult;
}

bool CadicalSolver::setPropagateOnly()
{
  d_solver->limit("decisions", 0);
  return true;
}

void CadicalSolver::interrupt() { d_solver->terminate(); }

SatValue CadicalSolver::value(SatLiteral lit) { cdcltModeUnavailable(); }

SatValue CadicalSolver::modelValue(SatLiteral lit)
{
  // CaDiCaL answers values only in its satisfied state (it aborts the
  // process otherwise), which any clause or assumption added since the
  // answer leaves.
  if (d_lastResult != SAT_VALUE_TRUE) return SAT_VALUE_UNKNOWN;
  return cadical::toSatValueLit(d_solver->val(cadical::toCadicalLit(lit)));
}

uint32_t CadicalSolver::getAssertionLevel() const { cdcltModeUnavailable(); }

bool CadicalSolver::ok() const { return !d_contradictory; }

void CadicalSolver::getUnsatAssumptions(
    std::vector<SatLiteral>& unsatAssumptions)
{
  // CaDiCaL answers failed assumptions only in its unsatisfied state.
  if (d_lastResult != SAT_VALUE_FALSE) return;
  for (const SatLiteral& lit : d_assumptions)
  {
    if (d_solver->failed(cadical::toCadicalLit(lit)))
    {
      unsatAssumptions.push_back(lit);
    }
  }
}

void CadicalSolver::initialize(TheoryProxy*, PropPfManager*)
{
  cdcltModeUnavailable();
}

void CadicalSolver::push() { cdcltModeUnavailable(); }

void CadicalSolver::pop() { cdcltModeUnavailable(); }

void CadicalSolver::resetTrail() { cdcltModeUnavailable(); }

void CadicalSolver::preferPhase(SatLiteral) { cdcltModeUnavailable(); }

bool CadicalSolver::isDecision(SatVariable) const { cdcltModeUnavailable(); }

bool CadicalSolver::isFixed(SatVariable var) const
{
  return d_solver->fixed(cadical::toCadicalVar(var)) != 0;
}

std::vector<SatLiteral> CadicalSolver::getDecisions() const
{
  cdcltModeUnavailable();
}

std::vector<Node> CadicalSolver::getOrderHeap() const { return {}; }

std::shared_ptr<ProofNode> CadicalSolver::getProof() { return nullptr; }

}  // namespace tovra::internal::prop
