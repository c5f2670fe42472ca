#include <gtest/gtest.h>

#include <vector>

#include "expr/array_store_all.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "expr/type_properties.h"
#include "util/cardinality.h"
#include "util/exception.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/rounding_mode.h"
#include "util/string.h"

namespace tovra::internal {
namespace {

class TypePropertiesTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_bv8 = d_nm.mkBitVectorType(8);
  TypeNode d_sort = d_nm.mkSort("U");
  TypeNode d_abs = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
  TypeNode d_sexpr = d_nm.sExprType();
};

TEST_F(TypePropertiesTest, Cardinality)
{
  TypeNode ctor = d_nm.mkSortConstructor("C", 1);
  struct Case
  {
    TypeNode d_type;
    Cardinality d_card;
  };
  std::vector<Case> cases = {
      {d_bool, Cardinality(2)},
      {d_nm.roundingModeType(), Cardinality(5)},
      {d_int, Cardinality::INTEGERS},
      {d_real, Cardinality::REALS},
      {d_nm.stringType(), Cardinality::INTEGERS},
      {d_nm.regExpType(), Cardinality::INTEGERS},
      {d_sexpr, Cardinality::INTEGERS},
      {d_nm.builtinOperatorType(), Cardinality::INTEGERS},
      {d_sort, Cardinality::INTEGERS},
      {ctor.instantiate({d_int}), Cardinality::INTEGERS},
      {d_abs, Cardinality::INTEGERS},
      {d_bv8, Cardinality(256)},
      {d_nm.mkBitVectorType(1), Cardinality(2)},
      {d_nm.mkFiniteFieldType(Integer(int32_t{7})), Cardinality(7)},
      {d_nm.mkFloatingPointType(8, 24),
       Cardinality(Integer(int32_t{3})
                   + Integer(int32_t{255}).multiplyByPow2(24))},
      {d_nm.mkFloatingPointType(5, 11),
       Cardinality(3 + 2048 * 31)},
      {d_nm.mkArrayType(d_bool, d_bv8), Cardinality(65536)},
      {d_nm.mkArrayType(d_int, d_bool), Cardinality::REALS},
      {d_nm.mkArrayType(d_bool, d_int), Cardinality::INTEGERS},
      {d_nm.mkFunctionType({d_bool, d_bool}, d_bool), Cardinality(16)},
      {d_nm.mkFunctionType(d_int, d_int), Cardinality::REALS},
      {d_nm.mkTypeNode(kind::SET_TYPE, d_bool), Cardinality(4)},
      {d_nm.mkTypeNode(kind::SET_TYPE, d_int), Cardinality::REALS},
      {d_nm.mkBagType(d_bool), Cardinality::INTEGERS},
      {d_nm.mkSequenceType(d_bool), Cardinality::INTEGERS},
      {d_nm.mkConstructorType({d_bool, d_bv8}, d_sort), Cardinality(512)},
      {d_nm.mkConstructorType({}, d_sort), Cardinality(1)},
      {d_nm.mkSelectorType(d_bool, d_bv8), Cardinality(65536)},
      // A tester maps its argument to the Booleans.
      {d_nm.mkTesterType(d_nm.mkBitVectorType(2)), Cardinality(16)},
      // An updater maps a value and a field value to a value: 2^(2*2).
      {d_nm.mkDatatypeUpdateType(d_bool, d_bool), Cardinality(16)},
  };
  for (const Case& c : cases)
  {
    Cardinality card = c.d_type.getCardinality();
    EXPECT_EQ(card.compare(c.d_card), Cardinality::EQUAL)
        << c.d_type << ": " << card << " instead of " << c.d_card;
  }
  EXPECT_TRUE(d_nm.mkBitVectorType(64).getCardinality().isLargeFinite());
}

TEST_F(TypePropertiesTest, WellFounded)
{
  struct Case
  {
    TypeNode d_type;
    bool d_wf;
  };
  std::vector<Case> cases = {
      {d_bool, true},
      {d_int, true},
      {d_real, true},
      {d_nm.roundingModeType(), true},
      {d_nm.stringType(), true},
      {d_nm.regExpType(), true},
      {d_sexpr, false},
      {d_nm.builtinOperatorType(), false},
      {d_nm.boundVarListType(), false},
      {d_nm.instPatternType(), false},
      {d_nm.instPatternListType(), false},
      {d_sort, true},
      {d_nm.mkSortConstructor("C", 1).instantiate({d_int}), true},
      {d_bv8, true},
      {d_nm.mkFiniteFieldType(Integer(int32_t{5})), true},
      {d_nm.mkFloatingPointType(5, 11), true},
      {d_nm.mkFunctionType(d_int, d_bool), true},
      {d_nm.mkFunctionType(d_sexpr, d_bool), false},
      {d_nm.mkFunctionType(d_bool, d_sexpr), false},
      {d_nm.mkArrayType(d_int, d_bool), true},
      {d_nm.mkArrayType(d_int, d_sexpr), false},
      {d_nm.mkTypeNode(kind::SET_TYPE, d_sexpr), false},
      {d_nm.mkBagType(d_int), true},
      {d_nm.mkSequenceType(d_sexpr), false},
      // The first argument that is not well founded ends the search.
      {d_nm.mkFunctionType({d_sexpr, d_abs}, d_bool), false},
      {d_nm.mkArrayType(d_sexpr, d_abs), false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.d_type.isWellFounded(), c.d_wf) << c.d_type;
  }
}

TEST_F(TypePropertiesTest, GroundTerms)
{
  EXPECT_EQ(d_nm.mkGroundTerm(d_bool), d_nm.mkConst(false));
  EXPECT_EQ(d_nm.mkGroundTerm(d_int), d_nm.mkConstInt(Rational(0)));
  EXPECT_EQ(d_nm.mkGroundTerm(d_real), d_nm.mkConstReal(Rational(0)));
  EXPECT_EQ(d_nm.mkGroundTerm(d_nm.roundingModeType()),
            d_nm.mkConst(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN));
  EXPECT_EQ(d_nm.mkGroundTerm(d_nm.stringType()), d_nm.mkConst(String("")));
  Node none = d_nm.mkGroundTerm(d_nm.regExpType());
  EXPECT_EQ(none.getKind(), kind::REGEXP_NONE);
  EXPECT_EQ(none.getNumChildren(), 0u);

  TypeNode setInt = d_nm.mkTypeNode(kind::SET_TYPE, d_int);
  EXPECT_EQ(d_nm.mkGroundTerm(setInt), d_nm.mkConst(EmptySet(setInt)));
  TypeNode bagInt = d_nm.mkBagType(d_int);
  EXPECT_EQ(d_nm.mkGroundTerm(bagInt), d_nm.mkConst(EmptyBag(bagInt)));
  EXPECT_EQ(d_nm.mkGroundTerm(d_nm.mkSequenceType(d_int)),
            d_nm.mkConst(Sequence(d_int, {})));

  TypeNode fun = d_nm.mkFunctionType({d_int, d_real}, d_bool);
  Node lambda = d_nm.mkGroundTerm(fun);
  EXPECT_EQ(lambda.getKind(), kind::LAMBDA);
  EXPECT_EQ(lambda[0], NodeManager::getBoundVarListForFunctionType(fun));
  EXPECT_EQ(lambda[1], d_nm.mkConst(false));
  EXPECT_EQ(lambda.getType(), fun);

  TypeNode arr = d_nm.mkArrayType(d_int, d_bool);
  EXPECT_EQ(d_nm.mkGroundTerm(arr),
            d_nm.mkConst(ArrayStoreAll(arr, d_nm.mkConst(false))));
}

TEST_F(TypePropertiesTest, SortGroundTerms)
{
  // The skolem "ground_term" of the sort, the same one every time.
  SkolemManager* sm = d_nm.getSkolemManager();
  Node gt = d_nm.mkGroundTerm(d_sort);
  EXPECT_EQ(gt, d_nm.mkGroundTerm(d_sort));
  EXPECT_EQ(sm->getId(gt), SkolemId::GROUND_TERM);
  EXPECT_EQ(sm->getIndices(gt),
            std::vector<Node>{d_nm.mkConst(SortToTerm(d_sort))});
  EXPECT_EQ(gt.getType(), d_sort);
  TypeNode inst = d_nm.mkSortConstructor("C", 1).instantiate({d_int});
  EXPECT_EQ(sm->getId(d_nm.mkGroundTerm(inst)), SkolemId::GROUND_TERM);
  // An array whose element ground term is no constant gets the sort ground
  // term of the array type.
  TypeNode arr = d_nm.mkArrayType(d_int, d_sort);
  Node agt = d_nm.mkGroundTerm(arr);
  EXPECT_EQ(sm->getId(agt), SkolemId::GROUND_TERM);
  EXPECT_EQ(agt.getType(), arr);
}

TEST_F(TypePropertiesTest, EnumeratorGroundTermsNotYetSupported)
{
  std::vector<TypeNode> types = {d_bv8,
                                 d_nm.mkFiniteFieldType(Integer(int32_t{7})),
                                 d_nm.mkFloatingPointType(5, 11)};
  for (const TypeNode& t : types)
  {
    try
    {
      d_nm.mkGroundTerm(t);
      ADD_FAILURE() << "no exception for " << t;
    }
    catch (const LogicException& e)
    {
      EXPECT_EQ(e.getMessage(), "type enumerators is not yet supported");
    }
  }
}

TEST_F(TypePropertiesTest, DeepTypes)
{
  TypeNode deep = d_bool;
  for (int i = 0; i < 100000; ++i)
  {
    deep = d_nm.mkArrayType(d_bool, deep);
  }
  EXPECT_TRUE(deep.getCardinality().isLargeFinite());
  EXPECT_TRUE(deep.isWellFounded());
  Node gt = d_nm.mkGroundTerm(deep);
  EXPECT_EQ(gt.getKind(), kind::STORE_ALL);
  // A DAG whose unfolding is exponential.
  TypeNode dag = d_bool;
  for (int i = 0; i < 200; ++i)
  {
    dag = d_nm.mkFunctionType({dag, dag}, d_bool);
  }
  EXPECT_TRUE(dag.getCardinality().isLargeFinite());
  EXPECT_TRUE(dag.isWellFounded());
}

using TypePropertiesDeathTest = TypePropertiesTest;

TEST_F(TypePropertiesDeathTest, MissingEntries)
{
  TypeNode cons = d_nm.mkConstructorType({d_int}, d_sort);
  TypeNode sel = d_nm.mkSelectorType(d_sort, d_int);
  EXPECT_DEATH(d_abs.isWellFounded(),
               "Internal error detected A theory kinds file did not provide "
               "a well-foundedness or well-foundedness computer for "
               "type:\n.*\nof kind ABSTRACT_TYPE");
  EXPECT_DEATH(d_nm.mkGroundTerm(d_abs),
               "Internal error detected A theory kinds file did not provide "
               "a ground term or ground term computer for type:\n.*\nof kind "
               "ABSTRACT_TYPE");
  EXPECT_DEATH(cons.isWellFounded(), "of kind CONSTRUCTOR_TYPE");
  EXPECT_DEATH(d_nm.mkGroundTerm(sel), "of kind SELECTOR_TYPE");
  // A term is no type.
  TypeNode notAType(d_nm.mkConst(true).getNodeValue());
  EXPECT_DEATH(notAType.getCardinality(),
               "Internal error detected A theory kinds file did not provide "
               "a cardinality or cardinality computer for type:\n.*\nof kind "
               "CONST_BOOLEAN");
}

TEST_F(TypePropertiesDeathTest, TypeConstants)
{
  EXPECT_DEATH(d_nm.mkGroundTerm(d_sexpr),
               "Unhandled case encountered the type of a symbolic expression");
  EXPECT_DEATH(d_nm.mkGroundTerm(d_nm.builtinOperatorType()),
               "Unhandled case encountered the type for built-in operators");
  EXPECT_DEATH(d_nm.mkGroundTerm(d_nm.instPatternListType()),
               "Unhandled case encountered the type of instantiation pattern "
               "lists");
  TypeConstant bad = static_cast<TypeConstant>(11);
  EXPECT_DEATH(kind::getCardinality(bad),
               "Internal error detected No cardinality known for type "
               "constant UNKNOWN_TYPE_CONSTANT");
  EXPECT_DEATH(kind::isWellFounded(bad),
               "Internal error detected No well-foundedness status known for "
               "type constant: UNKNOWN_TYPE_CONSTANT");
  EXPECT_DEATH(kind::mkGroundTerm(&d_nm, bad),
               "Internal error detected No ground term known for type "
               "constant: UNKNOWN_TYPE_CONSTANT");
}

}  // namespace
}  // namespace tovra::internal
