// Polynomials of the linear normal form: strictly increasing sums of
// monomials, with exact arithmetic that keeps the canonical form.
#include <map>

#include "expr/node_builder.h"
#include "theory/arith/linear/normal_form.h"

namespace tovra::internal::theory::arith::linear {

Polynomial::Polynomial(const Monomial& m)
    : NodeWrapper(m.getNode()), d_singleton(true)
{
}

Polynomial::Polynomial(const std::vector<Monomial>& m)
    : NodeWrapper(Node::null()), d_singleton(false)
{
  NodeBuilder nb(m.front().getNode().getNodeManager(), kind::ADD);
  for (const Monomial& x : m)
  {
    nb << x.getNode();
  }
  d_node = nb.constructNode();
}

Polynomial::Polynomial(Node n)
    : NodeWrapper(std::move(n)), d_singleton(Monomial::isMember(d_node))
{
}

Polynomial Polynomial::parsePolynomial(Node n)
{
  if (n.getKind() == kind::TO_REAL)
  {
    return Polynomial(n[0]);
  }
  return Polynomial(std::move(n));
}

bool Polynomial::isMember(TNode n)
{
  if (Monomial::isMember(n))
  {
    return true;
  }
  if (n.getKind() != kind::ADD)
  {
    return false;
  }
  for (TNode c : n)
  {
    if (!Monomial::isMember(c))
    {
      return false;
    }
  }
  for (uint32_t i = 1, size = n.getNumChildren(); i < size; ++i)
  {
    Monomial prev = Monomial::parseMonomial(n[i - 1]);
    Monomial curr = Monomial::parseMonomial(n[i]);
    if (prev.getVarList().cmp(curr.getVarList()) >= 0)
    {
      return false;
    }
  }
  return true;
}

Polynomial Polynomial::mkZero(NodeManager* nm)
{
  return Polynomial(Monomial::mkZero(nm));
}

Polynomial Polynomial::mkOne(NodeManager* nm)
{
  return Polynomial(Monomial::mkOne(nm));
}

Polynomial::iterator Polynomial::begin() const
{
  if (d_singleton)
  {
    return iterator(expr::NodeSelfIterator::self(d_node));
  }
  return iterator(
      expr::NodeSelfIterator::child(d_node.getNodeValue()->nv_begin()));
}

Polynomial::iterator Polynomial::end() const
{
  return iterator(
      expr::NodeSelfIterator::child(d_node.getNodeValue()->nv_end()));
}

Monomial Polynomial::getHead() const { return *begin(); }

Polynomial Polynomial::getTail() const
{
  std::vector<Monomial> rest;
  iterator i = begin();
  for (++i; i != end(); ++i)
  {
    rest.push_back(*i);
  }
  return assemble(nm(), rest);
}

size_t Polynomial::size() const
{
  return d_singleton ? 1 : d_node.getNumChildren();
}

Polynomial Polynomial::assemble(NodeManager* nm,
                                const std::vector<Monomial>& m)
{
  if (m.empty())
  {
    return mkZero(nm);
  }
  if (m.size() == 1)
  {
    return Polynomial(m.front());
  }
  return Polynomial(m);
}

Polynomial Polynomial::operator+(const Polynomial& p) const
{
  std::vector<Monomial> merged;
  merged.reserve(size() + p.size());
  iterator a = begin();
  iterator aEnd = end();
  iterator b = p.begin();
  iterator bEnd = p.end();
  Monomial ma = *a;
  Monomial mb = *b;
  while (a != aEnd && b != bEnd)
  {
    if (mb < ma)
    {
      merged.push_back(mb);
      if (++b != bEnd)
      {
        mb = *b;
      }
    }
    else
    {
      merged.push_back(ma);
      if (++a != aEnd)
      {
        ma = *a;
      }
    }
  }
  for (; a != aEnd; ++a)
  {
    merged.push_back(*a);
  }
  for (; b != bEnd; ++b)
  {
    merged.push_back(*b);
  }
  Monomial::combineAdjacentMonomials(nm(), merged);
  return assemble(nm(), merged);
}

Polynomial Polynomial::operator-(const Polynomial& p) const
{
  return *this + p * Rational(-1);
}

Polynomial Polynomial::operator*(const Rational& q) const
{
  if (q.isZero())
  {
    return mkZero(nm());
  }
  if (q.isOne())
  {
    return *this;
  }
  std::vector<Monomial> scaled;
  scaled.reserve(size());
  for (iterator i = begin(), e = end(); i != e; ++i)
  {
    scaled.push_back(*i * q);
  }
  return assemble(nm(), scaled);
}

Polynomial Polynomial::sumPolynomials(NodeManager* nm,
                                      const std::vector<Polynomial>& ps)
{
  if (ps.empty())
  {
    return mkZero(nm);
  }
  if (ps.size() <= 4)
  {
    Polynomial sum = ps[0];
    for (size_t i = 1; i < ps.size(); ++i)
    {
      sum = sum + ps[i];
    }
    return sum;
  }
  std::map<Node, Rational> coeffs;
  for (const Polynomial& p : ps)
  {
    for (iterator i = p.begin(), e = p.end(); i != e; ++i)
    {
      Monomial m = *i;
      coeffs[m.getVarList().getNode()] += m.getConstant().getValue();
    }
  }
  std::vector<Monomial> monos;
  for (const auto& [key, sum] : coeffs)
  {
    if (!sum.isZero())
    {
      monos.push_back(Monomial::mkMonomial(Constant::mkConstant(nm, sum),
                                           VarList::parseVarList(key)));
    }
  }
  Monomial::sort(monos);
  Monomial::combineAdjacentMonomials(nm, monos);
  return assemble(nm, monos);
}

Polynomial Polynomial::exactDivide(const Integer& z) const
{
  if (z.isOne())
  {
    return *this;
  }
  return *this * Rational(Integer(1), z);
}

Node Polynomial::computeQR(const Polynomial& p, const Integer& d)
{
  NodeManager* nm = p.nm();
  std::vector<Monomial> qs;
  std::vector<Monomial> rs;
  for (iterator i = p.begin(), e = p.end(); i != e; ++i)
  {
    Monomial m = *i;
    Integer q;
    Integer r;
    Integer::floorQR(q, r, m.getConstant().getValue().getNumerator(), d);
    if (!q.isZero())
    {
      qs.push_back(Monomial::mkMonomial(
          Constant::mkConstant(nm, Rational(q)), m.getVarList()));
    }
    if (!r.isZero())
    {
      rs.push_back(Monomial::mkMonomial(
          Constant::mkConstant(nm, Rational(r)), m.getVarList()));
    }
  }
  Polynomial quotient = assemble(nm, qs);
  Polynomial remainder = assemble(nm, rs);
  NodeBuilder nb(quotient.nm(), kind::ADD);
  nb << quotient.getNode() << remainder.getNode();
  return nb.constructNode();
}

bool Polynomial::isConstant() const
{
  return d_singleton && getHead().isConstant();
}

bool Polynomial::containsConstant() const { return getHead().isConstant(); }

bool Polynomial::isVariable() const
{
  if (!d_singleton)
  {
    return false;
  }
  Monomial h = getHead();
  return !h.isConstant() && h.coefficientIsOne();
}

bool Polynomial::isVarList() const
{
  return d_singleton && VarList::isMember(d_node);
}

bool Polynomial::isZero() const
{
  return d_singleton && getHead().isConstant() && getHead().isZero();
}

Constant Polynomial::getCoefficient(const VarList& vl) const
{
  for (iterator i = begin(), e = end(); i != e; ++i)
  {
    Monomial m = *i;
    if (m.getVarList().cmp(vl) == 0)
    {
      return m.getConstant();
    }
  }
  return Constant::mkZero(nm());
}

Monomial Polynomial::selectAbsMinimum() const
{
  iterator i = begin();
  iterator e = end();
  Monomial min = *i;
  for (++i; i != e; ++i)
  {
    Monomial m = *i;
    if (m.absCmp(min) < 0)
    {
      min = m;
    }
  }
  return min;
}

Monomial Polynomial::minimumVariableMonomial() const
{
  iterator i = begin();
  Monomial head = *i;
  if (d_singleton || !head.isConstant())
  {
    return head;
  }
  ++i;
  return *i;
}

bool Polynomial::variableMonomialAreStrictlyGreater(const Monomial& m) const
{
  if (isConstant())
  {
    return true;
  }
  return m.getVarList().cmp(minimumVariableMonomial().getVarList()) < 0;
}

Integer Polynomial::numeratorGCD() const
{
  iterator i = begin();
  iterator e = end();
  Integer g = (*i).getConstant().getValue().getNumerator().abs();
  for (++i; i != e && !g.isOne(); ++i)
  {
    g = g.gcd((*i).getConstant().getValue().getNumerator());
  }
  return g;
}

Integer Polynomial::denominatorLCM() const
{
  Integer l(1);
  for (iterator i = begin(), e = end(); i != e; ++i)
  {
    l = l.lcm((*i).getConstant().getValue().getDenominator());
  }
  return l;
}

bool Polynomial::leadingCoefficientIsPositive() const
{
  return getHead().getConstant().sgn() > 0;
}

bool Polynomial::leadingCoefficientIsAbsOne() const
{
  return getHead().absCoefficientIsOne();
}

bool Polynomial::signNormalizedReducedSum() const
{
  return leadingCoefficientIsPositive() && denominatorLCMIsOne()
         && numeratorGCDIsOne();
}

bool Polynomial::isIntegral() const
{
  for (iterator i = begin(), e = end(); i != e; ++i)
  {
    Monomial m = *i;
    if (!m.getConstant().isIntegral() || !m.getVarList().isIntegral())
    {
      return false;
    }
  }
  return true;
}

bool Polynomial::allIntegralVariables() const
{
  for (iterator i = begin(), e = end(); i != e; ++i)
  {
    if (!(*i).getVarList().isIntegral())
    {
      return false;
    }
  }
  return true;
}

uint64_t Polynomial::maxLength() const
{
  uint64_t len = 1;
  for (iterator i = begin(), e = end(); i != e; ++i)
  {
    uint64_t l = (*i).getConstant().getValue().getNumerator().length();
    len = l > len ? l : len;
  }
  return len;
}

}  // namespace tovra::internal::theory::arith::linear
