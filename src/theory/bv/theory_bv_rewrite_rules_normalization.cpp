// The rules that normalise equalities, sums, products and negations: the
// order of the sides of an equality, the solving of an equality by
// cancelling common summands, one-bit equalities of bitwise terms,
// equalities and comparisons of extended terms with constants, and the
// flattening, collecting and distributing of sums and products.
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::bv {

template <>
bool RewriteRule<RewriteRuleId::EqConstClash>::applies(TNode t)
{
  return t.getKind() == kind::EQUAL
         && t[0].getKind() == kind::CONST_BITVECTOR
         && t[1].getKind() == kind::CONST_BITVECTOR && t[0] != t[1];
}

template <>
Node RewriteRule<RewriteRuleId::EqConstClash>::apply(TNode t)
{
  return utils::mkFalse(t.getNodeManager());
}

template <>
bool RewriteRule<RewriteRuleId::EqSelf>::applies(TNode t)
{
  return t.getKind() == kind::EQUAL && t[0] == t[1];
}

template <>
Node RewriteRule<RewriteRuleId::EqSelf>::apply(TNode t)
{
  return utils::mkTrue(t.getNodeManager());
}

template <>
bool RewriteRule<RewriteRuleId::EqOrderById>::applies(TNode t)
{
  return t.getKind() == kind::EQUAL && t[1] < t[0];
}

template <>
Node RewriteRule<RewriteRuleId::EqOrderById>::apply(TNode t)
{
  return t[1].eqNode(t[0]);
}

namespace {

using CoefMap = std::map<Node, BitVector>;

void addToCoefMap(CoefMap& map, TNode term, const BitVector& coef)
{
  auto it = map.find(term);
  if (it == map.end())
  {
    map.emplace(term, coef);
  }
  else
  {
    it->second = it->second + coef;
  }
}

/**
 * Adds a summand to a side: a constant to its constant, a negation, a
 * difference or a product with a constant coefficient to its map.
 */
void updateCoefMap(TNode t, uint32_t size, CoefMap& map, BitVector& constant)
{
  BitVector one = BitVector::mkOne(size);
  BitVector minusOne = BitVector::mkOnes(size);
  switch (t.getKind())
  {
    case kind::CONST_BITVECTOR:
      constant = constant + t.getConst<BitVector>();
      break;
    case kind::BITVECTOR_NEG: addToCoefMap(map, t[0], minusOne); break;
    case kind::BITVECTOR_SUB:
      addToCoefMap(map, t[0], one);
      addToCoefMap(map, t[1], minusOne);
      break;
    case kind::BITVECTOR_MULT:
    {
      size_t nc = t.getNumChildren();
      BitVector coef = one;
      Node term = t;
      if (t[nc - 1].getKind() == kind::CONST_BITVECTOR)
      {
        coef = t[nc - 1].getConst<BitVector>();
        if (nc == 2)
        {
          term = t[0];
        }
        else
        {
          std::vector<Node> factors(t.begin(), t.end() - 1);
          term = t.getNodeManager()->mkNode(kind::BITVECTOR_MULT, factors);
        }
      }
      if (term.getKind() == kind::BITVECTOR_NEG)
      {
        addToCoefMap(map, term[0], -coef);
      }
      else if (term.getKind() == kind::BITVECTOR_SUB)
      {
        addToCoefMap(map, term[0], coef);
        addToCoefMap(map, term[1], -coef);
      }
      else
      {
        addToCoefMap(map, term, coef);
      }
      break;
    }
    default: addToCoefMap(map, t, one); break;
  }
}

/** Appends the summand coef * term; nothing for a zero coefficient. */
void addToChildren(TNode term,
                   uint32_t size,
                   const BitVector& coef,
                   std::vector<Node>& children)
{
  NodeManager* nm = term.getNodeManager();
  if (coef == BitVector::mkZero(size))
  {
    return;
  }
  if (coef == BitVector::mkOne(size))
  {
    children.push_back(term);
  }
  else if (coef == BitVector::mkOnes(size))
  {
    children.push_back(NodeManager::mkNode(kind::BITVECTOR_NEG, term));
  }
  else if (term.getKind() == kind::BITVECTOR_MULT)
  {
    std::vector<Node> factors(term.begin(), term.end());
    factors.push_back(utils::mkConst(nm, coef));
    children.push_back(nm->mkNode(kind::BITVECTOR_MULT, factors));
  }
  else
  {
    children.push_back(NodeManager::mkNode(
        kind::BITVECTOR_MULT, term, utils::mkConst(nm, coef)));
  }
}

bool isVariable(TNode t)
{
  return t.getMetaKind() == kind::metakind::VARIABLE;
}

/** Feeds a side of an equality, summand by summand, to its map. */
void addSide(TNode side, uint32_t size, CoefMap& map, BitVector& constant)
{
  if (side.getKind() == kind::BITVECTOR_ADD)
  {
    for (const TNode& c : side)
    {
      updateCoefMap(c, size, map, constant);
    }
  }
  else
  {
    updateCoefMap(side, size, map, constant);
  }
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::EqSolve>::applies(TNode t)
{
  if (t.getKind() != kind::EQUAL || !t[0].getType().isBitVector())
  {
    return false;
  }
  TNode a = t[0];
  TNode b = t[1];
  if (isVariable(a) && !expr::hasSubterm(b, a))
  {
    return false;
  }
  if (!isVariable(b))
  {
    return true;
  }
  return expr::hasSubterm(a, b);
}

template <>
Node RewriteRule<RewriteRuleId::EqSolve>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  TNode a = t[0];
  TNode b = t[1];
  uint32_t size = utils::getSize(a);
  BitVector zero = BitVector::mkZero(size);
  if (a.getKind() == kind::BITVECTOR_NOT && a[0] == b)
  {
    return utils::mkFalse(nm);
  }
  CoefMap leftMap, rightMap;
  BitVector leftConst = zero;
  BitVector rightConst = zero;
  addSide(a, size, leftMap, leftConst);
  if (b.getKind() == kind::BITVECTOR_NOT && b[0] == a)
  {
    return utils::mkFalse(nm);
  }
  addSide(b, size, rightMap, rightConst);

  bool changed = false;
  std::vector<Node> left, right;
  auto il = leftMap.begin();
  auto ir = rightMap.begin();
  while (il != leftMap.end() || ir != rightMap.end())
  {
    if (ir == rightMap.end() || (il != leftMap.end() && il->first < ir->first))
    {
      addToChildren(il->first, size, il->second, left);
      ++il;
    }
    else if (il == leftMap.end() || ir->first < il->first)
    {
      addToChildren(ir->first, size, ir->second, right);
      ++ir;
    }
    else
    {
      changed = true;
      const BitVector& p = il->second;
      const BitVector& q = ir->second;
      if (p > q)
      {
        addToChildren(il->first, size, p - q, left);
      }
      else if (q > p)
      {
        addToChildren(il->first, size, q - p, right);
      }
      ++il;
      ++ir;
    }
  }

  if (rightConst != zero)
  {
    changed = changed || leftConst != zero;
    rightConst = rightConst - leftConst;
    leftConst = zero;
    if (rightConst != zero)
    {
      right.push_back(utils::mkConst(nm, rightConst));
    }
  }
  else if (leftConst != zero)
  {
    left.push_back(utils::mkConst(nm, leftConst));
  }

  if (right.empty() && leftConst != zero)
  {
    if (left.size() == 1)
    {
      return utils::mkFalse(nm);
    }
    right.push_back(utils::mkConst(nm, -leftConst));
    left.pop_back();
    changed = true;
  }

  Node newLeft;
  if (left.empty())
  {
    if (rightConst == zero)
    {
      newLeft = utils::mkZero(nm, size);
    }
    else
    {
      if (right.size() == 1)
      {
        return utils::mkFalse(nm);
      }
      newLeft = utils::mkConst(nm, -rightConst);
      right.pop_back();
      changed = true;
    }
  }
  else
  {
    newLeft = utils::mkNaryNode(nm, kind::BITVECTOR_ADD, left);
  }
  Node newRight = right.empty()
                      ? utils::mkZero(nm, size)
                      : utils::mkNaryNode(nm, kind::BITVECTOR_ADD, right);
  if (!changed)
  {
    return t;
  }
  if (newLeft == newRight)
  {
    return utils::mkTrue(nm);
  }
  return newLeft < newRight ? newRight.eqNode(newLeft)
                            : newLeft.eqNode(newRight);
}

namespace {

bool isBitwiseEqKind(Kind k)
{
  switch (k)
  {
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_COMP:
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_NOT:
    case kind::BITVECTOR_NAND:
    case kind::BITVECTOR_NOR:
    case kind::BITVECTOR_NEG: return true;
    default: return false;
  }
}

/** k over (= t_i c) for every child t_i of t. */
Node mkNodeKind(Kind k, TNode t, TNode c)
{
  std::vector<Node> eqs;
  for (const TNode& child : t)
  {
    eqs.push_back(child.eqNode(c));
  }
  return t.getNodeManager()->mkNode(k, eqs);
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::BitwiseEq>::applies(TNode t)
{
  if (t.getKind() != kind::EQUAL || !t[0].getType().isBitVector()
      || utils::getSize(t[0]) != 1)
  {
    return false;
  }
  if (t[0].getKind() == kind::CONST_BITVECTOR)
  {
    return isBitwiseEqKind(t[1].getKind());
  }
  return t[1].getKind() == kind::CONST_BITVECTOR
         && isBitwiseEqKind(t[0].getKind());
}

template <>
Node RewriteRule<RewriteRuleId::BitwiseEq>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  bool constFirst = t[0].getKind() == kind::CONST_BITVECTOR;
  TNode c = constFirst ? t[0] : t[1];
  TNode term = constFirst ? t[1] : t[0];
  bool one = utils::isOne(c);
  Node b0 = utils::mkZero(nm, 1);
  Node b1 = utils::mkOne(nm, 1);
  switch (term.getKind())
  {
    case kind::BITVECTOR_AND:
      return one ? mkNodeKind(kind::AND, term, b1)
                 : mkNodeKind(kind::OR, term, b0);
    case kind::BITVECTOR_OR:
      return one ? mkNodeKind(kind::OR, term, b1)
                 : mkNodeKind(kind::AND, term, b0);
    case kind::BITVECTOR_NAND:
      return one ? mkNodeKind(kind::OR, term, b0)
                 : mkNodeKind(kind::AND, term, b1);
    case kind::BITVECTOR_NOR:
      return one ? mkNodeKind(kind::AND, term, b0)
                 : mkNodeKind(kind::OR, term, b1);
    case kind::BITVECTOR_COMP:
    {
      Node eq = term[0].eqNode(term[1]);
      return one ? eq : eq.notNode();
    }
    case kind::BITVECTOR_NOT: return term[0].eqNode(one ? b0 : b1);
    case kind::BITVECTOR_NEG: return term[0].eqNode(c);
    default: Unreachable();
  }
}

namespace {

/** Whether t equates an extension of kind k with a constant. */
bool isExtConstEquality(TNode t, Kind k)
{
  return t.getKind() == kind::EQUAL
         && ((t[0].getKind() == k && t[1].isConst())
             || (t[1].getKind() == k && t[0].isConst()));
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::SignExtendEqConst>::applies(TNode t)
{
  return isExtConstEquality(t, kind::BITVECTOR_SIGN_EXTEND);
}

template <>
Node RewriteRule<RewriteRuleId::SignExtendEqConst>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  bool extFirst = t[0].getKind() == kind::BITVECTOR_SIGN_EXTEND;
  TNode x = extFirst ? t[0][0] : t[1][0];
  const BitVector& c = (extFirst ? t[1] : t[0]).getConst<BitVector>();
  uint32_t n = c.getSize();
  uint32_t m = utils::getSize(x);
  BitVector hi = c.extract(n - 1, m - 1);
  if (hi != BitVector::mkZero(hi.getSize())
      && hi != BitVector::mkOnes(hi.getSize()))
  {
    return utils::mkFalse(nm);
  }
  return x.eqNode(utils::mkConst(nm, c.extract(m - 1, 0)));
}

template <>
bool RewriteRule<RewriteRuleId::ZeroExtendEqConst>::applies(TNode t)
{
  return isExtConstEquality(t, kind::BITVECTOR_ZERO_EXTEND);
}

template <>
Node RewriteRule<RewriteRuleId::ZeroExtendEqConst>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  bool extFirst = t[0].getKind() == kind::BITVECTOR_ZERO_EXTEND;
  TNode x = extFirst ? t[0][0] : t[1][0];
  const BitVector& c = (extFirst ? t[1] : t[0]).getConst<BitVector>();
  uint32_t n = c.getSize();
  uint32_t m = utils::getSize(x);
  // An extension by 0 bits has no high part, which counts as zero.
  if (n > m && c.extract(n - 1, m) != BitVector::mkZero(n - m))
  {
    return utils::mkFalse(nm);
  }
  return x.eqNode(utils::mkConst(nm, c.extract(m - 1, 0)));
}

template <>
bool RewriteRule<RewriteRuleId::UltAddOne>::applies(TNode t)
{
  if (t.getKind() != kind::BITVECTOR_ULT)
  {
    return false;
  }
  TNode s = t[1];
  if (s.getKind() != kind::BITVECTOR_ADD || s.getNumChildren() != 2)
  {
    return false;
  }
  bool c0 = s[0].getKind() == kind::CONST_BITVECTOR;
  bool c1 = s[1].getKind() == kind::CONST_BITVECTOR;
  if (c0 == c1)
  {
    return false;
  }
  TNode c = c0 ? s[0] : s[1];
  return c == utils::mkConst(t.getNodeManager(), utils::getSize(c), 1u);
}

template <>
Node RewriteRule<RewriteRuleId::UltAddOne>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  TNode x = t[0];
  TNode s = t[1];
  TNode y = s[0].getKind() == kind::CONST_BITVECTOR ? s[1] : s[0];
  Node notOnes = y.eqNode(utils::mkOnes(nm, utils::getSize(x))).notNode();
  Node notLess = NodeManager::mkNode(kind::BITVECTOR_ULT, y, x).notNode();
  return nm->mkNode(kind::AND, {notOnes, notLess});
}

template <>
bool RewriteRule<RewriteRuleId::FlattenAssoc>::applies(TNode t)
{
  Kind k = t.getKind();
  return (k == kind::BITVECTOR_AND || k == kind::BITVECTOR_OR
          || k == kind::BITVECTOR_XOR || k == kind::BITVECTOR_MULT
          || k == kind::BITVECTOR_ADD)
         && utils::hasChildOfSameKind(t);
}

template <>
Node RewriteRule<RewriteRuleId::FlattenAssoc>::apply(TNode t)
{
  Kind k = t.getKind();
  std::vector<Node> operands = utils::flattenSameKind(t, false);
  if (k == kind::BITVECTOR_ADD || k == kind::BITVECTOR_MULT)
  {
    return utils::mkNaryNode(t.getNodeManager(), k, operands);
  }
  return utils::mkSortedNode(k, operands);
}

template <>
bool RewriteRule<RewriteRuleId::AddCombineLikeTerms>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ADD;
}

template <>
Node RewriteRule<RewriteRuleId::AddCombineLikeTerms>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t size = utils::getSize(t);
  BitVector sum = BitVector::mkZero(size);
  CoefMap map;
  for (const TNode& c : t)
  {
    updateCoefMap(c, size, map, sum);
  }
  std::vector<Node> summands;
  for (const auto& [term, coef] : map)
  {
    addToChildren(term, size, coef, summands);
  }
  if (sum != BitVector::mkZero(size))
  {
    summands.push_back(utils::mkConst(nm, sum));
  }
  if (summands.size() == t.getNumChildren())
  {
    return t;
  }
  if (summands.empty())
  {
    return utils::mkZero(nm, size);
  }
  return utils::mkNaryNode(nm, kind::BITVECTOR_ADD, summands);
}

