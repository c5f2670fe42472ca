// The SMT solver's entry to preprocessing: owns the circuit propagator,
// the pass context and the order of the passes; also applies the
// top-level substitutions to terms for the engine.
#ifndef TOVRA__SMT__PREPROCESSOR_H
#define TOVRA__SMT__PREPROCESSOR_H

#include <memory>
#include <vector>

#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "smt/process_assertions.h"
#include "theory/booleans/circuit_propagator.h"

namespace tovra::internal {

class TheoryEngine;

namespace prop {
class PropEngine;
}

namespace preprocessing {
class AssertionPipeline;
class PreprocessingPassContext;
}  // namespace preprocessing

namespace smt {

class PreprocessProofGenerator;
class SolverEngineStatistics;

class Preprocessor : protected EnvObj
{
 public:
  Preprocessor(Env& env, SolverEngineStatistics& stats);
  ~Preprocessor() override;

  /**
   * Makes a new pass context over the engines and every pass anew; pppg
   * (may be null) is kept by the first call that gives one.
   */
  void finishInit(TheoryEngine* te,
                  prop::PropEngine* pe,
                  PreprocessProofGenerator* pppg);
  /** Runs the passes; false when they found a conflict. */
  bool process(preprocessing::AssertionPipeline& ap);
  /** Empty before the first finishInit. */
  std::vector<Node> getLearnedLiterals() const;
  void clearLearnedLiterals();
  /** n with the top-level substitutions applied, not rewritten. */
  Node applySubstitutions(TNode n);
  void applySubstitutions(std::vector<Node>& ns);
  /** Destroys the passes. */
  void cleanup();
  PreprocessProofGenerator* getPreprocessProofGenerator()
  {
    return d_proofGenerator;
  }

 private:
  PreprocessProofGenerator* d_proofGenerator;
  theory::booleans::CircuitPropagator d_circuitPropagator;
  /** Whether process ran at this user level or below. */
  context::CDO<bool> d_assertionsProcessed;
  std::unique_ptr<preprocessing::PreprocessingPassContext> d_ppContext;
  ProcessAssertions d_processor;
};

}  // namespace smt
}  // namespace tovra::internal

#endif
