// The theorem index: insertion of proven equations and the instantiated
// right sides found for a term.
#include <gtest/gtest.h>

#include "quant_test_fixture.h"
#include "theory/quantifiers/theorem_index.h"

namespace tovra::internal::test {
namespace {

using theory::quantifiers::TheoremIndex;

class TheoremIndexTest : public QuantTermsTest
{
 protected:
  void add(TheoremIndex& ti, Node lhs, Node rhs)
  {
    std::vector<TNode> lv;
    std::vector<uint32_t> li;
    ti.addTheoremNode(lhs, lv, li, rhs);
  }
  std::vector<Node> query(TheoremIndex& ti, Node t)
  {
    std::vector<Node> res;
    ti.getEquivalentTerms(t, res);
    return res;
  }
  Node app2(TNode f, TNode a, TNode b)
  {
    return d_nm.mkNode(kind::APPLY_UF, {f, a, b});
  }

  Node d_h = d_nm.mkVar("h", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node d_r1 = d_nm.mkVar("r1", d_u);
  Node d_r2 = d_nm.mkVar("r2", d_u);
};

TEST_F(TheoremIndexTest, RepeatedVariableBindsOnce)
{
  TheoremIndex ti;
  add(ti, app2(d_h, d_x, d_x), app(d_f, d_x));
  EXPECT_EQ(query(ti, app2(d_h, d_a, d_a)), std::vector<Node>{app(d_f, d_a)});
  EXPECT_TRUE(query(ti, app2(d_h, d_a, d_b)).empty());
  // no edge for the operator, no variable of the type at the root
  EXPECT_TRUE(query(ti, app(d_f, d_a)).empty());
}

TEST_F(TheoremIndexTest, LaterVariableReplacesEarlierAtANode)
{
  TheoremIndex ti;
  Node rhs2 = app2(d_h, d_y, d_x);
  add(ti, app2(d_h, d_x, d_x), d_r1);
  add(ti, app2(d_h, d_x, d_y), rhs2);
  // the node after h x keeps y: only the second equation is found
  EXPECT_EQ(query(ti, app2(d_h, d_a, d_a)),
            std::vector<Node>{app2(d_h, d_a, d_a)});
}

TEST_F(TheoremIndexTest, DuplicatesBareVariablesAndClear)
{
  TheoremIndex ti;
  add(ti, app(d_f, d_x), d_r1);
  add(ti, app(d_f, d_x), d_r1);
  EXPECT_EQ(query(ti, app(d_f, d_a)), std::vector<Node>{d_r1});
  TheoremIndex tv;
  add(tv, d_x, app(d_f, d_x));
  EXPECT_EQ(query(tv, d_b), std::vector<Node>{app(d_f, d_b)});
  tv.clear();
  EXPECT_TRUE(query(tv, d_b).empty());
}

}  // namespace
}  // namespace tovra::internal::test