template <>
bool RewriteRule<RewriteRuleId::MultSimplify>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_MULT;
}

template <>
Node RewriteRule<RewriteRuleId::MultSimplify>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t size = utils::getSize(t);
  BitVector acc = BitVector::mkOne(size);
  BitVector zero = BitVector::mkZero(size);
  bool negate = false;
  std::vector<Node> factors;
  for (TNode c : t)
  {
    if (c.getKind() == kind::BITVECTOR_NEG)
    {
      c = c[0];
      negate = !negate;
    }
    if (c.getKind() == kind::CONST_BITVECTOR)
    {
      acc = acc * c.getConst<BitVector>();
      if (acc == zero)
      {
        return utils::mkZero(nm, size);
      }
    }
    else
    {
      factors.push_back(c);
    }
  }
  if (factors.empty())
  {
    return utils::mkConst(nm, negate ? -acc : acc);
  }
  std::sort(factors.begin(), factors.end());
  if (acc == BitVector::mkOnes(size))
  {
    negate = !negate;
  }
  else if (acc != BitVector::mkOne(size))
  {
    if (negate)
    {
      acc = -acc;
      negate = false;
    }
    factors.push_back(utils::mkConst(nm, acc));
  }
  Node res = utils::mkNaryNode(nm, kind::BITVECTOR_MULT, factors);
  if (negate && size > 1)
  {
    return NodeManager::mkNode(kind::BITVECTOR_NEG, res);
  }
  return res;
}

