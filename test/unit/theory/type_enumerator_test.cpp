// The type enumerator facade and the enumerators it picks.
#include <gtest/gtest.h>

#include <vector>

#include "expr/function_array_const.h"
#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/type_enumerator.h"
#include "util/integer.h"

namespace tovra::internal::theory {
namespace {

class TypeEnumeratorTest : public ::testing::Test
{
 protected:
  TypeEnumeratorTest() : d_u(d_nm.mkSort("U")) {}

  Node value(int i)
  {
    return d_nm.mkConst(UninterpretedSortValue(d_u, Integer(i)));
  }

  /** The values of te until it finishes, at most limit of them. */
  static std::vector<Node> take(TypeEnumerator& te, size_t limit)
  {
    std::vector<Node> values;
    while (!te.isFinished() && values.size() < limit)
    {
      values.push_back(*te);
      ++te;
    }
    return values;
  }

  NodeManager d_nm;
  TypeNode d_u;
};

TEST_F(TypeEnumeratorTest, BooleansInOrderThenFinished)
{
  TypeEnumerator te(d_nm.booleanType());
  EXPECT_EQ(te.getType(), d_nm.booleanType());
  EXPECT_EQ(take(te, 10),
            (std::vector<Node>{d_nm.mkConst(false), d_nm.mkConst(true)}));
  EXPECT_TRUE(te.isFinished());
  try
  {
    *te;
    FAIL() << "no exception";
  }
  catch (const NoMoreValuesException& e)
  {
    EXPECT_STREQ(e.what(), "No more values for type `Bool'");
  }
  // A finished enumerator stays finished.
  ++te;
  EXPECT_TRUE(te.isFinished());
}

TEST_F(TypeEnumeratorTest, UninterpretedSortNeverFinishesWithoutProperties)
{
  TypeEnumerator te(d_u);
  EXPECT_EQ(take(te, 3), (std::vector<Node>{value(0), value(1), value(2)}));
  EXPECT_FALSE(te.isFinished());
  // The current value may be read any number of times.
  EXPECT_EQ(*te, value(3));
  EXPECT_EQ(*te, value(3));
}

TEST_F(TypeEnumeratorTest, UninterpretedSortWithFixedCardinalities)
{
  TypeNode v = d_nm.mkSort("V");
  TypeEnumeratorProperties tep(true, 256);
  tep.d_fixedCard[d_u] = Integer(2);
  TypeEnumerator te(d_u, &tep);
  EXPECT_EQ(take(te, 10), (std::vector<Node>{value(0), value(1)}));
  EXPECT_THROW(*te, NoMoreValuesException);
  // A sort without an entry has one value.
  TypeEnumerator tv(v, &tep);
  EXPECT_EQ(take(tv, 10).size(), 1u);
  // Without the flag the cardinalities do not apply.
  tep.d_fixedUsortCard = false;
  TypeEnumerator tu(d_u, &tep);
  EXPECT_EQ(take(tu, 5).size(), 5u);
}

TEST_F(TypeEnumeratorTest, CopyContinuesIndependently)
{
  TypeEnumerator te(d_u);
  take(te, 3);
  TypeEnumerator copy(te);
  EXPECT_EQ(*copy, value(3));
  ++copy;
  ++copy;
  EXPECT_EQ(*copy, value(5));
  EXPECT_EQ(*te, value(3));
  TypeEnumerator assigned(d_nm.booleanType());
  assigned = copy;
  EXPECT_EQ(*assigned, value(5));
  EXPECT_EQ(assigned.getType(), d_u);
}

TEST_F(TypeEnumeratorTest, TheoriesNotBuiltYetAreRefused)
{
  std::vector<TypeNode> types{d_nm.mkBagType(d_u), d_nm.stringType()};
  for (const TypeNode& t : types)
  {
    try
    {
      TypeEnumerator te(t);
      FAIL() << "no exception for " << t;
    }
    catch (const LogicException& e)
    {
      EXPECT_EQ(std::string(e.what()),
                "enumerating the values of type " + t.toString()
                    + " is not yet supported");
    }
  }
}

TEST_F(TypeEnumeratorTest, FunctionTypesEnumerateThroughArrays)
{
  // Function values are tables over the curried array type: from
  // (U, U) -> Bool the constant false first, then tables with entries.
  TypeNode ft = d_nm.mkFunctionType({d_u, d_u}, d_nm.booleanType());
  TypeEnumerator te(ft);
  Node first = *te;
  ASSERT_EQ(first.getKind(), kind::FUNCTION_ARRAY_CONST);
  EXPECT_EQ(first.getConst<FunctionArrayConst>().getArrayValue().getKind(),
            kind::STORE_ALL);
  ++te;
  Node second = *te;
  EXPECT_NE(second, first);
  EXPECT_EQ(second.getConst<FunctionArrayConst>().getArrayValue().getKind(),
            kind::STORE);
}

TEST_F(TypeEnumeratorTest, TypeWithoutEnumeratorIsFatal)
{
  EXPECT_DEATH(TypeEnumerator te(d_nm.builtinOperatorType()),
               "No type enumerator for type `");
}

}  // namespace
}  // namespace tovra::internal::theory
