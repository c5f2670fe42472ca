// What the preprocessing passes reach of the rest of the engine: the
// top-level substitutions, the theory and propositional engines, the
// circuit propagator, resource accounting, learned literals and the
// symbols that occur in processed assertions.
#ifndef TOVRA__PREPROCESSING__PREPROCESSING_PASS_CONTEXT_H
#define TOVRA__PREPROCESSING__PREPROCESSING_PASS_CONTEXT_H

#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "preprocessing/learned_literal_manager.h"
#include "proof/proof_rule.h"
#include "smt/env_obj.h"
#include "util/resource_manager.h"

namespace tovra::internal {

class ProofGenerator;
class TheoryEngine;

namespace prop {
class PropEngine;
}

namespace theory {
class TrustSubstitutionMap;
namespace booleans {
class CircuitPropagator;
}
}  // namespace theory

namespace preprocessing {

class PreprocessingPassContext : protected EnvObj
{
 public:
  PreprocessingPassContext(Env& env,
                           TheoryEngine* te,
                           prop::PropEngine* pe,
                           theory::booleans::CircuitPropagator* cp);

  Env& getEnv() const { return d_env; }
  theory::TrustSubstitutionMap& getTopLevelSubstitutions() const;
  TheoryEngine* getTheoryEngine() const { return d_theoryEngine; }
  prop::PropEngine* getPropEngine() const { return d_propEngine; }
  theory::booleans::CircuitPropagator* getCircuitPropagator() const
  {
    return d_circuitPropagator;
  }
  void spendResource(Resource r);

  /** Records the free constants and skolems of the assertions. */
  void recordSymbolsInAssertions(const std::vector<Node>& assertions);
  const context::CDHashSet<Node>& getSymsInAssertions() const
  {
    return d_symsInAssertions;
  }

  void notifyLearnedLiteral(TNode lit);
  std::vector<Node> getLearnedLiterals() const;

  /** Tells the propositional engine, then adds x to t; pg proves it. */
  void addSubstitution(const Node& x,
                       const Node& t,
                       ProofGenerator* pg = nullptr);
  /** As above, proven by one step of the rule. */
  void addSubstitution(const Node& x,
                       const Node& t,
                       ProofRule id,
                       const std::vector<Node>& args);
  /** Tells the propositional engine of each, then adds them all. */
  void addSubstitutions(theory::TrustSubstitutionMap& tm);

 private:
  TheoryEngine* d_theoryEngine;
  prop::PropEngine* d_propEngine;
  theory::booleans::CircuitPropagator* d_circuitPropagator;
  LearnedLiteralManager d_llm;
  context::CDHashSet<Node> d_symsInAssertions;
};

}  // namespace preprocessing
}  // namespace tovra::internal

#endif
