// The rewriter of the theory of uninterpreted functions: equalities,
// DISTINCT, the integer/bit-vector conversions, applications in both forms
// (APPLY_UF and the curried HO_APPLY) and lambdas, with the single proof
// rewrite rules that cover the same ground.
//
// The members are split over five files: theory_uf_rewriter.cpp (the
// static helpers), theory_uf_rewriter_dispatch.cpp (preRewrite,
// postRewrite, equalities and the proof rules), theory_uf_rewriter_ho.cpp
// (applications and lambdas), theory_uf_rewriter_distinct.cpp (DISTINCT)
// and theory_uf_rewriter_conversions.cpp (integer/bit-vector conversions).
#ifndef TOVRA__THEORY__UF__THEORY_UF_REWRITER_H
#define TOVRA__THEORY__UF__THEORY_UF_REWRITER_H

#include <vector>

#include "expr/node.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal::theory::uf {

/**
 * Stateless apart from the rule table of the base. The static conversions
 * are also used by the printers, the proof checker and the higher-order
 * reasoning.
 */
class TheoryUfRewriter : public TheoryRewriter
{
 public:
  /** Registers the proof rewrite rules this rewriter applies. */
  explicit TheoryUfRewriter(NodeManager* nm);

  RewriteResponse postRewrite(TNode node) override;
  RewriteResponse preRewrite(TNode node) override;
  /** The rule applied to n; null when it does not apply or is unknown. */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /** Whether n may head an APPLY_UF: whether it is a variable. */
  static bool canUseAsApplyUfOperator(TNode n);
  /**
   * The curried form (HO_APPLY (... (HO_APPLY f a1) ...) an) of the
   * application (f a1 ... an); not rewritten.
   */
  static Node getHoApplyForApplyUf(TNode n);
  /**
   * The APPLY_UF form of an HO_APPLY chain, possibly partial; null when
   * the head of the chain is not a variable.
   */
  static Node getApplyUfForHoApply(TNode n);
  /**
   * The head of an HO_APPLY chain; args (passed empty) receives the
   * arguments in application order, preceded by the head with opInArgs.
   */
  static Node decomposeHoApply(TNode n,
                               std::vector<TNode>& args,
                               bool opInArgs = false);
  /**
   * The eta-reduced form of a lambda: the function, applied to the leading
   * arguments in curried form, whose application to the lambda's variables
   * is the body; null when the lambda is not of that shape.
   */
  static Node canEliminateLambda(NodeManager* nm, const Node& node);
  /** The pairwise disequalities of the children of a DISTINCT. */
  static Node blastDistinct(NodeManager* nm, TNode node);

  /**
   * The normal form of a lambda: shadowing removed, else its function
   * array constant, else its eta-reduced function symbol, else itself.
   */
  Node rewriteLambda(Node node);
  /** DISTINCT, in both phases. */
  RewriteResponse rewriteDistinct(TNode node);
  /** Post-rewrite of BITVECTOR_UBV_TO_INT. */
  RewriteResponse rewriteBVToInt(TNode node);
  /** Post-rewrite of INT_TO_BITVECTOR. */
  RewriteResponse rewriteIntToBV(TNode node);

 private:
  /** An equality in either phase; post also orders the sides by id. */
  RewriteResponse rewriteEquality(TNode node, bool isPost);
  /** Beta reduction, or conversion to curried form. */
  RewriteResponse rewriteApplyUf(TNode node);
  /** Beta reduction of one argument. */
  RewriteResponse rewriteHoApply(TNode node);
  /** Expansion of BITVECTOR_SBV_TO_INT. */
  RewriteResponse rewriteSbvToInt(TNode node);

  /** The rule "beta-reduce". */
  static Node betaReduce(const Node& n);
  /** The rule "macro-lambda-capture-avoid". */
  static Node avoidCapture(const Node& n);
  /** The rule "distinct-card-conflict". */
  static Node distinctCardConflict(const Node& n);
  /** The rule "distinct-false". */
  static Node distinctFalse(const Node& n);
  /** The rule "distinct-true". */
  static Node distinctTrue(const Node& n);
  /**
   * The body of lambda l after its first variable is supplied: the body,
   * or the lambda over the remaining variables.
   */
  static Node bodyAfterFirstArgument(const Node& l);
};

}  // namespace tovra::internal::theory::uf

#endif
