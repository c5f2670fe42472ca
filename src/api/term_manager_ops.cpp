// The operator makers of the term manager.
#include "api/api_checks.h"
#include "api/api_kind_tables.h"
#include "expr/divisible.h"
#include "expr/int_and.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/regexp_loop.h"
#include "expr/regexp_repeat.h"
#include "tovra/tovra_term_manager.h"
#include "util/bitvector.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_size.h"
#include "util/floating_point_to_bv.h"
#include "util/integer.h"

namespace tovra {

namespace {

/** The index-value check of mkOp; the expectation follows. */
#define TOVRA_API_OP_INDEX_CHECK(cond, value, index)                     \
  TOVRA_API_CHECK(cond) << "invalid value '" << (value) << "' at index " \
                        << (index) << " for operator, expected "

/** The exponent and significand widths of a conversion's target. */
internal::FloatingPointSize checkedFloatingPointSize(
    const std::vector<uint32_t>& args)
{
  for (size_t i = 0; i < 2; ++i)
  {
    TOVRA_API_OP_INDEX_CHECK(args[i] > 1, args[i], i) << "a value > 1";
  }
  return internal::FloatingPointSize(args[0], args[1]);
}

}  // namespace

template <class T>
Op TermManager::mkOpHelper(Kind kind, const T& t)
{
  internal::Node res = d_nm->mkConst(operatorKindOf(kind), t);
  res.getType(true);
  return Op(this, kind, res);
}

Op TermManager::mkOp(Kind kind, const std::vector<uint32_t>& args)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_KIND_CHECK(kind);
  int32_t n = numOperatorIndices(kind);
  if (n < 0)
  {
    return mkOpHelper(kind, internal::ProjectOp(args));
  }
  if (n == 0)
  {
    TOVRA_API_KIND_CHECK_EXPECTED(args.empty(), kind)
        << "operator kind with " << args.size() << " uint32_t arguments";
    return Op(this, kind);
  }
  TOVRA_API_CHECK(args.size() == static_cast<size_t>(n))
      << "invalid number of indices for operator " << kind << ", expected "
      << n << " but got " << args.size() << ".";
  switch (kind)
  {
    case Kind::DIVISIBLE:
      TOVRA_API_OP_INDEX_CHECK(args[0] != 0, args[0], 0) << "a value != 0";
      return mkOpHelper(kind, internal::Divisible(internal::Integer(args[0])));
    case Kind::IAND: return mkOpHelper(kind, internal::IntAnd(args[0]));
    case Kind::BITVECTOR_REPEAT:
      return mkOpHelper(kind, internal::BitVectorRepeat(args[0]));
    case Kind::BITVECTOR_ZERO_EXTEND:
      return mkOpHelper(kind, internal::BitVectorZeroExtend(args[0]));
    case Kind::BITVECTOR_SIGN_EXTEND:
      return mkOpHelper(kind, internal::BitVectorSignExtend(args[0]));
    case Kind::BITVECTOR_ROTATE_LEFT:
      return mkOpHelper(kind, internal::BitVectorRotateLeft(args[0]));
    case Kind::BITVECTOR_ROTATE_RIGHT:
      return mkOpHelper(kind, internal::BitVectorRotateRight(args[0]));
    case Kind::INT_TO_BITVECTOR:
      return mkOpHelper(kind, internal::IntToBitVector(args[0]));
    case Kind::BITVECTOR_BIT:
      return mkOpHelper(kind, internal::BitVectorBit(args[0]));
    case Kind::FLOATINGPOINT_TO_UBV:
      return mkOpHelper(kind, internal::FloatingPointToUBV(args[0]));
    case Kind::FLOATINGPOINT_TO_SBV:
      return mkOpHelper(kind, internal::FloatingPointToSBV(args[0]));
    case Kind::REGEXP_REPEAT:
      return mkOpHelper(kind, internal::RegExpRepeat(args[0]));
    case Kind::BITVECTOR_EXTRACT:
      return mkOpHelper(kind, internal::BitVectorExtract(args[0], args[1]));
    case Kind::REGEXP_LOOP:
      return mkOpHelper(kind, internal::RegExpLoop(args[0], args[1]));
    case Kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV:
      return mkOpHelper(kind,
                        internal::FloatingPointToFPIEEEBitVector(
                            checkedFloatingPointSize(args)));
    case Kind::FLOATINGPOINT_TO_FP_FROM_FP:
      return mkOpHelper(
          kind,
          internal::FloatingPointToFPFloatingPoint(checkedFloatingPointSize(args)));
    case Kind::FLOATINGPOINT_TO_FP_FROM_REAL:
      return mkOpHelper(
          kind, internal::FloatingPointToFPReal(checkedFloatingPointSize(args)));
    case Kind::FLOATINGPOINT_TO_FP_FROM_SBV:
      return mkOpHelper(kind,
                        internal::FloatingPointToFPSignedBitVector(
                            checkedFloatingPointSize(args)));
    default:
      return mkOpHelper(kind,
                        internal::FloatingPointToFPUnsignedBitVector(
                            checkedFloatingPointSize(args)));
  }
  TOVRA_API_TRY_CATCH_END;
}

Op TermManager::mkOp(Kind kind, const std::initializer_list<uint32_t>& args)
{
  return mkOp(kind, std::vector<uint32_t>(args));
}

Op TermManager::mkOp(Kind kind, const std::string& arg)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_KIND_CHECK(kind);
  TOVRA_API_KIND_CHECK_EXPECTED(kind == Kind::DIVISIBLE, kind) << "DIVISIBLE";
  TOVRA_API_ARG_CHECK_EXPECTED(arg != ".", arg, "arg")
      << "a string representing an integer, real or rational value.";
  return mkOpHelper(kind, internal::Divisible(internal::Integer(arg, 10)));
  TOVRA_API_TRY_CATCH_END;
}

#undef TOVRA_API_OP_INDEX_CHECK

}  // namespace tovra
