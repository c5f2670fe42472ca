#include "theory/bv/theory_bv_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"
#include "util/bitvector.h"
#include "util/rational.h"

namespace tovra::internal::theory::bv {

namespace {

void complain(std::ostream* errOut, const char* msg)
{
  if (errOut != nullptr)
  {
    (*errOut) << msg;
  }
}

TypeNode childType(TNode n, size_t i) { return NodeManager::getType(n[i]); }

const char* const s_expectBv = "expecting a bit-vector term";
const char* const s_expectComparable = "expecting comparable bit-vector terms";

}  // namespace

bool isMaybeBoolean(const TypeNode& tn)
{
  return tn.isBoolean() || tn.isFullyAbstract();
}

bool checkMaybeBitVector(const TypeNode& tn, std::ostream* errOut)
{
  if (tn.isMaybeKind(kind::BITVECTOR_TYPE))
  {
    return true;
  }
  complain(errOut, s_expectBv);
  return false;
}

TypeNode ensureBv(NodeManager* nm, const TypeNode& tn)
{
  if (tn.isFullyAbstract())
  {
    return nm->mkAbstractType(kind::BITVECTOR_TYPE);
  }
  return tn;
}

TypeNode BitVectorConstantTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode BitVectorConstantTypeRule::computeType(NodeManager* nm,
                                                TNode n,
                                                bool check,
                                                std::ostream* errOut)
{
  uint32_t size = n.getConst<BitVector>().getSize();
  if (check && size == 0)
  {
    complain(errOut, "constant of size 0");
    return TypeNode::null();
  }
  return nm->mkBitVectorType(size);
}

TypeNode BitVectorConstantSymbolicTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode BitVectorConstantSymbolicTypeRule::computeType(NodeManager* nm,
                                                        TNode n,
                                                        bool check,
                                                        std::ostream* errOut)
{
  if (check)
  {
    for (size_t i = 0, nc = n.getNumChildren(); i < nc; ++i)
    {
      TypeNode t = childType(n, i);
      if (!t.isInteger() && !t.isFullyAbstract())
      {
        complain(errOut,
                 "expecting integer argument to symbolic bitvector constant");
        return TypeNode::null();
      }
    }
  }
  if (n[1].isConst())
  {
    const Rational& w = n[1].getConst<Rational>();
    if (w.sgn() > 0 && w.getNumerator().fitsUnsignedInt())
    {
      return nm->mkBitVectorType(w.getNumerator().toUnsignedInt());
    }
  }
  return nm->mkAbstractType(kind::BITVECTOR_TYPE);
}

TypeNode BitVectorFixedWidthTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode BitVectorFixedWidthTypeRule::computeType(NodeManager* nm,
                                                  TNode n,
                                                  bool check,
                                                  std::ostream* errOut)
{
  TypeNode res;
  for (const TNode& c : n)
  {
    TypeNode t = NodeManager::getType(c);
    if (check && !checkMaybeBitVector(t, errOut))
    {
      return TypeNode::null();
    }
    if (res.isNull())
    {
      res = t;
      continue;
    }
    res = res.leastUpperBound(t);
    if (res.isNull())
    {
      complain(errOut, s_expectComparable);
      return TypeNode::null();
    }
  }
  return ensureBv(nm, res);
}

TypeNode BitVectorPredicateTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode BitVectorPredicateTypeRule::computeType(NodeManager* nm,
                                                 TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  if (check)
  {
    TypeNode t0 = childType(n, 0);
    if (!checkMaybeBitVector(t0, errOut))
    {
      return TypeNode::null();
    }
    if (n.getNumChildren() >= 2 && !t0.isComparableTo(childType(n, 1)))
    {
      complain(errOut, s_expectComparable);
      return TypeNode::null();
    }
  }
  return nm->booleanType();
}

TypeNode BitVectorBVPredTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->mkBitVectorType(1);
}

