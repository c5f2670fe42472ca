// Side questions answered by a second, independent solver engine on the
// same node manager: setting such a subsolver up the same way everywhere,
// checking a formula with it (trivial queries need none), asserting
// formulas into it, and reading its models and unsat cores back.
#ifndef TOVRA__THEORY__SMT_ENGINE_SUBSOLVER_H
#define TOVRA__THEORY__SMT_ENGINE_SUBSOLVER_H

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "util/result.h"

namespace tovra::internal {

class Env;
class LogicInfo;
class NodeManager;
class Options;
class SolverEngine;

namespace theory {

/** The settings of a subsolver; options and logic must outlive it. */
struct SubsolverSetupInfo
{
  SubsolverSetupInfo(const Options& opts,
                     const LogicInfo& logicInfo,
                     TypeNode sepLocType = TypeNode(),
                     TypeNode sepDataType = TypeNode());
  /** The options, logic and separation-logic heap of env. */
  explicit SubsolverSetupInfo(const Env& env);
  /** opts with the logic and heap of env. */
  SubsolverSetupInfo(const Env& env, const Options& opts);

  const Options& d_opts;
  const LogicInfo& d_logicInfo;
  TypeNode d_sepLocType;
  TypeNode d_sepDataType;
};

/** SAT for true, UNSAT for false, otherwise unknown needing a full check. */
Result quickCheck(const Node& query);

/**
 * Replaces what subsolver holds by a new internal subsolver with a copy of
 * the setup's options and its logic and heap; with needsTimeout, each of
 * its calls is limited to timeout milliseconds. Nothing is asserted.
 */
void initializeSubsolver(NodeManager* nm,
                         std::unique_ptr<SolverEngine>& subsolver,
                         const SubsolverSetupInfo& info,
                         bool needsTimeout = false,
                         uint64_t timeout = 0);
void initializeSubsolver(std::unique_ptr<SolverEngine>& subsolver,
                         const Env& env,
                         bool needsTimeout = false,
                         uint64_t timeout = 0);

/**
 * The answer for query; a query that quickCheck decides leaves subsolver
 * untouched, otherwise the subsolver asserting it stays with the caller.
 */
Result checkWithSubsolver(std::unique_ptr<SolverEngine>& subsolver,
                          Node query,
                          const SubsolverSetupInfo& info,
                          bool needsTimeout = false,
                          uint64_t timeout = 0);
Result checkWithSubsolver(Node query,
                          const SubsolverSetupInfo& info,
                          bool needsTimeout = false,
                          uint64_t timeout = 0);
/**
 * As above with a private subsolver; after sat or unknown, modelVals holds
 * the values of vars, unless the subsolver stopped at a time or resource
 * limit or an interrupt without building a model: then it stays empty.
 */
Result checkWithSubsolver(Node query,
                          const std::vector<Node>& vars,
                          std::vector<Node>& modelVals,
                          const SubsolverSetupInfo& info,
                          bool needsTimeout = false,
                          uint64_t timeout = 0);

/**
 * Asserts the formulas of core not in removed; a member of defs that
 * equates a variable with a term defines the variable instead.
 */
void assertToSubsolver(SolverEngine& subsolver,
                       const std::vector<Node>& core,
                       const std::unordered_set<Node>& defs,
                       const std::unordered_set<Node>& removed);
/** Appends the subsolver's value of each of vars to vals. */
void getModelFromSubsolver(SolverEngine& subsolver,
                           const std::vector<Node>& vars,
                           std::vector<Node>& vals);
/**
 * Appends the members of the subsolver's unsat core that are not in
 * queryAsserts to uasserts; whether a member was in queryAsserts.
 */
bool getUnsatCoreFromSubsolver(SolverEngine& subsolver,
                               const std::unordered_set<Node>& queryAsserts,
                               std::vector<Node>& uasserts);
void getUnsatCoreFromSubsolver(SolverEngine& subsolver,
                               std::vector<Node>& uasserts);

}  // namespace theory
}  // namespace tovra::internal

#endif
