#include "theory/arith/rewriter/node_utils.h"

#include <algorithm>
#include <ostream>

#include "expr/node_manager.h"
#include "util/fatal_stream.h"
#include "util/resource_manager.h"

namespace tovra::internal::theory::arith::rewriter {

namespace {

/** The number a REAL_ALGEBRAIC_NUMBER term carries. */
const RealAlgebraicNumber& ranOf(TNode n)
{
  return n.getOperator().getConst<RealAlgebraicNumber>();
}

/**
 * Multiplies the factors of n into a product: the leaves of nested
 * products are appended, constants and real algebraic numbers go into the
 * coefficient.
 */
void addToProduct(std::vector<Node>& leaves,
                  RealAlgebraicNumber& coeff,
                  TNode n)
{
  std::vector<TNode> visit{n};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    visit.pop_back();
    Kind k = cur.getKind();
    if (k == kind::MULT || k == kind::NONLINEAR_MULT)
    {
      for (size_t i = cur.getNumChildren(); i > 0; i--)
      {
        visit.push_back(cur[i - 1]);
      }
    }
    else if (k == kind::REAL_ALGEBRAIC_NUMBER)
    {
      coeff *= ranOf(cur);
    }
    else if (cur.isConst())
    {
      coeff *= RealAlgebraicNumber(cur.getConst<Rational>());
    }
    else
    {
      leaves.push_back(cur);
    }
  }
}

/** Adds one monomial entry, erasing it when it cancels. */
void addToSum(Sum& sum, TNode m, const RealAlgebraicNumber& c)
{
  if (c.isZero())
  {
    return;
  }
  auto it = sum.find(m);
  if (it == sum.end())
  {
    sum.emplace(m, c);
    return;
  }
  it->second += c;
  if (it->second.isZero())
  {
    sum.erase(it);
  }
}

/** Adds n, which is not a sum, with coefficient c. */
void addProductToSum(Sum& sum, TNode n, RealAlgebraicNumber c)
{
  std::vector<Node> leaves;
  addToProduct(leaves, c, n);
  addToSum(sum, mkNonlinearMult(n.getNodeManager(), leaves), c);
}

/** Whether a leaf of the key, read through sums and products, is not integer. */
bool hasNonIntegralLeaf(TNode key)
{
  std::vector<TNode> visit{key};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    visit.pop_back();
    switch (cur.getKind())
    {
      case kind::ADD:
      case kind::MULT:
      case kind::NONLINEAR_MULT:
      case kind::SUB:
      case kind::NEG: visit.insert(visit.end(), cur.begin(), cur.end()); break;
      default:
        if (!cur.isConst() && !cur.getType().isInteger())
        {
          return true;
        }
    }
  }
  return false;
}

/** Whether the resource manager's budget is spent. */
bool outOfBudget(ResourceManager* rm)
{
  if (rm == nullptr)
  {
    return false;
  }
  rm->spendResource(Resource::RewriteStep);
  return rm->outOfResources() || rm->outOfTime();
}

}  // namespace

bool LeafNodeComparator::operator()(TNode a, TNode b) const
{
  if (a == b)
  {
    return false;
  }
  // Among arithmetic terms the constants are exactly those of the constant
  // metakind; testing it needs no attribute lookup.
  bool aConst = a.getMetaKind() == kind::metakind::CONSTANT;
  if (aConst != (b.getMetaKind() == kind::metakind::CONSTANT))
  {
    return aConst;
  }
  bool aRan = a.getKind() == kind::REAL_ALGEBRAIC_NUMBER;
  if (aRan != (b.getKind() == kind::REAL_ALGEBRAIC_NUMBER))
  {
    return aRan;
  }
  bool aInt = a.getType().isInteger();
  if (aInt != b.getType().isInteger())
  {
    return !aInt;
  }
  bool aVar = a.getMetaKind() == kind::metakind::VARIABLE;
  if (aVar != (b.getMetaKind() == kind::metakind::VARIABLE))
  {
    return aVar;
  }
  return a.getId() < b.getId();
}

bool isAtom(TNode n)
{
  switch (n.getKind())
  {
    case kind::EQUAL:
    case kind::DIVISIBLE:
    case kind::LT:
    case kind::LEQ:
    case kind::GT:
    case kind::GEQ:
    case kind::IS_INTEGER: return true;
    case kind::DISTINCT: Unreachable(); break;
    default: return false;
  }
}

void addToSum(Sum& sum, TNode n, bool negate)
{
  std::vector<TNode> visit{n};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    visit.pop_back();
    if (cur.getKind() == kind::ADD)
    {
      for (size_t i = cur.getNumChildren(); i > 0; i--)
      {
        visit.push_back(cur[i - 1]);
      }
      continue;
    }
    addProductToSum(sum, cur, RealAlgebraicNumber(Integer(negate ? -1 : 1)));
  }
}

void addToSumNoMixed(Sum& sum, TNode n, bool negate)
{
  n = removeToReal(n);
  if (n.getKind() != kind::ADD)
  {
    addToSum(sum, n, negate);
    return;
  }
  for (TNode c : n)
  {
    addToSum(sum, removeToReal(c), negate);
  }
}

void addMonomialToSum(Sum& sum, TNode n, RealAlgebraicNumber& multiplicity)
{
  std::vector<Node> leaves;
  addToProduct(leaves, multiplicity, n);
  addToSum(sum, mkNonlinearMult(n.getNodeManager(), leaves), multiplicity);
}

bool isIntegral(const Sum& sum)
{
  for (const auto& entry : sum)
  {
    if (!entry.second.isRational() || hasNonIntegralLeaf(entry.first))
    {
      return false;
    }
  }
  return true;
}

