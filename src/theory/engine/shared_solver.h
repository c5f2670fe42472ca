// The theory engine's single entry point for terms shared between
// theories: preregistration of atoms, telling theories about shared terms
// when a literal is asserted, equality queries and explanations about
// shared terms, and the lemmas, conflicts and propagations of theory
// combination, sent as the builtin theory.
#ifndef TOVRA__THEORY__ENGINE__SHARED_SOLVER_H
#define TOVRA__THEORY__ENGINE__SHARED_SOLVER_H

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/ee_setup_info.h"
#include "theory/equality_status.h"
#include "theory/inference_id.h"
#include "theory/engine/pre_register_visitor.h"
#include "theory/engine/shared_terms_database.h"
#include "theory/engine/shared_terms_visitor.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class LogicInfo;
class TheoryEngine;

namespace theory {

class TheoryInferenceManager;

namespace eq {
class EqualityEngine;
}

/** The engine must have created its theories before it creates this. */
class SharedSolver : protected EnvObj
{
 public:
  SharedSolver(Env& env, TheoryEngine& te);
  ~SharedSolver() override;
  SharedSolver(const SharedSolver&) = delete;
  SharedSolver& operator=(const SharedSolver&) = delete;

  /** Fills esi and answers whether an equality engine is wanted. */
  virtual bool needsEqualityEngine(EeSetupInfo& esi) { return false; }
  virtual void setEqualityEngine(eq::EqualityEngine* ee) = 0;
  virtual EqualityStatus getEqualityStatus(TNode a, TNode b)
  {
    return EQUALITY_UNKNOWN;
  }
  /** The explanation of literal, propagated by theory id. */
  virtual TrustNode explain(TNode literal, TheoryId id) = 0;
  /** Asserts an equality (or predicate) between shared terms. */
  virtual void assertShared(TNode atom, bool polarity, TNode fact) = 0;
  /** Whether some theory has been told that t is shared. */
  virtual bool isShared(TNode t) const;

  /**
   * Preregisters the subterms of atom with their theories; with
   * combination, also records the shared terms.
   */
  void preRegister(TNode atom);
  /** Tells the theories about the shared terms of an asserted atom. */
  void preNotifySharedFact(TNode atom);
  /** Propagates predicate (or its negation) as the builtin theory. */
  bool propagateLit(TNode predicate, bool value);
  /**
   * Asserts the equality of a and b, the smaller id on the left, or its
   * negation, to theory id; always true.
   */
  bool propagateSharedEquality(TheoryId id, TNode a, TNode b, bool value);
  /**
   * Makes the atoms of lemma known to id (unless id is THEORY_SAT_SOLVER)
   * and sends it as the builtin theory; whether it was sent.
   */
  bool sendLemma(TrustNode lemma, TheoryId id, InferenceId iid);
  void sendConflict(TrustNode conflict, InferenceId iid);

 protected:
  /** Called with every atom preregistered under combination. */
  virtual void preRegisterSharedInternal(TNode t) = 0;

  TheoryEngine& d_te;
  const LogicInfo& d_logicInfo;
  SharedTermsDatabase d_sharedTerms;
  PreRegisterVisitor d_preRegistrationVisitor;
  SharedTermsVisitor d_sharedTermsVisitor;
  /** The builtin theory's. */
  TheoryInferenceManager& d_im;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
