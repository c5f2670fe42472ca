// Synthesis: grammars, functions to synthesise, constraints and checks.
// The engine has no synthesis solver yet: after their checks, the calls
// that need it refuse loudly.
#include "api/solver_checks.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/solver_engine.h"
#include "tovra/tovra_solver.h"

namespace tovra {

Grammar Solver::mkGrammar(const std::vector<Term>& boundVars,
                          const std::vector<Term>& ntSymbols) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_SIZE_CHECK_EXPECTED(!ntSymbols.empty(), "ntSymbols")
      << "a non-empty vector";
  TOVRA_API_SOLVER_CHECK_BOUND_VARS(boundVars, "boundVars");
  TOVRA_API_SOLVER_CHECK_BOUND_VARS(ntSymbols, "ntSymbols");
  return Grammar(&d_tm, boundVars, ntSymbols);
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::declareSygusVar(const std::string&, const Sort& sort) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_SORT(sort, "sort");
  TOVRA_API_CHECK(slv()->getOptions().quantifiers.sygus)
      << "cannot call declareSygusVar unless sygus is enabled (enable the "
         "option sygus)";
  internal::throwNotYetSupported("declaring synthesis variables");
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::synthFun(const std::string& symbol,
                      const std::vector<Term>& boundVars,
                      const Sort& sort) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_BOUND_VARS(boundVars, "boundVars");
  TOVRA_API_SOLVER_CHECK_SORT(sort, "sort");
  TOVRA_API_CHECK(slv()->getOptions().quantifiers.sygus)
      << "cannot call synthFun unless sygus is enabled (enable the option "
         "sygus)";
  return synthFunHelper(symbol, boundVars, sort);
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::synthFun(const std::string& symbol,
                      const std::vector<Term>& boundVars,
                      Sort sort,
                      Grammar& grammar) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_BOUND_VARS(boundVars, "boundVars");
  TOVRA_API_SOLVER_CHECK_SORT(sort, "sort");
  TOVRA_API_SOLVER_CHECK_GRAMMAR(grammar);
  TOVRA_API_CHECK(slv()->getOptions().quantifiers.sygus)
      << "cannot call synthFun unless sygus is enabled (enable the option "
         "sygus)";
  return synthFunHelper(symbol, boundVars, sort, false, &grammar);
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::synthFunHelper(const std::string&,
                            const std::vector<Term>&,
                            const Sort& sort,
                            bool,
                            Grammar* grammar) const
{
  if (grammar != nullptr)
  {
    const internal::TypeNode start =
        grammar->d_grammar->getNtSyms()[0].getType();
    TOVRA_API_CHECK(start == *sort.d_type)
        << "invalid Start symbol for grammar, expected Start's sort to be "
        << *sort.d_type << " but found " << start;
    TOVRA_API_SOLVER_CHECK_GRAMMAR_RULES(*grammar);
  }
  internal::throwNotYetSupported("functions to synthesize");
}

void Solver::addSygusConstraint(const Term& term) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_TERM(term, "term");
  TOVRA_API_ARG_CHECK_EXPECTED(term.getSort().isBoolean(), term, "term")
      << "boolean term";
  TOVRA_API_CHECK(slv()->getOptions().quantifiers.sygus)
      << "cannot addSygusConstraint unless sygus is enabled (enable the option "
         "sygus)";
  internal::throwNotYetSupported("synthesis constraints");
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Solver::getSygusConstraints() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::throwNotYetSupported("synthesis constraints");
  TOVRA_API_TRY_CATCH_END;
}

void Solver::addSygusAssume(const Term& term) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_TERM(term, "term");
  TOVRA_API_ARG_CHECK_EXPECTED(term.getSort().isBoolean(), term, "term")
      << "boolean term";
  TOVRA_API_CHECK(slv()->getOptions().quantifiers.sygus)
      << "cannot addSygusAssume unless sygus is enabled (enable the option "
         "sygus)";
  internal::throwNotYetSupported("synthesis assumptions");
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Solver::getSygusAssumptions() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::throwNotYetSupported("synthesis assumptions");
  TOVRA_API_TRY_CATCH_END;
}

