#include "theory/arith/rewriter/rewrite_atom.h"

#include "expr/node_manager.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::rewriter {

namespace {

template <typename T>
bool evaluateRelation(Kind rel, const T& l, const T& r)
{
  switch (rel)
  {
    case kind::EQUAL: return l == r;
    case kind::DISTINCT: return l != r;
    case kind::LT: return l < r;
    case kind::LEQ: return l <= r;
    case kind::GT: return l > r;
    case kind::GEQ: return l >= r;
    default: Unreachable(); return false;
  }
}

/** The number of a constant or of a REAL_ALGEBRAIC_NUMBER term. */
RealAlgebraicNumber numberOf(TNode n)
{
  if (n.isConst())
  {
    return RealAlgebraicNumber(n.getConst<Rational>());
  }
  return n.getOperator().getConst<RealAlgebraicNumber>();
}

bool isNumber(TNode n)
{
  return n.isConst() || n.getKind() == kind::REAL_ALGEBRAIC_NUMBER;
}

/**
 * Scales the sum so that its non-constant coefficients are coprime
 * integers, the first of them positive when followSign is set; answers
 * whether the factor was negative.
 */
bool normalizeGCDLCM(Sum& sum, bool followSign)
{
  Integer lcm(1);
  Integer gcd(0);
  const RealAlgebraicNumber* first = nullptr;
  for (const auto& entry : sum)
  {
    if (entry.first.isConst())
    {
      continue;
    }
    Rational r = entry.second.toRational();
    if (first == nullptr)
    {
      first = &entry.second;
      gcd = r.getNumerator().abs();
    }
    else
    {
      gcd = gcd.gcd(r.getNumerator());
    }
    lcm = lcm.lcm(r.getDenominator());
  }
  if (first == nullptr)
  {
    return false;
  }
  Rational f(lcm, gcd);
  bool negated = followSign && first->sgn() < 0;
  if (negated)
  {
    f = -f;
  }
  RealAlgebraicNumber factor(f);
  for (auto& entry : sum)
  {
    entry.second *= factor;
  }
  return negated;
}

/** Removes and answers the coefficient of the constant entry (0 without). */
RealAlgebraicNumber removeConstant(Sum& sum)
{
  RealAlgebraicNumber c;
  if (!sum.empty() && sum.begin()->first.isConst())
  {
    c = sum.begin()->second;
    sum.erase(sum.begin());
  }
  return c;
}

}  // namespace

std::optional<bool> tryEvaluateRelation(Kind rel, TNode left, TNode right)
{
  if (left.isConst() && right.isConst())
  {
    return evaluateRelation(
        rel, left.getConst<Rational>(), right.getConst<Rational>());
  }
  if (isNumber(left) && isNumber(right))
  {
    return evaluateRelation(rel, numberOf(left), numberOf(right));
  }
  return {};
}

std::optional<bool> tryEvaluateRelationReflexive(Kind rel,
                                                 TNode left,
                                                 TNode right)
{
  if (left != right)
  {
    return {};
  }
  switch (rel)
  {
    case kind::EQUAL:
    case kind::LEQ:
    case kind::GEQ: return true;
    case kind::DISTINCT:
    case kind::LT:
    case kind::GT: return false;
    default: return {};
  }
}

Node buildRelation(Kind kind, Node left, Node right, bool negate)
{
  NodeManager* nm = left.getNodeManager();
  if (std::optional<bool> v = tryEvaluateRelation(kind, left, right))
  {
    return nm->mkConst(*v != negate);
  }
  Node rel = nm->mkNode(kind, left, right);
  return negate ? rel.notNode() : rel;
}

