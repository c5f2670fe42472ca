// The post-rewrites of powers, bitwise AND and transcendental functions.
#include <vector>

#include "expr/int_and.h"
#include "expr/node_manager.h"
#include "theory/arith/arith_msum.h"
#include "theory/arith/arith_rewriter.h"
#include "util/bitvector.h"
#include "util/resource_manager.h"

namespace tovra::internal::theory::arith {

using namespace rewriter;

namespace {

/** The largest number of children of a node. */
constexpr uint64_t s_maxPowFactors = (uint64_t{1} << 26) - 1;
/** Powers of two are folded up to this exponent. */
constexpr uint32_t s_maxPow2Exponent = 256;
/** Widths of bitwise AND above this are not folded: 2^w grows too large. */
constexpr uint32_t s_maxFoldedWidth = 1u << 20;

RewriteResponse done(Node n) { return RewriteResponse(RewriteStatus::DONE, n); }

RewriteResponse again(Node n)
{
  return RewriteResponse(RewriteStatus::AGAIN, n);
}

RewriteResponse againFull(Node n)
{
  return RewriteResponse(RewriteStatus::AGAIN_FULL, n);
}

Integer pow2(uint32_t w) { return Integer(1).multiplyByPow2(w); }

bool isConstValue(TNode n, const Integer& v)
{
  return n.isConst() && n.getConst<Rational>() == Rational(v);
}

/** ubv_to_int of the bitwise AND of the w-bit forms of x and y. */
Node mkBvAnd(NodeManager* nm, uint32_t w, TNode x, TNode y)
{
  Node op = nm->mkConst(IntToBitVector(w));
  return nm->mkNode(kind::BITVECTOR_UBV_TO_INT,
                    nm->mkNode(kind::BITVECTOR_AND,
                               nm->mkNode(op, {x}),
                               nm->mkNode(op, {y})));
}

}  // namespace

Node ArithRewriter::expandPowConst(NodeManager* nm,
                                   const Node& t,
                                   ResourceManager* rm)
{
  Node e = t[1];
  if (!e.isConst() || !e.getConst<Rational>().isIntegral())
  {
    return Node::null();
  }
  const Integer& exp = e.getConst<Rational>().getNumerator();
  if (exp.isZero())
  {
    return NodeManager::mkConstRealOrInt(t.getType(), Rational(1));
  }
  if (exp.sgn() < 0 || exp > Integer(s_maxPowFactors))
  {
    return Node::null();
  }
  if (exp.isOne())
  {
    return t[0];
  }
  uint64_t n = exp.getUnsigned64();
  std::vector<Node> factors;
  for (uint64_t i = 0; i < n; i++)
  {
    if (rm != nullptr)
    {
      rm->spendResource(Resource::RewriteStep);
      if (rm->outOfResources() || rm->outOfTime())
      {
        return Node::null();
      }
    }
    factors.push_back(t[0]);
  }
  return nm->mkNode(kind::MULT, factors);
}

RewriteResponse ArithRewriter::postRewritePow2(TNode t)
{
  // The value the evaluator gives a power of two: 0 below 0, folded up to
  // the exponent 256 and left alone above.
  if (t[0].isConst())
  {
    const Rational& a = t[0].getConst<Rational>();
    if (a.sgn() < 0)
    {
      return done(mkConst(nodeManager(), Integer(0)));
    }
    if (a <= Rational(s_maxPow2Exponent))
    {
      return done(mkConst(
          nodeManager(), pow2(a.getNumerator().getUnsignedInt())));
    }
  }
  return done(t);
}

RewriteResponse ArithRewriter::postRewriteIntsIsPow2(TNode t)
{
  if (t[0].isConst())
  {
    return done(nodeManager()->mkConst(
        t[0].getConst<Rational>().getNumerator().isPow2() != 0));
  }
  return done(t);
}

RewriteResponse ArithRewriter::postRewriteIntsLog2(TNode t)
{
  if (t[0].isConst())
  {
    const Integer& v = t[0].getConst<Rational>().getNumerator();
    if (v.sgn() < 0)
    {
      return done(mkConst(nodeManager(), Integer(0)));
    }
    return done(mkConst(nodeManager(), Integer(v.length() - 1)));
  }
  return done(t);
}

RewriteResponse ArithRewriter::postRewriteIAnd(TNode t)
{
  NodeManager* nm = nodeManager();
  uint32_t k = t.getOperator().getConst<IntAnd>().d_size;
  TNode x = t[0];
  TNode y = t[1];
  if (x.isConst() && y.isConst())
  {
    return againFull(mkBvAnd(nm, k, x, y));
  }
  if (y.getId() < x.getId())
  {
    return again(nm->mkNode(t.getOperator(), y, x));
  }
  if (k > s_maxFoldedWidth)
  {
    return done(t);
  }
  Node c = mkConst(nm, pow2(k));
  Integer ones = pow2(k) - Integer(1);
  if (x == y)
  {
    return again(nm->mkNode(kind::INTS_MODULUS, x, c));
  }
  if (isConstValue(x, Integer(0)))
  {
    return done(x);
  }
  if (isConstValue(x, ones))
  {
    return again(nm->mkNode(kind::INTS_MODULUS, y, c));
  }
  if (isConstValue(y, Integer(0)))
  {
    return done(y);
  }
  if (isConstValue(y, ones))
  {
    return again(nm->mkNode(kind::INTS_MODULUS, x, c));
  }
  return done(t);
}

RewriteResponse ArithRewriter::postRewritePIAnd(TNode t)
{
  NodeManager* nm = nodeManager();
  TNode k = t[0];
  TNode x = t[1];
  TNode y = t[2];
  Node zero = mkConst(nm, Integer(0));
  if (k.isConst() && k.getConst<Rational>().sgn() <= 0)
  {
    return done(zero);
  }
  // The width as an unsigned 32-bit number; 0 when it is not a constant
  // of a width that can be folded.
  uint32_t w = 0;
  if (k.isConst())
  {
    uint32_t kv = k.getConst<Rational>().getNumerator().toUnsignedInt();
    w = kv <= s_maxFoldedWidth ? kv : 0;
  }
  for (size_t i = 1; i <= 2; i++)
  {
    TNode op = t[i];
    if (!op.isConst())
    {
      continue;
    }
    if (op.getConst<Rational>().isZero())
    {
      return done(zero);
    }
    if (w > 0 && isConstValue(op, pow2(w) - Integer(1)))
    {
      return again(nm->mkNode(
          kind::INTS_MODULUS, t[3 - i], nm->mkNode(kind::POW2, k)));
    }
  }
  if (w > 0 && x.isConst() && y.isConst())
  {
    return againFull(mkBvAnd(nm, w, x, y));
  }
  if (y.getId() < x.getId())
  {
    return again(nm->mkNode(kind::PIAND, k, y, x));
  }
  if (x == y)
  {
    return again(
        nm->mkNode(kind::INTS_MODULUS, x, nm->mkNode(kind::POW2, k)));
  }
  return done(t);
}

RewriteResponse ArithRewriter::postRewriteTranscendental(TNode t)
{
  NodeManager* nm = nodeManager();
  TNode a = t[0];
  Node one = nm->mkConstReal(Rational(1));
  switch (t.getKind())
  {
    case kind::EXPONENTIAL:
    {
      if (a.isConst())
      {
        return done(a.getConst<Rational>().isZero() ? one : Node(t));
      }
      if (a.getKind() == kind::ADD)
      {
        std::vector<Node> factors;
        for (TNode c : a)
        {
          factors.push_back(nm->mkNode(kind::EXPONENTIAL, ensureReal(c)));
        }
        return againFull(nm->mkNode(kind::MULT, factors));
      }
      return done(t);
    }
    case kind::SINE: return postRewriteSine(t);
    case kind::COSINE:
      return againFull(nm->mkNode(
          kind::SINE,
          nm->mkNode(kind::SUB,
                     nm->mkNode(kind::MULT,
                                nm->mkConstReal(Rational(1, 2)),
                                mkPi(nm)),
                     a)));
    case kind::TANGENT:
      return againFull(nm->mkNode(kind::DIVISION,
                                  nm->mkNode(kind::SINE, a),
                                  nm->mkNode(kind::COSINE, a)));
    case kind::COSECANT:
      return againFull(
          nm->mkNode(kind::DIVISION, one, nm->mkNode(kind::SINE, a)));
    case kind::SECANT:
      return againFull(
          nm->mkNode(kind::DIVISION, one, nm->mkNode(kind::COSINE, a)));
    case kind::COTANGENT:
      return againFull(nm->mkNode(kind::DIVISION,
                                  nm->mkNode(kind::COSINE, a),
                                  nm->mkNode(kind::SINE, a)));
    default: return done(t);
  }
}

RewriteResponse ArithRewriter::postRewriteSine(TNode t)
{
  NodeManager* nm = nodeManager();
  TNode a = t[0];
  if (a.isConst())
  {
    const Rational& v = a.getConst<Rational>();
    if (v.sgn() < 0)
    {
      return againFull(nm->mkNode(
          kind::NEG, nm->mkNode(kind::SINE, nm->mkConstReal(-v))));
    }
    return done(v.isZero() ? nm->mkConstReal(Rational(0)) : Node(t));
  }
  Kind ak = a.getKind();
  if ((ak == kind::MULT || ak == kind::NONLINEAR_MULT) && a[0].isConst()
      && a[0].getConst<Rational>().sgn() < 0)
  {
    std::vector<Node> children(a.begin(), a.end());
    children[0] = nm->mkConstReal(-a[0].getConst<Rational>());
    return againFull(nm->mkNode(
        kind::NEG, nm->mkNode(kind::SINE, nm->mkNode(ak, children))));
  }
  std::map<Node, Node> msum;
  if (!ArithMSum::getMonomialSum(a, msum))
  {
    return done(t);
  }
  Node pi = mkPi(nm);
  auto it = msum.find(pi);
  if (it == msum.end())
  {
    return done(t);
  }
  Node coeff = it->second.isNull() ? mkConst(nm, Integer(1)) : it->second;
  msum.erase(it);
  Node rem = msum.empty() ? Node::null() : ArithMSum::mkNode(nm, msum);
  Rational r = coeff.getConst<Rational>();
  Rational q = r.abs();
  if (q > Rational(1))
  {
    Rational twoG = Rational(((q + Rational(1)) / Rational(2)).floor())
                    * Rational(2);
    Rational r2 = r.sgn() > 0 ? r - twoG : r + twoG;
    Node arg = nm->mkNode(kind::MULT, nm->mkConstReal(r2), pi);
    if (!rem.isNull())
    {
      arg = nm->mkNode(kind::ADD, arg, rem);
    }
    return againFull(nm->mkNode(kind::SINE, ensureReal(arg)));
  }
  if (q.isOne())
  {
    if (rem.isNull())
    {
      return done(nm->mkConstReal(Rational(0)));
    }
    return againFull(
        nm->mkNode(kind::NEG, nm->mkNode(kind::SINE, ensureReal(rem))));
  }
  if (!rem.isNull())
  {
    return done(t);
  }
  const Integer& den = q.getDenominator();
  const Integer& num = q.getNumerator();
  int32_t s = r.sgn() > 0 ? 1 : -1;
  if (den == Integer(2))
  {
    return done(nm->mkConstReal(Rational(s)));
  }
  if (den == Integer(6) && (num.isOne() || num == Integer(5)))
  {
    return done(nm->mkConstReal(Rational(s, 2)));
  }
  return done(t);
}

}  // namespace tovra::internal::theory::arith
