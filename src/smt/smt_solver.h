// The solving core of one solver engine: the preprocessor, the assertion
// store, the theory engine and the propositional engine, with the record
// of the formulas handed to the propositional engine. It offers the steps;
// the check-sat drivers and the context manager sequence them.
#ifndef TOVRA__SMT__SMT_SOLVER_H
#define TOVRA__SMT__SMT_SOLVER_H

#include <cstdint>
#include <memory>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "smt/assertions.h"
#include "smt/core_guards.h"
#include "smt/env_obj.h"
#include "smt/preprocessor.h"
#include "util/result.h"

namespace tovra::internal {

class TheoryEngine;

namespace prop {
class PropEngine;
}

namespace preprocessing {
class AssertionPipeline;
}

namespace theory::quantifiers {
class QuantifiersEngine;
}

namespace smt {

class SolverEngineStatistics;

class SmtSolver : protected EnvObj
{
 public:
  SmtSolver(Env& env, SolverEngineStatistics& stats);
  ~SmtSolver() override;

  /** Builds, or rebuilds, both engines and the passes over them. */
  void finishInit();
  /** A fresh propositional engine over the same theory engine. */
  void resetAssertions();
  /** Runs the preprocessor over the batch. */
  void preprocess(preprocessing::AssertionPipeline& ap);
  /** Hands the preprocessed batch to the propositional engine. */
  void assertToInternal(preprocessing::AssertionPipeline& ap);
  /** Checks everything asserted so far. */
  Result checkSatInternal();
  void pushPropContext();
  void popPropContext();
  /** Backtracks the SAT search to decision level 0. */
  void resetTrail();
  /** Interrupts the engines that exist. */
  void interrupt();

  prop::PropEngine* getPropEngine() { return d_propEngine.get(); }
  TheoryEngine* getTheoryEngine() { return d_theoryEngine.get(); }
  theory::quantifiers::QuantifiersEngine* getQuantifiersEngine();
  Preprocessor* getPreprocessor() { return &d_preprocessor; }
  Assertions& getAssertions() { return d_assertions; }
  /** The guards of the input formulas; null unless cores are solved
   * under assumptions. */
  CoreGuards* getCoreGuards() { return d_coreGuards.get(); }
  /**
   * Every distinct formula handed to the propositional engine, in order,
   * when deep restarts or proofs are on.
   */
  const context::CDList<Node>& getPreprocessedAssertions() const
  {
    return d_preprocessedAssertions;
  }
  /** Position in the list above to the skolem its formula defines. */
  const context::CDHashMap<uint64_t, Node>& getPreprocessedSkolemMap() const
  {
    return d_preprocessedSkolemMap;
  }
  /** The preprocessor's finishInit over the current engines. */
  void finishInitPreprocessor();

 private:
  /** Hands the new core guards to the propositional engine. */
  void assumeCoreGuards();

  Preprocessor d_preprocessor;
  Assertions d_assertions;
  SolverEngineStatistics& d_stats;
  std::unique_ptr<TheoryEngine> d_theoryEngine;
  std::unique_ptr<prop::PropEngine> d_propEngine;
  std::unique_ptr<CoreGuards> d_coreGuards;
  context::CDList<Node> d_preprocessedAssertions;
  context::CDHashMap<uint64_t, Node> d_preprocessedSkolemMap;
  /**
   * Formula to its position in d_preprocessedAssertions. A deep restart
   * hands the recorded formulas over again; they are recorded once.
   */
  context::CDHashMap<Node, uint64_t> d_preprocessedIndex;
};

}  // namespace smt
}  // namespace tovra::internal

#endif
