// The rules of the bitwise connectives, the negation, the bit-vector
// if-then-else, the one-bit equality test, the bit predicate, the symbolic
// constant and the eager atom.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node_manager.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"
#include "util/rational.h"

namespace tovra::internal::theory::bv {

namespace {

/** Plain and negated occurrences of a term among the children. */
struct Count
{
  uint32_t plain = 0;
  uint32_t negated = 0;
};

using CountMap = std::unordered_map<TNode, Count>;

void insert(CountMap& map, TNode t, bool negated)
{
  Count& c = map[t];
  if (negated)
  {
    ++c.negated;
  }
  else
  {
    ++c.plain;
  }
}

/**
 * Sorts the children of t into the count map and the constants, folded by
 * fold into acc (which starts as the neutral element); returns whether
 * there was a constant child.
 */
template <class Fold>
bool countChildren(TNode t, CountMap& map, BitVector& acc, Fold fold)
{
  bool hasConst = false;
  for (const TNode& c : t)
  {
    if (c.getKind() == kind::BITVECTOR_NOT)
    {
      insert(map, c[0], true);
    }
    else if (c.getKind() == kind::CONST_BITVECTOR)
    {
      acc = fold(acc, c.getConst<BitVector>());
      hasConst = true;
    }
    else
    {
      insert(map, c, false);
    }
  }
  return hasConst;
}

bool isBitwise(Kind k)
{
  return k == kind::BITVECTOR_AND || k == kind::BITVECTOR_OR
         || k == kind::BITVECTOR_XOR;
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::AndOrFlattenDedup>::applies(TNode t)
{
  Kind k = t.getKind();
  return (k == kind::BITVECTOR_AND || k == kind::BITVECTOR_OR)
         && utils::hasChildOfSameKind(t);
}

template <>
Node RewriteRule<RewriteRuleId::AndOrFlattenDedup>::apply(TNode t)
{
  std::vector<Node> operands = utils::flattenSameKind(t, true);
  return utils::mkSortedNode(t.getKind(), operands);
}

template <>
bool RewriteRule<RewriteRuleId::AndSimplify>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_AND;
}

template <>
Node RewriteRule<RewriteRuleId::AndSimplify>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t size = utils::getSize(t);
  BitVector ones = BitVector::mkOnes(size);
  BitVector acc = ones;
  CountMap map;
  countChildren(t, map, acc, [](const BitVector& a, const BitVector& b) {
    return a & b;
  });
  if (acc == BitVector::mkZero(size))
  {
    return utils::mkZero(nm, size);
  }
  std::vector<Node> kept;
  if (acc != ones)
  {
    kept.push_back(utils::mkConst(nm, acc));
  }
  for (const auto& [term, count] : map)
  {
    if (count.plain > 0 && count.negated > 0)
    {
      return utils::mkZero(nm, size);
    }
    kept.push_back(count.negated > 0
                       ? NodeManager::mkNode(kind::BITVECTOR_NOT, term)
                       : Node(term));
  }
  if (kept.empty())
  {
    return utils::mkOnes(nm, size);
  }
  return utils::mkSortedNode(kind::BITVECTOR_AND, kept);
}

template <>
bool RewriteRule<RewriteRuleId::OrSimplify>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_OR;
}

template <>
Node RewriteRule<RewriteRuleId::OrSimplify>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t size = utils::getSize(t);
  BitVector zero = BitVector::mkZero(size);
  BitVector acc = zero;
  CountMap map;
  countChildren(t, map, acc, [](const BitVector& a, const BitVector& b) {
    return a | b;
  });
  if (acc == BitVector::mkOnes(size))
  {
    return utils::mkOnes(nm, size);
  }
  std::vector<Node> kept;
  if (acc != zero)
  {
    kept.push_back(utils::mkConst(nm, acc));
  }
  for (const auto& [term, count] : map)
  {
    if (count.plain > 0 && count.negated > 0)
    {
      return utils::mkOnes(nm, size);
    }
    kept.push_back(count.negated > 0
                       ? NodeManager::mkNode(kind::BITVECTOR_NOT, term)
                       : Node(term));
  }
  if (kept.empty())
  {
    return utils::mkZero(nm, size);
  }
  return utils::mkSortedNode(kind::BITVECTOR_OR, kept);
}

