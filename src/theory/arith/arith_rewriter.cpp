#include "theory/arith/arith_rewriter.h"

#include <vector>

#include "expr/divisible.h"
#include "expr/int_and.h"
#include "expr/node_manager.h"
#include "theory/arith/arith_msum.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/operator_elim.h"
#include "theory/arith/rewriter/rewrite_atom.h"
#include "theory/evaluator.h"
#include "util/bitvector.h"
#include "util/fatal_stream.h"
#include "util/resource_manager.h"

namespace tovra::internal::theory::arith {

using namespace rewriter;

namespace {

RewriteResponse done(Node n) { return RewriteResponse(RewriteStatus::DONE, n); }

RewriteResponse again(Node n)
{
  return RewriteResponse(RewriteStatus::AGAIN, n);
}

RewriteResponse againFull(Node n)
{
  return RewriteResponse(RewriteStatus::AGAIN_FULL, n);
}

const RealAlgebraicNumber& ranOf(TNode n)
{
  return n.getOperator().getConst<RealAlgebraicNumber>();
}

/** The factors of t, looking through products and TO_REAL, in order. */
std::vector<TNode> flattenProduct(TNode t)
{
  std::vector<TNode> factors;
  std::vector<TNode> visit{t};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    visit.pop_back();
    Kind k = cur.getKind();
    if (k == kind::MULT || k == kind::NONLINEAR_MULT || k == kind::TO_REAL)
    {
      for (size_t i = cur.getNumChildren(); i > 0; i--)
      {
        visit.push_back(cur[i - 1]);
      }
      continue;
    }
    factors.push_back(cur);
  }
  return factors;
}

}  // namespace

ArithRewriter::ArithRewriter(NodeManager* nm,
                             OperatorElim& oe,
                             bool expertEnabled)
    : TheoryRewriter(nm),
      d_opElim(oe),
      d_expertEnabled(expertEnabled),
      d_resourceManager(nullptr)
{
  registerProofRewriteRule(ProofRewriteRule::ARITH_POW_ELIM,
                           TheoryRewriteCtx::PRE_DSL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_ARITH_STRING_PRED_ENTAIL,
                           TheoryRewriteCtx::DSL_SUBCALL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_ARITH_INT_EQ_CONFLICT,
                           TheoryRewriteCtx::DSL_SUBCALL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_ARITH_INT_GEQ_TIGHTEN,
                           TheoryRewriteCtx::DSL_SUBCALL);
}

RewriteResponse ArithRewriter::preRewrite(TNode n)
{
  return isAtom(n) ? preRewriteAtom(n) : preRewriteTerm(n);
}

RewriteResponse ArithRewriter::postRewrite(TNode n)
{
  return isAtom(n) ? postRewriteAtom(n) : postRewriteTerm(n);
}

RewriteResponse ArithRewriter::returnRewrite(TNode, Node ret, Rewrite)
{
  return againFull(ret);
}

// Atoms.

RewriteResponse ArithRewriter::preRewriteAtom(TNode atom)
{
  NodeManager* nm = nodeManager();
  Kind k = atom.getKind();
  if (atom.getNumChildren() == 2)
  {
    if (std::optional<bool> v =
            tryEvaluateRelationReflexive(k, atom[0], atom[1]))
    {
      return done(nm->mkConst(*v));
    }
  }
  switch (k)
  {
    case kind::DIVISIBLE:
      if (atom.getOperator().getConst<Divisible>().k.isOne())
      {
        return done(nm->mkConst(true));
      }
      break;
    case kind::LT:
      return done(buildRelation(kind::GEQ, atom[0], atom[1], true));
    case kind::GT:
      return done(buildRelation(kind::LEQ, atom[0], atom[1], true));
    case kind::IS_INTEGER:
      if (atom[0].getType().isInteger())
      {
        return done(nm->mkConst(true));
      }
      break;
    default: break;
  }
  return done(atom);
}