void Solver::addSygusInvConstraint(const Term& inv,
                                   const Term& pre,
                                   const Term& trans,
                                   const Term& post) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_TERM(inv, "inv");
  TOVRA_API_SOLVER_CHECK_TERM(pre, "pre");
  TOVRA_API_SOLVER_CHECK_TERM(trans, "trans");
  TOVRA_API_SOLVER_CHECK_TERM(post, "post");
  const internal::TypeNode invType = inv.d_node->getType();
  TOVRA_API_ARG_CHECK_EXPECTED(invType.isFunction(), inv, "inv")
      << "a function";
  TOVRA_API_ARG_CHECK_EXPECTED(invType.getRangeType().isBoolean(), inv, "inv")
      << "boolean range";
  TOVRA_API_CHECK(pre.d_node->getType() == invType)
      << "expected inv and pre to have the same sort";
  TOVRA_API_CHECK(post.d_node->getType() == invType)
      << "expected inv and post to have the same sort";
  TOVRA_API_CHECK(slv()->getOptions().quantifiers.sygus)
      << "cannot addSygusInvConstraint unless sygus is enabled (enable the "
         "option sygus)";
  std::vector<internal::TypeNode> args = invType.getArgTypes();
  std::vector<internal::TypeNode> transArgs = args;
  transArgs.insert(transArgs.end(), args.begin(), args.end());
  const internal::TypeNode transType =
      d_tm.getNodeManager()->mkFunctionType(transArgs, invType.getRangeType());
  TOVRA_API_CHECK(trans.d_node->getType() == transType)
      << "expected the sort of trans sort to be " << transType;
  internal::throwNotYetSupported("synthesis invariant constraints");
  TOVRA_API_TRY_CATCH_END;
}

SynthResult Solver::checkSynth() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().quantifiers.sygus)
      << "cannot check for a synthesis solution unless sygus is enabled "
         "(enable the option "
         "sygus)";
  TOVRA_API_CHECK(!slv()->isQueryMade() || slv()->getOptions().base.incremental)
      << "cannot make multiple check synthesis solution calls unless "
         "incremental solving is enabled (enable the option incremental)";
  internal::throwNotYetSupported("check-synth");
  TOVRA_API_TRY_CATCH_END;
}

SynthResult Solver::checkSynthNext() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(slv()->getOptions().quantifiers.sygus)
      << "cannot check for a next synth solution unless sygus is enabled "
         "(enable the option sygus)";
  TOVRA_API_CHECK(slv()->getOptions().base.incremental)
      << "cannot check for a next synthesis solution when not solving "
         "incrementally (enable the option incremental)";
  internal::throwNotYetSupported("check-synth-next");
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::getSynthSolution(const Term& term) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_TERM(term, "term");
  internal::throwNotYetSupported("synthesis solutions");
  TOVRA_API_TRY_CATCH_END;
}

std::vector<Term> Solver::getSynthSolutions(
    const std::vector<Term>& terms) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_SIZE_CHECK_EXPECTED(!terms.empty(), "terms")
      << "non-empty vector";
  for (size_t i = 0, n = terms.size(); i < n; ++i)
  {
    TOVRA_API_SOLVER_CHECK_TERM_AT(terms[i], "terms", i);
  }
  internal::throwNotYetSupported("synthesis solutions");
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::findSynth(modes::FindSynthTarget) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::throwNotYetSupported("find-synth");
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::findSynth(modes::FindSynthTarget, Grammar& grammar) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_SOLVER_CHECK_GRAMMAR(grammar);
  TOVRA_API_SOLVER_CHECK_GRAMMAR_RULES(grammar);
  internal::throwNotYetSupported("find-synth");
  TOVRA_API_TRY_CATCH_END;
}

Term Solver::findSynthNext() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::throwNotYetSupported("find-synth-next");
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