TypeNode BitVectorBVPredTypeRule::computeType(NodeManager* nm,
                                              TNode n,
                                              bool check,
                                              std::ostream* errOut)
{
  if (check)
  {
    TypeNode t0 = childType(n, 0);
    TypeNode t1 = childType(n, 1);
    bool ok =
        checkMaybeBitVector(t0, errOut) && checkMaybeBitVector(t1, errOut);
    if (!ok || !t0.isComparableTo(t1))
    {
      complain(errOut, s_expectComparable);
      return TypeNode::null();
    }
  }
  return nm->mkBitVectorType(1);
}

TypeNode BitVectorRedTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->mkBitVectorType(1);
}

TypeNode BitVectorRedTypeRule::computeType(NodeManager* nm,
                                           TNode n,
                                           bool check,
                                           std::ostream* errOut)
{
  if (check && !checkMaybeBitVector(childType(n, 0), errOut))
  {
    return TypeNode::null();
  }
  return nm->mkBitVectorType(1);
}

TypeNode BitVectorSizeTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->integerType();
}

TypeNode BitVectorSizeTypeRule::computeType(NodeManager* nm,
                                            TNode n,
                                            bool check,
                                            std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0], check);
  if (!checkMaybeBitVector(t, errOut))
  {
    return TypeNode::null();
  }
  return nm->integerType();
}

TypeNode BitVectorConcatTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode BitVectorConcatTypeRule::computeType(NodeManager* nm,
                                              TNode n,
                                              bool,
                                              std::ostream* errOut)
{
  uint32_t size = 0;
  bool isAbstract = false;
  for (const TNode& c : n)
  {
    TypeNode t = NodeManager::getType(c);
    if (!checkMaybeBitVector(t, errOut))
    {
      return TypeNode::null();
    }
    if (t.isAbstract())
    {
      isAbstract = true;
    }
    else if (!isAbstract)
    {
      size += t.getBitVectorSize();
    }
  }
  if (isAbstract)
  {
    return nm->mkAbstractType(kind::BITVECTOR_TYPE);
  }
  return nm->mkBitVectorType(size);
}

TypeNode BitVectorToBVTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->mkBitVectorType(n.getNumChildren());
}

TypeNode BitVectorToBVTypeRule::computeType(NodeManager* nm,
                                            TNode n,
                                            bool,
                                            std::ostream* errOut)
{
  for (const TNode& c : n)
  {
    if (!isMaybeBoolean(NodeManager::getType(c)))
    {
      complain(errOut, "expecting Boolean terms");
      return TypeNode::null();
    }
  }
  return nm->mkBitVectorType(n.getNumChildren());
}

TypeNode BitVectorITETypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode BitVectorITETypeRule::computeType(NodeManager* nm,
                                           TNode n,
                                           bool check,
                                           std::ostream* errOut)
{
  TypeNode res = childType(n, 1).leastUpperBound(childType(n, 2));
  if (check && !nm->mkBitVectorType(1).isComparableTo(childType(n, 0)))
  {
    complain(
        errOut,
        "expecting condition to be comparable with bit-vector term size 1");
    return TypeNode::null();
  }
  if (res.isNull())
  {
    complain(errOut, "expecting then and else parts to have comparable types");
  }
  return res;
}

TypeNode BitVectorBitTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode BitVectorBitTypeRule::computeType(NodeManager* nm,
                                           TNode n,
                                           bool check,
                                           std::ostream* errOut)
{
  if (check)
  {
    uint32_t index = n.getOperator().getConst<BitVectorBit>().d_bitIndex;
    TypeNode t = childType(n, 0);
    if (!checkMaybeBitVector(t, errOut))
    {
      return TypeNode::null();
    }
    if (t.isBitVector() && index >= t.getBitVectorSize())
    {
      complain(errOut, "extract index is larger than the bitvector size");
      return TypeNode::null();
    }
  }
  return nm->booleanType();
}

TypeNode BitVectorExtractTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  // Reversed indices are refused by computeType, checking or not.
  const BitVectorExtract& e = n.getOperator().getConst<BitVectorExtract>();
  if (e.d_high < e.d_low)
  {
    return TypeNode::null();
  }
  return nm->mkBitVectorType(e.d_high - e.d_low + 1);
}

