#include <gtest/gtest.h>

#include <sstream>

#include "expr/kind.h"
#include "expr/node_manager.h"
#include "expr/node_value.h"
#include "expr/ascription_type.h"
#include "expr/divisible.h"
#include "util/bitvector.h"

namespace tovra::internal {
namespace {

TEST(KindTest, Names)
{
  EXPECT_STREQ(kind::toString(kind::UNDEFINED_KIND), "UNDEFINED_KIND");
  EXPECT_STREQ(kind::toString(kind::NULL_KIND), "NULL");
  EXPECT_STREQ(kind::toString(kind::INST_PATTERN_LIST), "INST_PATTERN_LIST");
  EXPECT_STREQ(kind::toString(kind::LAST_KIND), "LAST_KIND");
  EXPECT_STREQ(kind::toString(static_cast<Kind>(383)), "?");
  EXPECT_STREQ(kind::toString(static_cast<Kind>(-2)), "?");
  EXPECT_EQ(kind::kindToString(kind::BITVECTOR_EXTRACT), "BITVECTOR_EXTRACT");
  EXPECT_EQ(kind::LAST_KIND, 382);
  EXPECT_EQ(kind::INST_PATTERN_LIST, 381);
  EXPECT_EQ(kind::CONST_BOOLEAN, 19);
}

TEST(KindTest, MetaKinds)
{
  using namespace kind::metakind;
  EXPECT_EQ(kind::metaKindOf(kind::NULL_KIND), INVALID);
  EXPECT_EQ(kind::metaKindOf(kind::UNDEFINED_KIND), INVALID);
  EXPECT_EQ(kind::metaKindOf(kind::LAST_KIND), INVALID);
  EXPECT_EQ(kind::metaKindOf(kind::SORT_TYPE), VARIABLE);
  EXPECT_EQ(kind::metaKindOf(kind::DATATYPE_TYPE), VARIABLE);
  for (Kind k : {kind::BITVECTOR_TYPE,
                 kind::FLOATINGPOINT_TYPE,
                 kind::FINITE_FIELD_TYPE,
                 kind::TYPE_CONSTANT})
  {
    EXPECT_EQ(kind::metaKindOf(k), CONSTANT) << k;
  }
  EXPECT_EQ(kind::metaKindOf(kind::PI), NULLARY_OPERATOR);
  EXPECT_EQ(kind::metaKindOf(kind::APPLY_UF), PARAMETERIZED);
  EXPECT_EQ(kind::metaKindOf(kind::AND), OPERATOR);
}

TEST(KindTest, Arities)
{
  using namespace kind::metakind;
  const uint32_t nary = expr::NodeValue::MAX_CHILDREN;
  struct Case
  {
    Kind k;
    uint32_t min, max;
  } cases[] = {
      {kind::AND, 2, nary},
      {kind::WITNESS, 2, 3},
      {kind::FORALL, 2, 3},
      {kind::EXISTS, 2, 3},
      {kind::CARDINALITY_CONSTRAINT, 0, 0},
      {kind::REAL_ALGEBRAIC_NUMBER, 0, 0},
      {kind::APPLY_CONSTRUCTOR, 0, nary},
      {kind::NOT, 1, 1},
      {kind::EQUAL, 2, 2},
      {kind::ITE, 3, 3},
      {kind::FLOATINGPOINT_FMA, 4, 4},
      {kind::REGEXP_NONE, 0, 0},
      {kind::SEXPR, 0, nary},
      {kind::VARIABLE, 0, 0},
      {kind::NULL_KIND, 0, 0},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(getMinArityForKind(c.k), c.min) << c.k;
    EXPECT_EQ(getMaxArityForKind(c.k), c.max) << c.k;
  }
  EXPECT_EQ(getMinArityForKind(kind::LAST_KIND), 0u);
}

TEST(KindTest, Classifications)
{
  for (Kind k : {kind::AND, kind::OR, kind::ADD, kind::MULT})
  {
    EXPECT_TRUE(kind::isAssociative(k)) << k;
  }
  for (Kind k : {kind::BITVECTOR_ADD,
                 kind::NONLINEAR_MULT,
                 kind::FINITE_FIELD_ADD,
                 kind::UNDEFINED_KIND})
  {
    EXPECT_FALSE(kind::isAssociative(k)) << k;
  }
  int closures = 0;
  for (int k = 0; k < kind::LAST_KIND; ++k)
  {
    closures += kind::isClosureKind(static_cast<Kind>(k));
  }
  EXPECT_EQ(closures, 6);
  EXPECT_TRUE(kind::isClosureKind(kind::LAMBDA));
  EXPECT_TRUE(kind::isClosureKind(kind::MATCH_BIND_CASE));
}

TEST(KindTest, TypeConstantDescriptions)
{
  EXPECT_STREQ(toString(BOOLEAN_TYPE), "Boolean type");
  EXPECT_STREQ(toString(BUILTIN_OPERATOR_TYPE),
               "the type for built-in operators");
  EXPECT_STREQ(toString(static_cast<TypeConstant>(11)), "UNKNOWN_TYPE_CONSTANT");
  std::stringstream ss;
  ss << INST_PATTERN_LIST_TYPE;
  EXPECT_EQ(ss.str(), "the type of instantiation pattern lists");
}

TEST(KindTest, OperatorToKind)
{
  NodeManager nm;
  Node andOp = nm.mkConst(kind::AND);
  EXPECT_EQ(kind::operatorToKind(andOp.getNodeValue()), kind::AND);
  TypeNode b = nm.booleanType();
  Node x = nm.mkBoundVar(b);
  Node lambda = nm.mkNode(
      kind::LAMBDA, nm.mkNode(kind::BOUND_VAR_LIST, {x}), x);
  EXPECT_EQ(kind::operatorToKind(lambda.getNodeValue()), kind::APPLY_UF);
  EXPECT_EQ(kind::operatorToKind(nm.mkVar("f", b).getNodeValue()),
            kind::APPLY_UF);
  EXPECT_EQ(kind::operatorToKind(x.getNodeValue()), kind::UNDEFINED_KIND);
  EXPECT_EQ(kind::operatorToKind(nm.mkDummySkolem("k", b).getNodeValue()),
            kind::UNDEFINED_KIND);
  Node ascription = nm.mkConst(AscriptionType(b));
  EXPECT_EQ(kind::operatorToKind(ascription.getNodeValue()),
            kind::APPLY_TYPE_ASCRIPTION);
  Node extract = nm.mkConst(BitVectorExtract(7, 4));
  EXPECT_EQ(kind::operatorToKind(extract.getNodeValue()),
            kind::BITVECTOR_EXTRACT);
  Node divisible = nm.mkConst(Divisible(Integer(3)));
  EXPECT_EQ(kind::operatorToKind(divisible.getNodeValue()), kind::DIVISIBLE);
}

}  // namespace
}  // namespace tovra::internal
