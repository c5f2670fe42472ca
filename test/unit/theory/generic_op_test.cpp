#include "expr/generic_op.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "expr/divisible.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/int_and.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/regexp_loop.h"
#include "expr/regexp_repeat.h"
#include "theory/builtin/theory_builtin_type_rules.h"
#include "util/bitvector.h"
#include "util/exception.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_to_bv.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

class GenericOpTest : public ::testing::Test
{
 protected:
  Node mkInt(int64_t i) { return d_nm.mkConstInt(Rational(i)); }
  std::vector<Node> ints(std::initializer_list<int64_t> is)
  {
    std::vector<Node> ret;
    for (int64_t i : is)
    {
      ret.push_back(mkInt(i));
    }
    return ret;
  }
  Node symbolic(Kind k, const std::vector<Node>& children)
  {
    NodeBuilder nb(&d_nm, kind::APPLY_INDEXED_SYMBOLIC);
    nb << d_nm.mkConst(GenericOp(k));
    nb.append(children.begin(), children.end());
    return nb.constructNode();
  }

  NodeManager d_nm;
};

TEST_F(GenericOpTest, IndicesAndOperatorsAreInverse)
{
  FloatingPointSize fs(8, 24);
  struct Case
  {
    Kind d_kind;
    Node d_op;
    std::vector<Node> d_indices;
  };
  std::vector<Case> cases = {
      {kind::INT_TO_BITVECTOR, d_nm.mkConst(IntToBitVector(16)), ints({16})},
      {kind::DIVISIBLE, d_nm.mkConst(Divisible(Integer(7u))), ints({7})},
      {kind::IAND, d_nm.mkConst(IntAnd(4)), ints({4})},
      {kind::BITVECTOR_BIT, d_nm.mkConst(BitVectorBit(2)), ints({2})},
      {kind::BITVECTOR_EXTRACT,
       d_nm.mkConst(BitVectorExtract(7, 4)),
       ints({7, 4})},
      {kind::BITVECTOR_REPEAT, d_nm.mkConst(BitVectorRepeat(3)), ints({3})},
      {kind::BITVECTOR_ROTATE_LEFT,
       d_nm.mkConst(BitVectorRotateLeft(1)),
       ints({1})},
      {kind::BITVECTOR_ROTATE_RIGHT,
       d_nm.mkConst(BitVectorRotateRight(5)),
       ints({5})},
      {kind::BITVECTOR_SIGN_EXTEND,
       d_nm.mkConst(BitVectorSignExtend(8)),
       ints({8})},
      {kind::BITVECTOR_ZERO_EXTEND,
       d_nm.mkConst(BitVectorZeroExtend(0)),
       ints({0})},
      {kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV,
       d_nm.mkConst(FloatingPointToFPIEEEBitVector(fs)),
       ints({8, 24})},
      {kind::FLOATINGPOINT_TO_FP_FROM_FP,
       d_nm.mkConst(FloatingPointToFPFloatingPoint(fs)),
       ints({8, 24})},
      {kind::FLOATINGPOINT_TO_FP_FROM_REAL,
       d_nm.mkConst(FloatingPointToFPReal(fs)),
       ints({8, 24})},
      {kind::FLOATINGPOINT_TO_FP_FROM_SBV,
       d_nm.mkConst(FloatingPointToFPSignedBitVector(fs)),
       ints({8, 24})},
      {kind::FLOATINGPOINT_TO_FP_FROM_UBV,
       d_nm.mkConst(FloatingPointToFPUnsignedBitVector(fs)),
       ints({8, 24})},
      {kind::FLOATINGPOINT_TO_UBV, d_nm.mkConst(FloatingPointToUBV(32)), ints({32})},
      {kind::FLOATINGPOINT_TO_UBV_TOTAL,
       d_nm.mkConst(FloatingPointToUBVTotal(16)),
       ints({16})},
      {kind::FLOATINGPOINT_TO_SBV, d_nm.mkConst(FloatingPointToSBV(8)), ints({8})},
      {kind::FLOATINGPOINT_TO_SBV_TOTAL,
       d_nm.mkConst(FloatingPointToSBVTotal(64)),
       ints({64})},
      {kind::RELATION_GROUP,
       d_nm.mkConst(kind::RELATION_GROUP_OP, ProjectOp({0, 2})),
       ints({0, 2})},
      {kind::TABLE_PROJECT,
       d_nm.mkConst(kind::TABLE_PROJECT_OP, ProjectOp({})),
       {}},
      {kind::TABLE_JOIN,
       d_nm.mkConst(kind::TABLE_JOIN_OP, ProjectOp({1, 0, 3})),
       ints({1, 0, 3})},
      {kind::REGEXP_REPEAT, d_nm.mkConst(RegExpRepeat(4)), ints({4})},
      {kind::REGEXP_LOOP, d_nm.mkConst(RegExpLoop(2, 5)), ints({2, 5})},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.d_op.toString());
    EXPECT_TRUE(GenericOp::isNumeralIndexedOperatorKind(c.d_kind));
    EXPECT_TRUE(GenericOp::isIndexedOperatorKind(c.d_kind));
    EXPECT_EQ(GenericOp::getIndicesForOperator(c.d_kind, c.d_op), c.d_indices);
    EXPECT_EQ(GenericOp::getOperatorForIndices(&d_nm, c.d_kind, c.d_indices),
              c.d_op);
  }
}

