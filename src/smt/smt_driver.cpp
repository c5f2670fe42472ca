#include "smt/smt_driver.h"

#include "expr/type_checking_exception.h"
#include "smt/assertions.h"
#include "smt/context_manager.h"
#include "smt/preprocessor.h"
#include "smt/smt_solver.h"
#include "theory/interrupted.h"
#include "util/exception.h"
#include "util/resource_manager.h"

namespace tovra::internal::smt {

namespace {

/**
 * Tells the context manager that a check is over, also when it ends with
 * an exception: the level of the assumptions is then popped at the next
 * change and they never become permanent assertions.
 */
class CheckSatResultNotifier
{
 public:
  CheckSatResultNotifier(ContextManager* ctx, bool hasAssumptions)
      : d_ctx(ctx), d_hasAssumptions(hasAssumptions)
  {
  }
  ~CheckSatResultNotifier()
  {
    if (d_ctx != nullptr)
    {
      d_ctx->notifyCheckSatResult(d_hasAssumptions);
    }
  }
  CheckSatResultNotifier(const CheckSatResultNotifier&) = delete;
  CheckSatResultNotifier& operator=(const CheckSatResultNotifier&) = delete;

 private:
  ContextManager* d_ctx;
  bool d_hasAssumptions;
};

}  // namespace

SmtDriver::SmtDriver(Env& env, SmtSolver& smt, ContextManager* ctx)
    : EnvObj(env), d_smt(smt), d_ctx(ctx), d_ap(env), d_illegalChecker(env)
{
  if (smt.getPreprocessor()->getPreprocessProofGenerator() != nullptr)
  {
    d_ap.enableProofs(smt.getPreprocessor()->getPreprocessProofGenerator());
  }
}

SmtDriver::~SmtDriver() {}

Result SmtDriver::checkSat(const std::vector<Node>& assumptions)
{
  bool hasAssumptions = !assumptions.empty();
  if (d_ctx != nullptr)
  {
    d_ctx->notifyCheckSat(hasAssumptions);
  }
  CheckSatResultNotifier notifier(d_ctx, hasAssumptions);
  try
  {
    d_smt.getAssertions().setAssumptions(assumptions);
    d_illegalChecker.checkAssertions(d_smt.getAssertions().getAssertionList());
    return checkSatPasses();
  }
  catch (const LogicException&)
  {
    d_smt.resetTrail();
    throw;
  }
  catch (const TypeCheckingExceptionPrivate&)
  {
    d_smt.resetTrail();
    throw;
  }
}

Result SmtDriver::checkSatPasses()
{
  ResourceManager* rm = resourceManager();
  if (rm->outOfResources() || rm->outOfTime())
  {
    return Result(Result::UNKNOWN,
                  rm->outOfResources() ? UnknownExplanation::RESOURCEOUT
                                       : UnknownExplanation::TIMEOUT);
  }
  Result result;
  do
  {
    getNextAssertionsInternal(d_ap);
    try
    {
      result = checkSatNext(d_ap);
    }
    catch (const theory::Interrupted&)
    {
      // The budget ran out while preprocessing or converting to clauses:
      // the next check starts from these assertions again.
      unsendLastAssertions();
      return Result(Result::UNKNOWN,
                    rm->outOfResources() ? UnknownExplanation::RESOURCEOUT
                                         : UnknownExplanation::TIMEOUT);
    }
    catch (...)
    {
      unsendLastAssertions();
      throw;
    }
    if (result.getStatus() != Result::UNKNOWN
        || result.getUnknownExplanation()
               != UnknownExplanation::REQUIRES_CHECK_AGAIN)
    {
      break;
    }
    d_smt.finishInit();
  } while (true);
  return result;
}

void SmtDriver::refreshAssertions()
{
  getNextAssertionsInternal(d_ap);
  try
  {
    d_smt.preprocess(d_ap);
    d_smt.assertToInternal(d_ap);
  }
  catch (...)
  {
    unsendLastAssertions();
    throw;
  }
}

void SmtDriver::notifyPushPre() { refreshAssertions(); }

void SmtDriver::notifyPushPost() { d_smt.pushPropContext(); }

void SmtDriver::notifyPopPre() { d_smt.popPropContext(); }

void SmtDriver::notifyPostSolve() { d_smt.resetTrail(); }

void SmtDriver::getNextAssertionsInternal(preprocessing::AssertionPipeline& ap)
{
  ap.clear();
  d_smt.getAssertions().refresh();
  getNextAssertions(ap);
}

Node SmtDriver::guardInput(const Node& a)
{
  CoreGuards* guards = d_smt.getCoreGuards();
  return guards == nullptr ? a : guards->guard(a);
}

}  // namespace tovra::internal::smt