RewriteResponse ArithRewriter::postRewriteAtom(TNode atom)
{
  NodeManager* nm = nodeManager();
  Kind k = atom.getKind();
  if (k == kind::DIVISIBLE)
  {
    const Integer& d = atom.getOperator().getConst<Divisible>().k;
    if (atom[0].isConst())
    {
      const Rational& v = atom[0].getConst<Rational>();
      return done(nm->mkConst((v / Rational(d)).isIntegral()));
    }
    if (d.isOne())
    {
      return done(nm->mkConst(true));
    }
    return againFull(nm->mkNode(
        kind::EQUAL,
        nm->mkNode(kind::INTS_MODULUS_TOTAL, atom[0], mkConst(nm, d)),
        nm->mkConstInt(Rational(0))));
  }
  if (k == kind::IS_INTEGER)
  {
    return rewriteExtIntegerOp(atom);
  }
  TNode left = removeToReal(atom[0]);
  TNode right = removeToReal(atom[1]);
  if (std::optional<bool> v = tryEvaluateRelationReflexive(k, left, right))
  {
    return done(nm->mkConst(*v));
  }
  if (std::optional<bool> v = tryEvaluateRelation(k, left, right))
  {
    return done(nm->mkConst(*v));
  }
  Sum sum;
  Kind rel = k;
  if (k == kind::LT || k == kind::LEQ)
  {
    addToSum(sum, right);
    addToSum(sum, left, true);
    rel = k == kind::LT ? kind::GT : kind::GEQ;
  }
  else
  {
    addToSum(sum, left);
    addToSum(sum, right, true);
  }
  if (isIntegral(sum))
  {
    return done(rel == kind::EQUAL
                    ? buildIntegerEquality(nm, std::move(sum))
                    : buildIntegerInequality(nm, std::move(sum), rel));
  }
  return done(rel == kind::EQUAL
                  ? buildRealEquality(nm, std::move(sum))
                  : buildRealInequality(nm, std::move(sum), rel));
}

// Dispatch of terms.

RewriteResponse ArithRewriter::preRewriteTerm(TNode t)
{
  if (t.isConst() || t.getMetaKind() == kind::metakind::VARIABLE)
  {
    return done(t);
  }
  switch (t.getKind())
  {
    case kind::ADD: return preRewritePlus(t);
    case kind::MULT:
    case kind::NONLINEAR_MULT: return preRewriteMult(t);
    case kind::SUB: return rewriteSub(t);
    case kind::NEG: return rewriteNeg(t, true);
    case kind::DIVISION:
    case kind::DIVISION_TOTAL: return rewriteDiv(t, true);
    case kind::INTS_DIVISION:
    case kind::INTS_MODULUS: return rewriteIntsDivMod(t);
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS_TOTAL: return rewriteIntsDivModTotal(t, true);
    case kind::ABS: return rewriteAbs(t);
    case kind::REAL_ALGEBRAIC_NUMBER: return rewriteRAN(t);
    case kind::POW:
    case kind::IAND:
    case kind::POW2:
    case kind::INTS_ISPOW2:
    case kind::INTS_LOG2:
    case kind::PIAND:
    case kind::TO_INTEGER:
    case kind::TO_REAL:
    case kind::IS_INTEGER:
    // Left unchanged: no rewrite is defined for it.
    case kind::INDEXED_ROOT_PREDICATE: return done(t);
    default:
      if (isTranscendentalKind(t.getKind()))
      {
        return done(t);
      }
      Unhandled() << t.getKind();
      return done(t);
  }
}