Node buildIntegerEquality(NodeManager* nm, Sum&& sum)
{
  normalizeGCDLCM(sum, false);
  auto constant = sum.begin();
  if (constant != sum.end() && constant->first.isConst()
      && !constant->second.toRational().isIntegral())
  {
    return nm->mkConst(false);
  }
  auto lead = sum.end();
  for (auto it = sum.begin(); it != sum.end(); ++it)
  {
    if (it->first.isConst())
    {
      continue;
    }
    if (lead == sum.end()
        || it->second.toRational().absCmp(lead->second.toRational()) < 0)
    {
      lead = it;
    }
  }
  Node leadMono = nm->mkConstInt(Rational(1));
  Rational leadCoeff(0);
  if (lead != sum.end())
  {
    leadMono = lead->first;
    leadCoeff = lead->second.toRational();
    sum.erase(lead);
  }
  if (leadCoeff.sgn() < 0)
  {
    leadCoeff = -leadCoeff;
  }
  else
  {
    for (auto& entry : sum)
    {
      entry.second = -entry.second;
    }
  }
  return buildRelation(
      kind::EQUAL, mkMultTerm(leadCoeff, leadMono), collectSum(nm, sum));
}

Node buildRealEquality(NodeManager* nm, Sum&& sum)
{
  auto lead = sum.begin();
  if (lead != sum.end() && lead->first.isConst())
  {
    ++lead;
  }
  if (lead == sum.end())
  {
    return buildRelation(kind::EQUAL, nm->mkConstInt(Rational(0)),
                         collectSum(nm, sum));
  }
  Node leadMono = lead->first;
  RealAlgebraicNumber divisor = -lead->second;
  sum.erase(lead);
  for (auto& entry : sum)
  {
    entry.second = entry.second / divisor;
  }
  Node rest = collectSum(nm, sum);
  Node realMono = ensureReal(leadMono);
  Node realRest = ensureReal(rest);
  if (realMono == leadMono || realRest == rest)
  {
    return buildRelation(kind::EQUAL, realMono, realRest);
  }
  return buildRelation(kind::EQUAL, leadMono, rest);
}

Node buildIntegerInequality(NodeManager* nm, Sum&& sum, Kind k)
{
  bool negated = normalizeGCDLCM(sum, true);
  Rational r = -removeConstant(sum).toRational();
  bool strict = (k == kind::GT) != negated;
  Integer bound = strict && r.isIntegral() ? r.getNumerator() + Integer(1)
                                           : r.ceiling();
  return buildRelation(
      kind::GEQ, collectSum(nm, sum), nm->mkConstInt(Rational(bound)), negated);
}

Node buildRealInequality(NodeManager* nm, Sum&& sum, Kind k)
{
  if (sum.size() == 1)
  {
    sum.begin()->second = RealAlgebraicNumber(
        Integer(sum.begin()->second.sgn() > 0 ? 1 : -1));
  }
  else if (!sum.empty())
  {
    auto lead = sum.begin();
    if (lead->first.isConst())
    {
      ++lead;
    }
    RealAlgebraicNumber a =
        lead->second.sgn() < 0 ? -lead->second : lead->second;
    if (!a.isOne())
    {
      for (auto& entry : sum)
      {
        entry.second = entry.second / a;
      }
    }
  }
  Node rhs = nm->mkRealAlgebraicNumber(-removeConstant(sum));
  return buildRelation(k, collectSum(nm, sum), rhs);
}

std::pair<Node, Node> decomposeSum(NodeManager* nm,
                                   Sum&& sum,
                                   bool& negated,
                                   bool followSign)
{
  negated = normalizeGCDLCM(sum, followSign);
  Rational c = removeConstant(sum).toRational();
  return {collectSum(nm, sum), nm->mkConstReal(c)};
}

std::pair<Node, Node> decomposeSum(NodeManager* nm, Sum&& sum)
{
  bool negated;
  return decomposeSum(nm, std::move(sum), negated, false);
}

std::pair<Node, Node> decomposeRelation(NodeManager* nm,
                                        const Node& left,
                                        const Node& right)
{
  Sum sum;
  addToSum(sum, removeToReal(left));
  addToSum(sum, removeToReal(right), true);
  normalizeGCDLCM(sum, false);
  Rational c = removeConstant(sum).toRational();
  return {collectSum(nm, sum), nm->mkConstReal(-c)};
}

}  // namespace tovra::internal::theory::arith::rewriter
