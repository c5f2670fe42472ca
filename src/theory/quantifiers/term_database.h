// The term database: the ground terms that instantiation reads, filed by
// type and by match operator, with their congruence and relevance per
// round.
#ifndef TOVRA__THEORY__QUANTIFIERS__TERM_DATABASE_H
#define TOVRA__THEORY__QUANTIFIERS__TERM_DATABASE_H

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "expr/node_trie.h"
#include "expr/type_node.h"
#include "theory/quantifiers/quant_util.h"

namespace tovra::internal::theory::quantifiers {

class DeqCongProofGenerator;
class QuantifiersInferenceManager;
class QuantifiersRegistry;
class QuantifiersState;

/** The terms of one type or one match operator, in registration order. */
class DbList
{
 public:
  explicit DbList(context::Context* c) : d_list(c) {}
  context::CDList<Node> d_list;
};

class TermDb : public QuantifiersUtil
{
 public:
  TermDb(Env& env, QuantifiersState& qs, QuantifiersRegistry& qr);
  ~TermDb() override;

  void finishInit(QuantifiersInferenceManager* qim);
  /** Starts a round: clears the indices and marks the relevant terms. */
  bool reset(Theory::Effort effort) override;
  /** Marks the instantiation constants of q inactive. */
  void registerQuantifier(Node q) override;
  std::string identify() const override { return "TermDb"; }

  /** Files n and its subterms (not those below binders). */
  void addTerm(Node n);
  void setTermInactive(Node n);
  bool isTermActive(Node n) const;

  size_t getNumOperators() const;
  Node getOperator(size_t i) const;
  size_t getNumGroundTerms(TNode f) const;
  Node getGroundTerm(TNode f, size_t i) const;
  DbList* getGroundTermList(TNode f) const;
  size_t getNumTypeGroundTerms(TypeNode tn) const;
  Node getTypeGroundTerm(TypeNode tn, size_t i) const;
  /** A filed term of tn (a variable with reqVar), else the fresh one. */
  Node getOrMakeTypeGroundTerm(TypeNode tn, bool reqVar = false);
  /** The one fresh ground term of tn. */
  Node getOrMakeTypeFreshVariable(TypeNode tn);
  /** The operator under which n is filed for matching, or null. */
  Node getMatchOperator(TNode n);
  bool isMatchable(TNode n);
  /** Whether n may be substituted for a variable of q (q may be null). */
  bool isTermEligibleForInstantiation(TNode n, TNode q);
  Node getEligibleTermInEqc(TNode r);

  /** Marks t1 and t2 relevant in mode "relevant". */
  void eqNotifyMerge(TNode t1, TNode t2);
  bool hasTermCurrent(const Node& n, bool useMode = true) const;
  /** The term index of f, built on the first query of a round. */
  TNodeTrie* getTermArgTrie(Node f);
  /** The class term index of f, or its child under eqc. */
  TNodeTrie* getTermArgTrie(Node eqc, Node f);
  Node getCongruentTerm(Node f, Node n);
  Node getCongruentTerm(Node f, const std::vector<TNode>& args);
  bool inRelevantDomain(TNode f, size_t i, TNode r);

 protected:
  virtual bool finishResetInternal(Theory::Effort e) { return true; }
  virtual void addTermInternal(Node n) {}
  virtual void getOperatorsFor(TNode f, std::vector<TNode>& ops);
  virtual Node getOperatorRepresentative(TNode f) const { return f; }
  virtual bool checkCongruentDisequal(TNode a,
                                      TNode b,
                                      std::vector<Node>& exp);
  DbList* getOrMkDbListForType(TypeNode tn);
  DbList* getOrMkDbListForOp(TNode op);
  void setHasTerm(Node n);
  void computeArgReps(TNode n);
  void computeUfTerms(TNode f);
  void computeUfEqcTerms(TNode f);

  QuantifiersState& d_qstate;
  QuantifiersInferenceManager* d_qim;
  QuantifiersRegistry& d_qreg;
  context::CDHashSet<Node> d_processed;
  context::CDHashMap<TypeNode, std::shared_ptr<DbList>> d_typeMap;
  context::CDList<Node> d_ops;
  context::CDHashMap<Node, std::shared_ptr<DbList>> d_opMap;
  std::map<Node, std::map<TypeNode, Node>> d_par_op_map;
  std::unordered_map<TypeNode, Node> d_type_fv;
  context::CDHashMap<Node, bool> d_inactive_map;
  std::map<Node, bool> d_op_computed;
  std::map<TNode, std::vector<TNode>> d_arg_reps;
  std::map<Node, TNodeTrie> d_func_map_trie;
  std::map<Node, TNodeTrie> d_func_map_eqc_trie;
  std::map<Node, std::vector<std::vector<TNode>>> d_func_map_rel_dom;
  context::CDHashSet<Node> d_has_map;
  std::map<Node, Node> d_term_elig_eqc;
  /** With proofs: proves the lemmas of congruent disequal terms. */
  std::shared_ptr<DeqCongProofGenerator> d_dcproof;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
