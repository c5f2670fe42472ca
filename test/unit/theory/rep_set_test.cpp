// Representative sets and type sets.
#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>
#include <vector>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/rep_set.h"
#include "theory/type_set.h"
#include "util/integer.h"

namespace tovra::internal::theory {
namespace {

class RepSetTest : public ::testing::Test
{
 protected:
  RepSetTest()
      : d_u(d_nm.mkSort("U")),
        d_bool(d_nm.booleanType()),
        d_true(d_nm.mkConst(true)),
        d_false(d_nm.mkConst(false)),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_p(d_nm.mkVar("p", d_bool))
  {
  }

  Node value(int i)
  {
    return d_nm.mkConst(UninterpretedSortValue(d_u, Integer(i)));
  }

  NodeManager d_nm;
  TypeNode d_u;
  TypeNode d_bool;
  Node d_true;
  Node d_false;
  Node d_a;
  Node d_b;
  Node d_p;
};

TEST_F(RepSetTest, AddKeepsOrderAndDuplicates)
{
  RepSet rs;
  EXPECT_FALSE(rs.hasListFor(d_u));
  EXPECT_EQ(rs.getTypeRepsOrNull(d_u), nullptr);
  EXPECT_EQ(rs.getNumRepresentatives(d_u), 0u);
  rs.add(d_u, value(1));
  rs.add(d_u, value(0));
  rs.add(d_u, value(1));
  EXPECT_TRUE(rs.hasListFor(d_u));
  EXPECT_EQ(*rs.getTypeRepsOrNull(d_u),
            (std::vector<Node>{value(1), value(0), value(1)}));
  EXPECT_EQ(rs.getRepresentative(d_u, 1), value(0));
  EXPECT_TRUE(rs.hasRep(d_u, value(0)));
  EXPECT_FALSE(rs.hasRep(d_u, value(2)));
  EXPECT_FALSE(rs.hasRep(d_bool, value(0)));
  // The later position wins.
  EXPECT_EQ(rs.getIndexFor(value(1)), 2);
  EXPECT_EQ(rs.getIndexFor(value(2)), -1);
  rs.clear();
  EXPECT_FALSE(rs.hasListFor(d_u));
  EXPECT_EQ(rs.getIndexFor(value(0)), -1);
}

TEST_F(RepSetTest, ArrayValuesWithConstantArraysAreDropped)
{
  RepSet rs;
  TypeNode arr = NodeManager::mkArrayType(d_u, d_bool);
  Node constArr = d_nm.mkConst(ArrayStoreAll(arr, d_false));
  Node stored = d_nm.mkNode(kind::STORE, {constArr, value(0), d_true});
  rs.add(arr, constArr);
  rs.add(arr, stored);
  EXPECT_FALSE(rs.hasListFor(arr));
  Node arrVar = d_nm.mkVar("x", arr);
  rs.add(arr, arrVar);
  EXPECT_EQ(rs.getNumRepresentatives(arr), 1u);
  // Other types are never filtered.
  rs.add(d_bool, d_true);
  EXPECT_EQ(rs.getNumRepresentatives(d_bool), 1u);
}

TEST_F(RepSetTest, CompleteRebuildsOnceInEnumerationOrder)
{
  RepSet rs;
  rs.add(d_bool, d_true);
  rs.add(d_bool, d_a);  // a term the enumerator never yields
  rs.setTermForRepresentative(d_true, d_b);
  EXPECT_TRUE(rs.complete(d_bool));
  EXPECT_EQ(*rs.getTypeRepsOrNull(d_bool),
            (std::vector<Node>{d_false, d_true}));
  EXPECT_EQ(rs.getIndexFor(d_true), 1);
  EXPECT_EQ(rs.getIndexFor(d_a), -1);
  EXPECT_EQ(rs.getTermForRepresentative(d_true), d_b);
  // A second completion changes nothing, even after additions.
  rs.add(d_bool, d_true);
  EXPECT_TRUE(rs.complete(d_bool));
  EXPECT_EQ(rs.getNumRepresentatives(d_bool), 3u);
}

TEST_F(RepSetTest, TermsAndDomainValues)
{
  RepSet rs;
  EXPECT_TRUE(rs.getTermForRepresentative(value(0)).isNull());
  rs.setTermForRepresentative(value(0), d_a);
  rs.setTermForRepresentative(value(0), d_b);
  EXPECT_EQ(rs.getTermForRepresentative(value(0)), d_b);

  EXPECT_TRUE(rs.getDomainValue(d_u, {}).isNull());
  rs.add(d_u, value(0));
  rs.add(d_u, value(1));
  EXPECT_EQ(rs.getDomainValue(d_u, {}), value(0));
  EXPECT_EQ(rs.getDomainValue(d_u, {value(0)}), value(1));
  EXPECT_TRUE(rs.getDomainValue(d_u, {value(1), value(0)}).isNull());
}

TEST_F(RepSetTest, PrintsOneLinePerTypeWithoutFunctionTypes)
{
  RepSet rs;
  TypeNode ft = d_nm.mkFunctionType({d_u}, d_u);
  rs.add(ft, d_nm.mkVar("f", ft));
  std::stringstream empty;
  rs.toStream(empty);
  EXPECT_EQ(empty.str(), "");
  rs.add(d_u, value(0));
  rs.add(d_u, value(1));
  rs.complete(d_bool);
  TypeNode arr = NodeManager::mkArrayType(d_u, d_bool);
  rs.add(arr, d_nm.mkConst(ArrayStoreAll(arr, d_false)));
  std::stringstream ss;
  rs.toStream(ss);
  std::stringstream expected;
  // Types in creation order: U before Bool.
  expected << "(U 2 (" << value(0) << " " << value(1) << "))\n"
           << "(Bool 2 (false true))\n";
  EXPECT_EQ(ss.str(), expected.str());
}

TEST_F(RepSetTest, TypeSetDrawsFreshValues)
{
  TypeSet ts;
  EXPECT_EQ(ts.getSet(d_bool), nullptr);
  ts.add(d_bool, d_false);
  ts.add(d_bool, d_false);
  EXPECT_EQ(ts.getSet(d_bool)->size(), 1u);
  // A value in use before the first draw is skipped.
  EXPECT_EQ(ts.nextTypeEnum(d_bool), d_true);
  EXPECT_TRUE(ts.nextTypeEnum(d_bool).isNull());
  EXPECT_TRUE(ts.nextTypeEnum(d_bool).isNull());
  EXPECT_EQ(*ts.getSet(d_bool), (std::set<Node>{d_false, d_true}));

  ts.add(d_u, value(1));
  EXPECT_EQ(ts.nextTypeEnum(d_u), value(0));
  EXPECT_EQ(ts.nextTypeEnum(d_u), value(2));
}

TEST_F(RepSetTest, TypeSetExhaustedAtOnceCreatesNoSet)
{
  TypeSet ts;
  TypeEnumeratorProperties tep(true, 256);
  tep.d_fixedCard[d_u] = Integer(0);
  ts.setTypeEnumeratorProperties(&tep);
  EXPECT_TRUE(ts.nextTypeEnum(d_u).isNull());
  EXPECT_EQ(ts.getSet(d_u), nullptr);
}

TEST_F(RepSetTest, TypeSetRecordsSubtermsUnderTheirTypes)
{
  TypeSet ts;
  TypeNode ft = d_nm.mkFunctionType({d_u, d_u}, d_bool);
  Node g = d_nm.mkVar("g", ft);
  Node app = d_nm.mkNode(kind::APPLY_UF, {g, value(0), value(1)});
  Node top = d_nm.mkNode(kind::AND, {app, d_p});
  std::unordered_set<TNode> visited;
  ts.addSubTerms(top, visited, true);
  // The top-level term and operators are not recorded.
  EXPECT_EQ(*ts.getSet(d_bool), (std::set<Node>{app, d_p}));
  EXPECT_EQ(*ts.getSet(d_u), (std::set<Node>{value(0), value(1)}));
  EXPECT_EQ(ts.getSet(ft), nullptr);
  // Values found inside are skipped by later draws.
  EXPECT_EQ(ts.nextTypeEnum(d_u), value(2));
  size_t types = 0;
  for (const auto& entry : ts)
  {
    types += entry.second->empty() ? 0 : 1;
  }
  EXPECT_EQ(types, 2u);
}

}  // namespace
}  // namespace tovra::internal::theory
