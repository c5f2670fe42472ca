#include "theory/arith/linear/comparison.h"

#include "expr/node_builder.h"
#include "expr/type_node.h"
#include "theory/theory.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::linear {

namespace {

/** The value of (k d 0) for a constant d. */
bool evaluateAgainstZero(Kind k, const Rational& d)
{
  switch (k)
  {
    case kind::EQUAL: return d.isZero();
    case kind::DISTINCT: return !d.isZero();
    case kind::LT: return d.sgn() < 0;
    case kind::LEQ: return d.sgn() <= 0;
    case kind::GT: return d.sgn() > 0;
    case kind::GEQ: return d.sgn() >= 0;
    default: Unhandled() << k;
  }
  return false;
}

bool isConstantNode(TNode n)
{
  Kind k = n.getKind();
  return k == kind::CONST_RATIONAL || k == kind::CONST_INTEGER;
}

/** Whether the type of an equality's first child is arithmetic's. */
bool arithmeticEquality(TNode eq)
{
  return Theory::theoryOf(eq[0].getType(), THEORY_UF) == THEORY_ARITH;
}

}  // namespace

Kind negateComparisonKind(Kind k)
{
  switch (k)
  {
    case kind::EQUAL: return kind::DISTINCT;
    case kind::DISTINCT: return kind::EQUAL;
    case kind::LT: return kind::GEQ;
    case kind::LEQ: return kind::GT;
    case kind::GT: return kind::LEQ;
    case kind::GEQ: return kind::LT;
    default: return kind::NOT;
  }
}

Kind reverseRelationKind(Kind k)
{
  switch (k)
  {
    case kind::LT: return kind::GT;
    case kind::LEQ: return kind::GEQ;
    case kind::GT: return kind::LT;
    case kind::GEQ: return kind::LEQ;
    default: return k;
  }
}

Kind Comparison::comparisonKind(TNode n)
{
  switch (n.getKind())
  {
    case kind::CONST_BOOLEAN:
    case kind::GT:
    case kind::GEQ:
    case kind::EQUAL: return n.getKind();
    case kind::NOT:
      switch (n[0].getKind())
      {
        case kind::GT: return kind::LEQ;
        case kind::GEQ: return kind::LT;
        case kind::EQUAL: return kind::DISTINCT;
        default: return kind::UNDEFINED_KIND;
      }
    default: return kind::UNDEFINED_KIND;
  }
}

TNode Comparison::relation() const
{
  return d_node.getKind() == kind::NOT ? TNode(d_node[0]) : TNode(d_node);
}

Polynomial Comparison::getLeft() const
{
  Kind k = comparisonKind();
  switch (k)
  {
    case kind::GT:
    case kind::GEQ:
    case kind::LEQ:
    case kind::LT:
      // Inequalities keep a TO_REAL on their sides.
      return Polynomial(Node(relation()[0]));
    case kind::EQUAL:
    case kind::DISTINCT: return Polynomial::parsePolynomial(relation()[0]);
    default: Unhandled() << k;
  }
  return Polynomial(Node::null());
}

Polynomial Comparison::getRight() const
{
  Kind k = comparisonKind();
  switch (k)
  {
    case kind::GT:
    case kind::GEQ:
    case kind::LEQ:
    case kind::LT: return Polynomial(Node(relation()[1]));
    case kind::EQUAL:
    case kind::DISTINCT: return Polynomial::parsePolynomial(relation()[1]);
    default: Unhandled() << k;
  }
  return Polynomial(Node::null());
}

bool Comparison::rightIsConstant() const
{
  return isConstantNode(relation()[1]);
}

bool Comparison::allIntegralVariables() const
{
  return getLeft().allIntegralVariables() && getRight().allIntegralVariables();
}

bool Comparison::debugIsIntegral() const
{
  return getLeft().isIntegral() && getRight().isIntegral();
}

bool Comparison::isNormalForm() const
{
  switch (d_node.getKind())
  {
    case kind::CONST_BOOLEAN: return true;
    case kind::GT: return isNormalGT();
    case kind::GEQ: return isNormalGEQ();
    case kind::EQUAL: return isNormalEquality();
    case kind::NOT:
      switch (d_node[0].getKind())
      {
        case kind::GT: return isNormalLEQ();
        case kind::GEQ: return isNormalLT();
        case kind::EQUAL: return isNormalDistinct();
        default: return false;
      }
    default: return false;
  }
}

