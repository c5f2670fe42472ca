// Derived queries: quantifier elimination, interpolants, abducts, model
// blocking and instantiations.
#include <sstream>

#include "api/solver_checks.h"
#include "options/options.h"
#include "smt/solver_engine.h"
#include "tovra/tovra_solver.h"

namespace tovra {

Term Solver::getQuantifierElimination(const Term& q) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_TERM(q, "q");
  internal::throwNotYetSupported("quantifier elimination");
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getQuantifierEliminationDisjunct(const Term& q) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_TERM(q, "q");
  internal::throwNotYetSupported("quantifier elimination");
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getInterpolantHelper(const Term& conj, Grammar* grammar) const
{
  TOVRA_API_SOLVER_CHECK_TERM(conj, "conj");
  if (grammar != nullptr)
  {
    TOVRA_API_SOLVER_CHECK_GRAMMAR(*grammar);
  }
  TOVRA_API_CHECK(slv()->getOptions().smt.produceInterpolants)
      << "cannot get interpolant unless interpolants are enabled "
         "(enable the option produce-interpolants)";
  if (grammar != nullptr)
  {
    TOVRA_API_SOLVER_CHECK_GRAMMAR_RULES(*grammar);
  }
  internal::throwNotYetSupported("interpolation");
}

Term Solver::getInterpolant(const Term& conj) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return getInterpolantHelper(conj, nullptr);
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getInterpolant(const Term& conj, Grammar& grammar) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return getInterpolantHelper(conj, &grammar);
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getInterpolantNext() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceInterpolants)
      << "cannot get interpolant unless interpolants are enabled "
         "(enable the option produce-interpolants)";
  TOVRA_API_CHECK(slv()->getOptions().base.incremental)
      << "cannot get next interpolant when not solving incrementally "
         "(enable the option incremental)";
  internal::throwNotYetSupported("interpolation");
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getAbductHelper(const Term& conj, Grammar* grammar) const
{
  TOVRA_API_SOLVER_CHECK_TERM(conj, "conj");
  if (grammar != nullptr)
  {
    TOVRA_API_SOLVER_CHECK_GRAMMAR(*grammar);
  }
  TOVRA_API_CHECK(slv()->getOptions().smt.produceAbducts)
      << "cannot get abduct unless abducts are enabled (enable the option "
         "produce-abducts)";
  if (grammar != nullptr)
  {
    TOVRA_API_SOLVER_CHECK_GRAMMAR_RULES(*grammar);
  }
  internal::throwNotYetSupported("abduction");
}

Term Solver::getAbduct(const Term& conj) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return getAbductHelper(conj, nullptr);
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getAbduct(const Term& conj, Grammar& grammar) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return getAbductHelper(conj, &grammar);
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getAbductNext() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceAbducts)
      << "cannot get next abduct unless abducts are enabled (enable the option "
         "produce-abducts)";
  TOVRA_API_CHECK(slv()->getOptions().base.incremental)
      << "cannot get next abduct when not solving incrementally "
         "(enable the option incremental)";
  internal::throwNotYetSupported("abduction");
  TOVRA_API_TRY_CATCH_END;
}

void Solver::blockModel(modes::BlockModelsMode mode) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceModels)
      << "cannot get value unless model generation is enabled "
         "(enable the option produce-models)";
  TOVRA_API_RECOVERABLE_CHECK(slv()->isSmtModeSat())
      << "can only block model after SAT or UNKNOWN response.";
  slv()->blockModel(mode);
  TOVRA_API_TRY_CATCH_END;
}

void Solver::blockModelValues(const std::vector<Term>& terms) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceModels)
      << "cannot get value unless model generation is enabled "
         "(enable the option produce-models)";
  TOVRA_API_RECOVERABLE_CHECK(slv()->isSmtModeSat())
      << "can only block model values after SAT or UNKNOWN response.";
  TOVRA_API_ARG_SIZE_CHECK_EXPECTED(!terms.empty(), "terms")
      << "a non-empty set of terms";
  for (size_t i = 0, n = terms.size(); i < n; ++i)
  {
    TOVRA_API_SOLVER_CHECK_TERM_AT(terms[i], "terms", i);
  }
  ensureWellFormedTerms(terms);
  slv()->blockModelValues(Term::termVectorToNodes(terms));
  TOVRA_API_TRY_CATCH_END;
}

std::string Solver::getInstantiations() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::SmtMode mode = slv()->getSmtMode();
  TOVRA_API_RECOVERABLE_CHECK(mode == internal::SmtMode::UNSAT
                              || mode == internal::SmtMode::SAT
                              || mode == internal::SmtMode::UNKNOWN)
      << "cannot get instantiations unless after a UNSAT, SAT or UNKNOWN "
         "response.";
  std::stringstream ss;
  slv()->printInstantiations(ss);
  return ss.str();
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
