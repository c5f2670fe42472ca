// Queries about the last answer: values, models, cores and proofs.
#include "api/solver_checks.h"
#include "expr/node_algorithm.h"
#include "options/options.h"
#include "smt/env.h"
#include "smt/solver_engine.h"
#include "theory/logic_info.h"
#include "theory/theory_id.h"
#include "tovra/tovra_solver.h"

namespace tovra {

namespace {

/**
 * Whether the logic in force has separation logic. Before initialisation
 * that is the user's logic: the engine's own is not settled yet.
 */
bool hasSeparationLogic(internal::SolverEngine& slv)
{
  internal::LogicInfo logic =
      slv.isFullyInited() ? slv.getLogicInfo() : slv.getUserLogicInfo();
  return logic.isTheoryEnabled(internal::theory::THEORY_SEP);
}

}  // namespace

/** The option and mode checks of the model queries. */
#define TOVRA_API_SOLVER_CHECK_MODEL(what)                           \
  TOVRA_API_RECOVERABLE_CHECK(slv()->getOptions().smt.produceModels) \
      << "cannot " << what                                           \
      << " unless model generation is enabled "                      \
         "(enable the option produce-models)";                       \
  TOVRA_API_RECOVERABLE_CHECK(slv()->isSmtModeSat())                 \
      << "cannot " << what << " unless after a SAT or UNKNOWN response."

/** The checks of a value query's term beyond its ownership. */
#define TOVRA_API_SOLVER_CHECK_VALUE_TERM(term)                   \
  TOVRA_API_RECOVERABLE_CHECK(                                    \
      slv()->getEnv().isFirstClassType((term).d_node->getType())) \
      << "cannot get value of a term that is not first class.";   \
  TOVRA_API_RECOVERABLE_CHECK(                                    \
      !(term).getSort().isDatatype()                              \
      || (term).getSort().getDatatype().isWellFounded())          \
      << "cannot get value of a term of non-well-founded datatype sort."

std::vector<Term> Solver::getUnsatAssumptions() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceUnsatAssumptions)
      << "cannot get unsat assumptions unless explicitly enabled "
         "(enable the option produce-unsat-assumptions)";
  TOVRA_API_CHECK(slv()->getSmtMode() == internal::SmtMode::UNSAT)
      << "cannot get unsat assumptions unless in unsat mode.";
  return Term::nodeVectorToTerms(&d_tm, slv()->getUnsatAssumptions());
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Solver::getUnsatCore() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceUnsatCores)
      << "cannot get unsat core unless explicitly enabled (enable the option "
         "produce-unsat-cores)";
  TOVRA_API_RECOVERABLE_CHECK(slv()->getSmtMode() == internal::SmtMode::UNSAT)
      << "cannot get unsat core unless in unsat mode.";
  return Term::nodeVectorToTerms(&d_tm, slv()->getUnsatCore());
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Solver::getUnsatCoreLemmas() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceUnsatCores)
      << "cannot get unsat core lemmas unless explicitly enabled "
         "(enable the option produce-unsat-cores)";
  TOVRA_API_CHECK(slv()->getOptions().smt.unsatCoresMode
                  == internal::options::UnsatCoresMode::SatProof)
      << "cannot get unsat core lemmas unless SAT proofs are enabled";
  TOVRA_API_RECOVERABLE_CHECK(slv()->getSmtMode() == internal::SmtMode::UNSAT)
      << "cannot get unsat core unless in unsat mode.";
  internal::throwNotYetSupported("getting unsat core lemmas");
  TOVRA_API_TRY_CATCH_END;
}

std::map<Term, Term> Solver::getDifficulty() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::SmtMode mode = slv()->getSmtMode();
  TOVRA_API_RECOVERABLE_CHECK(mode == internal::SmtMode::UNSAT
                              || mode == internal::SmtMode::SAT
                              || mode == internal::SmtMode::UNKNOWN)
      << "cannot get difficulty unless after a UNSAT, SAT or UNKNOWN "
         "response.";
  std::map<internal::Node, internal::Node> dmap;
  slv()->getDifficultyMap(dmap);
  std::map<Term, Term> result;
  for (const auto& [a, d] : dmap)
  {
    result.emplace(Term(&d_tm, a), Term(&d_tm, d));
  }
  return result;
  TOVRA_API_TRY_CATCH_END;
}

std::pair<Result, std::vector<Term>> Solver::getTimeoutCore() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceUnsatCores)
      << "cannot get timeout core unless unsat cores are enabled "
         "(enable the option produce-unsat-cores)";
  return getTimeoutCoreHelper({});
  TOVRA_API_TRY_CATCH_END;
}

std::pair<Result, std::vector<Term>> Solver::getTimeoutCoreAssuming(
    const std::vector<Term>& assumptions) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(!assumptions.empty())
      << "cannot get timeout core assuming an empty set of assumptions";
  TOVRA_API_CHECK(slv()->getOptions().smt.produceUnsatCores)
      << "cannot get timeout core unless unsat cores are enabled "
         "(enable the option produce-unsat-cores)";
  return getTimeoutCoreHelper(assumptions);
  TOVRA_API_TRY_CATCH_END;
}

std::pair<Result, std::vector<Term>> Solver::getTimeoutCoreHelper(
    const std::vector<Term>& assumptions) const
{
  std::pair<internal::Result, std::vector<internal::Node>> res =
      slv()->getTimeoutCore(Term::termVectorToNodes(assumptions));
  return {Result(res.first), Term::nodeVectorToTerms(&d_tm, res.second)};
}

