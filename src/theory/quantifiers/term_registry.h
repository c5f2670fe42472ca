// The owner of the term-level utilities of quantifier reasoning, through
// which the engine and the modules reach them.
#ifndef TOVRA__THEORY__QUANTIFIERS__TERM_REGISTRY_H
#define TOVRA__THEORY__QUANTIFIERS__TERM_REGISTRY_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/ieval/term_evaluator_mode.h"

namespace tovra::internal::theory::quantifiers {

namespace ieval {
class InstEvaluator;
class InstEvaluatorManager;
}  // namespace ieval

class EntailmentCheck;
class FirstOrderModel;
class OracleChecker;
class QuantifiersInferenceManager;
class QuantifiersRegistry;
class QuantifiersState;
class TermDb;
class TermEnumeration;
class TermPools;

/**
 * Of the utilities, the instantiation evaluators, the synthesis term
 * database, the virtual-term cache and the bit-vector inverter are not
 * built, and have no accessors.
 */
class TermRegistry : protected EnvObj
{
 public:
  TermRegistry(Env& env, QuantifiersState& qs, QuantifiersRegistry& qr);
  ~TermRegistry() override;

  void finishInit(FirstOrderModel* fm, QuantifiersInferenceManager* qim);
  /** Files the terms of an asserted body, with "register-quant-body-terms". */
  void addQuantifierBody(TNode n);
  void eqNotifyNewClass(TNode t);
  void eqNotifyMerge(TNode t1, TNode t2);
  /** A ground term of tn: its first value, or a term of the database. */
  Node getTermForType(TypeNode tn);
  void declarePool(Node p, const std::vector<Node>& initValue);
  void getTermsForPool(Node p, std::vector<Node>& terms);
  void processInstantiation(Node q, const std::vector<Node>& terms);
  void processSkolemization(Node q, const std::vector<Node>& skolems);

  TermDb* getTermDatabase() const { return d_termDb.get(); }
  EntailmentCheck* getEntailmentCheck() const { return d_echeck.get(); }
  OracleChecker* getOracleChecker() const { return d_ochecker.get(); }
  TermEnumeration* getTermEnumeration() const { return d_termEnum.get(); }
  TermPools* getTermPools() const { return d_termPools.get(); }
  FirstOrderModel* getModel() const { return d_qmodel; }
  ieval::InstEvaluatorManager* getInstEvaluatorManager() const
  {
    return d_ievalMan.get();
  }
  /** The instantiation evaluator of q in mode tev, or null. */
  ieval::InstEvaluator* getEvaluator(Node q, ieval::TermEvaluatorMode tev);

 private:
  void addTermInternal(TNode n, bool withinQuant);

  std::unique_ptr<TermEnumeration> d_termEnum;
  std::unique_ptr<TermPools> d_termPools;
  std::unique_ptr<TermDb> d_termDb;
  std::unique_ptr<EntailmentCheck> d_echeck;
  std::unique_ptr<OracleChecker> d_ochecker;
  std::unique_ptr<ieval::InstEvaluatorManager> d_ievalMan;
  FirstOrderModel* d_qmodel;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