Node collectSum(NodeManager* nm, const Sum& sum)
{
  if (sum.empty())
  {
    return nm->mkConstInt(Rational(0));
  }
  std::vector<Node> summands;
  summands.reserve(sum.size());
  for (const auto& entry : sum)
  {
    summands.push_back(mkMultTerm(entry.second, entry.first));
  }
  return summands.size() == 1 ? summands[0] : nm->mkNode(kind::ADD, summands);
}

Node distributeMultiplication(NodeManager* nm,
                              const std::vector<TNode>& factors,
                              ResourceManager* rm)
{
  RealAlgebraicNumber base(Integer(1));
  std::vector<Node> leaves;
  Sum sum;
  sum.emplace(nm->mkConstInt(Rational(1)), RealAlgebraicNumber(Integer(1)));
  for (TNode f : factors)
  {
    if (f.getKind() != kind::ADD)
    {
      addToProduct(leaves, base, f);
      continue;
    }
    Sum next;
    for (const auto& entry : sum)
    {
      for (TNode ch : f)
      {
        if (outOfBudget(rm))
        {
          return Node::null();
        }
        RealAlgebraicNumber t = entry.second;
        if (ch.isConst())
        {
          t *= RealAlgebraicNumber(ch.getConst<Rational>());
          addToSum(next, entry.first, t);
        }
        else if (ch.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
        {
          t *= ranOf(ch);
          addToSum(next, entry.first, t);
        }
        else
        {
          std::vector<Node> product;
          addToProduct(product, t, entry.first);
          addToProduct(product, t, ch);
          std::sort(product.begin(), product.end(), LeafNodeComparator());
          addToSum(next, mkNonlinearMult(nm, product), t);
        }
      }
    }
    sum = std::move(next);
  }
  if (sum.empty())
  {
    return nm->mkConstInt(Rational(0));
  }
  std::vector<Node> summands;
  for (const auto& entry : sum)
  {
    RealAlgebraicNumber t = entry.second * base;
    std::vector<Node> product = leaves;
    addToProduct(product, t, entry.first);
    summands.push_back(mkMultTerm(nm, t, std::move(product)));
  }
  return summands.size() == 1 ? summands[0] : nm->mkNode(kind::ADD, summands);
}

Node mkNonlinearMult(NodeManager* nm, const std::vector<Node>& leaves)
{
  switch (leaves.size())
  {
    case 0: return nm->mkConstInt(Rational(1));
    case 1: return leaves[0];
    default: return nm->mkNode(kind::NONLINEAR_MULT, leaves);
  }
}

Node mkMultTerm(const Rational& c, TNode m)
{
  NodeManager* nm = m.getNodeManager();
  if (m.isConst())
  {
    return nm->mkRealAlgebraicNumber(
        RealAlgebraicNumber(c * m.getConst<Rational>()));
  }
  if (c.isOne())
  {
    return m;
  }
  return nm->mkNode(kind::MULT,
                    nm->mkRealAlgebraicNumber(RealAlgebraicNumber(c)),
                    m);
}

Node mkMultTerm(const RealAlgebraicNumber& c, TNode m)
{
  if (c.isRational())
  {
    return mkMultTerm(c.toRational(), m);
  }
  NodeManager* nm = m.getNodeManager();
  if (m.isConst())
  {
    return nm->mkRealAlgebraicNumber(
        c * RealAlgebraicNumber(m.getConst<Rational>()));
  }
  std::vector<Node> children{nm->mkRealAlgebraicNumber(c)};
  if (m.getKind() == kind::MULT || m.getKind() == kind::NONLINEAR_MULT)
  {
    children.insert(children.end(), m.begin(), m.end());
  }
  else
  {
    children.push_back(m);
  }
  return nm->mkNode(kind::NONLINEAR_MULT, children);
}

Node mkMultTerm(NodeManager* nm,
                const RealAlgebraicNumber& c,
                std::vector<Node>&& leaves)
{
  if (leaves.empty())
  {
    return nm->mkRealAlgebraicNumber(c);
  }
  if (c.isRational())
  {
    std::sort(leaves.begin(), leaves.end(), LeafNodeComparator());
    return mkMultTerm(c.toRational(), mkNonlinearMult(nm, leaves));
  }
  leaves.push_back(nm->mkRealAlgebraicNumber(c));
  std::sort(leaves.begin(), leaves.end(), LeafNodeComparator());
  return nm->mkNode(kind::NONLINEAR_MULT, leaves);
}

TNode removeToReal(TNode n)
{
  return n.getKind() == kind::TO_REAL ? n[0] : n;
}

Node ensureReal(TNode n)
{
  if (!n.getType().isInteger())
  {
    return n;
  }
  NodeManager* nm = n.getNodeManager();
  if (n.isConst())
  {
    return nm->mkConstReal(n.getConst<Rational>());
  }
  return nm->mkNode(kind::TO_REAL, n);
}

Node maybeEnsureReal(const TypeNode& t, TNode n)
{
  return t.isReal() ? ensureReal(n) : Node(n);
}

Node mkConst(NodeManager* nm, const Integer& i)
{
  return nm->mkConstInt(Rational(i));
}

std::ostream& operator<<(std::ostream& os, const Sum& sum)
{
  bool first = true;
  for (const auto& entry : sum)
  {
    if (!first)
    {
      os << " + ";
    }
    first = false;
    os << entry.second;
    if (!entry.first.isConst())
    {
      os << "*" << entry.first;
    }
  }
  return os;
}

}  // namespace tovra::internal::theory::arith::rewriter