template <>
bool RewriteRule<RewriteRuleId::MultPow2>::applies(TNode t)
{
  if (t.getKind() != kind::BITVECTOR_MULT)
  {
    return false;
  }
  for (const TNode& c : t)
  {
    bool isNeg = false;
    if (utils::isPow2Const(c, isNeg) != 0)
    {
      return true;
    }
  }
  return false;
}

template <>
Node RewriteRule<RewriteRuleId::MultPow2>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t size = utils::getSize(t);
  uint64_t exponent = 0;
  bool negate = false;
  std::vector<Node> others;
  for (const TNode& c : t)
  {
    bool isNeg = false;
    uint32_t p = utils::isPow2Const(c, isNeg);
    if (p != 0)
    {
      exponent += p - 1;
      negate = negate != isNeg;
    }
    else
    {
      others.push_back(c);
    }
  }
  if (exponent >= size)
  {
    return utils::mkZero(nm, size);
  }
  Node base = others.empty()
                  ? utils::mkOne(nm, size)
                  : utils::mkNaryNode(nm, kind::BITVECTOR_MULT, others);
  if (negate && size > 1)
  {
    base = NodeManager::mkNode(kind::BITVECTOR_NEG, base);
  }
  if (exponent == 0)
  {
    return base;
  }
  uint32_t e = static_cast<uint32_t>(exponent);
  return utils::mkConcat(utils::mkExtract(base, size - 1 - e, 0),
                         utils::mkZero(nm, e));
}