template <>
bool RewriteRule<RewriteRuleId::XorSimplify>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_XOR;
}

template <>
Node RewriteRule<RewriteRuleId::XorSimplify>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  uint32_t size = utils::getSize(t);
  BitVector acc = BitVector::mkZero(size);
  CountMap map;
  bool hasConst =
      countChildren(t, map, acc, [](const BitVector& a, const BitVector& b) {
        return a ^ b;
      });
  std::vector<Node> kept;
  uint32_t pairs = 0;
  for (const auto& [term, count] : map)
  {
    bool plainOdd = count.plain % 2 == 1;
    bool negOdd = count.negated % 2 == 1;
    if (plainOdd && negOdd)
    {
      ++pairs;
    }
    else if (plainOdd)
    {
      kept.push_back(term);
    }
    else if (negOdd)
    {
      kept.push_back(NodeManager::mkNode(kind::BITVECTOR_NOT, term));
    }
  }
  // x and (bvnot x) cancel to all ones.
  if (pairs > 0 || hasConst)
  {
    BitVector c = pairs % 2 == 1 ? BitVector::mkOnes(size)
                                 : BitVector::mkZero(size);
    if (hasConst)
    {
      c = c ^ acc;
    }
    kept.push_back(utils::mkConst(nm, c));
  }
  if (kept.empty())
  {
    return utils::mkZero(nm, size);
  }
  return utils::mkSortedNode(kind::BITVECTOR_XOR, kept);
}

namespace {

/** Whether t has a child that is c and one that is not. */
bool hasChildAndOther(TNode t, TNode c)
{
  bool found = false;
  bool other = false;
  for (const TNode& child : t)
  {
    found = found || child == c;
    other = other || child != c;
  }
  return found && other;
}

}  // namespace

// Some other child remains: removing every child would leave no term.
template <>
bool RewriteRule<RewriteRuleId::XorZero>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_XOR
         && hasChildAndOther(
             t, utils::mkZero(t.getNodeManager(), utils::getSize(t)));
}

template <>
Node RewriteRule<RewriteRuleId::XorZero>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  Node zero = utils::mkZero(nm, utils::getSize(t));
  std::vector<Node> rest;
  for (const TNode& c : t)
  {
    if (c != zero)
    {
      rest.push_back(c);
    }
  }
  return utils::mkNaryNode(nm, kind::BITVECTOR_XOR, rest);
}

template <>
bool RewriteRule<RewriteRuleId::XorOnes>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_XOR
         && hasChildAndOther(
             t, utils::mkOnes(t.getNodeManager(), utils::getSize(t)));
}

template <>
Node RewriteRule<RewriteRuleId::XorOnes>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  Node ones = utils::mkOnes(nm, utils::getSize(t));
  std::vector<Node> rest;
  uint32_t count = 0;
  for (const TNode& c : t)
  {
    if (c == ones)
    {
      ++count;
    }
    else
    {
      rest.push_back(c);
    }
  }
  Node r = utils::mkNaryNode(nm, kind::BITVECTOR_XOR, rest);
  return count % 2 == 0 ? r : NodeManager::mkNode(kind::BITVECTOR_NOT, r);
}

