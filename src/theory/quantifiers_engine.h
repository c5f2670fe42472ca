// The quantifiers engine: registers and asserts quantified formulas, runs
// the instantiation modules round by round, and decides at last call
// whether the model can be trusted.
#ifndef TOVRA__THEORY__QUANTIFIERS_ENGINE_H
#define TOVRA__THEORY__QUANTIFIERS_ENGINE_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/ee/equality_engine_notify.h"
#include "theory/theory.h"

namespace tovra::internal {

class ProofNodeManager;
class TheoryEngine;

namespace theory {

class TheoryModel;

namespace quantifiers {

class FirstOrderModel;
class QModelBuilder;
class QuantifiersInferenceManager;
class QuantifiersModule;
class QuantifiersModules;
class QuantifiersRegistry;
class QuantifiersState;
class QuantifiersUtil;
class TermRegistry;

class QuantifiersEngine : protected EnvObj
{
 public:
  QuantifiersEngine(Env& env,
                    QuantifiersState& qstate,
                    QuantifiersRegistry& qr,
                    TermRegistry& tr,
                    QuantifiersInferenceManager& qim,
                    ProofNodeManager* pnm);
  ~QuantifiersEngine() override;

  /** Creates the modules; once, after all theories are set up. */
  void finishInit(TheoryEngine* te);
  void presolve();
  /** Gives the assertions level 0 under "inst-max-level", tells modules. */
  void ppNotifyAssertions(const std::vector<Node>& assertions);
  /** The instantiation loop. */
  void check(Theory::Effort e);
  void notifyCombineTheories() {}
  void preRegisterQuantifier(Node q);
  /** A positive q is recorded and announced; a negative one skolemised. */
  void assertQuantifier(Node q, bool pol);
  void eqNotifyNewClass(TNode t);
  void eqNotifyMerge(TNode t1, TNode t2);
  void markRelevant(Node q);

  QuantifiersRegistry& getQuantifiersRegistry() { return d_qreg; }
  QModelBuilder* getModelBuilder() const { return d_builder.get(); }
  void getInstantiationTermVectors(Node q,
                                   std::vector<std::vector<Node>>& tvecs);
  void getInstantiationTermVectors(
      std::map<Node, std::vector<std::vector<Node>>>& insts);
  void getInstantiations(Node q, std::vector<Node>& insts);
  void getInstantiatedQuantifiedFormulas(std::vector<Node>& qs);
  void getSkolemTermVectors(std::map<Node, std::vector<Node>>& sks) const;
  Node getNameForQuant(Node q) const;
  bool getNameForQuant(Node q, Node& name, bool req = true) const;
  void declarePool(Node p, const std::vector<Node>& initValue);
  /** Without the oracle module, only a warning. */
  void declareOracleFun(Node f);
  std::vector<Node> getOracleFuns() const;

 private:
  /** Whether q was reduced away (by alpha-equivalence). */
  bool reduceQuantifier(Node q);
  void registerQuantifierInternal(Node q);

  QuantifiersState& d_qstate;
  QuantifiersInferenceManager& d_qim;
  TheoryEngine* d_te;
  ProofNodeManager* d_pnm;
  std::vector<QuantifiersUtil*> d_util;
  std::vector<QuantifiersModule*> d_modules;
  QuantifiersRegistry& d_qreg;
  TermRegistry& d_treg;
  std::unique_ptr<QModelBuilder> d_builder;
  FirstOrderModel* d_model;
  std::unique_ptr<QuantifiersModules> d_qmodules;
  std::map<Node, bool> d_quants;
  context::CDHashMap<Node, bool> d_quants_prereg;
  context::CDHashMap<Node, bool> d_quants_red;
  uint32_t d_numInstRoundsLemma;
};

/** Tells the quantifiers engine of the new classes and merges of the master
 * equality engine. */
class MasterNotifyClass : public eq::EqualityEngineNotify
{
 public:
  explicit MasterNotifyClass(QuantifiersEngine* qe) : d_quantEngine(qe) {}
  bool eqNotifyTriggerPredicate(TNode, bool) override { return true; }
  bool eqNotifyTriggerTermEquality(TheoryId, TNode, TNode, bool) override
  {
    return true;
  }
  void eqNotifyConstantTermMerge(TNode, TNode) override {}
  void eqNotifyNewClass(TNode t) override;
  void eqNotifyMerge(TNode t1, TNode t2) override;
  void eqNotifyDisequal(TNode, TNode, TNode) override {}

 private:
  QuantifiersEngine* d_quantEngine;
};

}  // namespace quantifiers
}  // namespace theory
}  // namespace tovra::internal

#endif
