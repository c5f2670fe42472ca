// The separation-logic heap, term pools, oracle functions and plug-ins.
#include "api/plugin_internal.h"
#include "api/solver_checks.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "smt/solver_engine.h"
#include "theory/logic_info.h"
#include "theory/theory_id.h"
#include "tovra/tovra_solver.h"

namespace tovra {

void Solver::declareSepHeap(const Sort& locSort, const Sort& dataSort) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_SORT(locSort, "locSort");
  TOVRA_API_SOLVER_CHECK_SORT(dataSort, "dataSort");
  TOVRA_API_CHECK(slv()->isLogicSet())
      << "cannot call 'declareSepHeap()' if logic is not set";
  TOVRA_API_CHECK(
      slv()->getLogicInfo().isTheoryEnabled(internal::theory::THEORY_SEP))
      << "cannot obtain separation logic expressions if not using the "
         "separation logic theory.";
  slv()->declareSepHeap(*locSort.d_type, *dataSort.d_type);
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::declarePool(const std::string& symbol,
                         const Sort& sort,
                         const std::vector<Term>& initValue) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_SORT(sort, "sort");
  for (size_t i = 0, n = initValue.size(); i < n; ++i)
  {
    TOVRA_API_SOLVER_CHECK_TERM_AT(initValue[i], "initValue", i);
  }
  internal::TypeNode setType = d_tm.getNodeManager()->mkTypeNode(
      internal::kind::SET_TYPE, *sort.d_type);
  internal::Node pool = d_tm.mkVarHelper(setType, symbol);
  slv()->declarePool(pool, Term::termVectorToNodes(initValue));
  return Term(&d_tm, pool);
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::declareOracleFun(
    const std::string& symbol,
    const std::vector<Sort>& sorts,
    const Sort& sort,
    std::function<Term(const std::vector<Term>&)> fn) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  d_tm.checkDomainSorts(sorts, "the term manager of this solver object");
  TOVRA_API_SOLVER_CHECK_SORT(sort, "sort");
  TOVRA_API_ARG_CHECK_EXPECTED(!sort.isFunction(), sort, "sort")
      << "non-function sort as codomain sort";
  TOVRA_API_CHECK(slv()->getOptions().quantifiers.oracles)
      << "cannot call declareOracleFun unless oracles is enabled (enable the "
         "option oracles)";
  internal::TypeNode type = *sort.d_type;
  if (!sorts.empty())
  {
    type = d_tm.getNodeManager()->mkFunctionType(
        Sort::sortVectorToTypeNodes(sorts), type);
  }
  internal::Node fun = d_tm.mkConstHelper(type, symbol, true);
  TermManager* tm = &d_tm;
  slv()->declareOracleFun(
      fun, [tm, fn](const std::vector<internal::Node>& args) {
        std::vector<Term> targs = Term::nodeVectorToTerms(tm, args);
        Term r = fn(targs);
        return std::vector<internal::Node>{*r.d_node};
      });
  return Term(&d_tm, fun);
  TOVRA_API_TRY_CATCH_END;
}

void Solver::addPlugin(Plugin& p)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(d_tm.isSameAs(p.d_pExtToInt->getTermManager()))
      << "Given plugin is not associated with the term manager of this solver";
  if (slv()->isFullyInited())
  {
    throw internal::ModalException(
        "Cannot add plugin after the solver has been fully initialized.");
  }
  slv()->getEnv().addPlugin(p.d_pExtToInt);
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
