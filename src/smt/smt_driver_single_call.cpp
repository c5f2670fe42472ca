#include "smt/smt_driver_single_call.h"

#include "options/options.h"
#include "smt/assertions.h"
#include "smt/smt_solver.h"
#include "theory/logic_info.h"
#include "theory/theory_id.h"

namespace tovra::internal::smt {

SmtDriverSingleCall::SmtDriverSingleCall(Env& env,
                                         SmtSolver& smt,
                                         ContextManager* ctx)
    : SmtDriver(env, smt, ctx), d_assertionListIndex(userContext(), 0)
{
}

Result SmtDriverSingleCall::checkSatNext(preprocessing::AssertionPipeline& ap)
{
  d_smt.preprocess(ap);
  if (options().base.preprocessOnly)
  {
    return Result(Result::UNKNOWN, UnknownExplanation::REQUIRES_FULL_CHECK);
  }
  d_smt.assertToInternal(ap);
  Result result = d_smt.checkSatInternal();
  if (!ap.isNegated())
  {
    return result;
  }
  // The assertions were negated to prove their validity.
  switch (result.getStatus())
  {
    case Result::SAT:
    {
      const LogicInfo& logic = logicInfo();
      if ((logic.isPure(theory::THEORY_ARITH) && logic.isLinear())
          || logic.isPure(theory::THEORY_BV))
      {
        return Result(Result::UNSAT);
      }
      return Result(Result::UNKNOWN, UnknownExplanation::UNKNOWN_REASON);
    }
    case Result::UNSAT: return Result(Result::SAT);
    default: return result;
  }
}

void SmtDriverSingleCall::getNextAssertions(
    preprocessing::AssertionPipeline& ap)
{
  const context::CDList<Node>& al = d_smt.getAssertions().getAssertionList();
  d_lastIndex = d_assertionListIndex.get();
  for (size_t i = d_lastIndex, size = al.size(); i < size; ++i)
  {
    ap.push_back(guardInput(al[i]), true);
  }
  d_assertionListIndex = al.size();
}

void SmtDriverSingleCall::unsendLastAssertions()
{
  d_assertionListIndex = d_lastIndex;
}

}  // namespace tovra::internal::smt
