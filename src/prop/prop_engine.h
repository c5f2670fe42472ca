// The propositional engine: it converts formulas and lemmas to clauses,
// runs the SAT solver with the theory engine, and answers questions about
// the SAT assignment.
//
// Only the operations that the theory interface and the theory engine call
// are declared so far; they throw LogicException "... is not yet supported"
// until the engine is built.
#ifndef TOVRA__PROP__PROP_ENGINE_H
#define TOVRA__PROP__PROP_ENGINE_H

#include <cstdint>
#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/inference_id.h"
#include "theory/lemma_property.h"

namespace tovra::internal {

class TheoryEngine;

namespace prop {

class PropEngine : protected EnvObj
{
 public:
  PropEngine(Env& env, TheoryEngine* te);
  ~PropEngine() override;
  PropEngine(const PropEngine&) = delete;
  PropEngine& operator=(const PropEngine&) = delete;

  /** REMOVABLE, INPROCESS and LOCAL go on to the clause conversion. */
  void assertLemma(theory::InferenceId id,
                   TrustNode lemma,
                   theory::LemmaProperty p);
  /** Preprocesses n, gives it a SAT literal, returns the preprocessed n. */
  Node ensureLiteral(TNode n);
  /** The preprocessed n; the lemmas preprocessing made are asserted. */
  Node getPreprocessedTerm(TNode n);
  /** As above, returning the lemmas and their skolems instead. */
  Node getPreprocessedTerm(TNode n,
                           std::vector<Node>& skAsserts,
                           std::vector<Node>& sks);
  /** The value of n's literal as a boolean constant; null if unassigned. */
  Node getValue(TNode n) const;
  /** Whether n's literal has a value, stored into value. */
  bool hasValue(TNode n, bool& value) const;
  bool isDecision(Node lit) const;
  /** Whether lit is assigned at decision level 0. */
  bool isFixed(TNode lit) const;
  uint32_t getAssertionLevel() const;
  bool isSatLiteral(TNode n) const;
  /** The SAT solver tries phase first when it decides n. */
  void preferPhase(TNode n, bool phase);
  /** Appends the Boolean variables that have a SAT literal. */
  void getBooleanVariables(std::vector<Node>& outputVariables) const;

 private:
  TheoryEngine* d_theoryEngine;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