RewriteResponse ArithRewriter::postRewriteTerm(TNode t)
{
  if (t.isConst() || t.getMetaKind() == kind::metakind::VARIABLE)
  {
    return done(t);
  }
  switch (t.getKind())
  {
    case kind::ADD: return postRewritePlus(t);
    case kind::MULT:
    case kind::NONLINEAR_MULT: return postRewriteMult(t);
    case kind::SUB: return rewriteSub(t);
    case kind::NEG: return rewriteNeg(t, false);
    case kind::DIVISION:
    case kind::DIVISION_TOTAL: return rewriteDiv(t, false);
    case kind::INTS_DIVISION:
    case kind::INTS_MODULUS: return rewriteIntsDivMod(t);
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS_TOTAL: return rewriteIntsDivModTotal(t, false);
    case kind::ABS: return rewriteAbs(t);
    case kind::REAL_ALGEBRAIC_NUMBER: return rewriteRAN(t);
    case kind::POW:
    case kind::IAND: return postRewriteExpert(t);
    case kind::POW2: return postRewritePow2(t);
    case kind::INTS_ISPOW2: return postRewriteIntsIsPow2(t);
    case kind::INTS_LOG2: return postRewriteIntsLog2(t);
    case kind::PIAND: return postRewritePIAnd(t);
    case kind::TO_INTEGER: return rewriteExtIntegerOp(t);
    case kind::TO_REAL: return rewriteToReal(t);
    // Left unchanged: no rewrite is defined for it.
    case kind::INDEXED_ROOT_PREDICATE:
    case kind::PI: return done(t);
    default:
      if (isTranscendentalKind(t.getKind()))
      {
        return postRewriteExpert(t);
      }
      Unreachable();
      return done(t);
  }
}

// Terms.

RewriteResponse ArithRewriter::rewriteRAN(TNode t)
{
  const RealAlgebraicNumber& r = ranOf(t);
  if (r.isRational())
  {
    return done(nodeManager()->mkRealAlgebraicNumber(r));
  }
  return done(t);
}

RewriteResponse ArithRewriter::rewriteSub(TNode t)
{
  if (t[0] == t[1])
  {
    return done(NodeManager::mkConstRealOrInt(t.getType(), Rational(0)));
  }
  NodeManager* nm = nodeManager();
  Node minusOne = NodeManager::mkConstRealOrInt(t[1].getType(), Rational(-1));
  return againFull(
      nm->mkNode(kind::ADD, t[0], nm->mkNode(kind::MULT, minusOne, t[1])));
}

