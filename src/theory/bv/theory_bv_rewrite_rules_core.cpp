// The rules of concatenation and extraction: nested concatenations are
// dissolved, neighbouring pieces merged, and extractions pushed down
// through concatenations, negations, sign extensions, other extractions and
// constants.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"

namespace tovra::internal::theory::bv {

template <>
bool RewriteRule<RewriteRuleId::ConcatUnnest>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_CONCAT;
}

template <>
Node RewriteRule<RewriteRuleId::ConcatUnnest>::apply(TNode t)
{
  NodeBuilder nb(t.getNodeManager(), kind::BITVECTOR_CONCAT);
  std::vector<TNode> stack{t};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (cur.getKind() == kind::BITVECTOR_CONCAT)
    {
      for (size_t i = cur.getNumChildren(); i-- > 0;)
      {
        stack.push_back(cur[i]);
      }
    }
    else
    {
      nb << cur;
    }
  }
  return nb.constructNode();
}

template <>
bool RewriteRule<RewriteRuleId::ConcatExtractMerge>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_CONCAT;
}

template <>
Node RewriteRule<RewriteRuleId::ConcatExtractMerge>::apply(TNode t)
{
  std::vector<Node> out;
  TNode current = t[0];
  bool runOpen = false;
  uint32_t high = 0;
  uint32_t low = 0;
  auto emit = [&]() {
    out.push_back(runOpen ? utils::mkExtract(current[0], high, low)
                          : Node(current));
    runOpen = false;
  };
  for (size_t i = 1, n = t.getNumChildren(); i < n; ++i)
  {
    TNode next = t[i];
    bool currentIsExtract = current.getKind() == kind::BITVECTOR_EXTRACT;
    if (currentIsExtract && !runOpen)
    {
      high = utils::getExtractHigh(current);
      low = utils::getExtractLow(current);
    }
    if (currentIsExtract && next.getKind() == kind::BITVECTOR_EXTRACT
        && next[0] == current[0] && low == utils::getExtractHigh(next) + 1)
    {
      runOpen = true;
      low = utils::getExtractLow(next);
      continue;
    }
    emit();
    current = next;
  }
  emit();
  return utils::mkConcat(out);
}

template <>
bool RewriteRule<RewriteRuleId::ConcatConstantMerge>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_CONCAT;
}

template <>
Node RewriteRule<RewriteRuleId::ConcatConstantMerge>::apply(TNode t)
{
  NodeManager* nm = t.getNodeManager();
  std::vector<Node> out;
  size_t n = t.getNumChildren();
  for (size_t i = 0; i < n;)
  {
    if (t[i].getKind() != kind::CONST_BITVECTOR)
    {
      out.push_back(t[i]);
      ++i;
      continue;
    }
    BitVector value = t[i].getConst<BitVector>();
    size_t j = i + 1;
    for (; j < n && t[j].getKind() == kind::CONST_BITVECTOR; ++j)
    {
      value = value.concat(t[j].getConst<BitVector>());
    }
    out.push_back(utils::mkConst(nm, value));
    i = j;
  }
  return utils::mkConcat(out);
}

template <>
bool RewriteRule<RewriteRuleId::ExtractExtract>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_EXTRACT
         && t[0].getKind() == kind::BITVECTOR_EXTRACT;
}

template <>
Node RewriteRule<RewriteRuleId::ExtractExtract>::apply(TNode t)
{
  uint32_t shift = 0;
  TNode e = t[0];
  while (e.getKind() == kind::BITVECTOR_EXTRACT)
  {
    shift += utils::getExtractLow(e);
    e = e[0];
  }
  return utils::mkExtract(
      e, utils::getExtractHigh(t) + shift, utils::getExtractLow(t) + shift);
}

template <>
bool RewriteRule<RewriteRuleId::ExtractWhole>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_EXTRACT
         && utils::getExtractLow(t) == 0
         && utils::getExtractHigh(t) + 1 == utils::getSize(t[0]);
}

template <>
Node RewriteRule<RewriteRuleId::ExtractWhole>::apply(TNode t)
{
  return t[0];
}

template <>
bool RewriteRule<RewriteRuleId::ExtractConcat>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_EXTRACT
         && t[0].getKind() == kind::BITVECTOR_CONCAT;
}