bool Comparison::isNormalGT() const
{
  if (!rightIsConstant())
  {
    return false;
  }
  Polynomial left = getLeft();
  return !left.containsConstant() && left.getHead().absCoefficientIsOne()
         && !left.isIntegral();
}

bool Comparison::isNormalLEQ() const { return isNormalGT(); }

bool Comparison::isNormalGEQ() const
{
  if (!rightIsConstant())
  {
    return false;
  }
  Polynomial left = getLeft();
  if (left.containsConstant())
  {
    return false;
  }
  if (left.isIntegral())
  {
    return left.signNormalizedReducedSum();
  }
  return left.getHead().absCoefficientIsOne();
}

bool Comparison::isNormalLT() const { return isNormalGEQ(); }

bool Comparison::isNormalEquality() const
{
  return arithmeticEquality(relation()) && isNormalEqualityOrDisequality();
}

bool Comparison::isNormalDistinct() const { return isNormalEquality(); }

bool Comparison::isNormalEqualityOrDisequality() const
{
  Polynomial left = getLeft();
  if (!left.singleton())
  {
    return false;
  }
  Monomial m = left.getHead();
  if (m.isConstant())
  {
    return false;
  }
  Polynomial right = getRight();
  const Rational& c = m.getConstant().getValue();
  if (allIntegralVariables())
  {
    if (right.isConstant())
    {
      return right.getHead().getConstant().isIntegral() && c.isOne();
    }
    Polynomial v = right.containsConstant() ? right.getTail() : right;
    if (c.sgn() <= 0)
    {
      return false;
    }
    if (!c.getDenominator().lcm(v.denominatorLCM()).isOne()
        || !c.getNumerator().gcd(v.numeratorGCD()).isOne())
    {
      return false;
    }
    Monomial a = v.selectAbsMinimum();
    int32_t ac = m.absCmp(a);
    if (ac < 0)
    {
      return true;
    }
    return ac == 0 && m.getVarList().cmp(a.getVarList()) < 0;
  }
  if (!c.isOne())
  {
    return false;
  }
  if (right.isConstant())
  {
    return true;
  }
  return m.getVarList().cmp(right.minimumVariableMonomial().getVarList()) < 0;
}

Node Comparison::toNode(Kind k, const Polynomial& p, const Constant& c)
{
  if (k != kind::GT && k != kind::GEQ)
  {
    Unhandled() << k;
  }
  return NodeManager::mkNode(k, p.getNode(), c.getNode());
}

Node Comparison::toNode(Kind k, const Polynomial& l, const Polynomial& r)
{
  switch (k)
  {
    case kind::EQUAL:
    case kind::GT:
    case kind::GEQ: return NodeManager::mkNode(k, l.getNode(), r.getNode());
    case kind::LT:
      return NodeManager::mkNode(kind::GEQ, l.getNode(), r.getNode())
          .notNode();
    case kind::LEQ:
      return NodeManager::mkNode(kind::GT, l.getNode(), r.getNode())
          .notNode();
    case kind::DISTINCT:
      return NodeManager::mkNode(kind::EQUAL, r.getNode(), l.getNode())
          .notNode();
    default: Unreachable();
  }
  return Node::null();
}

