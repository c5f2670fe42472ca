// Solves an asserted equality between an extract of a bit-vector variable
// and a constant into a substitution of the whole variable, during
// preprocessing: x[hi:lo] = c gives x = (concat s_hi c s_lo) with
// purification skolems for the bits above and below. With proofs on it
// also proves each substitution it made.
#ifndef TOVRA__THEORY__BV__BV_PP_ASSERT_H
#define TOVRA__THEORY__BV__BV_PP_ASSERT_H

#include <memory>
#include <string>

#include "context/cdhashmap.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/valuation.h"

namespace tovra::internal::theory {

class TrustSubstitutionMap;

namespace bv {

class BvPpAssert : protected EnvObj, public ProofGenerator
{
 public:
  BvPpAssert(Env& env, Valuation val);
  ~BvPpAssert() override;

  /** Whether a substitution was added to outSubstitutions. */
  bool ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions);
  /** The proof of a substitution equality made here; null for others. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override { return "BvPpAssert"; }

 private:
  void addSubstitution(TrustSubstitutionMap& outSubstitutions,
                       TNode x,
                       TNode t,
                       TrustNode tin);

  Valuation d_valuation;
  /** With proofs: the asserted fact each substitution equality came from. */
  context::CDHashMap<Node, TrustNode> d_solvedFacts;
  /** With proofs: the substituted term with extracts in place of skolems. */
  context::CDHashMap<Node, Node> d_extractForms;
};

}  // namespace bv
}  // namespace tovra::internal::theory

#endif
