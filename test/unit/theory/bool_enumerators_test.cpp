#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/booleans/type_enumerator.h"
#include "theory/builtin/type_enumerator.h"
#include "util/integer.h"

namespace tovra::internal::test {
namespace {

using theory::NoMoreValuesException;
using theory::TypeEnumeratorInterface;
using theory::TypeEnumeratorProperties;
using theory::booleans::BooleanEnumerator;
using theory::builtin::UninterpretedSortEnumerator;

class EnumeratorsTest : public ::testing::Test
{
 protected:
  Node value(int i)
  {
    return d_nm.mkConst(UninterpretedSortValue(d_u, Integer(i)));
  }
  /** The values of te until it finishes, at most limit of them. */
  static std::vector<Node> take(TypeEnumeratorInterface& te, size_t limit)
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
  TypeNode d_u = d_nm.mkSort("U");
};

TEST_F(EnumeratorsTest, BooleansAreFalseThenTrue)
{
  BooleanEnumerator te(d_nm.booleanType());
  EXPECT_EQ(take(te, 5),
            (std::vector<Node>{d_nm.mkConst(false), d_nm.mkConst(true)}));
  EXPECT_TRUE(te.isFinished());
  EXPECT_THROW(*te, NoMoreValuesException);
  ++te;
  EXPECT_TRUE(te.isFinished());
}

TEST_F(EnumeratorsTest, ClonesAdvanceIndependently)
{
  BooleanEnumerator te(d_nm.booleanType());
  ++te;
  std::unique_ptr<TypeEnumeratorInterface> copy = te.clone();
  EXPECT_EQ(take(*copy, 5), std::vector<Node>{d_nm.mkConst(true)});
  EXPECT_FALSE(te.isFinished());
  EXPECT_EQ(*te, d_nm.mkConst(true));
  UninterpretedSortEnumerator ue(d_u);
  ++ue;
  std::unique_ptr<TypeEnumeratorInterface> ucopy = ue.clone();
  ++*ucopy;
  EXPECT_EQ(**ucopy, value(2));
  EXPECT_EQ(*ue, value(1));
}

TEST_F(EnumeratorsTest, SortValuesWithoutBound)
{
  UninterpretedSortEnumerator te(d_u);
  EXPECT_EQ(take(te, 3), (std::vector<Node>{value(0), value(1), value(2)}));
  EXPECT_FALSE(te.isFinished());
  TypeEnumeratorProperties off(false, 256);
  off.d_fixedCard[d_u] = Integer(1);
  UninterpretedSortEnumerator unbounded(d_u, &off);
  EXPECT_EQ(take(unbounded, 4).size(), 4u);
}

TEST_F(EnumeratorsTest, SortValuesWithFixedBound)
{
  TypeNode v = d_nm.mkSort("V");
  TypeEnumeratorProperties tep(true, 256);
  tep.d_fixedCard[d_u] = Integer(3);
  tep.d_fixedCard[v] = Integer(0);
  UninterpretedSortEnumerator te(d_u, &tep);
  EXPECT_EQ(take(te, 10), (std::vector<Node>{value(0), value(1), value(2)}));
  EXPECT_THROW(*te, NoMoreValuesException);
  ++te;
  EXPECT_TRUE(te.isFinished());
  UninterpretedSortEnumerator empty(v, &tep);
  EXPECT_TRUE(empty.isFinished());
  UninterpretedSortEnumerator one(d_nm.mkSort("W"), &tep);
  EXPECT_EQ(take(one, 10).size(), 1u);
}

}  // namespace
}  // namespace tovra::internal::test
