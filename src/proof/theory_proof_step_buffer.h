// A proof step buffer with the steps theories use to justify inferences:
// facts proven or transformed by rewriting under substitutions, and
// clauses normalised.
#ifndef TOVRA__PROOF__THEORY_PROOF_STEP_BUFFER_H
#define TOVRA__PROOF__THEORY_PROOF_STEP_BUFFER_H

#include <vector>

#include "expr/node.h"
#include "proof/method_id.h"
#include "proof/proof_step_buffer.h"

namespace tovra::internal {

class TheoryProofStepBuffer : public ProofStepBuffer
{
 public:
  TheoryProofStepBuffer(ProofChecker* pc = nullptr,
                        bool ensureUnique = false,
                        bool autoSym = true);

  /**
   * Whether a MACRO_SR_EQ_INTRO step proves src = tgt from exp; with
   * useExpected the checker is asked for exactly that equality. A step
   * proving anything else is withdrawn.
   */
  bool applyEqIntro(Node src,
                    Node tgt,
                    const std::vector<Node>& exp,
                    MethodId ids = MethodId::SB_DEFAULT,
                    MethodId ida = MethodId::SBA_SEQUENTIAL,
                    MethodId idr = MethodId::RW_REWRITE,
                    bool useExpected = false);
  /**
   * Whether tgt is justified from src by MACRO_SR_PRED_TRANSFORM under exp;
   * with the symmetry flag, facts equal up to symmetry need no step.
   */
  bool applyPredTransform(Node src,
                          Node tgt,
                          const std::vector<Node>& exp,
                          MethodId ids = MethodId::SB_DEFAULT,
                          MethodId ida = MethodId::SBA_SEQUENTIAL,
                          MethodId idr = MethodId::RW_REWRITE,
                          bool useExpected = false);
  /** Whether a MACRO_SR_PRED_INTRO step proves tgt from exp. */
  bool applyPredIntro(Node tgt,
                      const std::vector<Node>& exp,
                      MethodId ids = MethodId::SB_DEFAULT,
                      MethodId ida = MethodId::SBA_SEQUENTIAL,
                      MethodId idr = MethodId::RW_REWRITE,
                      bool useExpected = false);
  /** The fact a MACRO_SR_PRED_ELIM step proves from src, or null. */
  Node applyPredElim(Node src,
                     const std::vector<Node>& exp,
                     MethodId ids = MethodId::SB_DEFAULT,
                     MethodId ida = MethodId::SBA_SEQUENTIAL,
                     MethodId idr = MethodId::RW_REWRITE);
  /**
   * The clause n without double negations and duplicate literals, its
   * literals in term order; the steps that prove it are recorded.
   */
  Node factorReorderElimDoubleNeg(Node n);
  /** a for the literal (not (not a)), with its step; else n itself. */
  Node elimDoubleNegLit(Node n);
};

}  // namespace tovra::internal

#endif
