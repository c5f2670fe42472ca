// Monomials of the linear normal form: a coefficient times a variable list.
#include <algorithm>

#include "expr/node_builder.h"
#include "theory/arith/linear/normal_form.h"

namespace tovra::internal::theory::arith::linear {

Monomial::Monomial(const Constant& c)
    : NodeWrapper(c.getNode()), d_constant(c), d_varList()
{
}

Monomial::Monomial(const VarList& vl)
    : NodeWrapper(vl.getNode()),
      d_constant(Constant::mkOne(vl.getNode().getNodeManager())),
      d_varList(vl)
{
}

Monomial::Monomial(const Constant& c, const VarList& vl)
    : NodeWrapper(makeMultNode(c, vl)), d_constant(c), d_varList(vl)
{
}

Node Monomial::makeMultNode(const Constant& c, const VarList& vl)
{
  NodeBuilder nb(c.getNode().getNodeManager(), kind::MULT);
  nb << c.getNode() << vl.getNode();
  return nb.constructNode();
}

Monomial Monomial::mkMonomial(const Constant& c, const VarList& vl)
{
  if (!c.isZero() && !vl.empty())
  {
    return c.isOne() ? Monomial(vl) : Monomial(c, vl);
  }
  return Monomial(c);
}

Monomial Monomial::mkMonomial(NodeManager* nm, const VarList& vl)
{
  return vl.empty() ? mkOne(nm) : Monomial(vl);
}

Monomial Monomial::mkMonomial(const Variable& v)
{
  return Monomial(VarList(v));
}

Monomial Monomial::mkOne(NodeManager* nm)
{
  return Monomial(Constant::mkOne(nm));
}

Monomial Monomial::mkZero(NodeManager* nm)
{
  return Monomial(Constant::mkZero(nm));
}

bool Monomial::isMember(TNode n)
{
  Kind k = n.getKind();
  if (k == kind::CONST_RATIONAL || k == kind::CONST_INTEGER)
  {
    return true;
  }
  if (multStructured(n))
  {
    return Variable::isMember(n[1]);
  }
  return Variable::isMember(n);
}

bool Monomial::multStructured(TNode n)
{
  return n.getKind() == kind::MULT && n.getNumChildren() == 2
         && n[0].isConst();
}

Monomial Monomial::parseMonomial(Node n)
{
  Kind k = n.getKind();
  if (k == kind::CONST_RATIONAL || k == kind::CONST_INTEGER)
  {
    return Monomial(Constant(n));
  }
  if (multStructured(n))
  {
    return mkMonomial(Constant(n[0]), VarList(n[1]));
  }
  return Monomial(VarList(n));
}

bool Monomial::absCoefficientIsOne() const
{
  return d_constant.isOne() || d_constant.isMinusOne();
}

Monomial Monomial::operator*(const Rational& q) const
{
  NodeManager* nm = d_node.getNodeManager();
  if (q.isZero())
  {
    return mkZero(nm);
  }
  return mkMonomial(d_constant * q, d_varList);
}

int32_t Monomial::absCmp(const Monomial& m) const
{
  return d_constant.getValue().absCmp(m.d_constant.getValue());
}

void Monomial::sort(std::vector<Monomial>& m)
{
  if (!std::is_sorted(m.begin(), m.end()))
  {
    std::sort(m.begin(), m.end());
  }
}

void Monomial::combineAdjacentMonomials(NodeManager* nm,
                                        std::vector<Monomial>& m)
{
  size_t w = 0;
  size_t r = 0;
  size_t n = m.size();
  while (r < n)
  {
    size_t e = r + 1;
    while (e < n && m[e].d_varList.cmp(m[r].d_varList) == 0)
    {
      ++e;
    }
    if (e - r >= 2)
    {
      Rational sum = m[r].d_constant.getValue();
      for (size_t i = r + 1; i < e; ++i)
      {
        sum += m[i].d_constant.getValue();
      }
      if (!sum.isZero())
      {
        m[w++] = mkMonomial(Constant::mkConstant(nm, sum), m[r].d_varList);
      }
    }
    else if (!m[r].isZero())
    {
      if (w != r)
      {
        m[w] = m[r];
      }
      ++w;
    }
    r = e;
  }
  m.erase(m.begin() + static_cast<std::ptrdiff_t>(w), m.end());
}

}  // namespace tovra::internal::theory::arith::linear
