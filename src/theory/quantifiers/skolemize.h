// Skolemisation of quantified formulas asserted false. A formula
// (forall xs F) asserted false has a counterexample; the lemma names it by
// one skolem term per bound variable. With dt-stc-ind or int-wf-ind, one
// variable of inductive datatype or integer type is an induction variable:
// its skolem is a least counterexample, whose smaller parts (or
// predecessor) satisfy F.
#ifndef TOVRA__THEORY__QUANTIFIERS__SKOLEMIZE_H
#define TOVRA__THEORY__QUANTIFIERS__SKOLEMIZE_H

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class DType;
class DTypeConstructor;
class EagerProofGenerator;
class Options;

namespace theory::quantifiers {

class QuantifiersState;
class TermRegistry;

class Skolemize : protected EnvObj
{
 public:
  Skolemize(Env& env, QuantifiersState& qs, TermRegistry& tr);
  ~Skolemize() override;

  /**
   * The skolemisation lemma of q asserted false, once per user context;
   * the null trust node when q was skolemised in this context already.
   */
  TrustNode process(Node q);
  /** The skolems of q's bound variables, in the order of its list. */
  static std::vector<Node> getSkolemConstants(const Node& q);
  /** The skolem of bound variable i of q; the same in every caller. */
  static Node getSkolemConstant(const Node& q, size_t i);
  /** q's body over its skolems, with the induction hypothesis; cached. */
  Node getSkolemizedBodyInduction(Node q);
  /**
   * The body n of q over skolems: skolem terms already chosen are in sk,
   * the others are appended (functions of fvs when fvs is not empty). With
   * two or more induction variables, sub is the formula over the later
   * ones and subVars their positions.
   */
  static Node mkSkolemizedBodyInduction(const Options& opts,
                                        Node q,
                                        Node n,
                                        std::vector<TNode>& fvs,
                                        std::vector<Node>& sk,
                                        Node& sub,
                                        std::vector<unsigned>& subVars);
  /** Whether the variable n is an induction variable under opts. */
  static bool isInductionTerm(const Options& opts, Node n);
  /** Appends the selectors of dc applied to n whose type is ntn. */
  static void getSelfSel(const DType& dt,
                         const DTypeConstructor& dc,
                         Node n,
                         TypeNode ntn,
                         std::vector<Node>& selfSel);
  /** Appends q's skolem terms; false when q has none recorded. */
  bool getSkolemConstantsInduction(Node q, std::vector<Node>& skolems);
  /** The skolem terms of every formula skolemised in this context. */
  void getSkolemTermVectors(std::map<Node, std::vector<Node>>& sks) const;
  /** Whether the lemmas carry proofs. */
  bool isProofEnabled() const;

 private:
  QuantifiersState& d_qstate;
  TermRegistry& d_treg;
  /** The formulas skolemised in this user context, with their lemmas. */
  context::CDHashMap<Node, Node> d_skolemized;
  /** The skolem terms of each formula; kept across pops. */
  std::unordered_map<Node, std::vector<Node>> d_skolemTerms;
  /** The skolemised bodies; kept across pops. */
  std::unordered_map<Node, Node> d_skolemBodies;
  /** Proofs of the lemmas, when theory proofs are produced. */
  std::unique_ptr<EagerProofGenerator> d_epg;
};

}  // namespace theory::quantifiers
}  // namespace tovra::internal

#endif
