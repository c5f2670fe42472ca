#include "theory/arith/arith_utilities.h"

#include <cmath>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/arith/arith_subs.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/rewriter.h"
#include "util/bitvector.h"
#include "util/fatal_stream.h"
#include "util/real_algebraic_number.h"

namespace tovra::internal::theory::arith {

Node mkZero(const TypeNode& tn)
{
  return NodeManager::mkConstRealOrInt(tn, Rational(0));
}

Node mkOne(const TypeNode& tn, bool isNeg)
{
  return NodeManager::mkConstRealOrInt(tn, Rational(isNeg ? -1 : 1));
}

bool isZero(const Node& n)
{
  return n.isConst() && n.getType().isRealOrInt()
         && n.getConst<Rational>().isZero();
}

bool isTranscendentalKind(Kind k)
{
  switch (k)
  {
    case kind::EXPONENTIAL:
    case kind::SINE:
    case kind::COSINE:
    case kind::TANGENT:
    case kind::COSECANT:
    case kind::SECANT:
    case kind::COTANGENT:
    case kind::ARCSINE:
    case kind::ARCCOSINE:
    case kind::ARCTANGENT:
    case kind::ARCCOSECANT:
    case kind::ARCSECANT:
    case kind::ARCCOTANGENT:
    case kind::SQRT:
    case kind::PI: return true;
    default: return false;
  }
}

bool isExtendedNonLinearKind(Kind k)
{
  return k == kind::POW || k == kind::POW2 || k == kind::IAND;
}

Kind joinKinds(Kind k1, Kind k2)
{
  if (k2 < k1)
  {
    return joinKinds(k2, k1);
  }
  if (k1 == k2)
  {
    return k1;
  }
  if (k1 == kind::EQUAL && (k2 == kind::LEQ || k2 == kind::GEQ))
  {
    return kind::EQUAL;
  }
  if (k1 == kind::LT && k2 == kind::LEQ)
  {
    return kind::LT;
  }
  if (k1 == kind::LEQ && k2 == kind::GEQ)
  {
    return kind::EQUAL;
  }
  if (k1 == kind::GT && k2 == kind::GEQ)
  {
    return kind::GT;
  }
  return kind::UNDEFINED_KIND;
}

Kind transKinds(Kind k1, Kind k2)
{
  if (k2 < k1)
  {
    return transKinds(k2, k1);
  }
  if (k1 == k2)
  {
    return k1;
  }
  if (k1 == kind::EQUAL)
  {
    return k2;
  }
  if (k1 == kind::LT && k2 == kind::LEQ)
  {
    return kind::LT;
  }
  if (k1 == kind::GT && k2 == kind::GEQ)
  {
    return kind::GT;
  }
  return kind::UNDEFINED_KIND;
}

bool evaluateConstantPredicate(Kind k, const Rational& a, const Rational& b)
{
  switch (k)
  {
    case kind::EQUAL: return a == b;
    case kind::LT: return a < b;
    case kind::LEQ: return a <= b;
    case kind::GT: return a > b;
    case kind::GEQ: return a >= b;
    default: Unreachable(); return false;
  }
}

Node getApproximateConstant(Node c, bool isLower, uint32_t prec)
{
  if (!c.isConst())
  {
    return Node::null();
  }
  Rational r = c.getConst<Rational>();
  // Grids finer than 10^9 do not fit the unsigned 32-bit search.
  uint32_t pr = static_cast<uint32_t>(
      static_cast<int64_t>(std::pow(10.0, std::min(prec, 9u))));
  if (r.getDenominator() < Integer(pr))
  {
    return c;
  }
  int32_t sign = r.sgn();
  r = r.abs();
  Rational one(1);
  Rational ten(10);
  Rational scale(1);
  while (r >= one)
  {
    r /= ten;
    scale *= ten;
  }
  Rational allowed = Rational(1) / Rational(pr);
  uint32_t lo = 0;
  uint32_t hi = pr;
  Rational cand;
  for (;;)
  {
    uint32_t m = static_cast<uint32_t>((static_cast<uint64_t>(lo) + hi) / 2);
    Rational mr(static_cast<int64_t>(m), static_cast<int64_t>(pr));
    Rational err = r - mr;
    if (err.abs() > allowed)
    {
      if (err.sgn() < 0)
      {
        hi = m;
      }
      else
      {
        lo = m;
      }
      continue;
    }
    int64_t mm = m;
    if (err.sgn() > 0 && !isLower)
    {
      mm++;
    }
    else if (err.sgn() < 0 && isLower)
    {
      mm--;
    }
    cand = Rational(mm, static_cast<int64_t>(pr));
    break;
  }
  cand *= scale;
  return c.getNodeManager()->mkConstReal(sign > 0 ? cand : -cand);
}

void printRationalApprox(const char*, Node cr, uint32_t prec)
{
  if (cr.isConst())
  {
    getApproximateConstant(cr, true, prec);
  }
}

Node mkBounded(Node l, Node a, Node u)
{
  NodeManager* nm = a.getNodeManager();
  return nm->mkNode(
      kind::AND, nm->mkNode(kind::GEQ, a, l), nm->mkNode(kind::LEQ, a, u));
}

Rational leastIntGreaterThan(const Rational& q)
{
  return Rational(q.floor() + Integer(1));
}

Rational greatestIntLessThan(const Rational& q)
{
  return Rational(q.ceiling() - Integer(1));
}

Node negateProofLiteral(TNode n)
{
  NodeManager* nm = n.getNodeManager();
  switch (n.getKind())
  {
    case kind::EQUAL:
    case kind::NOT: return n.negate();
    case kind::LT: return nm->mkNode(kind::GEQ, n[0], n[1]);
    case kind::LEQ: return nm->mkNode(kind::GT, n[0], n[1]);
    case kind::GT: return nm->mkNode(kind::LEQ, n[0], n[1]);
    case kind::GEQ: return nm->mkNode(kind::LT, n[0], n[1]);
    default: Unhandled() << n; return Node::null();
  }
}

Node multConstants(const Node& c1, const Node& c2)
{
  NodeManager* nm = c1.getNodeManager();
  TypeNode tn = c1.getType().isInteger() ? c2.getType() : nm->realType();
  return NodeManager::mkConstRealOrInt(
      tn, c1.getConst<Rational>() * c2.getConst<Rational>());
}

Node mkEquality(const Node& a, const Node& b)
{
  NodeManager* nm = a.getNodeManager();
  if (a.getType() == b.getType())
  {
    return a.eqNode(b);
  }
  Node diff = nm->mkNode(kind::SUB, a, b);
  return diff.eqNode(mkZero(diff.getType()));
}

Node castToReal(NodeManager* nm, const Node& n)
{
  if (n.isConst())
  {
    return nm->mkConstReal(n.getConst<Rational>());
  }
  return nm->mkNode(kind::TO_REAL, n);
}

std::pair<Node, Node> mkSameType(const Node& a, const Node& b)
{
  TypeNode at = a.getType();
  TypeNode bt = b.getType();
  if (at == bt)
  {
    return {a, b};
  }
  NodeManager* nm = a.getNodeManager();
  if (at.isInteger() && bt.isReal())
  {
    return {nm->mkNode(kind::TO_REAL, a), b};
  }
  return {a, nm->mkNode(kind::TO_REAL, b)};
}

Node eliminateBv2Nat(TNode node)
{
  NodeManager* nm = node.getNodeManager();
  TNode x = node[0];
  uint32_t size = bv::utils::getSize(x);
  Node one = bv::utils::mkOne(nm, 1);
  Node zero = nm->mkConstInt(Rational(0));
  std::vector<Node> children;
  for (uint32_t i = 0; i < size; i++)
  {
    Node bit = nm->mkNode(nm->mkConst(BitVectorExtract(i, i)), {x});
    Node weight = nm->mkConstInt(Rational(Integer(1).multiplyByPow2(i)));
    children.push_back(nm->mkNode(kind::ITE, bit.eqNode(one), weight, zero));
  }
  return children.size() == 1 ? children[0] : nm->mkNode(kind::ADD, children);
}

Node eliminateInt2Bv(TNode node)
{
  NodeManager* nm = node.getNodeManager();
  uint32_t size = node.getOperator().getConst<IntToBitVector>().d_size;
  Node x = node[0];
  Node one = bv::utils::mkOne(nm, 1);
  Node zero = bv::utils::mkZero(nm, 1);
  std::vector<Node> bits;
  for (uint32_t i = size; i > 0; i--)
  {
    Integer pow2 = Integer(1).multiplyByPow2(i - 1);
    Node mod = nm->mkNode(kind::INTS_MODULUS_TOTAL,
                          x,
                          nm->mkConstInt(Rational(pow2.multiplyByPow2(1))));
    Node cond = nm->mkNode(kind::GEQ, mod, nm->mkConstInt(Rational(pow2)));
    bits.push_back(nm->mkNode(kind::ITE, cond, one, zero));
  }
  return bits.size() == 1 ? bits[0] : nm->mkNode(kind::BITVECTOR_CONCAT, bits);
}

Node safeConstructNaryType(const TypeNode& tn,
                           Kind k,
                           const std::vector<Node>& children)
{
  if (children.empty())
  {
    return getIdentityType(tn, k);
  }
  if (children.size() == 1)
  {
    return children[0];
  }
  return tn.getNodeManager()->mkNode(k, children);
}

Node getIdentityType(const TypeNode& tn, Kind k)
{
  switch (k)
  {
    case kind::ADD: return mkZero(tn);
    case kind::MULT:
    case kind::NONLINEAR_MULT: return mkOne(tn);
    default: Unreachable(); return Node::null();
  }
}

std::optional<bool> isExpressionZero(Env& env,
                                     Node t,
                                     const ArithSubs& subs,
                                     bool traverseNonlinear)
{
  Rewriter* rr = env.getRewriter();
  t = rr->rewrite(t);
  if (t.isConst())
  {
    return t.getConst<Rational>().isZero();
  }
  t = rr->rewrite(subs.applyArith(t, traverseNonlinear));
  if (t.isConst())
  {
    return t.getConst<Rational>().isZero();
  }
  if (t.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
  {
    return t.getOperator().getConst<RealAlgebraicNumber>().isZero();
  }
  return {};
}

void flattenAnd(Node n, std::vector<TNode>& out)
{
  std::vector<TNode> visit(n.begin(), n.end());
  std::reverse(visit.begin(), visit.end());
  while (!visit.empty())
  {
    TNode cur = visit.back();
    visit.pop_back();
    if (cur.getKind() == kind::AND)
    {
      for (size_t i = cur.getNumChildren(); i > 0; i--)
      {
        visit.push_back(cur[i - 1]);
      }
      continue;
    }
    out.push_back(cur);
  }
}

Node flattenAnd(Node n)
{
  std::vector<TNode> out;
  flattenAnd(n, out);
  return n.getNodeManager()->mkNode(kind::AND, out);
}

Kind oldSimplifiedKind(TNode literal)
{
  switch (literal.getKind())
  {
    case kind::EQUAL:
    case kind::LT:
    case kind::LEQ:
    case kind::GT:
    case kind::GEQ: return literal.getKind();
    case kind::NOT:
      switch (literal[0].getKind())
      {
        case kind::LEQ: return kind::GT;
        case kind::GT: return kind::LEQ;
        case kind::GEQ: return kind::LT;
        case kind::LT: return kind::GEQ;
        case kind::EQUAL: return kind::DISTINCT;
        default: break;
      }
      break;
    default: break;
  }
  Unreachable();
  return kind::UNDEFINED_KIND;
}

}  // namespace tovra::internal::theory::arith
