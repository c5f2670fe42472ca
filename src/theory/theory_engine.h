// The owner of the theory solvers: it routes facts, propagations,
// explanations, lemmas and conflicts between the theories and the
// propositional engine.
//
// Only the operations that the theory interface calls are declared so far;
// those the engine does not perform yet throw LogicException "... is not
// yet supported".
#ifndef TOVRA__THEORY__THEORY_ENGINE_H
#define TOVRA__THEORY__THEORY_ENGINE_H

#include <utility>

#include "expr/node.h"
#include "options/theory_of_mode.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/equality_status.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_property.h"
#include "theory/theory_id.h"
#include "util/resource_manager.h"

namespace tovra::internal {

namespace prop {
class PropEngine;
}

namespace theory {
class SortInference;
class Theory;
class TheoryModel;
}  // namespace theory

class TheoryEngine : protected EnvObj
{
 public:
  explicit TheoryEngine(Env& env);
  ~TheoryEngine() override;
  TheoryEngine(const TheoryEngine&) = delete;
  TheoryEngine& operator=(const TheoryEngine&) = delete;

  /** Not owned; null until set. */
  prop::PropEngine* getPropEngine() const { return d_propEngine; }
  void setPropEngine(prop::PropEngine* propEngine)
  {
    d_propEngine = propEngine;
  }
  /** The theory solver of id; null until it is made. */
  theory::Theory* theoryOf(theory::TheoryId id) const
  {
    return d_theoryTable[id];
  }
  /** Null unless sort inference is on. */
  theory::SortInference* getSortInference() const;
  /** The model; null when there is none. */
  theory::TheoryModel* getModel();

  /** Makes the next safe point of every output channel throw. */
  void interrupt() { d_interrupted = true; }
  bool isInterrupted() const { return d_interrupted; }
  /** Called by the output channels on every conflict, propagation, lemma. */
  void markOutputChannelUsed() { d_outputChannelUsed = true; }
  /** Whether the last check sent anything, so that another is needed. */
  bool needCheck() const { return d_outputChannelUsed || d_lemmasAdded; }

  /** A conflict raised by the theory (or module) from. */
  void conflict(TrustNode conflict,
                theory::InferenceId id,
                theory::TheoryId from);
  /** Sends a lemma to the propositional engine. */
  void lemma(TrustNode lemma,
             theory::InferenceId id,
             theory::LemmaProperty p,
             theory::TheoryId from);
  /** Makes the atoms of a lemma known to the theories owning them. */
  void ensureLemmaAtoms(TNode n, theory::TheoryId from);
  /** False when the engine is in conflict afterwards. */
  bool propagate(TNode literal, theory::TheoryId from);
  void setModelUnsound(theory::TheoryId from, theory::IncompleteId id);
  void setRefutationUnsound(theory::TheoryId from, theory::IncompleteId id);
  void spendResource(Resource r);

  /** False unless n has a SAT literal with a value, stored into value. */
  bool hasSatValue(TNode n, bool& value) const;
  bool hasSatValue(TNode n) const;
  /** The answer of the theory owning a and b. */
  theory::EqualityStatus getEqualityStatus(TNode a, TNode b);
  /** The candidate model value of the owning theory. */
  Node getCandidateModelValue(TNode var);
  /** Whether lit is entailed, with an explanation when it is. */
  std::pair<bool, Node> entailmentCheck(options::TheoryOfMode mode,
                                        TNode lit);
  bool isRelevant(Node lit) const;
  /** Whether x may be replaced by t everywhere. */
  bool isLegalElimination(TNode x, TNode t);

 private:
  prop::PropEngine* d_propEngine;
  theory::Theory* d_theoryTable[theory::THEORY_SAT_SOLVER];
  bool d_lemmasAdded;
  bool d_outputChannelUsed;
  bool d_interrupted;
};

}  // namespace tovra::internal

#endif
