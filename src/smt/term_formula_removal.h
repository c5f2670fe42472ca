// Term-formula removal: replaces term if-then-elses and Boolean terms in
// term positions by purification skolems with defining lemmas, so that
// clause conversion sees only Boolean structure over theory atoms.
#ifndef TOVRA__SMT__TERM_FORMULA_REMOVAL_H
#define TOVRA__SMT__TERM_FORMULA_REMOVAL_H

#include <memory>
#include <vector>

#include "context/cdinsert_hashmap.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/skolem_lemma.h"
#include "theory/term_context.h"
#include "theory/tctx_node.h"

namespace tovra::internal {

class LazyCDProof;
class ProofGenerator;
class TConvProofGenerator;

class RemoveTermFormulas : protected EnvObj
{
 public:
  explicit RemoveTermFormulas(Env& env);
  ~RemoveTermFormulas() override;
  RemoveTermFormulas(const RemoveTermFormulas&) = delete;
  RemoveTermFormulas& operator=(const RemoveTermFormulas&) = delete;

  /**
   * Removes from assertion; a rewrite to its new form, or null when
   * unchanged. One record per new skolem is appended; with fixedPoint the
   * appended lemmas are freed of term formulas too.
   */
  TrustNode run(TNode assertion,
                std::vector<theory::SkolemLemma>& newAsserts,
                bool fixedPoint = false);
  /** As run, on the formula a lemma proves; the lemma itself if unchanged. */
  TrustNode runLemma(TrustNode lem,
                     std::vector<theory::SkolemLemma>& newAsserts,
                     bool fixedPoint = false);
  /**
   * Decides one term: a rewrite to its skolem, or null. newLem is set when
   * a new defining lemma was made.
   */
  TrustNode runCurrent(TNode node, bool inTerm, TrustNode& newLem);

  /** (ITE c (= n t) (= n e)) for a term if-then-else n; null otherwise. */
  static Node getAxiomFor(Node n);
  /** The skolem made for n in the current user context, or null. */
  Node getSkolemForNode(Node n) const;
  bool isProofEnabled() const;
  ProofGenerator* getTConvProofGenerator();

 private:
  Node runInternal(TNode assertion,
                   std::vector<theory::SkolemLemma>& newAsserts);
  /**
   * The skolem of node, or null when it stays; with proofs the step from
   * node to it goes to pg at the context value.
   */
  Node runCurrentInternal(TNode node,
                          bool inTerm,
                          TrustNode& newLem,
                          uint32_t nodeVal,
                          TConvProofGenerator* pg);

  /** (term, context value) -> its replacement, itself when kept. */
  context::CDInsertHashMap<TCtxKey, Node, TCtxKeyHash> d_removalCache;
  /** replaced term -> its skolem. */
  context::CDInsertHashMap<Node, Node> d_skolemCache;
  /**
   * With proofs: the steps to skolems by term context, the same steps
   * without context, and the proofs of the lemmas; they are not
   * context-dependent.
   */
  std::unique_ptr<TConvProofGenerator> d_convGen;
  std::unique_ptr<TConvProofGenerator> d_convGenOnce;
  std::unique_ptr<LazyCDProof> d_lemmaProof;
  RtfTermContext d_rtfContext;
};

}  // namespace tovra::internal

#endif
