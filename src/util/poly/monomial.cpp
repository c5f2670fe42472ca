#include "util/poly/monomial.h"

namespace tovra::internal::poly {

uint64_t Monomial::getTotalDegree() const
{
  uint64_t degree = 0;
  for (const VariablePower& p : d_powers)
  {
    degree += p.exponent;
  }
  return degree;
}

Monomial Monomial::operator*(const Monomial& other) const
{
  std::vector<VariablePower> powers;
  powers.reserve(d_powers.size() + other.d_powers.size());
  auto a = d_powers.begin();
  auto b = other.d_powers.begin();
  while (a != d_powers.end() || b != other.d_powers.end())
  {
    if (b == other.d_powers.end()
        || (a != d_powers.end() && a->variable < b->variable))
    {
      powers.push_back(*a++);
    }
    else if (a == d_powers.end() || b->variable < a->variable)
    {
      powers.push_back(*b++);
    }
    else
    {
      powers.push_back({a->variable, a->exponent + b->exponent});
      ++a;
      ++b;
    }
  }
  return Monomial(d_coefficient * other.d_coefficient, std::move(powers));
}

int compareTerms(const Monomial& a, const Monomial& b)
{
  uint64_t da = a.getTotalDegree();
  uint64_t db = b.getTotalDegree();
  if (da != db)
  {
    return da > db ? -1 : 1;
  }
  const std::vector<VariablePower>& pa = a.getPowers();
  const std::vector<VariablePower>& pb = b.getPowers();
  auto ia = pa.rbegin();
  auto ib = pb.rbegin();
  for (; ia != pa.rend() && ib != pb.rend(); ++ia, ++ib)
  {
    if (ia->variable != ib->variable)
    {
      return ib->variable < ia->variable ? -1 : 1;
    }
    if (ia->exponent != ib->exponent)
    {
      return ia->exponent > ib->exponent ? -1 : 1;
    }
  }
  // Equal total degrees: either both lists ended, or neither did.
  return 0;
}

}  // namespace tovra::internal::poly
