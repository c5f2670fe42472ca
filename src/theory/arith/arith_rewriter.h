// The theory rewriter of arithmetic: atoms become boolean constants or
// normalised relations, terms become ordered sums of monomials with exact
// coefficients; partial operators become total where their divisor is a
// non-zero constant; powers, bitwise AND and transcendental functions are
// simplified where their arguments allow.
#ifndef TOVRA__THEORY__ARITH__ARITH_REWRITER_H
#define TOVRA__THEORY__ARITH__ARITH_REWRITER_H

#include <cstdint>

#include "expr/node.h"
#include "theory/arith/rewriter/node_utils.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal {

class ResourceManager;

namespace theory::arith {

class OperatorElim;

/** Names the term rewrites that end in returnRewrite. */
enum class Rewrite : uint32_t
{
  DIVISIBLE_ELIM,
  INT_DIV_MOD_TOTAL,
  DIV_MOD_BY_ZERO,
  DIV_MOD_BY_ONE,
  DIV_MOD_NEG_DIVISOR,
  DIV_MOD_CONST_EVAL,
  MOD_OVER_MOD,
  MOD_CHILD_MOD,
  DIV_OVER_MOD,
  INT_EXT_CONST,
  INT_EXT_INT,
  INT_EXT_TO_REAL,
  INT_EXT_PI,
};

class ArithRewriter : public TheoryRewriter
{
 public:
  /**
   * expertEnabled is the value of arith-exp: when off, powers, IAND and
   * the transcendental functions stay unchanged.
   */
  ArithRewriter(NodeManager* nm, OperatorElim& oe, bool expertEnabled = true);

  RewriteResponse preRewrite(TNode n) override;
  RewriteResponse postRewrite(TNode n) override;
  /** The partial operators, ABS and real algebraic numbers, expanded. */
  Node expandDefinition(Node node) override;
  /** One arithmetic proof rewrite rule applied to n; null when it fails. */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /**
   * The work of expanding powers and multiplying out products is charged
   * to rm, and stops once its resource or time limit is reached.
   */
  void setResourceManager(ResourceManager* rm) { d_resourceManager = rm; }

  /**
   * A bound GEQ(+-BITVECTOR_UBV_TO_INT(x) + c, 0) as a bit-vector
   * comparison guarded by range tests; the atom itself otherwise.
   */
  Node rewriteIneqToBv(const Node& atom);
  /**
   * POW(b, e) with a constant integral exponent 0 <= e < 2^26 multiplied
   * out; null otherwise, or when rm's limit is reached first.
   */
  static Node expandPowConst(NodeManager* nm,
                             const Node& t,
                             ResourceManager* rm = nullptr);

 private:
  RewriteResponse preRewriteAtom(TNode atom);
  RewriteResponse postRewriteAtom(TNode atom);
  RewriteResponse preRewriteTerm(TNode t);
  RewriteResponse postRewriteTerm(TNode t);

  RewriteResponse rewriteRAN(TNode t);
  RewriteResponse rewriteSub(TNode t);
  RewriteResponse rewriteNeg(TNode t, bool pre);
  RewriteResponse rewriteDiv(TNode t, bool pre);
  RewriteResponse preRewritePlus(TNode t);
  RewriteResponse postRewritePlus(TNode t);
  RewriteResponse preRewriteMult(TNode t);
  RewriteResponse postRewriteMult(TNode t);
  RewriteResponse rewriteIntsDivMod(TNode t);
  RewriteResponse rewriteIntsDivModTotal(TNode t, bool pre);
  RewriteResponse rewriteAbs(TNode t);
  RewriteResponse rewriteToReal(TNode t);
  RewriteResponse rewriteExtIntegerOp(TNode t);

  RewriteResponse postRewriteExpert(TNode t);
  RewriteResponse postRewritePow2(TNode t);
  RewriteResponse postRewriteIntsIsPow2(TNode t);
  RewriteResponse postRewriteIntsLog2(TNode t);
  RewriteResponse postRewriteIAnd(TNode t);
  RewriteResponse postRewritePIAnd(TNode t);
  RewriteResponse postRewriteTranscendental(TNode t);
  RewriteResponse postRewriteSine(TNode t);

  Node rewriteIneqToBv(Kind k, const rewriter::Sum& sum, const Node& atom);
  /** The result, to be rewritten again in full. */
  static RewriteResponse returnRewrite(TNode t, Node ret, Rewrite r);

  Node rewriteIntEqConflict(const Node& n);
  Node rewriteIntGeqTighten(const Node& n);
  /** The three rules that decide predicates over string lengths. */
  Node rewriteStringPred(ProofRewriteRule id, const Node& n);

  OperatorElim& d_opElim;
  bool d_expertEnabled;
  ResourceManager* d_resourceManager;
};

/** The PI term. */
Node mkPi(NodeManager* nm);

}  // namespace theory::arith
}  // namespace tovra::internal

#endif
