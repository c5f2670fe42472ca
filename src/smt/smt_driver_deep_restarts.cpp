#include "smt/smt_driver_deep_restarts.h"

#include <ostream>

#include "prop/prop_engine.h"
#include "smt/assertions.h"
#include "smt/smt_solver.h"

namespace tovra::internal::smt {

SmtDriverDeepRestarts::SmtDriverDeepRestarts(Env& env,
                                             SmtSolver& smt,
                                             ContextManager* ctx)
    : SmtDriver(env, smt, ctx), d_firstTime(true)
{
}

void SmtDriverDeepRestarts::unsendLastAssertions()
{
  // Later passes resend every preprocessed formula anyway.
  d_firstTime = d_firstTime || d_lastWasFirst;
}

void SmtDriverDeepRestarts::getNextAssertions(
    preprocessing::AssertionPipeline& ap)
{
  d_lastWasFirst = d_firstTime;
  if (d_firstTime)
  {
    for (const Node& a : d_smt.getAssertions().getAssertionList())
    {
      ap.push_back(a, true);
    }
    d_firstTime = false;
    return;
  }
  for (const Node& a : d_smt.getPreprocessedAssertions())
  {
    ap.push_back(a);
  }
  preprocessing::AssertionPipeline::SkolemMap& sm = ap.getSkolemMap();
  for (const auto& [pos, skolem] : d_smt.getPreprocessedSkolemMap())
  {
    sm[pos] = skolem;
  }
  if (isOutputOn(options::OutputTag::DeepRestart))
  {
    std::ostream& out = output(options::OutputTag::DeepRestart);
    out << "(deep-restart (";
    for (size_t i = 0, size = d_learnedLiterals.size(); i < size; ++i)
    {
      out << (i == 0 ? "" : " ") << d_learnedLiterals[i];
    }
    out << "))" << std::endl;
  }
  for (const Node& lit : d_learnedLiterals)
  {
    ap.push_back(lit);
  }
}

Result SmtDriverDeepRestarts::checkSatNext(preprocessing::AssertionPipeline& ap)
{
  d_learnedLiterals.clear();
  d_smt.preprocess(ap);
  d_smt.assertToInternal(ap);
  Result result = d_smt.checkSatInternal();
  if (result.getStatus() == Result::UNKNOWN)
  {
    d_learnedLiterals =
        d_smt.getPropEngine()->getLearnedZeroLevelLiteralsForRestart();
    if (!d_learnedLiterals.empty())
    {
      return Result(Result::UNKNOWN, UnknownExplanation::REQUIRES_CHECK_AGAIN);
    }
  }
  return result;
}

}  // namespace tovra::internal::smt
