// Normal forms modulo associativity, commutativity and idempotence, the
// neutral and absorbing elements of the n-ary operators, and absorption.
#include "expr/aci_norm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "util/string.h"

namespace tovra::internal {
namespace {

using namespace expr;

class AciNormTest : public ::testing::Test
{
 protected:
  Node mk(Kind k, const std::vector<Node>& c) { return d_nm.mkNode(k, c); }
  /** The kind applied to the given children in node order. */
  Node sorted(Kind k, std::vector<Node> c)
  {
    std::sort(c.begin(), c.end());
    return mk(k, c);
  }

  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
  Node d_x = d_nm.mkVar("x", d_bool);
  Node d_y = d_nm.mkVar("y", d_bool);
  Node d_z = d_nm.mkVar("z", d_bool);
};

TEST_F(AciNormTest, IdempotentKindsFlattenSortAndDropRepetitions)
{
  Node t = mk(kind::AND, {d_x, mk(kind::AND, {d_y, d_x}), d_true});
  EXPECT_EQ(getACINormalForm(t), sorted(kind::AND, {d_x, d_y}));
  EXPECT_EQ(getACINormalForm(mk(kind::AND, {d_x, d_true})), d_x);
  EXPECT_EQ(getACINormalForm(mk(kind::AND, {d_true, d_true})), d_true);
  EXPECT_TRUE(isACINorm(mk(kind::AND, {d_x, d_true}), d_x));
  EXPECT_TRUE(isACINorm(mk(kind::OR, {d_x, d_y}), mk(kind::OR, {d_y, d_x})));
  EXPECT_FALSE(isACINorm(mk(kind::OR, {d_x, d_y}), mk(kind::OR, {d_x, d_z})));
  // ADD has a neutral element but is not normalised here.
  Node a = d_nm.mkVar("a", d_nm.integerType());
  Node sum = mk(kind::ADD, {a, mk(kind::ADD, {a, a})});
  EXPECT_EQ(getACINormalForm(sum), sum);
}

TEST_F(AciNormTest, RepeatedArgumentsCountOutsideTheIdempotentKinds)
{
  // Neither the finite-field operators nor the separating conjunction are
  // idempotent: (ff.add x x) is not x, (sep p p) is not p.
  for (Kind k : {kind::FINITE_FIELD_ADD, kind::FINITE_FIELD_MULT,
                 kind::SEP_STAR, kind::BITVECTOR_XOR})
  {
    EXPECT_TRUE(isAssocComm(k)) << k;
    EXPECT_FALSE(isAssocCommIdem(k)) << k;
    EXPECT_TRUE(isAssoc(k)) << k;
  }
  EXPECT_FALSE(isAssoc(kind::ADD));
  Node sep = mk(kind::SEP_STAR, {d_x, d_x});
  EXPECT_EQ(getACINormalForm(sep), sep);
  EXPECT_FALSE(isACINorm(sep, d_x));
  // The separating conjunction of nothing is the empty heap, not true.
  Node emp = d_nm.mkNullaryOperator(d_bool, kind::SEP_EMP);
  EXPECT_EQ(getNullTerminator(&d_nm, kind::SEP_STAR, d_bool), emp);
  EXPECT_EQ(getACINormalForm(mk(kind::SEP_STAR, {d_x, emp})), d_x);
  EXPECT_EQ(getACINormalForm(mk(kind::SEP_STAR, {d_x, d_true})),
            sorted(kind::SEP_STAR, {d_x, d_true}));
}

TEST_F(AciNormTest, ConcatenationsKeepTheirOrder)
{
  TypeNode re = d_nm.regExpType();
  Node r = d_nm.mkVar("r", re);
  Node s = d_nm.mkVar("s", re);
  Node empty = getNullTerminator(&d_nm, kind::REGEXP_CONCAT, re);
  EXPECT_EQ(empty,
            d_nm.mkNode(kind::STRING_TO_REGEXP, d_nm.mkConst(String(""))));
  Node c = mk(kind::REGEXP_CONCAT,
              {empty, s, mk(kind::REGEXP_CONCAT, {r, empty})});
  EXPECT_EQ(getACINormalForm(c), mk(kind::REGEXP_CONCAT, {s, r}));
  EXPECT_EQ(getACINormalForm(mk(kind::REGEXP_CONCAT, {empty, empty})), empty);
  // The empty bit-vector drops out of concatenations wherever it occurs.
  TypeNode bv4 = d_nm.mkBitVectorType(4);
  Node u = d_nm.mkVar("u", bv4);
  Node v = d_nm.mkVar("v", bv4);
  Node bvEmpty = getNullTerminator(&d_nm, kind::BITVECTOR_CONCAT, bv4);
  Node cc = mk(kind::BITVECTOR_CONCAT,
               {u, mk(kind::BITVECTOR_CONCAT, {bvEmpty, v}), bvEmpty});
  EXPECT_EQ(getACINormalForm(cc), mk(kind::BITVECTOR_CONCAT, {u, v}));
}

TEST_F(AciNormTest, ElementsNeedTheirTypes)
{
  TypeNode i = d_nm.integerType();
  EXPECT_TRUE(getNullTerminator(&d_nm, kind::BITVECTOR_AND, i).isNull());
  EXPECT_TRUE(getZeroElement(&d_nm, kind::BITVECTOR_OR, d_bool).isNull());
  EXPECT_TRUE(getNullTerminator(&d_nm, kind::FINITE_FIELD_ADD, i).isNull());
  EXPECT_TRUE(getNullTerminator(&d_nm, kind::XOR, d_bool).isNull());
  EXPECT_EQ(getNullTerminator(&d_nm, kind::BITVECTOR_CONCAT, TypeNode()),
            d_nm.getSkolemManager()->mkSkolemFunction(SkolemId::BV_EMPTY));
  EXPECT_EQ(getZeroElement(&d_nm, kind::OR, d_bool), d_true);
  EXPECT_EQ(getZeroElement(&d_nm, kind::REGEXP_UNION, TypeNode()),
            NodeBuilder(&d_nm, kind::REGEXP_ALL).constructNode());
}

TEST_F(AciNormTest, Absorption)
{
  EXPECT_TRUE(isAbsorb(mk(kind::AND, {d_x, mk(kind::AND, {d_y, d_false})}),
                       d_false));
  EXPECT_FALSE(isAbsorb(d_false, d_false));
  EXPECT_FALSE(isAbsorb(mk(kind::OR, {d_x, d_y}), d_true));
  EXPECT_TRUE(isAbsorb(mk(kind::OR, {d_x, d_true}), d_true));
}

TEST_F(AciNormTest, DeepNestsNeedNoRecursion)
{
  Node t = d_x;
  for (size_t i = 0; i < 1000000; ++i)
  {
    t = mk(kind::AND, {t, i % 2 == 0 ? d_y : d_x});
  }
  EXPECT_EQ(getACINormalForm(t), sorted(kind::AND, {d_x, d_y}));
  EXPECT_FALSE(isAbsorb(t, d_false));
}

}  // namespace
}  // namespace tovra::internal
