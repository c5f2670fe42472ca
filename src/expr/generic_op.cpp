#include "expr/generic_op.h"

#include <ostream>

#include "expr/divisible.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/int_and.h"
#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/regexp_loop.h"
#include "expr/regexp_repeat.h"
#include "util/bitvector.h"
#include "util/exception.h"
#include "util/fatal_stream.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_size.h"
#include "util/floating_point_to_bv.h"
#include "util/rational.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, const GenericOp& op)
{
  return out << "(GenericOp " << op.getKind() << ")";
}

namespace {

bool isProjectionKind(Kind k)
{
  switch (k)
  {
    case kind::RELATION_GROUP:
    case kind::RELATION_AGGREGATE:
    case kind::RELATION_PROJECT:
    case kind::RELATION_TABLE_JOIN:
    case kind::TABLE_PROJECT:
    case kind::TABLE_AGGREGATE:
    case kind::TABLE_JOIN:
    case kind::TABLE_GROUP: return true;
    default: return false;
  }
}

/** The operator kind of the projection kind k. */
Kind projectionOperatorKind(Kind k)
{
  switch (k)
  {
    case kind::RELATION_GROUP: return kind::RELATION_GROUP_OP;
    case kind::RELATION_AGGREGATE: return kind::RELATION_AGGREGATE_OP;
    case kind::RELATION_PROJECT: return kind::RELATION_PROJECT_OP;
    case kind::RELATION_TABLE_JOIN: return kind::RELATION_TABLE_JOIN_OP;
    case kind::TABLE_PROJECT: return kind::TABLE_PROJECT_OP;
    case kind::TABLE_AGGREGATE: return kind::TABLE_AGGREGATE_OP;
    case kind::TABLE_JOIN: return kind::TABLE_JOIN_OP;
    default: return kind::TABLE_GROUP_OP;
  }
}

/** How many numbers the operator of the numeral-indexed kind k is built from. */
size_t numeralIndexCount(Kind k)
{
  switch (k)
  {
    case kind::BITVECTOR_EXTRACT:
    case kind::REGEXP_LOOP:
    case kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV:
    case kind::FLOATINGPOINT_TO_FP_FROM_FP:
    case kind::FLOATINGPOINT_TO_FP_FROM_REAL:
    case kind::FLOATINGPOINT_TO_FP_FROM_SBV:
    case kind::FLOATINGPOINT_TO_FP_FROM_UBV: return 2;
    default: return 1;
  }
}

Node mkIndex(NodeManager* nm, uint32_t value)
{
  return nm->mkConstInt(Rational(value));
}

void pushFormat(NodeManager* nm,
                const FloatingPointSize& fs,
                std::vector<Node>& indices)
{
  indices.push_back(mkIndex(nm, fs.exponentWidth()));
  indices.push_back(mkIndex(nm, fs.significandWidth()));
}

/**
 * Without a usable value: a constant of another kind, or a term with a
 * variable, which evaluates to no value.
 */
bool evaluateIndex(TNode index, Integer& value)
{
  if (index.getKind() == kind::CONST_INTEGER)
  {
    value = index.getConst<Rational>().getNumerator();
    return true;
  }
  if (index.isConst())
  {
    return false;
  }
  expr::NodeSet vars;
  if (expr::getVariables(index, vars))
  {
    return false;
  }
  // Folding a closed index term needs the evaluator, which sits above the
  // expression core.
  throwNotYetSupported("evaluating the symbolic index term "
                       + index.toString());
}

}  // namespace

bool convertToNumeralList(const std::vector<Node>& indices,
                          std::vector<uint32_t>& numerals)
{
  for (const Node& index : indices)
  {
    Integer value;
    if (!evaluateIndex(index, value) || !value.fitsUnsignedInt())
    {
      return false;
    }
    numerals.push_back(value.toUnsignedInt());
  }
  return true;
}