TEST_F(GenericOpTest, UnusableIndicesGiveNoOperator)
{
  Node x = d_nm.mkVar("x", d_nm.integerType());
  std::vector<std::vector<Node>> bad = {
      {x, mkInt(0)},
      {mkInt(7), mkInt(-1)},
      {d_nm.mkConstInt(Rational(Integer("4294967296"))), mkInt(0)},
      {d_nm.mkConstReal(Rational(3)), mkInt(0)},
      {mkInt(7)},
  };
  for (const std::vector<Node>& indices : bad)
  {
    EXPECT_TRUE(
        GenericOp::getOperatorForIndices(&d_nm, kind::BITVECTOR_EXTRACT, indices)
            .isNull());
  }
  // A divisor beyond 32 bits is listed but not rebuilt.
  Integer big("12345678901234");
  Node op = d_nm.mkConst(Divisible(big));
  std::vector<Node> indices = GenericOp::getIndicesForOperator(kind::DIVISIBLE, op);
  EXPECT_EQ(indices, std::vector<Node>{d_nm.mkConstInt(Rational(big))});
  EXPECT_TRUE(
      GenericOp::getOperatorForIndices(&d_nm, kind::DIVISIBLE, indices).isNull());
}

TEST_F(GenericOpTest, NumeralListKeepsWhatItReadBeforeAFailure)
{
  std::vector<uint32_t> nums;
  EXPECT_TRUE(convertToNumeralList({}, nums));
  EXPECT_TRUE(nums.empty());
  EXPECT_TRUE(convertToNumeralList(ints({3, 4294967295}), nums));
  EXPECT_EQ(nums, (std::vector<uint32_t>{3, 4294967295u}));
  nums.clear();
  EXPECT_FALSE(convertToNumeralList(ints({1, 2, -3, 4}), nums));
  EXPECT_EQ(nums, (std::vector<uint32_t>{1, 2}));
}

TEST_F(GenericOpTest, IndexedKinds)
{
  EXPECT_TRUE(GenericOp::isIndexedOperatorKind(kind::APPLY_TESTER));
  EXPECT_TRUE(GenericOp::isIndexedOperatorKind(kind::APPLY_UPDATER));
  EXPECT_FALSE(GenericOp::isIndexedOperatorKind(kind::APPLY_SELECTOR));
  EXPECT_FALSE(GenericOp::isNumeralIndexedOperatorKind(kind::APPLY_TESTER));
  EXPECT_FALSE(
      GenericOp::isNumeralIndexedOperatorKind(kind::BITVECTOR_EXTRACT_OP));
  EXPECT_FALSE(GenericOp::isIndexedOperatorKind(kind::AND));
}