namespace {

/** The first concatenation child of t; null without one. */
TNode firstConcat(TNode t)
{
  for (const TNode& c : t)
  {
    if (c.getKind() == kind::BITVECTOR_CONCAT)
    {
      return c;
    }
  }
  return TNode::null();
}

bool isZeroOneOnes(TNode c)
{
  return utils::isZero(c) || utils::isOne(c) || utils::isOnes(c);
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::AndOrXorConcatPullup>::applies(TNode t)
{
  if (!isBitwise(t.getKind()))
  {
    return false;
  }
  TNode concat = firstConcat(t);
  if (concat.isNull())
  {
    return false;
  }
  for (const TNode& c : concat)
  {
    if (c.getKind() == kind::CONST_BITVECTOR)
    {
      return isZeroOneOnes(c);
    }
  }
  return false;
}

template <>
Node RewriteRule<RewriteRuleId::AndOrXorConcatPullup>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  Kind k = t.getKind();
  uint32_t n = utils::getSize(t);
  TNode concat = firstConcat(t);
  std::vector<Node> others;
  bool skipped = false;
  for (const TNode& c : t)
  {
    if (!skipped && c == concat)
    {
      skipped = true;
      continue;
    }
    others.push_back(c);
  }
  Node z = utils::mkNaryNode(nm, k, others);
  size_t pos = 0;
  while (!isZeroOneOnes(concat[pos]))
  {
    ++pos;
  }
  std::vector<Node> prefix(concat.begin(), concat.begin() + pos);
  std::vector<Node> suffix(concat.begin() + pos + 1, concat.end());
  uint32_t a = 0;
  uint32_t b = 0;
  Node p, s;
  if (!prefix.empty())
  {
    p = utils::mkConcat(prefix);
    a = utils::getSize(p);
  }
  if (!suffix.empty())
  {
    s = utils::mkConcat(suffix);
    b = utils::getSize(s);
  }
  std::vector<Node> pieces;
  if (a > 0)
  {
    pieces.push_back(
        NodeManager::mkNode(k, utils::mkExtract(z, n - 1, n - a), p));
  }
  pieces.push_back(NodeManager::mkNode(
      k, utils::mkExtract(z, n - a - 1, b), concat[pos]));
  if (b > 0)
  {
    pieces.push_back(
        NodeManager::mkNode(k, utils::mkExtract(z, b - 1, 0), s));
  }
  return utils::mkConcat(pieces);
}

namespace {

/** The first constant child of t; null without one. */
TNode firstConst(TNode t)
{
  for (const TNode& c : t)
  {
    if (c.getKind() == kind::CONST_BITVECTOR)
    {
      return c;
    }
  }
  return TNode::null();
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::BitwiseSlicing>::applies(TNode t)
{
  if (!isBitwise(t.getKind()) || utils::getSize(t) == 1)
  {
    return false;
  }
  TNode c = firstConst(t);
  return !c.isNull() && !utils::isZero(c) && !utils::isOnes(c);
}

template <>
Node RewriteRule<RewriteRuleId::BitwiseSlicing>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  Kind k = t.getKind();
  TNode c = firstConst(t);
  std::vector<Node> others;
  bool skipped = false;
  for (const TNode& child : t)
  {
    if (!skipped && child == c)
    {
      skipped = true;
      continue;
    }
    others.push_back(child);
  }
  Node rest = utils::mkNaryNode(nm, k, others);
  const BitVector& value = c.getConst<BitVector>();
  uint32_t n = utils::getSize(t);
  std::vector<Node> pieces;
  uint32_t high = n - 1;
  for (uint32_t i = n - 1; i-- > 0;)
  {
    if (value.isBitSet(i) != value.isBitSet(high))
    {
      pieces.push_back(
          NodeManager::mkNode(k,
                              utils::mkExtract(c, high, i + 1),
                              utils::mkExtract(rest, high, i + 1)));
      high = i;
    }
  }
  pieces.push_back(NodeManager::mkNode(
      k, utils::mkExtract(c, high, 0), utils::mkExtract(rest, high, 0)));
  return utils::mkConcat(pieces);
}

template <>
bool RewriteRule<RewriteRuleId::NotIdemp>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_NOT
         && t[0].getKind() == kind::BITVECTOR_NOT;
}

template <>
Node RewriteRule<RewriteRuleId::NotIdemp>::apply(TNode t)
{
  TNode cur = t[0][0];
  while (cur.getKind() == kind::BITVECTOR_NOT
         && cur[0].getKind() == kind::BITVECTOR_NOT)
  {
    cur = cur[0][0];
  }
  return cur;
}

template <>
bool RewriteRule<RewriteRuleId::NotConstEval>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_NOT && t[0].isConst();
}

