#include "util/poly/polynomial.h"

#include <algorithm>
#include <ostream>

#include "util/fatal_stream.h"

namespace tovra::internal::poly {

Polynomial::Polynomial(const Context& context, const Integer& constant)
    : d_context(&context)
{
  if (sgn(constant) != 0)
  {
    d_monomials.emplace_back(constant, std::vector<VariablePower>());
  }
}

Polynomial::Polynomial(const Context& context, const Variable& v)
    : d_context(&context)
{
  d_monomials.emplace_back(Integer(1), std::vector<VariablePower>{{v, 1}});
}

Polynomial Polynomial::operator-() const
{
  Polynomial result(*this);
  for (Monomial& m : result.d_monomials)
  {
    m.getCoefficient() = -m.getCoefficient();
  }
  return result;
}

Polynomial& Polynomial::operator+=(const Polynomial& other)
{
  joinContext(other);
  std::vector<Monomial> sum;
  sum.reserve(d_monomials.size() + other.d_monomials.size());
  auto a = d_monomials.begin();
  auto b = other.d_monomials.begin();
  while (a != d_monomials.end() || b != other.d_monomials.end())
  {
    int order = a == d_monomials.end()         ? 1
                : b == other.d_monomials.end() ? -1
                                               : compareTerms(*a, *b);
    if (order < 0)
    {
      sum.push_back(std::move(*a++));
    }
    else if (order > 0)
    {
      sum.push_back(*b++);
    }
    else
    {
      a->getCoefficient() += b->getCoefficient();
      if (sgn(a->getCoefficient()) != 0)
      {
        sum.push_back(std::move(*a));
      }
      ++a;
      ++b;
    }
  }
  d_monomials = std::move(sum);
  return *this;
}

Polynomial& Polynomial::operator-=(const Polynomial& other)
{
  return *this += -other;
}

Polynomial& Polynomial::operator*=(const Polynomial& other)
{
  joinContext(other);
  std::vector<Monomial> product;
  product.reserve(d_monomials.size() * other.d_monomials.size());
  for (const Monomial& a : d_monomials)
  {
    for (const Monomial& b : other.d_monomials)
    {
      product.push_back(a * b);
    }
  }
  d_monomials = std::move(product);
  normalize();
  return *this;
}

Polynomial& Polynomial::operator*=(const Integer& factor)
{
  if (sgn(factor) == 0)
  {
    d_monomials.clear();
    return *this;
  }
  for (Monomial& m : d_monomials)
  {
    m.getCoefficient() *= factor;
  }
  return *this;
}

void Polynomial::joinContext(const Polynomial& other)
{
  AlwaysAssert(d_context == nullptr || other.d_context == nullptr
               || d_context == other.d_context)
      << "polynomials of different contexts";
  if (d_context == nullptr)
  {
    d_context = other.d_context;
  }
}

void Polynomial::normalize()
{
  std::sort(d_monomials.begin(),
            d_monomials.end(),
            [](const Monomial& a, const Monomial& b) {
              return compareTerms(a, b) < 0;
            });
  std::vector<Monomial> merged;
  merged.reserve(d_monomials.size());
  for (Monomial& m : d_monomials)
  {
    if (!merged.empty() && compareTerms(merged.back(), m) == 0)
    {
      merged.back().getCoefficient() += m.getCoefficient();
    }
    else
    {
      if (!merged.empty() && sgn(merged.back().getCoefficient()) == 0)
      {
        merged.pop_back();
      }
      merged.push_back(std::move(m));
    }
  }
  if (!merged.empty() && sgn(merged.back().getCoefficient()) == 0)
  {
    merged.pop_back();
  }
  d_monomials = std::move(merged);
}

Polynomial operator+(const Polynomial& a, const Polynomial& b)
{
  Polynomial result(a);
  result += b;
  return result;
}

Polynomial operator-(const Polynomial& a, const Polynomial& b)
{
  Polynomial result(a);
  result -= b;
  return result;
}

Polynomial operator*(const Polynomial& a, const Polynomial& b)
{
  Polynomial result(a);
  result *= b;
  return result;
}

Polynomial operator*(const Polynomial& a, const Integer& factor)
{
  Polynomial result(a);
  result *= factor;
  return result;
}

bool operator==(const Polynomial& a, const Polynomial& b)
{
  const std::vector<Monomial>& ma = a.getMonomials();
  const std::vector<Monomial>& mb = b.getMonomials();
  if (ma.size() != mb.size())
  {
    return false;
  }
  for (size_t i = 0; i < ma.size(); ++i)
  {
    if (ma[i].getCoefficient() != mb[i].getCoefficient()
        || ma[i].getPowers() != mb[i].getPowers())
    {
      return false;
    }
  }
  return true;
}

bool is_zero(const Polynomial& p) { return p.getMonomials().empty(); }

bool is_constant(const Polynomial& p)
{
  const std::vector<Monomial>& terms = p.getMonomials();
  return terms.empty() || (terms.size() == 1 && terms[0].getPowers().empty());
}

std::ostream& operator<<(std::ostream& os, const Polynomial& p)
{
  const std::vector<Monomial>& terms = p.getMonomials();
  if (terms.empty())
  {
    return os << "0";
  }
  bool first = true;
  for (const Monomial& m : terms)
  {
    int sign = sgn(m.getCoefficient());
    Integer magnitude = sign < 0 ? -m.getCoefficient() : m.getCoefficient();
    os << (first ? (sign < 0 ? "-" : "") : (sign < 0 ? " - " : " + "));
    first = false;
    bool unit = magnitude == Integer(1) && !m.getPowers().empty();
    if (!unit)
    {
      os << magnitude;
    }
    for (size_t i = 0; i < m.getPowers().size(); ++i)
    {
      const VariablePower& vp = m.getPowers()[i];
      if (i > 0 || !unit)
      {
        os << "*";
      }
      if (p.getContext() != nullptr)
      {
        os << p.getContext()->getVariableName(vp.variable);
      }
      else
      {
        os << vp.variable;
      }
      if (vp.exponent > 1)
      {
        os << "^" << vp.exponent;
      }
    }
  }
  return os;
}

}  // namespace tovra::internal::poly