TypeNode BitVectorExtractTypeRule::computeType(NodeManager* nm,
                                               TNode n,
                                               bool check,
                                               std::ostream* errOut)
{
  const BitVectorExtract& e = n.getOperator().getConst<BitVectorExtract>();
  if (e.d_high < e.d_low)
  {
    complain(errOut,
             "high extract index is smaller than the low extract index");
    return TypeNode::null();
  }
  if (check)
  {
    TypeNode t = childType(n, 0);
    if (!checkMaybeBitVector(t, errOut))
    {
      return TypeNode::null();
    }
    if (t.isBitVector() && e.d_high >= t.getBitVectorSize())
    {
      complain(errOut,
               "high extract index is bigger than the size of the bit-vector");
      return TypeNode::null();
    }
  }
  return nm->mkBitVectorType(e.d_high - e.d_low + 1);
}

TypeNode BitVectorRepeatTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode BitVectorRepeatTypeRule::computeType(NodeManager* nm,
                                              TNode n,
                                              bool,
                                              std::ostream* errOut)
{
  TypeNode t = childType(n, 0);
  if (!checkMaybeBitVector(t, errOut))
  {
    return TypeNode::null();
  }
  uint32_t amount = n.getOperator().getConst<BitVectorRepeat>().d_repeatAmount;
  if (amount == 0)
  {
    complain(errOut, "expecting number of repeats > 0");
    return TypeNode::null();
  }
  if (t.isAbstract())
  {
    return ensureBv(nm, t);
  }
  return nm->mkBitVectorType(amount * t.getBitVectorSize());
}

TypeNode BitVectorExtendTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode BitVectorExtendTypeRule::computeType(NodeManager* nm,
                                              TNode n,
                                              bool,
                                              std::ostream* errOut)
{
  TypeNode t = childType(n, 0);
  if (!checkMaybeBitVector(t, errOut))
  {
    return TypeNode::null();
  }
  if (t.isAbstract())
  {
    return ensureBv(nm, t);
  }
  uint32_t amount =
      n.getKind() == kind::BITVECTOR_SIGN_EXTEND
          ? n.getOperator().getConst<BitVectorSignExtend>().d_signExtendAmount
          : n.getOperator().getConst<BitVectorZeroExtend>().d_zeroExtendAmount;
  return nm->mkBitVectorType(amount + t.getBitVectorSize());
}

TypeNode BitVectorEagerAtomTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode BitVectorEagerAtomTypeRule::computeType(NodeManager* nm,
                                                 TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  if (check && !childType(n, 0).isBoolean())
  {
    complain(errOut, "expecting boolean term");
    return TypeNode::null();
  }
  return nm->booleanType();
}

namespace {

TypeNode ackermannizeType(NodeManager* nm,
                          TNode n,
                          bool check,
                          std::ostream* errOut)
{
  TypeNode t = childType(n, 0);
  if (check && !checkMaybeBitVector(t, errOut))
  {
    return TypeNode::null();
  }
  return ensureBv(nm, t);
}

}  // namespace

TypeNode BitVectorAckermanizationUdivTypeRule::preComputeType(NodeManager*,
                                                              TNode)
{
  return TypeNode::null();
}

TypeNode BitVectorAckermanizationUdivTypeRule::computeType(
    NodeManager* nm, TNode n, bool check, std::ostream* errOut)
{
  return ackermannizeType(nm, n, check, errOut);
}

TypeNode BitVectorAckermanizationUremTypeRule::preComputeType(NodeManager*,
                                                              TNode)
{
  return TypeNode::null();
}

TypeNode BitVectorAckermanizationUremTypeRule::computeType(
    NodeManager* nm, TNode n, bool check, std::ostream* errOut)
{
  return ackermannizeType(nm, n, check, errOut);
}

}  // namespace tovra::internal::theory::bv