template <>
Node RewriteRule<RewriteRuleId::NotConstEval>::apply(TNode t)
{
  return utils::mkConst(t.getNodeManager(), ~t[0].getConst<BitVector>());
}

template <>
bool RewriteRule<RewriteRuleId::BvIteAllConstEval>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ITE && utils::isBvConstTerm(t);
}

template <>
Node RewriteRule<RewriteRuleId::BvIteAllConstEval>::apply(TNode t)
{
  return t[0] == utils::mkOne(t.getNodeManager(), 1) ? t[1] : t[2];
}

template <>
bool RewriteRule<RewriteRuleId::BvIteConstCond>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ITE && t[0].isConst();
}

template <>
Node RewriteRule<RewriteRuleId::BvIteConstCond>::apply(TNode t)
{
  return utils::isZero(t[0]) ? t[2] : t[1];
}

template <>
bool RewriteRule<RewriteRuleId::BvIteEqualChildren>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ITE && t[1] == t[2];
}

template <>
Node RewriteRule<RewriteRuleId::BvIteEqualChildren>::apply(TNode t)
{
  return t[1];
}

// Equal branches are the business of BvIteEqualChildren.
template <>
bool RewriteRule<RewriteRuleId::BvIteWidthOneConstChildren>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ITE && utils::getSize(t[1]) == 1
         && t[1].isConst() && t[2].isConst() && t[1] != t[2];
}

template <>
Node RewriteRule<RewriteRuleId::BvIteWidthOneConstChildren>::apply(TNode t)
{
  if (utils::isOne(t[1]) && utils::isZero(t[2]))
  {
    return t[0];
  }
  return NodeManager::mkNode(kind::BITVECTOR_NOT, t[0]);
}

namespace {

/** Whether b is an if-then-else on the condition c. */
bool isIteOn(TNode b, TNode c)
{
  return b.getKind() == kind::BITVECTOR_ITE && b[0] == c;
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::BvIteEqualCond>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ITE
         && (isIteOn(t[1], t[0]) || isIteOn(t[2], t[0]));
}

template <>
Node RewriteRule<RewriteRuleId::BvIteEqualCond>::apply(TNode t)
{
  TNode thenPart = isIteOn(t[1], t[0]) ? t[1][1] : t[1];
  TNode elsePart = isIteOn(t[2], t[0]) ? t[2][2] : t[2];
  return NodeManager::mkNode(kind::BITVECTOR_ITE, t[0], thenPart, elsePart);
}

template <>
bool RewriteRule<RewriteRuleId::BvIteMergeThenIf>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ITE
         && t[1].getKind() == kind::BITVECTOR_ITE && t[1][1] == t[2];
}

template <>
Node RewriteRule<RewriteRuleId::BvIteMergeThenIf>::apply(TNode t)
{
  Node cond = NodeManager::mkNode(
      kind::BITVECTOR_AND,
      t[0],
      NodeManager::mkNode(kind::BITVECTOR_NOT, t[1][0]));
  return NodeManager::mkNode(kind::BITVECTOR_ITE, cond, t[1][2], t[2]);
}

template <>
bool RewriteRule<RewriteRuleId::BvIteMergeElseIf>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ITE
         && t[1].getKind() == kind::BITVECTOR_ITE && t[1][2] == t[2];
}

