#include <ostream>

#include "api/api_checks.h"
#include "api/api_kind_tables.h"
#include "expr/divisible.h"
#include "expr/int_and.h"
#include "expr/node.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/regexp_loop.h"
#include "expr/regexp_repeat.h"
#include "tovra/tovra_op.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_term_manager.h"
#include "util/bitvector.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_to_bv.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra {

namespace {

/** The exponent and significand widths of a conversion to floating point. */
template <class T>
uint32_t floatingPointSizeIndex(const internal::Node& n, size_t index)
{
  const internal::FloatingPointSize& size = n.getConst<T>().getSize();
  return index == 0 ? size.exponentWidth() : size.significandWidth();
}

}  // namespace

Op::Op() : d_tm(nullptr), d_kind(Kind::NULL_TERM), d_node(new internal::Node())
{
}

Op::Op(TermManager* tm, const Kind k)
    : d_tm(tm), d_kind(k), d_node(new internal::Node())
{
}

Op::Op(TermManager* tm, const Kind k, const internal::Node& n)
    : d_tm(tm), d_kind(k), d_node(new internal::Node(n))
{
}

Op::~Op() {}

bool Op::operator==(const Op& op) const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  if (d_node->isNull() && op.d_node->isNull())
  {
    return d_kind == op.d_kind;
  }
  if (d_node->isNull() || op.d_node->isNull())
  {
    return false;
  }
  return d_kind == op.d_kind && *d_node == *op.d_node;
  TOVRA_API_TRY_CATCH_END;
}

bool Op::operator!=(const Op& op) const { return !(*this == op); }

Kind Op::getKind() const
{
  TOVRA_API_CHECK(d_kind != Kind::NULL_TERM) << "expected a non-null Kind";
  return d_kind;
}

bool Op::isNull() const { return isNullHelper(); }

bool Op::isIndexed() const { return isIndexedHelper(); }

bool Op::isNullHelper() const
{
  return d_kind == Kind::NULL_TERM && d_node->isNull();
}

bool Op::isIndexedHelper() const { return !d_node->isNull(); }

size_t Op::getNumIndices() const
{
  TOVRA_API_CHECK_NOT_NULL("size_t tovra::Op::getNumIndices() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  return getNumIndicesHelper();
  TOVRA_API_TRY_CATCH_END;
}

size_t Op::getNumIndicesHelper() const
{
  if (d_node->isNull())
  {
    return 0;
  }
  Kind k = internalToPublicKind(d_node->getKind());
  int32_t n = numOperatorIndices(k);
  TOVRA_API_CHECK(n != 0) << "Unhandled kind " << k;
  return n > 0 ? static_cast<size_t>(n)
               : d_node->getConst<internal::ProjectOp>().getIndices().size();
}

Term Op::operator[](size_t index) { return getIndexHelper(index); }

Term Op::getIndexHelper(size_t index)
{
  TOVRA_API_CHECK_NOT_NULL("Term tovra::Op::getIndexHelper(size_t)");
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(!d_node->isNull())
      << "expected a non-null internal expression. This Op is not indexed.";
  TOVRA_API_CHECK(index < getNumIndicesHelper()) << "index out of bound";
  const internal::Node& n = *d_node;
  Kind k = internalToPublicKind(n.getKind());
  internal::Rational value;
  switch (k)
  {
    case Kind::DIVISIBLE:
      value = internal::Rational(n.getConst<internal::Divisible>().k);
      break;
    case Kind::BITVECTOR_REPEAT:
      value = static_cast<uint32_t>(n.getConst<internal::BitVectorRepeat>());
      break;
    case Kind::BITVECTOR_ZERO_EXTEND:
      value =
          static_cast<uint32_t>(n.getConst<internal::BitVectorZeroExtend>());
      break;
    case Kind::BITVECTOR_SIGN_EXTEND:
      value =
          static_cast<uint32_t>(n.getConst<internal::BitVectorSignExtend>());
      break;
    case Kind::BITVECTOR_ROTATE_LEFT:
      value =
          static_cast<uint32_t>(n.getConst<internal::BitVectorRotateLeft>());
      break;
    case Kind::BITVECTOR_ROTATE_RIGHT:
      value =
          static_cast<uint32_t>(n.getConst<internal::BitVectorRotateRight>());
      break;
    case Kind::INT_TO_BITVECTOR:
      value = static_cast<uint32_t>(n.getConst<internal::IntToBitVector>());
      break;
    case Kind::IAND:
      value = static_cast<uint32_t>(n.getConst<internal::IntAnd>());
      break;
    case Kind::BITVECTOR_BIT:
      value = n.getConst<internal::BitVectorBit>().d_bitIndex;
      break;
    case Kind::FLOATINGPOINT_TO_UBV:
      value = static_cast<uint32_t>(n.getConst<internal::FloatingPointToUBV>());
      break;
    case Kind::FLOATINGPOINT_TO_SBV:
      value = static_cast<uint32_t>(n.getConst<internal::FloatingPointToSBV>());
      break;
    case Kind::REGEXP_REPEAT:
      value = n.getConst<internal::RegExpRepeat>().d_repeatAmount;
      break;
    case Kind::BITVECTOR_EXTRACT:
    {
      const internal::BitVectorExtract& ext =
          n.getConst<internal::BitVectorExtract>();
      value = index == 0 ? ext.d_high : ext.d_low;
      break;
    }
    case Kind::REGEXP_LOOP:
    {
      const internal::RegExpLoop& loop = n.getConst<internal::RegExpLoop>();
      value = index == 0 ? loop.d_loopMinOcc : loop.d_loopMaxOcc;
      break;
    }
    case Kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV:
      value = floatingPointSizeIndex<internal::FloatingPointToFPIEEEBitVector>(
          n, index);
      break;
    case Kind::FLOATINGPOINT_TO_FP_FROM_FP:
      value = floatingPointSizeIndex<internal::FloatingPointToFPFloatingPoint>(
          n, index);
      break;
    case Kind::FLOATINGPOINT_TO_FP_FROM_REAL:
      value = floatingPointSizeIndex<internal::FloatingPointToFPReal>(n, index);
      break;
    case Kind::FLOATINGPOINT_TO_FP_FROM_SBV:
      value =
          floatingPointSizeIndex<internal::FloatingPointToFPSignedBitVector>(
              n, index);
      break;
    case Kind::FLOATINGPOINT_TO_FP_FROM_UBV:
      value =
          floatingPointSizeIndex<internal::FloatingPointToFPUnsignedBitVector>(
              n, index);
      break;
    default:
      TOVRA_API_CHECK(isProjectionKind(k))
          << "Unhandled kind " << std::to_string(k);
      value = n.getConst<internal::ProjectOp>().getIndices()[index];
      break;
  }
  return d_tm->mkRationalValHelper(value, true);
  TOVRA_API_TRY_CATCH_END;
}

std::string Op::toString() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  if (d_node->isNull())
  {
    return std::to_string(d_kind);
  }
  return d_node->toString();
  TOVRA_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out, const Op& op)
{
  return out << op.toString();
}

}  // namespace tovra

namespace std {

size_t hash<tovra::Op>::operator()(const tovra::Op& op) const
{
  if (op.d_node->isNull())
  {
    return static_cast<size_t>(static_cast<int64_t>(op.d_kind));
  }
  return std::hash<tovra::internal::Node>()(*op.d_node);
}

}  // namespace std
