#include "theory/arith/arith_msum.h"

#include <vector>

#include "expr/node_manager.h"
#include "theory/arith/arith_utilities.h"
#include "util/rational.h"

namespace tovra::internal::theory {

namespace {

/** The value of a coefficient; a null coefficient stands for 1. */
Rational coeffValue(const Node& c)
{
  return c.isNull() ? Rational(1) : c.getConst<Rational>();
}

}  // namespace

bool ArithMSum::getMonomial(Node n, Node& c, Node& m)
{
  if (n.getKind() == kind::MULT && n.getNumChildren() == 2 && n[0].isConst())
  {
    c = n[0];
    m = n[1];
    return true;
  }
  return false;
}

bool ArithMSum::getMonomial(Node n, std::map<Node, Node>& msum)
{
  if (n.isConst())
  {
    return msum.emplace(Node::null(), n).second;
  }
  Node c;
  Node m;
  if (getMonomial(n, c, m))
  {
    return msum.emplace(m, c).second;
  }
  return msum.emplace(n, Node::null()).second;
}

bool ArithMSum::getMonomialSum(Node n, std::map<Node, Node>& msum)
{
  if (n.getKind() != kind::ADD)
  {
    return getMonomial(n, msum);
  }
  for (const Node& c : n)
  {
    if (!getMonomial(c, msum))
    {
      return false;
    }
  }
  return true;
}

bool ArithMSum::getMonomialSumLit(Node lit, std::map<Node, Node>& msum)
{
  Kind k = lit.getKind();
  if (k != kind::GEQ
      && !(k == kind::EQUAL && lit[0].getType().isRealOrInt()))
  {
    return false;
  }
  if (!getMonomialSum(lit[0], msum))
  {
    return false;
  }
  if (lit[1].isConst() && lit[1].getConst<Rational>().isZero())
  {
    return true;
  }
  std::map<Node, Node> msum2;
  if (!getMonomialSum(lit[1], msum2))
  {
    return false;
  }
  NodeManager* nm = lit.getNodeManager();
  for (const auto& m : msum2)
  {
    auto it = msum.find(m.first);
    if (it != msum.end())
    {
      it->second = nm->mkConstRealOrInt(coeffValue(it->second)
                                        - coeffValue(m.second));
    }
    else
    {
      msum.emplace(m.first, nm->mkConstRealOrInt(-coeffValue(m.second)));
    }
  }
  return true;
}

Node ArithMSum::mkNode(NodeManager* nm, const std::map<Node, Node>& msum)
{
  std::vector<Node> children;
  for (const auto& m : msum)
  {
    children.push_back(m.first.isNull() ? m.second
                                        : mkCoeffTerm(m.second, m.first));
  }
  if (children.empty())
  {
    return nm->mkConstInt(Rational(0));
  }
  return children.size() == 1 ? children[0] : nm->mkNode(kind::ADD, children);
}

Node ArithMSum::mkCoeffTerm(Node c, Node t)
{
  if (c.isNull())
  {
    return t;
  }
  NodeManager* nm = t.getNodeManager();
  const Rational& r = c.getConst<Rational>();
  TypeNode tt = t.getType();
  if (r.isIntegral() || tt.isReal())
  {
    return nm->mkNode(kind::MULT, NodeManager::mkConstRealOrInt(tt, r), t);
  }
  return nm->mkNode(kind::MULT, c, nm->mkNode(kind::TO_REAL, t));
}

int ArithMSum::isolate(
    Node v, const std::map<Node, Node>& msum, Node& veq_c, Node& val, Kind k)
{
  auto itv = msum.find(v);
  if (itv == msum.end())
  {
    return 0;
  }
  Rational r = coeffValue(itv->second);
  if (r.isZero())
  {
    return 0;
  }
  NodeManager* nm = v.getNodeManager();
  bool vIsReal = v.getType().isReal();
  std::vector<Node> children;
  for (const auto& m : msum)
  {
    if (m.first == v)
    {
      continue;
    }
    Node s = m.first.isNull() ? m.second : mkCoeffTerm(m.second, m.first);
    if (vIsReal && !s.getType().isReal())
    {
      s = arith::castToReal(nm, s);
    }
    children.push_back(s);
  }
  val = children.size() > 1    ? nm->mkNode(kind::ADD, children)
        : children.size() == 1 ? children[0]
                               : NodeManager::mkConstRealOrInt(v.getType(),
                                                               Rational(0));
  if (!r.isOne() && !(-r).isOne())
  {
    if (v.getType().isInteger())
    {
      veq_c = nm->mkConstRealOrInt(r.abs());
    }
    else
    {
      val = nm->mkNode(kind::MULT, val, nm->mkConstReal(r.abs().inverse()));
    }
  }
  if (r.sgn() > 0)
  {
    val = nm->mkNode(
        kind::MULT,
        NodeManager::mkConstRealOrInt(val.getType(), Rational(-1)),
        val);
  }
  return r.sgn() > 0 || k == kind::EQUAL ? 1 : -1;
}

int ArithMSum::isolate(Node v,
                       const std::map<Node, Node>& msum,
                       Node& veq,
                       Kind k,
                       bool doCoeff)
{
  Node veq_c;
  Node val;
  int ires = isolate(v, msum, veq_c, val, k);
  if (ires == 0)
  {
    return 0;
  }
  NodeManager* nm = v.getNodeManager();
  Node vc = v;
  if (!veq_c.isNull())
  {
    if (!doCoeff)
    {
      return 0;
    }
    vc = nm->mkNode(kind::MULT, veq_c, vc);
  }
  if (k == kind::EQUAL)
  {
    bool vcInt = vc.getType().isInteger();
    bool valInt = val.getType().isInteger();
    if (!vcInt && valInt)
    {
      val = nm->mkNode(kind::TO_REAL, val);
    }
    else if (vcInt && !valInt)
    {
      val = nm->mkNode(kind::TO_INTEGER, val);
    }
  }
  veq = ires == 1 ? nm->mkNode(k, vc, val) : nm->mkNode(k, val, vc);
  return ires;
}

Node ArithMSum::solveEqualityFor(Node lit, Node v)
{
  if (lit[0] == v)
  {
    return lit[1];
  }
  if (lit[1] == v)
  {
    return lit[0];
  }
  if (lit[0].getType().isRealOrInt())
  {
    std::map<Node, Node> msum;
    if (getMonomialSumLit(lit, msum))
    {
      Node veq_c;
      Node val;
      if (isolate(v, msum, veq_c, val, kind::EQUAL) != 0 && veq_c.isNull())
      {
        return val;
      }
    }
  }
  return Node::null();
}

bool ArithMSum::decompose(Node n, Node v, Node& coeff, Node& rem)
{
  std::map<Node, Node> msum;
  if (!getMonomialSum(n, msum))
  {
    return false;
  }
  auto it = msum.find(v);
  if (it == msum.end())
  {
    return false;
  }
  coeff = it->second;
  msum.erase(it);
  rem = mkNode(n.getNodeManager(), msum);
  return true;
}

void ArithMSum::debugPrintMonomialSum(const std::map<Node, Node>&, const char*)
{
}

}  // namespace tovra::internal::theory
