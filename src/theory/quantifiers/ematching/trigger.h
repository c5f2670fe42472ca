// A trigger: the pattern terms of one quantified formula, matched each round
// by the generator chosen for them, each match sent as an instance.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__TRIGGER_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__TRIGGER_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/inst_match.h"

namespace tovra::internal::theory {

class Valuation;

namespace quantifiers {

class QuantifiersInferenceManager;
class QuantifiersRegistry;
class QuantifiersState;
class TermRegistry;

namespace inst {

class IMGenerator;

class Trigger : protected EnvObj
{
  friend class IMGenerator;

 public:
  Trigger(Env& env,
          QuantifiersState& qs,
          QuantifiersInferenceManager& qim,
          QuantifiersRegistry& qr,
          TermRegistry& tr,
          Node q,
          std::vector<Node>& nodes,
          bool isUser = false);
  virtual ~Trigger();

  /**
   * n with its maximal ground subterms that have children replaced by their
   * preprocessed forms, which are appended to gts.
   */
  static Node ensureGroundTermPreprocessed(Valuation& val,
                                           Node n,
                                           std::vector<Node>& gts);
  void resetInstantiationRound();
  void reset(Node eqc);
  bool isMultiTrigger() const { return d_nodes.size() > 1; }
  /** An INST_PATTERN over the trigger terms. */
  Node getInstPattern() const;
  /** The purification lemmas due, then the instances of this round. */
  virtual uint64_t addInstantiations();
  /** Sends the instance of the complete match m; whether it was added. */
  virtual bool sendInstantiation(std::vector<Node>& m);
  int getActiveScore();

 protected:
  std::vector<Node> d_nodes;
  /** The terms over the bound variables, as an SEXPR. */
  Node d_trNode;
  std::vector<Node> d_groundTerms;
  QuantifiersState& d_qstate;
  QuantifiersInferenceManager& d_qim;
  QuantifiersRegistry& d_qreg;
  TermRegistry& d_treg;
  Node d_quant;
  std::unique_ptr<IMGenerator> d_mg;
  InstMatch d_instMatch;
};

}  // namespace inst
}  // namespace quantifiers
}  // namespace tovra::internal::theory

#endif
