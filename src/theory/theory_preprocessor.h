// The theory preprocessor: rewrites a formula, removes term formulas and
// applies the owning theories' preprocessing rewrites, bottom-up and to a
// fixed point, before the formula reaches clause conversion.
#ifndef TOVRA__THEORY__THEORY_PREPROCESSOR_H
#define TOVRA__THEORY__THEORY_PREPROCESSOR_H

#include <memory>
#include <vector>

#include "context/cdinsert_hashmap.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "smt/term_formula_removal.h"
#include "theory/skolem_lemma.h"
#include "theory/term_context.h"
#include "theory/tctx_node.h"

namespace tovra::internal {

class LazyCDProof;
class ProofGenerator;
class TConvProofGenerator;
class TConvSeqProofGenerator;
class TheoryEngine;

namespace theory {

class TheoryPreprocessor : protected EnvObj
{
 public:
  TheoryPreprocessor(Env& env, TheoryEngine& engine);
  ~TheoryPreprocessor() override;
  TheoryPreprocessor(const TheoryPreprocessor&) = delete;
  TheoryPreprocessor& operator=(const TheoryPreprocessor&) = delete;

  /**
   * A rewrite of node to its preprocessed form, or null when unchanged.
   * The lemmas of new skolems are appended, themselves preprocessed.
   */
  TrustNode preprocess(TNode node, std::vector<SkolemLemma>& newLemmas);
  /** The preprocessed lemma; the given one when unchanged. */
  TrustNode preprocessLemma(TrustNode lem, std::vector<SkolemLemma>& newLemmas);
  RemoveTermFormulas& getRemoveTermFormulas();
  bool isProofEnabled() const;

 private:
  TrustNode preprocessInternal(TNode node,
                               std::vector<SkolemLemma>& newLemmas,
                               bool procLemmas);
  TrustNode preprocessLemmaInternal(TrustNode lem,
                                    std::vector<SkolemLemma>& newLemmas,
                                    bool procLemmas);
  /** The bottom-up traversal of a rewritten formula. */
  Node theoryPreprocess(TNode node, std::vector<SkolemLemma>& newLemmas);
  /**
   * The owning theory's preprocessing rewrite of one term, with its steps
   * recorded at the context value.
   */
  Node preprocessWithProof(TNode term,
                           std::vector<SkolemLemma>& lems,
                           uint32_t tctx);
  /** The rewritten term; with proofs the step goes to pg. */
  Node rewriteWithProof(Node term,
                        TConvProofGenerator* pg,
                        bool isPre,
                        uint32_t tctx);
  /** Records the rewrite trn in pg, justified by trn's generator. */
  void registerTrustedRewrite(TrustNode trn,
                              TConvProofGenerator* pg,
                              bool isPre,
                              uint32_t tctx);

  TheoryEngine& d_theoryEngine;
  /** (term, context value) -> its preprocessed form. */
  context::CDInsertHashMap<TCtxKey, Node, TCtxKeyHash> d_ppCache;
  RemoveTermFormulas d_termFormulaRemoval;
  /**
   * With proofs: the steps of the traversal, the initial rewrite, the two
   * in sequence, and the proofs of preprocessed lemmas; all follow the user
   * context.
   */
  std::unique_ptr<TConvProofGenerator> d_ppConvGen;
  std::unique_ptr<TConvProofGenerator> d_rewriteConvGen;
  std::unique_ptr<TConvSeqProofGenerator> d_sequenceGen;
  std::unique_ptr<LazyCDProof> d_lemmaProof;
  RtfTermContext d_rtfContext;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
