// The records of the justification heuristic: the assertion lists with
// their dynamic order, the decision statuses and the justification stack.
#include <gtest/gtest.h>

#include <vector>

#include "context/context.h"
#include "decision/assertion_list.h"
#include "decision/justify_stack.h"
#include "expr/node_manager.h"

namespace tovra::internal::test {

using decision::AssertionList;
using decision::DecisionStatus;

class JustificationRecordsTest : public ::testing::Test
{
 protected:
  JustificationRecordsTest()
  {
    for (int i = 0; i < 3; ++i)
    {
      d_f.push_back(d_nm.mkVar("f" + std::to_string(i), d_nm.booleanType()));
    }
  }

  NodeManager d_nm;
  context::Context d_user;
  context::Context d_sat;
  std::vector<Node> d_f;
};

TEST_F(JustificationRecordsTest, staticOrderRewindsWithPresolveAndPops)
{
  AssertionList al(&d_user, &d_sat, false);
  EXPECT_TRUE(al.getNextAssertion().isNull());
  al.addAssertion(d_f[0]);
  al.addAssertion(d_f[1]);
  d_sat.push();
  EXPECT_EQ(al.getNextAssertion(), d_f[0]);
  EXPECT_EQ(al.getNextAssertion(), d_f[1]);
  EXPECT_TRUE(al.getNextAssertion().isNull());
  // Without the dynamic order statuses change nothing.
  al.notifyStatus(d_f[1], DecisionStatus::BACKTRACK);
  EXPECT_TRUE(al.getNextAssertion().isNull());
  d_sat.pop();
  EXPECT_EQ(al.getNextAssertion(), d_f[0]);
  al.presolve();
  EXPECT_EQ(al.getNextAssertion(), d_f[0]);
}

TEST_F(JustificationRecordsTest, dynamicOrderPutsHardFormulasFirst)
{
  AssertionList al(&d_user, &d_sat, true);
  for (const Node& f : d_f)
  {
    al.addAssertion(f);
  }
  EXPECT_EQ(al.getNextAssertion(), d_f[0]);
  // Being justified now with a decision: entered, not handed out again.
  al.notifyStatus(d_f[0], DecisionStatus::DECISION);
  al.notifyStatus(d_f[0], DecisionStatus::DECISION);
  al.notifyStatus(d_f[0], DecisionStatus::BACKTRACK);
  EXPECT_EQ(al.getNextAssertion(), d_f[1]);
  // A backtracked formula goes to the front of the dynamic order.
  al.notifyStatus(d_f[2], DecisionStatus::BACKTRACK);
  al.presolve();
  EXPECT_EQ(al.getNextAssertion(), d_f[0]);
  al.notifyStatus(d_f[2], DecisionStatus::BACKTRACK);
  EXPECT_EQ(al.getNextAssertion(), d_f[2]);
  EXPECT_EQ(al.getNextAssertion(), d_f[1]);
}

TEST_F(JustificationRecordsTest, backtrackedFormulasAreReadNewestFirst)
{
  AssertionList al(&d_user, &d_sat, true);
  for (const Node& f : d_f)
  {
    al.addAssertion(f);
  }
  for (const Node& f : d_f)
  {
    al.notifyStatus(f, DecisionStatus::BACKTRACK);
  }
  // The dynamic order, then the static one, which hands them out again.
  for (size_t i : {2, 1, 0, 0, 1, 2})
  {
    EXPECT_EQ(al.getNextAssertion(), d_f[i]);
  }
  EXPECT_TRUE(al.getNextAssertion().isNull());
}

TEST_F(JustificationRecordsTest, statusNames)
{
  EXPECT_STREQ(toString(DecisionStatus::NO_DECISION), "NO_DECISION");
  EXPECT_STREQ(toString(DecisionStatus::BACKTRACK), "BACKTRACK");
  EXPECT_STREQ(toString(static_cast<DecisionStatus>(4)), "?");
}

TEST_F(JustificationRecordsTest, stackFollowsTheSatContext)
{
  decision::JustifyStack stack(&d_sat);
  EXPECT_EQ(stack.getCurrent(), nullptr);
  EXPECT_FALSE(stack.hasCurrentAssertion());
  stack.reset(d_f[0]);
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack.getCurrent()->getNode().second, prop::SAT_VALUE_TRUE);
  d_sat.push();
  stack.pushToStack(d_f[1], prop::SAT_VALUE_FALSE);
  stack.getCurrent()->getNextChildIndex();
  EXPECT_EQ(stack.getCurrent()->getNextChildIndex(), 1u);
  d_sat.pop();
  EXPECT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack.getCurrent()->getNode().first, d_f[0]);
  // The record at position 1 is reused, its index from 0 again.
  stack.pushToStack(d_f[2], prop::SAT_VALUE_TRUE);
  EXPECT_EQ(stack.getCurrent()->getNextChildIndex(), 0u);
  stack.clear();
  EXPECT_EQ(stack.size(), 0u);
  EXPECT_FALSE(stack.hasCurrentAssertion());
}

}  // namespace tovra::internal::test