namespace {

bool isSumKind(Kind k)
{
  return k == kind::BITVECTOR_ADD || k == kind::BITVECTOR_SUB;
}

/** The kind of s over (bvmul s_i f) for every child s_i of s. */
Node distribute(TNode s, TNode f)
{
  std::vector<Node> products;
  for (const TNode& si : s)
  {
    products.push_back(NodeManager::mkNode(kind::BITVECTOR_MULT, si, f));
  }
  return utils::mkNaryNode(s.getNodeManager(), s.getKind(), products);
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::MultDistribConst>::applies(TNode t)
{
  if (t.getKind() != kind::BITVECTOR_MULT || t.getNumChildren() != 2
      || !t[1].isConst())
  {
    return false;
  }
  Kind k = t[0].getKind();
  return k == kind::BITVECTOR_NEG || isSumKind(k);
}

template <>
Node RewriteRule<RewriteRuleId::MultDistribConst>::apply(TNode t)
{
  TNode a = t[0];
  TNode c = t[1];
  if (a.getKind() == kind::BITVECTOR_NEG)
  {
    Node negC = utils::mkConst(t.getNodeManager(), -c.getConst<BitVector>());
    return NodeManager::mkNode(kind::BITVECTOR_MULT, a[0], negC);
  }
  return distribute(a, c);
}

template <>
bool RewriteRule<RewriteRuleId::MultDistrib>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_MULT && t.getNumChildren() == 2
         && isSumKind(t[0].getKind()) != isSumKind(t[1].getKind());
}

template <>
Node RewriteRule<RewriteRuleId::MultDistrib>::apply(TNode t)
{
  bool first = isSumKind(t[0].getKind());
  return distribute(first ? t[0] : t[1], first ? t[1] : t[0]);
}

template <>
bool RewriteRule<RewriteRuleId::NegConstFold>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_NEG && utils::isBvConstTerm(t);
}

