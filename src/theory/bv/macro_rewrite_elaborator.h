// Replaces a coarse "macro-bv-" theory-rewrite step t = s of a proof by a
// finer proof: normalisation steps, congruence, evaluation, re-applications
// of the bit-vector rules, and trusted steps that the rewrite reconstruction
// proves later by its own rule database.
#ifndef TOVRA__THEORY__BV__MACRO_REWRITE_ELABORATOR_H
#define TOVRA__THEORY__BV__MACRO_REWRITE_ELABORATOR_H

#include <vector>

#include "expr/node.h"
#include "proof/proof_rewrite_rule.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class CDProof;

namespace theory::bv {

/**
 * Each operation answers whether it has put a proof of the given equality
 * into the CDProof; steps added before a late failure stay there.
 */
class MacroRewriteElaborator : protected EnvObj
{
 public:
  explicit MacroRewriteElaborator(Env& env);
  virtual ~MacroRewriteElaborator();

  /** Dispatches by the rule; false at once for a rule it does not know. */
  bool ensureProofFor(CDProof* cdp, ProofRewriteRule id, const Node& eq);
  /** Or, and or xor: the constant children folded into one. */
  bool ensureProofForSimplify(CDProof* cdp, const Node& eq);
  /** An extraction of a concatenation. */
  bool ensureProofForExtractConcat(CDProof* cdp, const Node& eq);
  /** A bit-wise operator over concatenations with inner constants. */
  bool ensureProofForAndOrXorConcatPullup(CDProof* cdp, const Node& eq);
  /** Two products of two factors compared. */
  bool ensureProofForMultSltMult(CDProof* cdp, const Node& eq);
  /** Adjacent extractions or constants of a concatenation merged. */
  bool ensureProofForConcatMerge(CDProof* cdp,
                                 ProofRewriteRule id,
                                 const Node& eq);

  /**
   * Adds one congruence step over n from the premises (missing ones, by
   * position, proven by REFL); its conclusion, or null when the checker
   * rejects it (and nothing is added for the step).
   */
  Node proveCong(CDProof* cdp,
                 const Node& n,
                 const std::vector<Node>& premises);

 private:
  /** An ACI_NORM step proving eq. */
  void addAciStep(CDProof* cdp, const Node& eq);
  /** A trusted step of the fact, proven later by the reconstruction. */
  void addSimpleTrustedStep(CDProof* cdp, const Node& fact);
  /** The TRANS step proving eq from the chain. */
  void addClosingStep(CDProof* cdp,
                      const Node& eq,
                      const std::vector<Node>& chain);
};

}  // namespace theory::bv
}  // namespace tovra::internal

#endif
