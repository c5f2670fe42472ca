#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "expr/abstract_type.h"
#include "expr/array_store_all.h"
#include "expr/cardinality_constraint.h"
#include "expr/divisible.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/generic_op.h"
#include "expr/indexed_root_predicate.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/regexp_loop.h"
#include "expr/regexp_repeat.h"
#include "expr/sequence.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/io_utils.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/floating_point.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_size.h"
#include "util/floating_point_to_bv.h"
#include "util/rational.h"
#include "util/rounding_mode.h"
#include "util/string.h"

namespace tovra::internal {
namespace {

namespace io = options::ioutils;

class Smt2ConstantTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();

  std::string print(const Node& n,
                    const std::function<void(std::ostream&)>& set = nullptr)
  {
    std::stringstream ss;
    if (set)
    {
      set(ss);
    }
    ss << n;
    return ss.str();
  }
  void check(const std::vector<std::pair<Node, std::string>>& cases,
             const std::function<void(std::ostream&)>& set = nullptr)
  {
    for (const auto& [n, text] : cases)
    {
      EXPECT_EQ(print(n, set), text);
    }
  }
  Node integer(int64_t v) { return d_nm.mkConstInt(Rational(v)); }
  Node real(int64_t n, int64_t d) { return d_nm.mkConstReal(Rational(n, d)); }
};

TEST_F(Smt2ConstantTest, Arithmetic)
{
  const std::vector<std::pair<Node, std::string>> plain = {
      {integer(0), "0"},
      {integer(5), "5"},
      {integer(-5), "(- 5)"},
      {real(5, 1), "5.0"},
      {real(-5, 1), "(- 5.0)"},
      {real(1, 2), "(/ 1 2)"},
      {real(-1, 2), "(/ (- 1) 2)"},
      {real(0, 1), "0.0"},
  };
  check(plain);
  const std::vector<std::pair<Node, std::string>> tokens = {
      {integer(0), "0"},
      {integer(5), "5"},
      {integer(-5), "-5"},
      {real(5, 1), "5/1"},
      {real(-5, 1), "-5/1"},
      {real(1, 2), "1/2"},
      {real(-1, 2), "-1/2"},
      {real(0, 1), "0/1"},
  };
  check(tokens, [](std::ostream& o) { io::applyPrintArithLitToken(o, true); });
  check({{d_nm.mkConst(Divisible(Integer(3))), "(_ divisible 3)"},
         {d_nm.mkConst(IndexedRootPredicate(2)), "(_ root_predicate 2)"},
         {d_nm.mkConst(IntToBitVector(8)), "(_ int_to_bv 8)"},
         {d_nm.mkConst(kind::ADD), "+"},
         {d_nm.mkConst(GenericOp(kind::BITVECTOR_EXTRACT)), "extract"}});
}

TEST_F(Smt2ConstantTest, BitVectors)
{
  Node five = d_nm.mkConst(BitVector(4, Integer(5)));
  Node zero = d_nm.mkConst(BitVector(1, Integer(0)));
  check({{five, "#b0101"}, {zero, "#b0"}});
  check({{five, "(_ bv5 4)"}, {zero, "(_ bv0 1)"}},
        [](std::ostream& o) { io::applyBvPrintConstsAsIndexedSymbols(o, true); });
  check({
      {d_nm.mkConst(BitVectorExtract(7, 4)), "(_ extract 7 4)"},
      {d_nm.mkConst(BitVectorRepeat(3)), "(_ repeat 3)"},
      {d_nm.mkConst(BitVectorRotateLeft(1)), "(_ rotate_left 1)"},
      {d_nm.mkConst(BitVectorRotateRight(2)), "(_ rotate_right 2)"},
      {d_nm.mkConst(BitVectorSignExtend(4)), "(_ sign_extend 4)"},
      {d_nm.mkConst(BitVectorZeroExtend(5)), "(_ zero_extend 5)"},
  });
}

TEST_F(Smt2ConstantTest, FloatingPoint)
{
  FloatingPointSize f16(5, 11);
  Node zero = d_nm.mkConst(FloatingPoint::makeZero(f16, true));
  check({{zero, "(fp #b1 #b00000 #b0000000000)"}});
  check({{zero, "(fp (_ bv1 1) (_ bv0 5) (_ bv0 10))"}},
        [](std::ostream& o) { io::applyBvPrintConstsAsIndexedSymbols(o, true); });
  check({
      {d_nm.mkConst(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN),
       "roundNearestTiesToEven"},
      {d_nm.mkConst(RoundingMode::ROUND_NEAREST_TIES_TO_AWAY),
       "roundNearestTiesToAway"},
      {d_nm.mkConst(RoundingMode::ROUND_TOWARD_POSITIVE), "roundTowardPositive"},
      {d_nm.mkConst(RoundingMode::ROUND_TOWARD_NEGATIVE), "roundTowardNegative"},
      {d_nm.mkConst(RoundingMode::ROUND_TOWARD_ZERO), "roundTowardZero"},
      {d_nm.mkConst(FloatingPointToFPIEEEBitVector(f16)), "(_ to_fp 5 11)"},
      {d_nm.mkConst(FloatingPointToFPFloatingPoint(8, 24)), "(_ to_fp 8 24)"},
      {d_nm.mkConst(FloatingPointToFPReal(f16)), "(_ to_fp 5 11)"},
      {d_nm.mkConst(FloatingPointToFPSignedBitVector(f16)), "(_ to_fp 5 11)"},
      {d_nm.mkConst(FloatingPointToFPUnsignedBitVector(f16)),
       "(_ to_fp_unsigned 5 11)"},
      {d_nm.mkConst(FloatingPointToUBV(8)), "(_ fp.to_ubv 8)"},
      {d_nm.mkConst(FloatingPointToUBVTotal(8)), "(_ fp.to_ubv_total 8)"},
      {d_nm.mkConst(FloatingPointToSBV(16)), "(_ fp.to_sbv 16)"},
      {d_nm.mkConst(FloatingPointToSBVTotal(16)), "(_ fp.to_sbv_total 16)"},
  });
  Node invalid = d_nm.mkConst(static_cast<RoundingMode>(7));
  EXPECT_DEATH(print(invalid),
               "Unreachable code reached Invalid value of rounding mode "
               "constant \\(");
}

TEST_F(Smt2ConstantTest, StringsAndSequences)
{
  check({
      {d_nm.mkConst(String("")), "\"\""},
      {d_nm.mkConst(String("abc")), "\"abc\""},
      {d_nm.mkConst(String("say \"hi\"")), "\"say \"\"hi\"\"\""},
      {d_nm.mkConst(String("a\\b")), "\"a\\u{5c}b\""},
      {d_nm.mkConst(String(std::vector<uint32_t>{'a', '\n', 'b'})),
       "\"a\\u{a}b\""},
      {d_nm.mkConst(String(std::vector<uint32_t>{233})), "\"\\u{e9}\""},
      {d_nm.mkConst(RegExpRepeat(2)), "(_ re.^ 2)"},
      {d_nm.mkConst(RegExpLoop(1, 3)), "(_ re.loop 1 3)"},
  });
  Node one = integer(1);
  check({
      {d_nm.mkConst(Sequence(d_int, {})), "(as seq.empty (Seq Int))"},
      {d_nm.mkConst(Sequence(d_int, {one})), "(seq.unit 1)"},
  });
}

TEST_F(Smt2ConstantTest, CollectionsAndValues)
{
  TypeNode u = d_nm.mkSort("U");
  TypeNode arr = NodeManager::mkArrayType(d_int, d_int);
  TypeNode set = d_nm.mkTypeNode(kind::SET_TYPE, d_int);
  check({
      {d_nm.mkConst(ArrayStoreAll(arr, integer(0))),
       "((as const (Array Int Int)) 0)"},
      {d_nm.mkConst(ArrayStoreAll(arr, integer(-1))),
       "((as const (Array Int Int)) (- 1))"},
      {d_nm.mkConst(EmptySet(set)), "(as set.empty (Set Int))"},
      {d_nm.mkConst(EmptyBag(d_nm.mkBagType(d_int))),
       "(as bag.empty (Bag Int))"},
      {d_nm.mkConst(UninterpretedSortValue(u, Integer(3))), "(as @U_3 U)"},
      {d_nm.mkConst(UninterpretedSortValue(d_nm.mkSort("a b"), Integer(0))),
       "(as |@_a b__0| |a b|)"},
      {d_nm.mkConst(FiniteFieldValue(Integer(3), FfSize(Integer(5)))),
       "#f3m5"},
      {d_nm.mkConst(AbstractType(kind::ARRAY_TYPE)), "?Array"},
      {d_nm.mkConst(CardinalityConstraint(u, Integer(3))),
       "(_ fmf.card U 3)"},
      {d_nm.mkConst(CombinedCardinalityConstraint(Integer(4))),
       "(_ fmf.combined_card 4)"},
  });
}

TEST_F(Smt2ConstantTest, ProjectionOperators)
{
  const std::vector<std::pair<Kind, std::string>> kinds = {
      {kind::TUPLE_PROJECT_OP, "tuple.project"},
      {kind::RELATION_GROUP_OP, "rel.group"},
      {kind::RELATION_AGGREGATE_OP, "rel.aggr"},
      {kind::RELATION_PROJECT_OP, "rel.project"},
      {kind::RELATION_TABLE_JOIN_OP, "rel.table_join"},
      {kind::TABLE_PROJECT_OP, "table.project"},
      {kind::TABLE_AGGREGATE_OP, "table.aggr"},
      {kind::TABLE_JOIN_OP, "table.join"},
      {kind::TABLE_GROUP_OP, "table.group"},
  };
  for (const auto& [k, name] : kinds)
  {
    EXPECT_EQ(print(d_nm.mkConst(k, ProjectOp({}))), name);
    EXPECT_EQ(print(d_nm.mkConst(k, ProjectOp({0, 2}))), "(_ " + name + " 0 2)");
  }
  Node t = d_nm.mkVar("t", d_int);
  EXPECT_EQ(print(d_nm.mkNode(d_nm.mkConst(kind::TUPLE_PROJECT_OP, ProjectOp({1})),
                              {t})),
            "((_ tuple.project 1) t)");
}

}  // namespace
}  // namespace tovra::internal
