// The model as quantifier reasoning sees it: the theory model, the
// universally quantified formulas asserted in the current context with
// their relevance order, and model-basis terms.
#ifndef TOVRA__THEORY__QUANTIFIERS__FIRST_ORDER_MODEL_H
#define TOVRA__THEORY__QUANTIFIERS__FIRST_ORDER_MODEL_H

#include <map>
#include <unordered_map>
#include <vector>

#include "context/cdlist.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/equality_query.h"

namespace tovra::internal::theory {

class RepSet;
class TheoryModel;

namespace eq {
class EqualityEngine;
}

namespace quantifiers {

class QuantifiersRegistry;
class QuantifiersState;
class TermRegistry;

class FirstOrderModel : protected EnvObj
{
 public:
  FirstOrderModel(Env& env,
                  QuantifiersState& qs,
                  QuantifiersRegistry& qr,
                  TermRegistry& tr);
  ~FirstOrderModel() override {}

  /** Records the theory model; before any other use. */
  void finishInit(TheoryModel* m);

  Node getValue(TNode n) const;
  bool hasTerm(TNode n);
  Node getRepresentative(TNode n);
  bool areEqual(TNode a, TNode b);
  bool areDisequal(TNode a, TNode b);
  eq::EqualityEngine* getEqualityEngine();
  const RepSet* getRepSet() const;
  RepSet* getRepSetPtr();
  TheoryModel* getTheoryModel() { return d_model; }
  EqualityQuery* getEqualityQuery() { return &d_eq_query; }
  Node getInternalRepresentative(Node a, Node q, size_t index);

  /** Appends q to the asserted formulas when it is a FORALL. */
  void assertQuantifier(Node q);
  size_t getNumAssertedQuantifiers() const;
  /** The i-th asserted formula, in relevance order when ordered. */
  Node getAssertedQuantifier(size_t i, bool ordered = false);
  /** Whether any formula is asserted. */
  bool checkNeeded() const;
  /** Starts a round: all formulas active, the relevance order rebuilt. */
  void reset_round();
  /** Moves q to the most relevant position. */
  void markRelevant(Node q);
  void setQuantifierActive(TNode q, bool active);
  bool isQuantifierActive(TNode q) const;
  /** Whether the SAT solver assigned q true. */
  bool isQuantifierAsserted(TNode q) const;

  /** The per-formula pass with the three hooks. */
  void initialize();
  /** -1 when initialize has not seen q. */
  int getVariableId(TNode q, TNode n);

  Node getModelBasisTerm(TypeNode tn);
  bool isModelBasisTerm(Node n);
  Node getModelBasisOpTerm(Node op);
  /** n with q's instantiation constants replaced by model-basis terms. */
  Node getModelBasis(Node q, Node n);
  void computeModelBasisArgAttribute(Node n);
  unsigned getModelBasisArg(Node n);
  static bool isModelBasis(TNode n);
  Node getSomeDomainElement(TypeNode tn);
  bool initializeRepresentativesForType(TypeNode tn);

 protected:
  virtual void processInitializeModelForTerm(Node n) {}
  virtual void processInitializeQuantifier(Node q) {}
  virtual void processInitialize(bool ispre) {}

  TheoryModel* d_model;
  QuantifiersState& d_qstate;
  QuantifiersRegistry& d_qreg;
  TermRegistry& d_treg;
  EqualityQuery d_eq_query;
  context::CDList<Node> d_forall_asserts;
  std::vector<Node> d_forall_rlv_vec;
  Node d_last_forall_rlv;
  std::vector<Node> d_forall_rlv_assert;
  bool d_forallRlvComputed;
  std::map<Node, std::map<Node, int>> d_quant_var_id;
  std::map<TNode, bool> d_quant_active;
  std::map<TypeNode, Node> d_model_basis_term;
  std::map<Node, Node> d_model_basis_op_term;
  std::map<Node, std::vector<Node>> d_model_basis_terms;
};

}  // namespace quantifiers
}  // namespace tovra::internal::theory

#endif
