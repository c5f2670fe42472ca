#include "theory/smt_engine_subsolver.h"

#include "expr/node_manager.h"
#include "smt/env.h"
#include "smt/solver_engine.h"
#include "util/exception.h"

namespace tovra::internal::theory {

SubsolverSetupInfo::SubsolverSetupInfo(const Options& opts,
                                       const LogicInfo& logicInfo,
                                       TypeNode sepLocType,
                                       TypeNode sepDataType)
    : d_opts(opts),
      d_logicInfo(logicInfo),
      d_sepLocType(sepLocType),
      d_sepDataType(sepDataType)
{
}

SubsolverSetupInfo::SubsolverSetupInfo(const Env& env)
    : SubsolverSetupInfo(env, env.getOptions())
{
}

SubsolverSetupInfo::SubsolverSetupInfo(const Env& env, const Options& opts)
    : d_opts(opts),
      d_logicInfo(env.getLogicInfo()),
      d_sepLocType(env.getSepLocType()),
      d_sepDataType(env.getSepDataType())
{
}

namespace {

/** An unknown after a limit or an interrupt: no model was built. */
bool stoppedByLimit(const Result& r)
{
  UnknownExplanation e = r.getUnknownExplanation();
  return e == UnknownExplanation::TIMEOUT
         || e == UnknownExplanation::RESOURCEOUT
         || e == UnknownExplanation::INTERRUPTED;
}

}  // namespace

Result quickCheck(const Node& query)
{
  if (query.isConst())
  {
    return Result(query.getConst<bool>() ? Result::SAT : Result::UNSAT);
  }
  return Result(Result::UNKNOWN, UnknownExplanation::REQUIRES_FULL_CHECK);
}

void initializeSubsolver(NodeManager* nm,
                         std::unique_ptr<SolverEngine>& subsolver,
                         const SubsolverSetupInfo& info,
                         bool needsTimeout,
                         uint64_t timeout)
{
  subsolver.reset();
  subsolver = std::make_unique<SolverEngine>(nm, &info.d_opts);
  // Before the logic: option defaulting treats subsolvers differently.
  subsolver->setIsInternalSubsolver();
  subsolver->setLogic(info.d_logicInfo);
  if (needsTimeout)
  {
    subsolver->setTimeLimit(timeout);
  }
  if (!info.d_sepLocType.isNull() && !info.d_sepDataType.isNull())
  {
    subsolver->declareSepHeap(info.d_sepLocType, info.d_sepDataType);
  }
}

void initializeSubsolver(std::unique_ptr<SolverEngine>& subsolver,
                         const Env& env,
                         bool needsTimeout,
                         uint64_t timeout)
{
  initializeSubsolver(env.getNodeManager(),
                      subsolver,
                      SubsolverSetupInfo(env),
                      needsTimeout,
                      timeout);
}

Result checkWithSubsolver(std::unique_ptr<SolverEngine>& subsolver,
                          Node query,
                          const SubsolverSetupInfo& info,
                          bool needsTimeout,
                          uint64_t timeout)
{
  Result r = quickCheck(query);
  if (r.getStatus() != Result::UNKNOWN)
  {
    return r;
  }
  initializeSubsolver(
      query.getNodeManager(), subsolver, info, needsTimeout, timeout);
  subsolver->assertFormula(query);
  return subsolver->checkSat();
}

Result checkWithSubsolver(Node query,
                          const SubsolverSetupInfo& info,
                          bool needsTimeout,
                          uint64_t timeout)
{
  std::vector<Node> vars;
  std::vector<Node> modelVals;
  return checkWithSubsolver(
      query, vars, modelVals, info, needsTimeout, timeout);
}

Result checkWithSubsolver(Node query,
                          const std::vector<Node>& vars,
                          std::vector<Node>& modelVals,
                          const SubsolverSetupInfo& info,
                          bool needsTimeout,
                          uint64_t timeout)
{
  modelVals.clear();
  Result r = quickCheck(query);
  if (r.getStatus() == Result::UNKNOWN)
  {
    std::unique_ptr<SolverEngine> subsolver;
    initializeSubsolver(
        query.getNodeManager(), subsolver, info, needsTimeout, timeout);
    subsolver->assertFormula(query);
    r = subsolver->checkSat();
    if (r.getStatus() == Result::SAT
        || (r.getStatus() == Result::UNKNOWN && !stoppedByLimit(r)))
    {
      getModelFromSubsolver(*subsolver, vars, modelVals);
    }
  }
  else if (r.getStatus() == Result::SAT)
  {
    for (const Node& v : vars)
    {
      modelVals.push_back(
          NodeManager::mkGroundTerm(v.getType()));
    }
  }
  return r;
}

void assertToSubsolver(SolverEngine& subsolver,
                       const std::vector<Node>& core,
                       const std::unordered_set<Node>& defs,
                       const std::unordered_set<Node>& removed)
{
  for (const Node& f : core)
  {
    if (removed.find(f) != removed.end())
    {
      continue;
    }
    if (defs.find(f) != defs.end() && f.getKind() == kind::EQUAL
        && f[0].getMetaKind() == kind::metakind::VARIABLE)
    {
      subsolver.defineFunction(f[0], f[1]);
      continue;
    }
    subsolver.assertFormula(f);
  }
}

void getModelFromSubsolver(SolverEngine& subsolver,
                           const std::vector<Node>& vars,
                           std::vector<Node>& vals)
{
  for (const Node& v : vars)
  {
    vals.push_back(subsolver.getValue(v));
  }
}

bool getUnsatCoreFromSubsolver(SolverEngine& subsolver,
                               const std::unordered_set<Node>& queryAsserts,
                               std::vector<Node>& uasserts)
{
  throwNotYetSupported("unsat cores of subsolvers");
}

void getUnsatCoreFromSubsolver(SolverEngine& subsolver,
                               std::vector<Node>& uasserts)
{
  std::unordered_set<Node> queryAsserts;
  getUnsatCoreFromSubsolver(subsolver, queryAsserts, uasserts);
}

}  // namespace tovra::internal::theory
