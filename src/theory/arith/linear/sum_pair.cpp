#include "theory/arith/linear/sum_pair.h"

#include "expr/node_builder.h"

namespace tovra::internal::theory::arith::linear {

SumPair::SumPair(const Polynomial& p)
    : NodeWrapper(
        toNode(p, Constant::mkZero(p.getNode().getNodeManager())))
{
}

SumPair::SumPair(const Polynomial& p, const Constant& c)
    : NodeWrapper(toNode(p, c))
{
}

Node SumPair::toNode(const Polynomial& p, const Constant& c)
{
  NodeBuilder nb(p.getNode().getNodeManager(), kind::ADD);
  nb << p.getNode() << c.getNode();
  return nb.constructNode();
}

SumPair SumPair::mkSumPair(const Polynomial& p)
{
  NodeManager* nm = p.getNode().getNodeManager();
  if (p.isConstant())
  {
    return SumPair(Polynomial::mkZero(nm), p.getHead().getConstant());
  }
  if (p.containsConstant())
  {
    return SumPair(p.getTail(), p.getHead().getConstant());
  }
  return SumPair(p);
}

SumPair SumPair::mkSumPair(const Variable& v)
{
  return SumPair(Polynomial(Monomial::mkMonomial(v)));
}

SumPair SumPair::mkZero(NodeManager* nm)
{
  return SumPair(Polynomial::mkZero(nm), Constant::mkZero(nm));
}

SumPair SumPair::operator+(const SumPair& p) const
{
  return SumPair(getPolynomial() + p.getPolynomial(),
                 getConstant() + p.getConstant());
}

SumPair SumPair::operator*(const Constant& c) const
{
  return SumPair(getPolynomial() * c, getConstant() * c);
}

SumPair SumPair::operator-(const SumPair& p) const
{
  NodeManager* nm = p.getNode().getNodeManager();
  return *this + p * Constant::mkConstant(nm, Rational(-1));
}

Integer SumPair::gcd() const
{
  return getPolynomial().gcd().gcd(getConstant().getValue().getNumerator());
}

uint64_t SumPair::maxLength() const
{
  uint64_t p = getPolynomial().maxLength();
  uint64_t c = getConstant().getValue().getNumerator().length();
  return p > c ? p : c;
}

Node SumPair::computeQR(const SumPair& s, const Integer& d)
{
  Integer q;
  Integer r;
  Integer::floorQR(q, r, s.getConstant().getValue().getNumerator(), d);
  Node polyQR = Polynomial::computeQR(s.getPolynomial(), d);
  NodeManager* nm = polyQR.getNodeManager();
  SumPair quotient(Polynomial::parsePolynomial(polyQR[0]),
                   Constant(nm->mkConstRealOrInt(Rational(q))));
  SumPair remainder(Polynomial::parsePolynomial(polyQR[1]),
                    Constant(nm->mkConstRealOrInt(Rational(r))));
  NodeBuilder nb(quotient.getNode().getNodeManager(), kind::ADD);
  nb << quotient.getNode() << remainder.getNode();
  return nb.constructNode();
}

}  // namespace tovra::internal::theory::arith::linear
