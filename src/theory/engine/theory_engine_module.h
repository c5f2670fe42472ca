// The base of the components that take part in the theory engine's checks
// without being theories: they are called around every satisfiability
// check and every theory check, told of every lemma others send, given
// candidate models on request, and send lemmas through an output channel
// of their own.
#ifndef TOVRA__THEORY__ENGINE__THEORY_ENGINE_MODULE_H
#define TOVRA__THEORY__ENGINE__THEORY_ENGINE_MODULE_H

#include <string>
#include <vector>

#include "expr/node.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"
#include "theory/inference_id.h"
#include "theory/lemma_property.h"
#include "theory/output_channel.h"
#include "theory/theory.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class TheoryEngine;

namespace theory {

class TheoryModel;

class TheoryEngineModule : protected EnvObj
{
 public:
  /**
   * Takes the next identifier of the process: the output channel's
   * identifier is 15 plus the counter's value, so no two modules of the
   * process, and no module and theory, share one.
   */
  TheoryEngineModule(Env& env, TheoryEngine* engine, const std::string& name);
  ~TheoryEngineModule() override;
  TheoryEngineModule(const TheoryEngineModule&) = delete;
  TheoryEngineModule& operator=(const TheoryEngineModule&) = delete;

  /** The start of a satisfiability check. */
  virtual void presolve() {}
  /** The end of a satisfiability check, with its result. */
  virtual void postsolve(prop::SatValue result) {}
  /** At the beginning of every theory-engine check. */
  virtual void check(Theory::Effort effort) {}
  /** At the end of every theory-engine check. */
  virtual void postCheck(Theory::Effort effort) {}
  /**
   * A lemma sent by someone else, with the definitions of the skolems its
   * preprocessing introduced, and those skolems.
   */
  virtual void notifyLemma(TNode lemma,
                           InferenceId id,
                           LemmaProperty p,
                           const std::vector<Node>& skAsserts,
                           const std::vector<Node>& sks)
  {
  }
  virtual bool needsCandidateModel() { return false; }
  virtual void notifyCandidateModel(TheoryModel* m) {}
  /** The identifier the engine compares a lemma's sender with. */
  TheoryId getId() const { return d_out.getId(); }

 protected:
  OutputChannel d_out;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