template <>
Node RewriteRule<RewriteRuleId::BvIteMergeElseIf>::apply(TNode t)
{
  Node cond = NodeManager::mkNode(kind::BITVECTOR_AND, t[0], t[1][0]);
  return NodeManager::mkNode(kind::BITVECTOR_ITE, cond, t[1][1], t[2]);
}

template <>
bool RewriteRule<RewriteRuleId::BvIteMergeThenElse>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ITE
         && t[2].getKind() == kind::BITVECTOR_ITE && t[2][1] == t[1];
}

template <>
Node RewriteRule<RewriteRuleId::BvIteMergeThenElse>::apply(TNode t)
{
  Node cond = NodeManager::mkNode(
      kind::BITVECTOR_AND,
      NodeManager::mkNode(kind::BITVECTOR_NOT, t[0]),
      NodeManager::mkNode(kind::BITVECTOR_NOT, t[2][0]));
  return NodeManager::mkNode(kind::BITVECTOR_ITE, cond, t[2][2], t[1]);
}

template <>
bool RewriteRule<RewriteRuleId::BvIteMergeElseElse>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_ITE
         && t[2].getKind() == kind::BITVECTOR_ITE && t[2][2] == t[1];
}

template <>
Node RewriteRule<RewriteRuleId::BvIteMergeElseElse>::apply(TNode t)
{
  Node cond = NodeManager::mkNode(
      kind::BITVECTOR_AND,
      NodeManager::mkNode(kind::BITVECTOR_NOT, t[0]),
      t[2][0]);
  return NodeManager::mkNode(kind::BITVECTOR_ITE, cond, t[2][1], t[1]);
}

template <>
bool RewriteRule<RewriteRuleId::CompConstEval>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_COMP && utils::isBvConstTerm(t);
}

template <>
Node RewriteRule<RewriteRuleId::CompConstEval>::apply(TNode t)
{
  return utils::mkConst(t.getNodeManager(), 1, t[0] == t[1] ? 1u : 0u);
}

template <>
bool RewriteRule<RewriteRuleId::CompWidthOneConst>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_COMP && utils::getSize(t[0]) == 1
         && (t[0].isConst() || t[1].isConst());
}

template <>
Node RewriteRule<RewriteRuleId::CompWidthOneConst>::apply(TNode t)
{
  TNode c = t[0].isConst() ? t[0] : t[1];
  TNode other = t[0].isConst() ? t[1] : t[0];
  return utils::isZero(c) ? NodeManager::mkNode(kind::BITVECTOR_NOT, other)
                          : Node(other);
}

template <>
bool RewriteRule<RewriteRuleId::BitConstEval>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_BIT && t[0].isConst();
}

template <>
Node RewriteRule<RewriteRuleId::BitConstEval>::apply(TNode t)
{
  uint32_t i = t.getOperator().getConst<BitVectorBit>().d_bitIndex;
  return t.getNodeManager()->mkConst(utils::getBit(t[0], i));
}

template <>
bool RewriteRule<RewriteRuleId::ConstSymbolicEval>::applies(TNode t)
{
  if (t.getKind() != kind::CONST_BITVECTOR_SYMBOLIC || !t[0].isConst()
      || !t[1].isConst())
  {
    return false;
  }
  const Rational& w = t[1].getConst<Rational>();
  return w.sgn() > 0 && w.getNumerator().fitsUnsignedInt();
}

template <>
Node RewriteRule<RewriteRuleId::ConstSymbolicEval>::apply(TNode t)
{
  uint32_t w = t[1].getConst<Rational>().getNumerator().toUnsignedInt();
  return utils::mkConst(
      t.getNodeManager(), w, t[0].getConst<Rational>().getNumerator());
}

template <>
bool RewriteRule<RewriteRuleId::EagerAtomConst>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_EAGER_ATOM && t[0].isConst();
}

template <>
Node RewriteRule<RewriteRuleId::EagerAtomConst>::apply(TNode t)
{
  return t[0];
}

}  // namespace tovra::internal::theory::bv