bool GenericOp::isNumeralIndexedOperatorKind(Kind k)
{
  switch (k)
  {
    case kind::INT_TO_BITVECTOR:
    case kind::DIVISIBLE:
    case kind::IAND:
    case kind::BITVECTOR_BIT:
    case kind::BITVECTOR_EXTRACT:
    case kind::BITVECTOR_REPEAT:
    case kind::BITVECTOR_ROTATE_LEFT:
    case kind::BITVECTOR_ROTATE_RIGHT:
    case kind::BITVECTOR_SIGN_EXTEND:
    case kind::BITVECTOR_ZERO_EXTEND:
    case kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV:
    case kind::FLOATINGPOINT_TO_FP_FROM_FP:
    case kind::FLOATINGPOINT_TO_FP_FROM_REAL:
    case kind::FLOATINGPOINT_TO_FP_FROM_SBV:
    case kind::FLOATINGPOINT_TO_FP_FROM_UBV:
    case kind::FLOATINGPOINT_TO_UBV:
    case kind::FLOATINGPOINT_TO_UBV_TOTAL:
    case kind::FLOATINGPOINT_TO_SBV:
    case kind::FLOATINGPOINT_TO_SBV_TOTAL:
    case kind::REGEXP_REPEAT:
    case kind::REGEXP_LOOP: return true;
    default: return isProjectionKind(k);
  }
}

bool GenericOp::isIndexedOperatorKind(Kind k)
{
  return isNumeralIndexedOperatorKind(k) || k == kind::APPLY_TESTER
         || k == kind::APPLY_UPDATER;
}

