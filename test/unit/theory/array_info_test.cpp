// The per-array information store: records made on first write, defaults
// for terms without one, backtracking and the merge of lists.
#include <gtest/gtest.h>

#include <sstream>

#include "arrays_test_fixture.h"
#include "context/context.h"
#include "theory/arrays/array_info.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using theory::arrays::ArrayInfo;
using theory::arrays::CTNodeList;

class ArrayInfoTest : public ArraysTermsTest
{
 protected:
  std::vector<Node> list(const CTNodeList* l)
  {
    return std::vector<Node>(l->begin(), l->end());
  }
  std::string stat(const std::string& name)
  {
    std::stringstream ss;
    ss << *d_registry.get("arrays::" + name);
    return ss.str();
  }

  context::Context d_context;
  StatisticsRegistry d_registry{true, true, false};
  ArrayInfo d_info{d_registry, &d_context, "arrays::"};
};

TEST_F(ArrayInfoTest, DefaultsAndRecords)
{
  EXPECT_FALSE(d_info.isNonLinear(d_arr));
  EXPECT_TRUE(d_info.getConstArr(d_arr).isNull());
  EXPECT_EQ(d_info.getIndices(d_arr)->size(), 0u);
  EXPECT_EQ(stat("infoTableSize"), "0");
  d_info.addIndex(d_arr, d_i);
  d_info.addIndex(d_arr, d_i);
  EXPECT_EQ(list(d_info.getIndices(d_arr)), std::vector<Node>{d_i});
  d_info.setModelRep(d_brr, d_arr);
  EXPECT_EQ(d_info.getModelRep(d_brr), d_arr);
  EXPECT_FALSE(d_info.isNonLinear(d_brr));
  EXPECT_EQ(stat("infoTableSize"), "2");
}

TEST_F(ArrayInfoTest, Backtracking)
{
  d_info.setConstArr(d_arr, d_v[1]);
  d_context.push();
  d_info.addIndex(d_brr, d_i);
  d_info.setConstArr(d_arr, d_v[2]);
  d_info.setNonLinear(d_arr);
  d_context.pop();
  EXPECT_EQ(d_info.getIndices(d_brr)->size(), 0u);
  EXPECT_EQ(d_info.getConstArr(d_arr), d_v[1]);
  EXPECT_FALSE(d_info.isNonLinear(d_arr));
  EXPECT_EQ(stat("infoTableSize"), "2");
}

TEST_F(ArrayInfoTest, MergeInfo)
{
  Node s1 = store(d_arr, d_i, d_a);
  Node s2 = store(d_arr, d_j, d_a);
  Node s3 = store(d_arr, d_k, d_a);
  // Only b has a record: a gets a copy of its lists.
  d_info.addStore(d_brr, s1);
  d_info.addIndex(d_brr, d_j);
  d_info.mergeInfo(d_arr, d_brr);
  EXPECT_EQ(list(d_info.getStores(d_arr)), std::vector<Node>{s1});
  EXPECT_EQ(list(d_info.getIndices(d_arr)), std::vector<Node>{d_j});
  EXPECT_FALSE(d_info.isNonLinear(d_arr));
  // Both: b's missing elements follow a's, in b's order.
  Node c = var("c", d_au);
  d_info.addStore(d_arr, s2);
  d_info.addStore(c, s2);
  d_info.addStore(c, s3);
  d_info.addInStore(c, s1);
  d_info.mergeInfo(d_arr, c);
  EXPECT_EQ(list(d_info.getStores(d_arr)), (std::vector<Node>{s1, s2, s3}));
  EXPECT_EQ(list(d_info.getStores(c)), (std::vector<Node>{s2, s3}));
  EXPECT_EQ(stat("maxList"), "3");
  EXPECT_EQ(stat("listsCount"), "2");
  EXPECT_EQ(stat("callsMergeInfo"), "2");
  // Neither has a record: only the call is counted.
  d_info.mergeInfo(var("x", d_au), var("y", d_au));
  EXPECT_EQ(stat("callsMergeInfo"), "3");
  EXPECT_EQ(stat("listsCount"), "2");
}

}  // namespace
}  // namespace tovra::internal::test