template <>
Node RewriteRule<RewriteRuleId::NegConstFold>::apply(TNode t)
{
  return utils::mkConst(t.getNodeManager(), -t[0].getConst<BitVector>());
}

template <>
bool RewriteRule<RewriteRuleId::NegNegCancel>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_NEG
         && t[0].getKind() == kind::BITVECTOR_NEG;
}

template <>
Node RewriteRule<RewriteRuleId::NegNegCancel>::apply(TNode t)
{
  return t[0][0];
}

template <>
bool RewriteRule<RewriteRuleId::NegSub>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_NEG
         && t[0].getKind() == kind::BITVECTOR_SUB;
}

template <>
Node RewriteRule<RewriteRuleId::NegSub>::apply(TNode t)
{
  return NodeManager::mkNode(kind::BITVECTOR_SUB, t[0][1], t[0][0]);
}

template <>
bool RewriteRule<RewriteRuleId::NegAdd>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_NEG
         && t[0].getKind() == kind::BITVECTOR_ADD;
}

template <>
Node RewriteRule<RewriteRuleId::NegAdd>::apply(TNode t)
{
  std::vector<Node> negated;
  for (const TNode& c : t[0])
  {
    negated.push_back(NodeManager::mkNode(kind::BITVECTOR_NEG, c));
  }
  return utils::mkNaryNode(t.getNodeManager(), kind::BITVECTOR_ADD, negated);
}

template <>
bool RewriteRule<RewriteRuleId::NegMultConst>::applies(TNode t)
{
  if (t.getKind() != kind::BITVECTOR_NEG
      || t[0].getKind() != kind::BITVECTOR_MULT)
  {
    return false;
  }
  TNode m = t[0];
  return m[m.getNumChildren() - 1].isConst();
}

template <>
Node RewriteRule<RewriteRuleId::NegMultConst>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  TNode m = t[0];
  std::vector<Node> factors(m.begin(), m.end());
  factors.back() = utils::mkConst(nm, -factors.back().getConst<BitVector>());
  return nm->mkNode(kind::BITVECTOR_MULT, factors);
}

}  // namespace tovra::internal::theory::bv