std::vector<Node> GenericOp::getIndicesForOperator(Kind k, Node op)
{
  NodeManager* nm = op.getNodeManager();
  std::vector<Node> indices;
  switch (k)
  {
    case kind::INT_TO_BITVECTOR:
      indices.push_back(mkIndex(nm, op.getConst<IntToBitVector>().d_size));
      break;
    case kind::DIVISIBLE:
      indices.push_back(nm->mkConstInt(Rational(op.getConst<Divisible>().k)));
      break;
    case kind::IAND:
      indices.push_back(mkIndex(nm, op.getConst<IntAnd>().d_size));
      break;
    case kind::BITVECTOR_BIT:
      indices.push_back(mkIndex(nm, op.getConst<BitVectorBit>().d_bitIndex));
      break;
    case kind::BITVECTOR_EXTRACT:
    {
      const BitVectorExtract& p = op.getConst<BitVectorExtract>();
      indices.push_back(mkIndex(nm, p.d_high));
      indices.push_back(mkIndex(nm, p.d_low));
      break;
    }
    case kind::BITVECTOR_REPEAT:
      indices.push_back(
          mkIndex(nm, op.getConst<BitVectorRepeat>().d_repeatAmount));
      break;
    case kind::BITVECTOR_ROTATE_LEFT:
      indices.push_back(
          mkIndex(nm, op.getConst<BitVectorRotateLeft>().d_rotateLeftAmount));
      break;
    case kind::BITVECTOR_ROTATE_RIGHT:
      indices.push_back(mkIndex(
          nm, op.getConst<BitVectorRotateRight>().d_rotateRightAmount));
      break;
    case kind::BITVECTOR_SIGN_EXTEND:
      indices.push_back(mkIndex(
          nm, op.getConst<BitVectorSignExtend>().d_signExtendAmount));
      break;
    case kind::BITVECTOR_ZERO_EXTEND:
      indices.push_back(mkIndex(
          nm, op.getConst<BitVectorZeroExtend>().d_zeroExtendAmount));
      break;
    case kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV:
      pushFormat(
          nm, op.getConst<FloatingPointToFPIEEEBitVector>().getSize(), indices);
      break;
    case kind::FLOATINGPOINT_TO_FP_FROM_FP:
      pushFormat(
          nm, op.getConst<FloatingPointToFPFloatingPoint>().getSize(), indices);
      break;
    case kind::FLOATINGPOINT_TO_FP_FROM_REAL:
      pushFormat(nm, op.getConst<FloatingPointToFPReal>().getSize(), indices);
      break;
    case kind::FLOATINGPOINT_TO_FP_FROM_SBV:
      pushFormat(nm,
                 op.getConst<FloatingPointToFPSignedBitVector>().getSize(),
                 indices);
      break;
    case kind::FLOATINGPOINT_TO_FP_FROM_UBV:
      pushFormat(nm,
                 op.getConst<FloatingPointToFPUnsignedBitVector>().getSize(),
                 indices);
      break;
    case kind::FLOATINGPOINT_TO_UBV:
      indices.push_back(mkIndex(nm, op.getConst<FloatingPointToUBV>()));
      break;
    case kind::FLOATINGPOINT_TO_UBV_TOTAL:
      indices.push_back(mkIndex(nm, op.getConst<FloatingPointToUBVTotal>()));
      break;
    case kind::FLOATINGPOINT_TO_SBV:
      indices.push_back(mkIndex(nm, op.getConst<FloatingPointToSBV>()));
      break;
    case kind::FLOATINGPOINT_TO_SBV_TOTAL:
      indices.push_back(mkIndex(nm, op.getConst<FloatingPointToSBVTotal>()));
      break;
    case kind::RELATION_GROUP:
    case kind::RELATION_AGGREGATE:
    case kind::RELATION_PROJECT:
    case kind::RELATION_TABLE_JOIN:
    case kind::TABLE_PROJECT:
    case kind::TABLE_AGGREGATE:
    case kind::TABLE_JOIN:
    case kind::TABLE_GROUP:
      for (uint32_t i : op.getConst<ProjectOp>().getIndices())
      {
        indices.push_back(mkIndex(nm, i));
      }
      break;
    case kind::REGEXP_REPEAT:
      indices.push_back(
          mkIndex(nm, op.getConst<RegExpRepeat>().d_repeatAmount));
      break;
    case kind::REGEXP_LOOP:
    {
      const RegExpLoop& p = op.getConst<RegExpLoop>();
      indices.push_back(mkIndex(nm, p.d_loopMinOcc));
      indices.push_back(mkIndex(nm, p.d_loopMaxOcc));
      break;
    }
    case kind::APPLY_TESTER:
    {
      const DType& dt = DType::datatypeOf(op);
      indices.push_back(dt[DType::indexOf(op)].getConstructor());
      break;
    }
    case kind::APPLY_UPDATER:
    {
      const DType& dt = DType::datatypeOf(op);
      indices.push_back(
          dt[DType::cindexOf(op)][DType::indexOf(op)].getSelector());
      break;
    }
    default:
      Unhandled() << "GenericOp::getOperatorIndices: unhandled kind " << k;
  }
  return indices;
}