RewriteResponse ArithRewriter::rewriteNeg(TNode t, bool pre)
{
  NodeManager* nm = nodeManager();
  TNode a = t[0];
  if (a.isConst())
  {
    return done(
        NodeManager::mkConstRealOrInt(t.getType(), -a.getConst<Rational>()));
  }
  if (a.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
  {
    return done(nm->mkRealAlgebraicNumber(-ranOf(a)));
  }
  Node ret = nm->mkNode(kind::MULT, nm->mkConstInt(Rational(-1)), a);
  return pre ? done(ret) : again(ret);
}

RewriteResponse ArithRewriter::rewriteDiv(TNode t, bool pre)
{
  NodeManager* nm = nodeManager();
  Node left = removeToReal(t[0]);
  Node right = removeToReal(t[1]);
  auto scaled = [&](Node n) { return pre ? done(n) : againFull(n); };
  if (right.isConst())
  {
    const Rational& den = right.getConst<Rational>();
    if (den.isZero())
    {
      if (t.getKind() == kind::DIVISION_TOTAL)
      {
        return done(nm->mkConstReal(Rational(0)));
      }
      return done(nm->mkNode(kind::DIVISION, left, right));
    }
    if (left.isConst())
    {
      return done(nm->mkConstReal(left.getConst<Rational>() / den));
    }
    if (left.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
    {
      return done(ensureReal(nm->mkRealAlgebraicNumber(
          ranOf(left) / RealAlgebraicNumber(den))));
    }
    return scaled(ensureReal(
        nm->mkNode(kind::MULT, left, nm->mkConstReal(den.inverse()))));
  }
  if (right.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
  {
    if (left.isConst() || left.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
    {
      RealAlgebraicNumber l = left.isConst()
                                  ? RealAlgebraicNumber(left.getConst<Rational>())
                                  : ranOf(left);
      return done(ensureReal(nm->mkRealAlgebraicNumber(l / ranOf(right))));
    }
    return scaled(ensureReal(nm->mkNode(
        kind::MULT, left, nm->mkRealAlgebraicNumber(ranOf(right).inverse()))));
  }
  if (left.getKind() == kind::CONST_INTEGER)
  {
    left = nm->mkConstReal(left.getConst<Rational>());
  }
  if (left == t[0] && right == t[1])
  {
    return done(t);
  }
  return againFull(nm->mkNode(t.getKind(), left, right));
}

RewriteResponse ArithRewriter::preRewritePlus(TNode t)
{
  std::vector<std::pair<TNode, Rational>> summands;
  if (!flattenAndCollectSum(t, summands, kind::ADD))
  {
    return done(t);
  }
  NodeManager* nm = nodeManager();
  Rational c(0);
  std::vector<Node> children;
  for (const auto& s : summands)
  {
    if (s.first.isConst())
    {
      c += s.first.getConst<Rational>() * s.second;
    }
    else if (s.second.isOne())
    {
      children.push_back(s.first);
    }
    else
    {
      children.push_back(
          nm->mkNode(kind::MULT, nm->mkConstRealOrInt(s.second), s.first));
    }
  }
  if (!c.isZero() || children.empty())
  {
    children.push_back(NodeManager::mkConstRealOrInt(t.getType(), c));
  }
  Node ret = children.size() == 1 ? children[0]
                                   : nm->mkNode(kind::ADD, children);
  return done(maybeEnsureReal(t.getType(), ret));
}

RewriteResponse ArithRewriter::postRewritePlus(TNode t)
{
  NodeManager* nm = nodeManager();
  Sum sum;
  std::vector<std::pair<TNode, Rational>> summands;
  if (flattenAndCollectSum(t, summands, kind::ADD, kind::TO_REAL))
  {
    Rational c(0);
    for (const auto& s : summands)
    {
      if (s.first.isConst())
      {
        c += s.first.getConst<Rational>() * s.second;
      }
      else if (s.second.isOne())
      {
        addToSum(sum, s.first);
      }
      else
      {
        RealAlgebraicNumber mult(s.second);
        addMonomialToSum(sum, s.first, mult);
      }
    }
    if (!c.isZero())
    {
      addToSum(sum, nm->mkConstRealOrInt(c));
    }
  }
  else
  {
    addToSum(sum, t);
  }
  return done(maybeEnsureReal(t.getType(), collectSum(nm, sum)));
}

RewriteResponse ArithRewriter::preRewriteMult(TNode t)
{
  for (TNode c : t)
  {
    if (c.isConst() && c.getConst<Rational>().isZero())
    {
      return done(maybeEnsureReal(t.getType(), c));
    }
  }
  return done(t);
}

RewriteResponse ArithRewriter::postRewriteMult(TNode t)
{
  NodeManager* nm = nodeManager();
  std::vector<TNode> factors = flattenProduct(t);
  bool hasSum = false;
  for (TNode f : factors)
  {
    if (f.isConst() && f.getConst<Rational>().isZero())
    {
      return done(maybeEnsureReal(t.getType(), f));
    }
    hasSum = hasSum || f.getKind() == kind::ADD;
  }
  if (hasSum)
  {
    Node ret = distributeMultiplication(nm, factors, d_resourceManager);
    if (ret.isNull())
    {
      // The budget ran out: the product stays as it is.
      return done(t);
    }
    return againFull(maybeEnsureReal(t.getType(), ret));
  }
  RealAlgebraicNumber coeff(Integer(1));
  std::vector<Node> leaves;
  for (TNode f : factors)
  {
    if (f.isConst())
    {
      coeff *= RealAlgebraicNumber(f.getConst<Rational>());
    }
    else if (f.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
    {
      coeff *= ranOf(f);
    }
    else
    {
      leaves.push_back(f);
    }
  }
  return done(maybeEnsureReal(t.getType(),
                              mkMultTerm(nm, coeff, std::move(leaves))));
}

RewriteResponse ArithRewriter::rewriteIntsDivMod(TNode t)
{
  if (t[1].isConst() && !t[1].getConst<Rational>().isZero())
  {
    Kind k = t.getKind() == kind::INTS_DIVISION ? kind::INTS_DIVISION_TOTAL
                                                 : kind::INTS_MODULUS_TOTAL;
    return returnRewrite(t,
                         nodeManager()->mkNode(k, t[0], t[1]),
                         Rewrite::INT_DIV_MOD_TOTAL);
  }
  return done(t);
}

RewriteResponse ArithRewriter::rewriteIntsDivModTotal(TNode t, bool pre)
{
  if (pre)
  {
    return done(t);
  }
  NodeManager* nm = nodeManager();
  Kind k = t.getKind();
  bool isDiv = k == kind::INTS_DIVISION_TOTAL;
  TNode n = t[0];
  TNode d = t[1];
  if (d.isConst())
  {
    const Rational& dv = d.getConst<Rational>();
    if (dv.isZero())
    {
      return returnRewrite(t, isDiv ? nm->mkConstInt(Rational(0)) : Node(n),
                           Rewrite::DIV_MOD_BY_ZERO);
    }
    if (dv.isOne())
    {
      return returnRewrite(t, isDiv ? Node(n) : nm->mkConstInt(Rational(0)),
                           Rewrite::DIV_MOD_BY_ONE);
    }
    if (dv.sgn() < 0)
    {
      Node m = nm->mkNode(k, n, nm->mkConstInt(-dv));
      return returnRewrite(t, isDiv ? nm->mkNode(kind::NEG, m) : m,
                           Rewrite::DIV_MOD_NEG_DIVISOR);
    }
    if (n.isConst())
    {
      Integer num = n.getConst<Rational>().getNumerator();
      Integer den = dv.getNumerator();
      Integer r = isDiv ? num.euclidianDivideQuotient(den)
                        : num.euclidianDivideRemainder(den);
      return returnRewrite(t, mkConst(nm, r), Rewrite::DIV_MOD_CONST_EVAL);
    }
  }
  if (!isDiv)
  {
    if (n.getKind() == kind::INTS_MODULUS_TOTAL && n[1] == d)
    {
      return returnRewrite(t, n, Rewrite::MOD_OVER_MOD);
    }
    Kind nk = n.getKind();
    if (nk == kind::ADD || nk == kind::MULT || nk == kind::NONLINEAR_MULT)
    {
      std::vector<Node> children;
      bool changed = false;
      for (TNode c : n)
      {
        if (c.getKind() == kind::INTS_MODULUS_TOTAL && c[1] == d)
        {
          children.push_back(c[0]);
          changed = true;
        }
        else
        {
          children.push_back(c);
        }
      }
      if (changed)
      {
        return returnRewrite(t,
                             nm->mkNode(kind::INTS_MODULUS_TOTAL,
                                        nm->mkNode(nk, children),
                                        d),
                             Rewrite::MOD_CHILD_MOD);
      }
    }
  }
  else if (n.getKind() == kind::INTS_MODULUS_TOTAL && n[1] == d)
  {
    return returnRewrite(t, nm->mkConstInt(Rational(0)), Rewrite::DIV_OVER_MOD);
  }
  return done(t);
}

RewriteResponse ArithRewriter::rewriteAbs(TNode t)
{
  TNode a = t[0];
  if (a.isConst())
  {
    const Rational& v = a.getConst<Rational>();
    if (v.sgn() < 0)
    {
      return done(NodeManager::mkConstRealOrInt(a.getType(), -v));
    }
    return done(a);
  }
  if (a.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
  {
    if (ranOf(a).sgn() >= 0)
    {
      return done(a);
    }
    return done(nodeManager()->mkRealAlgebraicNumber(-ranOf(a)));
  }
  return done(t);
}

RewriteResponse ArithRewriter::rewriteToReal(TNode t)
{
  TNode a = t[0];
  if (!a.getType().isInteger())
  {
    return done(a);
  }
  if (a.isConst())
  {
    return done(nodeManager()->mkConstReal(a.getConst<Rational>()));
  }
  return done(t);
}

RewriteResponse ArithRewriter::rewriteExtIntegerOp(TNode t)
{
  NodeManager* nm = nodeManager();
  bool isToInt = t.getKind() == kind::TO_INTEGER;
  TNode a = t[0];
  if (a.isConst())
  {
    const Rational& v = a.getConst<Rational>();
    Node ret = isToInt ? mkConst(nm, v.floor()) : nm->mkConst(v.isIntegral());
    return returnRewrite(t, ret, Rewrite::INT_EXT_CONST);
  }
  if (a.getType().isInteger())
  {
    return returnRewrite(t, isToInt ? Node(a) : nm->mkConst(true),
                         Rewrite::INT_EXT_INT);
  }
  if (a.getKind() == kind::TO_REAL)
  {
    return returnRewrite(t, nm->mkNode(t.getKind(), a[0]),
                         Rewrite::INT_EXT_TO_REAL);
  }
  if (d_expertEnabled && a.getKind() == kind::PI)
  {
    return returnRewrite(t,
                         isToInt ? nm->mkConstInt(Rational(3))
                                 : nm->mkConst(false),
                         Rewrite::INT_EXT_PI);
  }
  return done(t);
}

RewriteResponse ArithRewriter::postRewriteExpert(TNode t)
{
  if (!d_expertEnabled)
  {
    return done(t);
  }
  Kind k = t.getKind();
  if (isTranscendentalKind(k) && k != kind::PI)
  {
    return postRewriteTranscendental(t);
  }
  switch (k)
  {
    case kind::IAND: return postRewriteIAnd(t);
    case kind::POW:
    {
      Node r = expandPowConst(nodeManager(), t, d_resourceManager);
      return r.isNull() ? done(t) : againFull(r);
    }
    default: Unreachable(); return done(t);
  }
}

// Bounds on bit-vector conversions.

Node ArithRewriter::rewriteIneqToBv(const Node& atom)
{
  Sum sum;
  addToSum(sum, removeToReal(atom[0]));
  addToSum(sum, removeToReal(atom[1]), true);
  return rewriteIneqToBv(kind::GEQ, sum, atom);
}

Node ArithRewriter::rewriteIneqToBv(Kind k, const Sum& sum, const Node& atom)
{
  NodeManager* nm = nodeManager();
  Node c;
  Node x;
  bool positive = false;
  for (const auto& entry : sum)
  {
    if (!entry.second.isRational())
    {
      return atom;
    }
    Rational coeff = entry.second.toRational();
    if (entry.first.isConst())
    {
      if (!coeff.isIntegral())
      {
        return atom;
      }
      c = nm->mkConstInt(coeff);
    }
    else if (entry.first.getKind() == kind::BITVECTOR_UBV_TO_INT)
    {
      if (!x.isNull() || !(coeff.isOne() || (-coeff).isOne()))
      {
        return atom;
      }
      x = entry.first[0];
      positive = coeff.isOne();
    }
    else
    {
      return atom;
    }
  }
  if (x.isNull())
  {
    return atom;
  }
  if (c.isNull())
  {
    c = nm->mkConstInt(Rational(0));
  }
  Node bound = positive ? nm->mkNode(kind::NEG, c) : c;
  uint32_t w = x.getType().getBitVectorSize();
  Kind op = positive ? (k == kind::GEQ ? kind::BITVECTOR_UGE
                                       : kind::BITVECTOR_UGT)
                     : (k == kind::GEQ ? kind::BITVECTOR_ULE
                                       : kind::BITVECTOR_ULT);
  Node cmp = nm->mkNode(
      op, x, nm->mkNode(nm->mkConst(IntToBitVector(w)), {bound}));
  Node pow2 = mkConst(nm, Integer(1).multiplyByPow2(w));
  return nm->mkNode(
      kind::ITE,
      nm->mkNode(kind::GEQ, bound, pow2),
      nm->mkConst(!positive),
      nm->mkNode(kind::ITE,
                 nm->mkNode(kind::LT, bound, nm->mkConstInt(Rational(0))),
                 nm->mkConst(positive),
                 cmp));
}

Node mkPi(NodeManager* nm)
{
  return nm->mkNullaryOperator(nm->realType(), kind::PI);
}

}  // namespace tovra::internal::theory::arith