Comparison Comparison::mkComparison(NodeManager* nm,
                                    Kind k,
                                    const Polynomial& l,
                                    const Polynomial& r)
{
  if ((k == kind::EQUAL || k == kind::DISTINCT) && l.isVarList()
      && r.isVarList())
  {
    VarList lv = VarList::parseVarList(l.getNode());
    VarList rv = VarList::parseVarList(r.getNode());
    int32_t c = lv.cmp(rv);
    if (c == 0)
    {
      return Comparison(nm, k == kind::EQUAL);
    }
    Node eq = c < 0 ? l.getNode().eqNode(r.getNode())
                    : r.getNode().eqNode(l.getNode());
    return Comparison(k == kind::EQUAL ? eq : eq.notNode());
  }
  Polynomial d = l - r;
  if (d.isConstant())
  {
    return Comparison(
        nm, evaluateAgainstZero(k, d.getHead().getConstant().getValue()));
  }
  bool integral = d.allIntegralVariables();
  Node result;
  switch (k)
  {
    case kind::GT:
    case kind::GEQ:
      result = integral ? mkIntInequality(k, d) : mkRatInequality(k, d);
      break;
    case kind::LT:
    case kind::LEQ:
    {
      Polynomial nd = d * Rational(-1);
      Kind nk = k == kind::LT ? kind::GT : kind::GEQ;
      result = integral ? mkIntInequality(nk, nd) : mkRatInequality(nk, nd);
      break;
    }
    case kind::EQUAL:
      result = integral ? mkIntEquality(nm, d) : mkRatEquality(d);
      break;
    case kind::DISTINCT:
      result = (integral ? mkIntEquality(nm, d) : mkRatEquality(d)).notNode();
      break;
    default: Unhandled() << k;
  }
  if (result.getKind() == kind::NOT
      && result[0].getKind() == kind::CONST_BOOLEAN)
  {
    return Comparison(nm, !result[0].getConst<bool>());
  }
  return Comparison(result);
}

Node Comparison::mkRatEquality(const Polynomial& p)
{
  NodeManager* nm = p.getNode().getNodeManager();
  Monomial m = p.minimumVariableMonomial();
  Polynomial v(Monomial::mkMonomial(nm, m.getVarList()));
  Polynomial rest = (p - Polynomial(m))
                    * (Rational(-1) / m.getConstant().getValue());
  return toNode(kind::EQUAL, v, rest);
}

Node Comparison::mkRatInequality(Kind k, const Polynomial& p)
{
  SumPair sp = SumPair::mkSumPair(p);
  Polynomial v = sp.getPolynomial();
  Constant c = sp.getConstant();
  Rational s = v.getHead().getConstant().getValue().inverse().abs();
  return toNode(k, v * s, -c * s);
}

Node Comparison::mkIntInequality(Kind k, const Polynomial& p)
{
  NodeManager* nm = p.getNode().getNodeManager();
  SumPair sp = SumPair::mkSumPair(p);
  Polynomial v = sp.getPolynomial();
  Rational b = -sp.getConstant().getValue();
  Rational m(v.denominatorLCM(), v.numeratorGCD());
  Polynomial vp = v * m;
  Rational bp = b * m;
  bool negate = false;
  if (!vp.leadingCoefficientIsPositive())
  {
    vp = vp * Rational(-1);
    bp = -bp;
    k = k == kind::GT ? kind::GEQ : kind::GT;
    negate = true;
  }
  Rational bound;
  if (!bp.isIntegral())
  {
    bound = Rational(bp.ceiling());
  }
  else
  {
    bound = k == kind::GT ? bp + Rational(1) : bp;
  }
  Node geq = toNode(kind::GEQ, vp, Constant::mkConstant(nm, bound));
  return negate ? geq.notNode() : geq;
}

Node Comparison::mkIntEquality(NodeManager* nm, const Polynomial& p)
{
  SumPair sp = SumPair::mkSumPair(p);
  Polynomial v = sp.getPolynomial();
  Rational m(v.denominatorLCM(), v.numeratorGCD());
  Constant cp = Constant::mkConstant(nm, sp.getConstant().getValue() * m);
  if (!cp.isIntegral())
  {
    return nm->mkConst(false);
  }
  Polynomial a = v * m;
  Monomial am = a.selectAbsMinimum();
  Polynomial rest = (a - Polynomial(am)) + Polynomial(Monomial(cp));
  if (am.getConstant().sgn() < 0)
  {
    return toNode(kind::EQUAL, Polynomial(am * Rational(-1)), rest);
  }
  return toNode(kind::EQUAL, Polynomial(am), rest * Rational(-1));
}

