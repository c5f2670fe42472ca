// The fixed order in which the preprocessing passes run over the
// assertions of one check-sat, each gated by options or the logic.
#ifndef TOVRA__SMT__PROCESS_ASSERTIONS_H
#define TOVRA__SMT__PROCESS_ASSERTIONS_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>

#include "expr/node.h"
#include "smt/env_obj.h"
#include "util/resource_manager.h"

namespace tovra::internal {

namespace preprocessing {
class AssertionPipeline;
class PreprocessingPass;
class PreprocessingPassContext;
}  // namespace preprocessing

namespace smt {

class SolverEngineStatistics;

class ProcessAssertions : protected EnvObj
{
 public:
  ProcessAssertions(Env& env, SolverEngineStatistics& stats);
  ~ProcessAssertions() override;

  /** Creates every registered pass anew against the context. */
  void finishInit(preprocessing::PreprocessingPassContext* pc);
  /** Destroys the passes. */
  void cleanup();
  /**
   * Runs the passes over the assertions; false when a simplification step
   * found them inconsistent.
   */
  bool apply(preprocessing::AssertionPipeline& ap);
  void spendResource(Resource r);
  void dumpAssertions(const std::string& key,
                      preprocessing::AssertionPipeline& ap);
  /** Printing assertions as a benchmark is not supported yet: throws. */
  void dumpAssertionsToStream(std::ostream& os,
                              preprocessing::AssertionPipeline& ap,
                              bool printDefinitions);

 private:
  /** Runs the pass; false when it found, or the list has, a conflict. */
  bool applyPass(const std::string& pass, preprocessing::AssertionPipeline& ap);
  /** The simplification step; false on a conflict. */
  bool simplifyAssertions(preprocessing::AssertionPipeline& ap);
  /** The passes of apply, once the list is known to be non-empty. */
  bool applyPasses(preprocessing::AssertionPipeline& ap);

  SolverEngineStatistics& d_slvStats;
  preprocessing::PreprocessingPassContext* d_passContext;
  Node d_true;
  std::unordered_map<std::string,
                     std::unique_ptr<preprocessing::PreprocessingPass>>
      d_passes;
  /** The active simplification steps: 1 in the first, 2 in the repeated. */
  uint32_t d_simplifyAssertionsDepth;
};

}  // namespace smt
}  // namespace tovra::internal

#endif
