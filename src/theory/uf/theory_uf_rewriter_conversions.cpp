// The UF rewriter on the conversions between integers and bit-vectors: it
// folds constants and cancels nested conversions, and otherwise keeps them,
// since the conversions solver reasons about them lazily.
#include "expr/node_manager.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/bitvector.h"
#include "util/exception.h"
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

RewriteResponse TheoryUfRewriter::rewriteSbvToInt(TNode)
{
  // The expansion tests the sign bit with an extract.
  throwNotYetSupported("rewriting sbv_to_int, which needs bit-vector terms,");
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
    if (node.getType() == t[0].getType())
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL, t[0]);
    }
    // Zero extension and truncation are bit-vector terms.
    throwNotYetSupported(
        "rewriting int_to_bv of ubv_to_int of another width, which needs "
        "bit-vector terms,");
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

}  // namespace tovra::internal::theory::uf
