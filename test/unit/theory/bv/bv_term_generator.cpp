#include "bv_term_generator.h"

#include <string>

#include "util/bitvector.h"

namespace tovra::internal::test {

BvTermGenerator::BvTermGenerator(NodeManager& nm,
                                 uint32_t seed,
                                 uint32_t maxWidth)
    : d_nm(nm), d_rng(seed), d_maxWidth(maxWidth), d_vars(maxWidth + 1)
{
  for (uint32_t w = 1; w <= maxWidth; ++w)
  {
    for (const char* name : {"x", "y"})
    {
      d_vars[w].push_back(nm.mkVar(std::string(name) + std::to_string(w),
                                   nm.mkBitVectorType(w),
                                   false));
    }
  }
}

Node BvTermGenerator::constant(uint32_t w)
{
  switch (pick(6))
  {
    case 0: return d_nm.mkConst(BitVector::mkZero(w));
    case 1: return d_nm.mkConst(BitVector::mkOne(w));
    case 2: return d_nm.mkConst(BitVector::mkOnes(w));
    case 3: return d_nm.mkConst(BitVector::mkMinSigned(w));
    default: return d_nm.mkConst(BitVector(w, pick(1u << w)));
  }
}

Node BvTermGenerator::leaf(uint32_t w)
{
  if (pick(3) == 0)
  {
    return constant(w);
  }
  return d_vars[w][pick(2)];
}

Node BvTermGenerator::term(uint32_t w, uint32_t depth)
{
  if (depth == 0 || pick(5) == 0)
  {
    return leaf(w);
  }
  uint32_t d = depth - 1;
  static const Kind binary[] = {
      kind::BITVECTOR_AND,  kind::BITVECTOR_OR,   kind::BITVECTOR_XOR,
      kind::BITVECTOR_NAND, kind::BITVECTOR_NOR,  kind::BITVECTOR_XNOR,
      kind::BITVECTOR_ADD,  kind::BITVECTOR_SUB,  kind::BITVECTOR_MULT,
      kind::BITVECTOR_UDIV, kind::BITVECTOR_UREM, kind::BITVECTOR_SDIV,
      kind::BITVECTOR_SREM, kind::BITVECTOR_SMOD, kind::BITVECTOR_SHL,
      kind::BITVECTOR_LSHR, kind::BITVECTOR_ASHR};
  static const Kind nary[] = {kind::BITVECTOR_AND,
                              kind::BITVECTOR_OR,
                              kind::BITVECTOR_XOR,
                              kind::BITVECTOR_ADD,
                              kind::BITVECTOR_MULT};
  switch (pick(12))
  {
    case 0:
    case 1:
    case 2:
      return NodeManager::mkNode(
          binary[pick(sizeof(binary) / sizeof(Kind))], term(w, d), term(w, d));
    case 3:
      return d_nm.mkNode(nary[pick(sizeof(nary) / sizeof(Kind))],
                         {term(w, d), term(w, d), term(w, d)});
    case 4:
      return NodeManager::mkNode(
          pick(2) == 0 ? kind::BITVECTOR_NOT : kind::BITVECTOR_NEG,
          term(w, d));
    case 5:
      return NodeManager::mkNode(
          kind::BITVECTOR_ITE, term(1, d), term(w, d), term(w, d));
    case 6:
    {
      uint32_t wide = w + pick(d_maxWidth - w + 1);
      uint32_t low = pick(wide - w + 1);
      return op(d_nm.mkConst(BitVectorExtract(low + w - 1, low)),
                term(wide, d));
    }
    case 7:
    {
      if (w == 1)
      {
        return term(w, d);
      }
      uint32_t high = 1 + pick(w - 1);
      return NodeManager::mkNode(
          kind::BITVECTOR_CONCAT, term(high, d), term(w - high, d));
    }
    case 8:
    {
      uint32_t narrow = 1 + pick(w);
      Node child = term(narrow, d);
      if (pick(2) == 0)
      {
        return op(d_nm.mkConst(BitVectorSignExtend(w - narrow)), child);
      }
      return op(d_nm.mkConst(BitVectorZeroExtend(w - narrow)), child);
    }
    case 9:
    {
      uint32_t amount = pick(2 * w + 1);
      Node child = term(w, d);
      if (pick(2) == 0)
      {
        return op(d_nm.mkConst(BitVectorRotateLeft(amount)), child);
      }
      return op(d_nm.mkConst(BitVectorRotateRight(amount)), child);
    }
    case 10:
    {
      for (uint32_t k = w; k >= 1; --k)
      {
        if (w % k == 0 && pick(2) == 0)
        {
          return op(d_nm.mkConst(BitVectorRepeat(k)), term(w / k, d));
        }
      }
      return term(w, d);
    }
    default:
    {
      if (w != 1)
      {
        return term(w, d);
      }
      uint32_t ow = 1 + pick(d_maxWidth);
      switch (pick(5))
      {
        case 0:
          return NodeManager::mkNode(
              kind::BITVECTOR_COMP, term(ow, d), term(ow, d));
        case 1:
          return NodeManager::mkNode(
              kind::BITVECTOR_ULTBV, term(ow, d), term(ow, d));
        case 2:
          return NodeManager::mkNode(
              kind::BITVECTOR_SLTBV, term(ow, d), term(ow, d));
        case 3: return NodeManager::mkNode(kind::BITVECTOR_REDAND, term(ow, d));
        default: return NodeManager::mkNode(kind::BITVECTOR_REDOR, term(ow, d));
      }
    }
  }
}

Node BvTermGenerator::atom(uint32_t w, uint32_t depth)
{
  static const Kind binary[] = {
      kind::EQUAL,          kind::BITVECTOR_ULT,   kind::BITVECTOR_ULE,
      kind::BITVECTOR_UGT,  kind::BITVECTOR_UGE,   kind::BITVECTOR_SLT,
      kind::BITVECTOR_SLE,  kind::BITVECTOR_SGT,   kind::BITVECTOR_SGE,
      kind::BITVECTOR_UADDO, kind::BITVECTOR_SADDO, kind::BITVECTOR_UMULO,
      kind::BITVECTOR_SMULO, kind::BITVECTOR_USUBO, kind::BITVECTOR_SSUBO,
      kind::BITVECTOR_SDIVO};
  switch (pick(6))
  {
    case 0: return NodeManager::mkNode(kind::BITVECTOR_NEGO, term(w, depth));
    case 1:
      return d_nm.mkNode(d_nm.mkConst(BitVectorBit(pick(w))),
                         {term(w, depth)});
    default:
      return NodeManager::mkNode(binary[pick(sizeof(binary) / sizeof(Kind))],
                                 term(w, depth),
                                 term(w, depth));
  }
}

}  // namespace tovra::internal::test
