// The get-timeout-core search: a subset of the assertions (or of the given
// assumptions) on which a fresh sub-solver runs out of its time limit per
// check. The subset grows one formula at a time, guided by the models of
// the subsets tried so far: a formula stays in it only while it is the
// chosen reason for rejecting at least one recorded model.
#ifndef TOVRA__SMT__TIMEOUT_CORE_MANAGER_H
#define TOVRA__SMT__TIMEOUT_CORE_MANAGER_H

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"
#include "util/result.h"

namespace tovra::internal {

class SolverEngine;

namespace smt {

class TimeoutCoreManager : protected EnvObj
{
 public:
  explicit TimeoutCoreManager(Env& env);
  ~TimeoutCoreManager() override;

  /**
   * The answer of the last check and its core. The candidates are the
   * assumptions when there are any (the assertions are then added to every
   * check), else the assertions. defs are the definitions (= f body) in
   * force in every check; they are never part of the core.
   */
  std::pair<Result, std::vector<Node>> getTimeoutCore(
      const std::vector<Node>& assertions,
      const std::vector<Node>& defs,
      const std::vector<Node>& assumptions);

 private:
  struct AssertInfo
  {
    uint64_t d_coverCount = 0;
  };

  void initializeAssertions(const std::vector<Node>& assertions,
                            const std::vector<Node>& assumptions);
  /** The formulas of the next check, after including the entries of include. */
  std::vector<Node> getNextAssertions(const std::vector<size_t>& include);
  /** Adds entry index to the core; removed becomes true when one leaves. */
  void includeAssertion(size_t index, bool& removed);
  /** Checks formulas; refills include when the search goes on. */
  Result checkSatNext(const std::vector<Node>& formulas,
                      std::vector<size_t>& include);
  /** Records the model of the last check; whether an entry was chosen. */
  bool recordCurrentModel(bool& allSat, std::vector<size_t>& include);
  /** Whether entry index shares a symbol with the current core. */
  bool hasCurrentSharedSymbol(size_t index) const;

  std::unique_ptr<SolverEngine> d_subSolver;
  std::vector<Node> d_defs;
  /** The candidates as checked (rewritten) and as handed in. */
  std::vector<Node> d_checkAsserts;
  std::vector<Node> d_inputAsserts;
  /** Per recorded model, the value of each entry (null: not a constant). */
  std::vector<std::vector<Node>> d_modelValues;
  std::unordered_set<size_t> d_noFalseModels;
  /** Model index to the core entry that rejects it. */
  std::unordered_map<size_t, size_t> d_modelCover;
  std::map<size_t, AssertInfo> d_core;
  std::unordered_set<Node> d_coreSymbols;
  std::map<size_t, std::unordered_set<Node>> d_assertSymbols;
  /** The assertions, added to every check when assumptions are searched. */
  std::vector<Node> d_background;
};

}  // namespace smt
}  // namespace tovra::internal

#endif
