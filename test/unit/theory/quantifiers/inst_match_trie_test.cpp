#include <gtest/gtest.h>

#include <sstream>

#include "context/context.h"
#include "quant_test_fixture.h"
#include "theory/quantifiers/index_trie.h"
#include "theory/quantifiers/inst_match_trie.h"

namespace tovra::internal::test {
namespace {

using namespace theory::quantifiers;

class InstMatchTrieTest : public QuantTermsTest
{
 protected:
  InstMatchTrieTest()
      : d_q(mk(kind::FORALL,
               bvl({d_x, d_y}),
               mk(kind::EQUAL, d_x, d_y)))
  {
  }
  Node d_q;
};

TEST_F(InstMatchTrieTest, PlainAndOrderedTries)
{
  InstMatchTrie t;
  EXPECT_TRUE(t.addInstMatch(d_q, {d_a, d_b}));
  EXPECT_FALSE(t.addInstMatch(d_q, {d_a, d_b}));
  EXPECT_TRUE(t.existsInstMatch(d_q, {d_a, d_b}));
  EXPECT_FALSE(t.existsInstMatch(d_q, {d_b, d_a}));
  EXPECT_TRUE(t.addInstMatch(d_q, {d_b, d_a}));
  std::vector<std::vector<Node>> insts;
  t.getInstantiations(d_q, insts);
  EXPECT_EQ(insts.size(), 2u);
  std::stringstream ss;
  t.print(ss, d_q);
  EXPECT_NE(ss.str().find("  ( a, b )\n"), std::string::npos) << ss.str();
  // An order over the second variable alone: vectors agreeing there are one.
  InstMatchTrie::ImtIndexOrder order{{1}};
  InstMatchTrieOrdered ordered(&order);
  EXPECT_TRUE(ordered.addInstMatch(d_q, {d_a, d_b}));
  EXPECT_FALSE(ordered.addInstMatch(d_q, {d_b, d_b}));
  EXPECT_TRUE(ordered.existsInstMatch(d_q, {d_a, d_b}));
}

TEST_F(InstMatchTrieTest, ContextDependentTrieForgetsOnPop)
{
  context::Context c;
  CDInstMatchTrie t(&c);
  EXPECT_TRUE(t.addInstMatch(&c, d_q, {d_a, d_b}));
  c.push();
  EXPECT_FALSE(t.addInstMatch(&c, d_q, {d_a, d_b}));
  EXPECT_TRUE(t.addInstMatch(&c, d_q, {d_a, d_a}));
  EXPECT_TRUE(t.existsInstMatch(&c, d_q, {d_a, d_a}));
  c.pop();
  EXPECT_FALSE(t.existsInstMatch(&c, d_q, {d_a, d_a}));
  EXPECT_TRUE(t.existsInstMatch(&c, d_q, {d_a, d_b}));
  // Added again after the pop, the vector is new.
  EXPECT_TRUE(t.addInstMatch(&c, d_q, {d_a, d_a}));
  std::vector<std::vector<Node>> insts;
  t.getInstantiations(d_q, insts);
  EXPECT_EQ(insts.size(), 2u);
}

TEST_F(InstMatchTrieTest, IndexTrieCovers)
{
  IndexTrie t;
  // Fully specified vectors are ignored.
  t.add({true, true}, {d_a, d_b});
  uint64_t len = 0;
  EXPECT_FALSE(t.find({d_a, d_b}, len));
  // (a, _) covers every vector starting with a.
  t.add({true, false}, {d_a, d_b});
  len = 0;
  EXPECT_TRUE(t.find({d_a, d_x}, len));
  EXPECT_EQ(len, 1u);
  len = 0;
  EXPECT_FALSE(t.find({d_b, d_a}, len));
  // (_, a) covers vectors ending with a.
  t.add({false, true}, {d_b, d_a});
  EXPECT_TRUE(t.find({d_b, d_a}, len));
  EXPECT_FALSE(t.find({Node::null(), d_b}, len));
  // A vector with no specified position covers everything.
  t.add({false, false}, {d_a, d_a});
  EXPECT_TRUE(t.find({d_b, d_b}, len));
}

}  // namespace
}  // namespace tovra::internal::test
