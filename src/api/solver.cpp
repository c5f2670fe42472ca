// The solver's core: construction and reset, the well-formedness check of
// input terms, assertions, checks, the assertion stack and the logic.
#include "api/solver_checks.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/solver_engine.h"
#include "theory/logic_info.h"
#include "tovra/tovra_solver.h"
#include "util/lazy_level_stack.h"
#include "util/random.h"
#include "util/result.h"

namespace tovra {

Solver::Solver(TermManager& tm, std::unique_ptr<internal::Options>&& opts)
    : d_tm(tm)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  // A caller's empty record stands for the defaults rather than a crash.
  initEngine(opts != nullptr ? std::move(opts)
                             : std::make_unique<internal::Options>());
  TOVRA_API_TRY_CATCH_END;
}

Solver::Solver(TermManager& tm)
    : Solver(tm, std::make_unique<internal::Options>())
{
}

Solver::Solver()
    : Solver(TermManager::currentTM(), std::make_unique<internal::Options>())
{
}

// The members go in reverse order: the generator, the engine, the options.
Solver::~Solver() {}

void Solver::initEngine(std::unique_ptr<internal::Options>&& opts)
{
  auto slv = std::make_unique<internal::SolverEngine>(d_tm.getNodeManager(),
                                                      opts.get());
  auto rng = std::make_unique<internal::Random>(slv->getOptions().driver.seed);
  d_rng = std::move(rng);
  d_slv = std::move(slv);
  d_options = std::move(opts);
  d_levels = std::make_unique<internal::LazyLevelStack>();
}

void Solver::resetSolver()
{
  TOVRA_API_TRY_CATCH_BEGIN;
  auto opts = std::make_unique<internal::Options>();
  opts->copyValues(*d_options);
  initEngine(std::move(opts));
  TOVRA_API_TRY_CATCH_END;
}

void Solver::ensureWellFormedTerm(const Term& t) const
{
  if (slv()->getOptions().expr.wfChecking)
  {
    if (!slv()->isWellFormedTerm(*t.d_node))
    {
      std::stringstream ss;
      ss << "cannot process term " << t << " with free variables" << std::endl;
      throw TOVRAApiException(ss.str());
    }
  }
}

void Solver::ensureWellFormedTerms(const std::vector<Term>& ts) const
{
  if (slv()->getOptions().expr.wfChecking)
  {
    for (const Term& t : ts)
    {
      ensureWellFormedTerm(t);
    }
  }
}

void Solver::printStatisticsSafe(int fd) const
{
  d_slv->printStatisticsSafe(fd);
}

Term Solver::simplify(const Term& term, bool applySubs)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_TERM(term, "term");
  return Term(&d_tm, slv()->simplify(*term.d_node, applySubs));
  TOVRA_API_TRY_CATCH_END;
}

void Solver::assertFormula(const Term& term) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_TERM(term, "term");
  TOVRA_API_CHECK(term.getSort() == d_tm.getBooleanSort())
      << "Expected term with sort " << d_tm.getBooleanSort();
  ensureWellFormedTerm(term);
  slv()->assertFormula(*term.d_node);
  TOVRA_API_TRY_CATCH_END;
}

Result Solver::checkSat() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(!slv()->isQueryMade() || slv()->getOptions().base.incremental)
      << "cannot make multiple queries unless incremental solving is enabled "
         "(enable the option incremental)";
  return Result(slv()->checkSat());
  TOVRA_API_TRY_CATCH_END;
}

Result Solver::checkSatAssuming(const Term& assumption) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(!slv()->isQueryMade() || slv()->getOptions().base.incremental)
      << "cannot make multiple queries unless incremental solving is enabled "
         "(enable the option incremental)";
  TOVRA_API_SOLVER_CHECK_TERM(assumption, "assumption");
  TOVRA_API_CHECK(assumption.getSort() == d_tm.getBooleanSort())
      << "Expected term with sort " << d_tm.getBooleanSort();
  ensureWellFormedTerm(assumption);
  return Result(slv()->checkSat(*assumption.d_node));
  TOVRA_API_TRY_CATCH_END;
}

Result Solver::checkSatAssuming(const std::vector<Term>& assumptions) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(assumptions.empty() || !slv()->isQueryMade()
                  || slv()->getOptions().base.incremental)
      << "cannot make multiple queries unless incremental solving is enabled "
         "(enable the option incremental)";
  Sort boolSort = d_tm.getBooleanSort();
  for (size_t i = 0, n = assumptions.size(); i < n; ++i)
  {
    TOVRA_API_SOLVER_CHECK_TERM_AT(assumptions[i], "assumptions", i);
    TOVRA_API_CHECK(assumptions[i].getSort() == boolSort)
        << "Expected term with sort " << boolSort << " at index " << i
        << " in assumptions";
  }
  ensureWellFormedTerms(assumptions);
  return Result(slv()->checkSat(Term::termVectorToNodes(assumptions)));
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Solver::getAssertions() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return Term::nodeVectorToTerms(&d_tm, slv()->getAssertions());
  TOVRA_API_TRY_CATCH_END;
}

internal::SolverEngine* Solver::slv() const
{
  d_levels->open([this] { d_slv->push(); });
  return d_slv.get();
}

void Solver::push(uint32_t nscopes) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(d_slv->getOptions().base.incremental)
      << "cannot push when not solving incrementally "
         "(enable the option incremental)";
  d_levels->push(nscopes);
  TOVRA_API_TRY_CATCH_END;
}

void Solver::pop(uint32_t nscopes) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(d_slv->getOptions().base.incremental)
      << "cannot pop when not solving incrementally "
         "(enable the option incremental)";
  TOVRA_API_CHECK(nscopes <= d_levels->size())
      << "cannot pop beyond first pushed context";
  d_levels->pop(nscopes, [this] { d_slv->pop(); });
  TOVRA_API_TRY_CATCH_END;
}

void Solver::resetAssertions() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  d_slv->resetAssertions();
  d_levels->clear();
  TOVRA_API_TRY_CATCH_END;
}

void Solver::setLogic(const std::string& logic) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(!slv()->isLogicSet())
      << "invalid call to 'setLogic', logic is already set";
  TOVRA_API_CHECK(!slv()->isFullyInited())
      << "invalid call to 'setLogic', solver is already fully initialized";
  internal::LogicInfo info(logic);
  slv()->setLogic(info);
  TOVRA_API_TRY_CATCH_END;
}

bool Solver::isLogicSet() const { return slv()->isLogicSet(); }

std::string Solver::getLogic() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->isLogicSet())
      << "invalid call to 'getLogic', logic has not yet been set";
  return slv()->getUserLogicInfo().getLogicString();
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