std::tuple<Polynomial, Kind, Constant> Comparison::decompose(bool split) const
{
  NodeManager* nm = d_node.getNodeManager();
  Kind k = d_node.getKind() == kind::NOT
               ? negateComparisonKind(d_node[0].getKind())
               : d_node.getKind();
  Polynomial p = getLeft() - getRight();
  Constant c = Constant::mkZero(nm);
  if (!split)
  {
    return {p, k, c};
  }
  if (p.containsConstant())
  {
    c = -p.getHead().getConstant();
    p = p.getTail();
  }
  const Rational& a = p.getHead().getConstant().getValue();
  if (!a.isOne())
  {
    Rational inv = a.inverse();
    p = p * inv;
    c = c * inv;
    if (a.sgn() < 0)
    {
      k = reverseRelationKind(k);
    }
  }
  return {p, k, c};
}

SumPair Comparison::toSumPair() const
{
  Kind k = comparisonKind();
  switch (k)
  {
    case kind::GT:
    case kind::GEQ:
    case kind::LEQ:
    case kind::LT:
    {
      Polynomial p = Polynomial::parsePolynomial(relation()[0]);
      Constant c = Constant::mkConstant(relation()[1]);
      if (!p.leadingCoefficientIsPositive())
      {
        return SumPair(p * Rational(-1), c);
      }
      return SumPair(p, -c);
    }
    case kind::EQUAL:
    case kind::DISTINCT:
    {
      Polynomial left = getLeft();
      Polynomial right = getRight();
      if (right.isConstant())
      {
        return SumPair(left, -right.getHead().getConstant());
      }
      if (right.containsConstant())
      {
        return SumPair(left - right.getTail(), -right.getHead().getConstant());
      }
      return SumPair(left - right);
    }
    default: Unhandled() << k;
  }
  return SumPair(Node::null());
}

Polynomial Comparison::normalizedVariablePart() const
{
  Kind k = comparisonKind();
  switch (k)
  {
    case kind::GT:
    case kind::GEQ:
    case kind::LEQ:
    case kind::LT:
    {
      Polynomial p = Polynomial::parsePolynomial(relation()[0]);
      return p.leadingCoefficientIsPositive() ? p : p * Rational(-1);
    }
    case kind::EQUAL:
    case kind::DISTINCT:
    {
      Polynomial left = getLeft();
      Polynomial right = getRight();
      if (right.isConstant())
      {
        return left;
      }
      Polynomial d =
          left - (right.containsConstant() ? right.getTail() : right);
      return d.leadingCoefficientIsPositive() ? d : d * Rational(-1);
    }
    default: Unhandled() << k;
  }
  return Polynomial(Node::null());
}

DeltaRational Comparison::normalizedDeltaRational() const
{
  Kind k = comparisonKind();
  switch (k)
  {
    case kind::GT:
    case kind::GEQ:
    case kind::LEQ:
    case kind::LT:
    {
      Polynomial p = Polynomial::parsePolynomial(relation()[0]);
      const Rational& q = relation()[1].getConst<Rational>();
      int32_t delta = k == kind::GT ? 1 : (k == kind::LT ? -1 : 0);
      DeltaRational d(q, Rational(delta));
      return p.leadingCoefficientIsPositive() ? d : -d;
    }
    case kind::EQUAL:
    case kind::DISTINCT:
    {
      Polynomial left = getLeft();
      Polynomial right = getRight();
      if (!right.containsConstant())
      {
        return DeltaRational();
      }
      Rational t = right.getHead().getConstant().getValue();
      if (left.allIntegralVariables())
      {
        Polynomial lead =
            right.singleton() ? left : left - right.getTail();
        if (!lead.leadingCoefficientIsPositive())
        {
          t = -t;
        }
      }
      return DeltaRational(t);
    }
    default: Unhandled() << k;
  }
  return DeltaRational();
}

Node Polynomial::makeAbsCondition(NodeManager* nm,
                                  const Variable& v,
                                  const Polynomial& p)
{
  Polynomial zero = mkZero(nm);
  Polynomial vp(Monomial::mkMonomial(v));
  Comparison nonPositive = Comparison::mkComparison(nm, kind::LEQ, p, zero);
  Comparison negated =
      Comparison::mkComparison(nm, kind::EQUAL, vp, p * Rational(-1));
  Comparison same = Comparison::mkComparison(nm, kind::EQUAL, vp, p);
  return nonPositive.getNode().iteNode(negated.getNode(), same.getNode());
}

}  // namespace tovra::internal::theory::arith::linear
