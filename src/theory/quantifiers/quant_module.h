// The interface of instantiation modules: they may claim quantified
// formulas, are told of their registration and assertion, and are called
// by the quantifiers engine at an effort and a quant effort.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANT_MODULE_H
#define TOVRA__THEORY__QUANTIFIERS__QUANT_MODULE_H

#include <string>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/incomplete_id.h"
#include "theory/theory.h"

namespace tovra::internal::theory {

namespace eq {
class EqualityEngine;
}

namespace quantifiers {

class QuantifiersState;
class QuantifiersInferenceManager;
class QuantifiersRegistry;
class TermRegistry;
class TermDb;

class QuantifiersModule : protected EnvObj
{
 public:
  /** The passes of an instantiation round, in order. */
  enum QEffort
  {
    /** Conflicting instances. */
    QEFFORT_CONFLICT = 0,
    QEFFORT_STANDARD = 1,
    /** Against a model; completeness is decided after it at last call. */
    QEFFORT_MODEL = 2,
    /** Only when the model could not be trusted. */
    QEFFORT_LAST_CALL = 3,
    /** No effort: no model is needed. */
    QEFFORT_NONE = 4,
  };

  QuantifiersModule(Env& env,
                    QuantifiersState& qs,
                    QuantifiersInferenceManager& qim,
                    QuantifiersRegistry& qr,
                    TermRegistry& tr);
  ~QuantifiersModule() override {}

  virtual void presolve() {}
  /** True exactly at last call by default. */
  virtual bool needsCheck(Theory::Effort e);
  /** The pass before which the engine builds the model (at last call). */
  virtual QEffort needsModel(Theory::Effort e);
  /** At the start of every round in which passes run. */
  virtual void reset_round(Theory::Effort e) {}
  /** The work of one pass; lemmas go through the inference manager. */
  virtual void check(Theory::Effort e, QEffort quant_e) = 0;
  virtual bool checkComplete(IncompleteId& incId) { return true; }
  /** Whether the module handled q completely in this round. */
  virtual bool checkCompleteFor(Node q) { return false; }
  /** A module may claim q here (QuantifiersRegistry::setOwner). */
  virtual void checkOwnership(Node q) {}
  virtual void registerQuantifier(Node q) {}
  virtual void preRegisterQuantifier(Node q) {}
  /** q was asserted positively. */
  virtual void assertNode(Node q) {}
  virtual void ppNotifyAssertions(const std::vector<Node>& assertions) {}
  virtual std::string identify() const = 0;

  eq::EqualityEngine* getEqualityEngine() const;
  bool areEqual(TNode n1, TNode n2) const;
  bool areDisequal(TNode n1, TNode n2) const;
  Node getRepresentative(TNode n) const;
  TermDb* getTermDatabase() const;
  QuantifiersState& getState() { return d_qstate; }
  QuantifiersInferenceManager& getInferenceManager() { return d_qim; }
  QuantifiersRegistry& getQuantifiersRegistry() { return d_qreg; }
  TermRegistry& getTermRegistry() { return d_treg; }

 protected:
  /** Brackets the module's work for the "inst-strategy" report. */
  void beginCallDebug();
  void endCallDebug();

  QuantifiersState& d_qstate;
  QuantifiersInferenceManager& d_qim;
  QuantifiersRegistry& d_qreg;
  TermRegistry& d_treg;
};

}  // namespace quantifiers
}  // namespace tovra::internal::theory

#endif