Node GenericOp::getOperatorForIndices(NodeManager* nm,
                                      Kind k,
                                      const std::vector<Node>& indices)
{
  if (isNumeralIndexedOperatorKind(k))
  {
    std::vector<uint32_t> nums;
    if (!convertToNumeralList(indices, nums))
    {
      return Node::null();
    }
    if (isProjectionKind(k))
    {
      return nm->mkConst(projectionOperatorKind(k), ProjectOp(nums));
    }
    if (k == kind::DIVISIBLE)
    {
      // Divisors beyond 32 bits are read but not rebuilt.
      return nums.empty() ? Node::null()
                          : nm->mkConst(Divisible(Integer(nums[0])));
    }
    if (nums.size() < numeralIndexCount(k))
    {
      return Node::null();
    }
    switch (k)
    {
      case kind::INT_TO_BITVECTOR: return nm->mkConst(IntToBitVector(nums[0]));
      case kind::IAND: return nm->mkConst(IntAnd(nums[0]));
      case kind::BITVECTOR_BIT: return nm->mkConst(BitVectorBit(nums[0]));
      case kind::BITVECTOR_EXTRACT:
        return nm->mkConst(BitVectorExtract(nums[0], nums[1]));
      case kind::BITVECTOR_REPEAT: return nm->mkConst(BitVectorRepeat(nums[0]));
      case kind::BITVECTOR_ROTATE_LEFT:
        return nm->mkConst(BitVectorRotateLeft(nums[0]));
      case kind::BITVECTOR_ROTATE_RIGHT:
        return nm->mkConst(BitVectorRotateRight(nums[0]));
      case kind::BITVECTOR_SIGN_EXTEND:
        return nm->mkConst(BitVectorSignExtend(nums[0]));
      case kind::BITVECTOR_ZERO_EXTEND:
        return nm->mkConst(BitVectorZeroExtend(nums[0]));
      case kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV:
        return nm->mkConst(FloatingPointToFPIEEEBitVector(
            FloatingPointSize(nums[0], nums[1])));
      case kind::FLOATINGPOINT_TO_FP_FROM_FP:
        return nm->mkConst(FloatingPointToFPFloatingPoint(
            FloatingPointSize(nums[0], nums[1])));
      case kind::FLOATINGPOINT_TO_FP_FROM_REAL:
        return nm->mkConst(
            FloatingPointToFPReal(FloatingPointSize(nums[0], nums[1])));
      case kind::FLOATINGPOINT_TO_FP_FROM_SBV:
        return nm->mkConst(FloatingPointToFPSignedBitVector(
            FloatingPointSize(nums[0], nums[1])));
      case kind::FLOATINGPOINT_TO_FP_FROM_UBV:
        return nm->mkConst(FloatingPointToFPUnsignedBitVector(
            FloatingPointSize(nums[0], nums[1])));
      case kind::FLOATINGPOINT_TO_UBV:
        return nm->mkConst(FloatingPointToUBV(nums[0]));
      case kind::FLOATINGPOINT_TO_UBV_TOTAL:
        return nm->mkConst(FloatingPointToUBVTotal(nums[0]));
      case kind::FLOATINGPOINT_TO_SBV:
        return nm->mkConst(FloatingPointToSBV(nums[0]));
      case kind::FLOATINGPOINT_TO_SBV_TOTAL:
        return nm->mkConst(FloatingPointToSBVTotal(nums[0]));
      case kind::REGEXP_REPEAT: return nm->mkConst(RegExpRepeat(nums[0]));
      default: return nm->mkConst(RegExpLoop(nums[0], nums[1]));
    }
  }
  if (k == kind::APPLY_UPDATER || k == kind::APPLY_TESTER)
  {
    if (indices.empty())
    {
      return Node::null();
    }
    const Node& index = indices[0];
    const DType& dt = DType::datatypeOf(index);
    if (k == kind::APPLY_UPDATER)
    {
      return dt[DType::cindexOf(index)][DType::indexOf(index)].getUpdater();
    }
    return dt[DType::indexOf(index)].getTester();
  }
  Unhandled() << "GenericOp::getOperatorForIndices: unhandled kind " << k;
}

Node GenericOp::getConcreteApp(const Node& app)
{
  Kind k = app.getOperator().getConst<GenericOp>().getKind();
  uint32_t nargs = kind::metakind::getMinArityForKind(k);
  uint32_t nchildren = app.getNumChildren();
  if (nchildren < nargs)
  {
    return app;
  }
  std::vector<Node> indices(app.begin(), app.begin() + (nchildren - nargs));
  NodeManager* nm = app.getNodeManager();
  Node op = getOperatorForIndices(nm, k, indices);
  if (op.isNull())
  {
    return app;
  }
  NodeBuilder nb(nm, k);
  nb << op;
  for (uint32_t i = nchildren - nargs; i < nchildren; ++i)
  {
    nb << app[i];
  }
  Node ret = nb.constructNode();
  if (NodeManager::getType(ret, true).isNull())
  {
    return app;
  }
  return ret;
}

}  // namespace tovra::internal