std::vector<Proof> Solver::getProof(modes::ProofComponent) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceProofs)
      << "cannot get proof unless proofs are enabled "
         "(enable the option produce-proofs)";
  TOVRA_API_RECOVERABLE_CHECK(slv()->getSmtMode() == internal::SmtMode::UNSAT)
      << "cannot get proof unless in unsat mode.";
  internal::throwNotYetSupported("getting proofs");
  TOVRA_API_TRY_CATCH_END;
}

std::string Solver::proofToString(Proof,
                                  modes::ProofFormat,
                                  const std::map<Term, std::string>&) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::throwNotYetSupported("printing proofs");
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Solver::getLearnedLiterals(modes::LearnedLitType t) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().smt.produceLearnedLiterals)
      << "cannot get learned literals unless enabled (enable the option "
         "produce-learned-literals)";
  internal::SmtMode mode = slv()->getSmtMode();
  TOVRA_API_RECOVERABLE_CHECK(mode == internal::SmtMode::UNSAT
                              || mode == internal::SmtMode::SAT
                              || mode == internal::SmtMode::UNKNOWN)
      << "cannot get learned literals unless after a UNSAT, SAT or UNKNOWN "
         "response.";
  return Term::nodeVectorToTerms(&d_tm, slv()->getLearnedLiterals(t));
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getValue(const Term& term) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_MODEL("get value");
  TOVRA_API_SOLVER_CHECK_TERM(term, "term");
  TOVRA_API_SOLVER_CHECK_VALUE_TERM(term);
  ensureWellFormedTerm(term);
  return getValueHelper(term);
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Solver::getValue(const std::vector<Term>& terms) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_MODEL("get value");
  for (size_t i = 0, n = terms.size(); i < n; ++i)
  {
    TOVRA_API_SOLVER_CHECK_TERM_AT(terms[i], "terms", i);
  }
  for (const Term& t : terms)
  {
    TOVRA_API_SOLVER_CHECK_VALUE_TERM(t);
  }
  ensureWellFormedTerms(terms);
  std::vector<Term> res;
  for (const Term& t : terms)
  {
    res.push_back(getValueHelper(t));
  }
  return res;
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getValueHelper(const Term& term) const
{
  bool wasShadow = false;
  TOVRA_API_RECOVERABLE_CHECK(
      !internal::expr::hasFreeOrShadowedVar(*term.d_node, wasShadow))
      << "cannot get value of term containing "
      << (wasShadow ? "shadowed" : "free") << " variables";
  return Term(&d_tm, slv()->getValue(*term.d_node, true));
}

std::vector<Term> Solver::getModelDomainElements(const Sort& s) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_MODEL("get domain elements");
  TOVRA_API_SOLVER_CHECK_SORT(s, "s");
  TOVRA_API_RECOVERABLE_CHECK(s.isUninterpretedSort())
      << "expected an uninterpreted sort as argument to "
         "getModelDomainElements.";
  return Term::nodeVectorToTerms(&d_tm,
                                 slv()->getModelDomainElements(*s.d_type));
  TOVRA_API_TRY_CATCH_END;
}

bool Solver::isModelCoreSymbol(const Term& v) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_MODEL("check if model core symbol");
  TOVRA_API_SOLVER_CHECK_TERM(v, "v");
  TOVRA_API_RECOVERABLE_CHECK(v.getKind() == Kind::CONSTANT)
      << "expected a free constant as argument to isModelCoreSymbol.";
  return slv()->isModelCoreSymbol(*v.d_node);
  TOVRA_API_TRY_CATCH_END;
}

std::string Solver::getModel(const std::vector<Sort>& sorts,
                             const std::vector<Term>& vars) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_MODEL("get model");
  for (size_t i = 0, n = sorts.size(); i < n; ++i)
  {
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("sort", sorts[i], "sorts", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
        d_tm.isSameAs(sorts[i].d_tm), "sort", "sorts", i)
        << "a sort associated with the term manager of this solver";
  }
  for (const Sort& s : sorts)
  {
    TOVRA_API_RECOVERABLE_CHECK(s.isUninterpretedSort())
        << "expected an uninterpreted sort as argument to getModel.";
  }
  for (size_t i = 0, n = vars.size(); i < n; ++i)
  {
    TOVRA_API_SOLVER_CHECK_TERM_AT(vars[i], "vars", i);
  }
  for (const Term& v : vars)
  {
    TOVRA_API_RECOVERABLE_CHECK(v.getKind() == Kind::CONSTANT)
        << "expected a free constant as argument to getModel.";
  }
  return slv()->getModel(Sort::sortVectorToTypeNodes(sorts),
                         Term::termVectorToNodes(vars));
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getValueSepHeap() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(hasSeparationLogic(*d_slv))
      << "cannot obtain separation logic expressions if not using the "
         "separation logic theory.";
  TOVRA_API_CHECK(slv()->getOptions().smt.produceModels)
      << "cannot get separation heap term unless model generation is enabled "
         "(enable the option produce-models)";
  TOVRA_API_RECOVERABLE_CHECK(slv()->isSmtModeSat())
      << "can only get separtion heap term after SAT or UNKNOWN response.";
  return Term(&d_tm, slv()->getSepHeapExpr());
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getValueSepNil() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(hasSeparationLogic(*d_slv))
      << "cannot obtain separation logic expressions if not using the "
         "separation logic theory.";
  TOVRA_API_CHECK(slv()->getOptions().smt.produceModels)
      << "cannot get separation nil term unless model generation is enabled "
         "(enable the option produce-models)";
  TOVRA_API_RECOVERABLE_CHECK(slv()->isSmtModeSat())
      << "can only get separtion nil term after SAT or UNKNOWN response.";
  return Term(&d_tm, slv()->getSepNilExpr());
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