template <>
Node RewriteRule<RewriteRuleId::ExtractConcat>::apply(TNode t)
{
  int64_t high = utils::getExtractHigh(t);
  int64_t low = utils::getExtractLow(t);
  TNode c = t[0];
  std::vector<Node> out;
  for (size_t i = c.getNumChildren(); i-- > 0 && high >= 0;)
  {
    TNode child = c[i];
    int64_t size = utils::getSize(child);
    if (low < size)
    {
      out.push_back(
          utils::mkExtract(child,
                           static_cast<uint32_t>(std::min(high, size - 1)),
                           static_cast<uint32_t>(std::max(low, int64_t{0}))));
    }
    low -= size;
    high -= size;
  }
  std::reverse(out.begin(), out.end());
  return utils::mkConcat(out);
}

template <>
bool RewriteRule<RewriteRuleId::ExtractConstEval>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_EXTRACT
         && t[0].getKind() == kind::CONST_BITVECTOR;
}

template <>
Node RewriteRule<RewriteRuleId::ExtractConstEval>::apply(TNode t)
{
  return utils::mkConst(t.getNodeManager(),
                        t[0].getConst<BitVector>().extract(
                            utils::getExtractHigh(t), utils::getExtractLow(t)));
}

namespace {

/** The leading zero bits of a constant within its width. */
uint64_t leadingZeros(TNode c)
{
  const BitVector& bv = c.getConst<BitVector>();
  uint64_t size = bv.getSize();
  if (bv.getValue().isZero())
  {
    return size;
  }
  return size - bv.getValue().length();
}

}  // namespace

template <>
bool RewriteRule<RewriteRuleId::ExtractMultLeadingBit>::applies(TNode t)
{
  if (t.getKind() != kind::BITVECTOR_EXTRACT)
  {
    return false;
  }
  TNode m = t[0];
  if (m.getKind() != kind::BITVECTOR_MULT || m.getNumChildren() != 2)
  {
    return false;
  }
  uint64_t size = utils::getSize(m);
  if (size <= 64)
  {
    return false;
  }
  TNode a = m[0];
  TNode b = m[1];
  if (a.getKind() != kind::BITVECTOR_CONCAT
      || b.getKind() != kind::BITVECTOR_CONCAT || !a[0].isConst()
      || !b[0].isConst())
  {
    return false;
  }
  uint64_t zeros = leadingZeros(a[0]) + leadingZeros(b[0]);
  return zeros <= 2 * size && utils::getExtractLow(t) >= 2 * size - zeros;
}

template <>
Node RewriteRule<RewriteRuleId::ExtractMultLeadingBit>::apply(TNode t)
{
  return utils::mkZero(t.getNodeManager(), utils::getSize(t));
}

template <>
bool RewriteRule<RewriteRuleId::ExtractNot>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_EXTRACT
         && t[0].getKind() == kind::BITVECTOR_NOT;
}

template <>
Node RewriteRule<RewriteRuleId::ExtractNot>::apply(TNode t)
{
  Node e = utils::mkExtract(
      t[0][0], utils::getExtractHigh(t), utils::getExtractLow(t));
  return NodeManager::mkNode(kind::BITVECTOR_NOT, e);
}

template <>
bool RewriteRule<RewriteRuleId::ExtractSignExtend>::applies(TNode t)
{
  return t.getKind() == kind::BITVECTOR_EXTRACT
         && t[0].getKind() == kind::BITVECTOR_SIGN_EXTEND;
}

template <>
Node RewriteRule<RewriteRuleId::ExtractSignExtend>::apply(TNode t)
{
  TNode x = t[0][0];
  uint32_t high = utils::getExtractHigh(t);
  uint32_t low = utils::getExtractLow(t);
  uint32_t n = utils::getSize(x);
  if (high < n)
  {
    return utils::mkExtract(x, high, low);
  }
  if (low < n)
  {
    return utils::mkSignExtend(utils::mkExtract(x, n - 1, low), high - n + 1);
  }
  return utils::mkRepeat(utils::mkExtract(x, n - 1, n - 1), high - low + 1);
}

}  // namespace tovra::internal::theory::bv
