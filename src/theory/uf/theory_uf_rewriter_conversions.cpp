// The UF rewriter on the conversions between integers and bit-vectors: it
// folds constants and cancels nested conversions, and otherwise keeps them,
// since the conversions solver reasons about them lazily.
#include "expr/node_manager.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/bitvector.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal::theory::uf {

RewriteResponse TheoryUfRewriter::rewriteBVToInt(TNode node)
{
  NodeManager* nm = nodeManager();
  TNode x = node[0];
  if (x.isConst())
  {
    return RewriteResponse(
        RewriteStatus::AGAIN_FULL,
        nm->mkConstInt(Rational(x.getConst<BitVector>().toInteger())));
  }
  if (x.getKind() == kind::INT_TO_BITVECTOR)
  {
    uint32_t width = x.getOperator().getConst<IntToBitVector>().d_size;
    Node modulus = nm->mkConstInt(Rational(Integer(2).pow(width)));
    return RewriteResponse(
        RewriteStatus::AGAIN_FULL,
        NodeManager::mkNode(kind::INTS_MODULUS_TOTAL, x[0], modulus));
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

RewriteResponse TheoryUfRewriter::rewriteSbvToInt(TNode node)
{
  // The unsigned value, less 2^w when the sign bit is set.
  NodeManager* nm = nodeManager();
  TNode x = node[0];
  uint32_t width = bv::utils::getSize(x);
  Node u = NodeManager::mkNode(kind::BITVECTOR_UBV_TO_INT, x);
  Node modulus = nm->mkConstInt(Rational(Integer(2).pow(width)));
  Node signBit = bv::utils::mkExtract(x, width - 1, width - 1);
  Node positive = signBit.eqNode(bv::utils::mkZero(nm, 1));
  return RewriteResponse(
      RewriteStatus::AGAIN_FULL,
      positive.iteNode(u, NodeManager::mkNode(kind::SUB, u, modulus)));
}

RewriteResponse TheoryUfRewriter::rewriteIntToBV(TNode node)
{
  NodeManager* nm = nodeManager();
  uint32_t width = node.getOperator().getConst<IntToBitVector>().d_size;
  TNode t = node[0];
  if (t.isConst())
  {
    Integer value = t.getConst<Rational>().getNumerator().modByPow2(width);
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           nm->mkConst(BitVector(width, value)));
  }
  if (t.getKind() == kind::BITVECTOR_UBV_TO_INT)
  {
    TNode x = t[0];
    if (node.getType() == x.getType())
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL, x);
    }
    uint32_t xWidth = bv::utils::getSize(x);
    if (xWidth < width)
    {
      Node zeros = bv::utils::mkZero(nm, width - xWidth);
      return RewriteResponse(RewriteStatus::AGAIN_FULL,
                             bv::utils::mkConcat(zeros, x));
    }
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           bv::utils::mkExtract(x, width - 1, 0));
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

}  // namespace tovra::internal::theory::uf
