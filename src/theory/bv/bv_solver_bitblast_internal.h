// The lemma-based bit-blasting sub-solver (bv-solver=bitblast-internal):
// for every bit-vector atom asserted to the theory it sends the main SAT
// solver the lemma that the atom equals its bit-blasted formula, provable
// when the theories produce proofs. It has no check of its own; values
// come from the main SAT solver's assignment of the bits.
#ifndef TOVRA__THEORY__BV__BV_SOLVER_BITBLAST_INTERNAL_H
#define TOVRA__THEORY__BV__BV_SOLVER_BITBLAST_INTERNAL_H

#include <memory>

#include "theory/bv/bitblast/proof_bitblaster.h"
#include "theory/bv/bv_solver.h"

namespace tovra::internal {

class EagerProofGenerator;

namespace theory::bv {

class BVSolverBitblastInternal : public BVSolver
{
 public:
  BVSolverBitblastInternal(Env& env,
                           TheoryState& state,
                           TheoryInferenceManager& im);
  ~BVSolverBitblastInternal() override;

  /** Unless bit-blasting is eager. */
  bool needsEqualityEngine(EeSetupInfo& esi) override;
  void preRegisterTerm(TNode node) override {}
  /** Sends the lemmas of the fact; true when bit-blasting is eager. */
  bool preNotifyFact(TNode atom,
                     bool pol,
                     TNode fact,
                     bool isPrereg,
                     bool isInternal) override;
  TrustNode explain(TNode n) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;
  std::string identify() const override { return "BVSolverBitblastInternal"; }
  Node getValue(TNode node, bool useDefault) override;

  /** Sends the lemma that the bit-vector atom equals its formula. */
  void addBBLemma(TNode fact);

 private:
  std::unique_ptr<BBProof> d_bitblaster;
  std::unique_ptr<EagerProofGenerator> d_eagerAtomProofs;
};

}  // namespace theory::bv
}  // namespace tovra::internal

#endif