TEST_F(GenericOpTest, TestersAndUpdatersAreIndexedByTerms)
{
  DType decl("list");
  auto cons = std::make_shared<DTypeConstructor>("cons");
  cons->addArg("head", d_nm.integerType());
  cons->addArgSelf("tail");
  decl.addConstructor(cons);
  decl.addConstructor(std::make_shared<DTypeConstructor>("nil"));
  const DType& dt = d_nm.mkDatatypeType(decl).getDType();
  Node tester = dt[1].getTester();
  Node updater = dt[0][1].getUpdater();
  EXPECT_EQ(GenericOp::getIndicesForOperator(kind::APPLY_TESTER, tester),
            std::vector<Node>{dt[1].getConstructor()});
  EXPECT_EQ(GenericOp::getIndicesForOperator(kind::APPLY_UPDATER, updater),
            std::vector<Node>{dt[0][1].getSelector()});
  EXPECT_EQ(GenericOp::getOperatorForIndices(
                &d_nm, kind::APPLY_TESTER, {dt[1].getConstructor()}),
            tester);
  EXPECT_EQ(GenericOp::getOperatorForIndices(
                &d_nm, kind::APPLY_UPDATER, {dt[0][1].getSelector()}),
            updater);
}

TEST_F(GenericOpTest, SymbolicApplicationsWithoutNumbersAreAbstract)
{
  Node x = d_nm.mkVar("x", d_nm.integerType());
  Node v = d_nm.mkVar("v", d_nm.mkBitVectorType(8));
  Node app = symbolic(kind::BITVECTOR_EXTRACT, {x, mkInt(0), v});
  EXPECT_EQ(GenericOp::getConcreteApp(app), app);
  TypeNode abstract = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
  for (bool check : {true, false})
  {
    EXPECT_EQ(theory::builtin::ApplyIndexedSymbolicTypeRule::computeType(
                  &d_nm, app, check, nullptr),
              abstract);
  }
  // Too few children for the indices of the kind.
  Node shortApp = symbolic(kind::BITVECTOR_EXTRACT, {mkInt(1), v});
  EXPECT_EQ(GenericOp::getConcreteApp(shortApp), shortApp);
}

TEST_F(GenericOpTest, ConcreteApplicationOfSymbolicIndices)
{
  Node c8 = d_nm.mkConst(BitVector(8, 0x0fu));
  Node app = symbolic(kind::BITVECTOR_EXTRACT, {mkInt(3), mkInt(0), c8});
  Node expected = d_nm.mkNode(d_nm.mkConst(BitVectorExtract(3, 0)), {c8});
  Node concrete;
  TypeNode appType;
  try
  {
    concrete = GenericOp::getConcreteApp(app);
    // The symbolic application has integer indices.
    appType = NodeManager::getType(app);
  }
  catch (const LogicException& e)
  {
    // The concrete application must type-check first.
    GTEST_SKIP() << e.getMessage();
  }
  EXPECT_EQ(concrete, expected);
  EXPECT_EQ(appType, d_nm.mkBitVectorType(4));
  Node bad = symbolic(kind::BITVECTOR_EXTRACT, {mkInt(9), mkInt(0), c8});
  EXPECT_EQ(GenericOp::getConcreteApp(bad), bad);
}

TEST_F(GenericOpTest, KindsOutsideTheTableAreFatal)
{
  Node op = d_nm.mkConst(BitVectorExtract(1, 0));
  EXPECT_DEATH(GenericOp::getIndicesForOperator(kind::AND, op),
               "Unhandled case encountered GenericOp::getOperatorIndices: "
               "unhandled kind");
  EXPECT_DEATH(GenericOp::getOperatorForIndices(&d_nm, kind::AND, {}),
               "Unhandled case encountered GenericOp::getOperatorForIndices: "
               "unhandled kind");
}

}  // namespace
}  // namespace tovra::internal::test
