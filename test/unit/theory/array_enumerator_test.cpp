// The enumerator of array types: its order, finiteness and copies.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "arrays_test_fixture.h"
#include "theory/arrays/type_enumerator.h"

namespace tovra::internal::test {
namespace {

using theory::arrays::ArrayEnumerator;

class ArrayEnumeratorTest : public ArraysTermsTest
{
 protected:
  /** Every value, checking that each is a constant. */
  std::vector<Node> all(const TypeNode& t)
  {
    std::vector<Node> values;
    for (ArrayEnumerator e(t); !e.isFinished(); ++e)
    {
      values.push_back(*e);
      EXPECT_TRUE(values.back().isConst()) << values.back();
    }
    return values;
  }
  /** (the value at false, the value at true) of a constant Bool array. */
  std::pair<Node, Node> images(const Node& a)
  {
    return {rewrite(select(a, d_false)), rewrite(select(a, d_true))};
  }
};

TEST_F(ArrayEnumeratorTest, BooleanArrays)
{
  std::vector<Node> values = all(d_ab);
  ASSERT_EQ(values.size(), 4u);
  using P = std::pair<Node, Node>;
  EXPECT_EQ(images(values[0]), P(d_false, d_false));
  EXPECT_EQ(images(values[1]), P(d_true, d_false));
  EXPECT_EQ(images(values[2]), P(d_false, d_true));
  EXPECT_EQ(images(values[3]), P(d_true, d_true));
  ArrayEnumerator e(d_ab);
  for (int k = 0; k < 4; ++k)
  {
    ++e;
  }
  EXPECT_TRUE(e.isFinished());
  EXPECT_THROW(*e, theory::NoMoreValuesException);
  ++e;
  EXPECT_TRUE(e.isFinished());
}

TEST_F(ArrayEnumeratorTest, NestedArrays)
{
  // Bool -> (Bool -> Bool): 4 squared arrays, each once.
  std::vector<Node> values = all(NodeManager::mkArrayType(d_bool, d_ab));
  EXPECT_EQ(values.size(), 16u);
  EXPECT_EQ(std::set<Node>(values.begin(), values.end()).size(), 16u);
}

TEST_F(ArrayEnumeratorTest, InfiniteElementsNeverWiden)
{
  ArrayEnumerator e(d_au);
  Node first = *e;
  EXPECT_EQ(first.getKind(), kind::STORE_ALL);
  std::set<Node> seen{first};
  Node index;
  for (int k = 0; k < 5; ++k)
  {
    ++e;
    Node v = *e;
    ASSERT_EQ(v.getKind(), kind::STORE);
    EXPECT_EQ(v[0], first);
    if (index.isNull())
    {
      index = v[1];
    }
    EXPECT_EQ(v[1], index);
    EXPECT_TRUE(seen.insert(v).second);
  }
  // A copy continues from where the original stands, independently.
  ArrayEnumerator copy(e);
  Node here = *e;
  ++copy;
  EXPECT_EQ(*e, here);
  EXPECT_NE(*copy, here);
  ++e;
  EXPECT_EQ(*e, *copy);
}

}  // namespace
}  // namespace tovra::internal::test
