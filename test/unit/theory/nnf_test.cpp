#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "booleans_test_fixture.h"
#include "expr/theory_attributes.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using theory::booleans::NnfAttribute;
using theory::booleans::TheoryBoolRewriter;

class NnfTest : public BooleansTest
{
 protected:
  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(k, children);
  }
  Node nnf(const Node& n) { return TheoryBoolRewriter::computeNnfNorm(&d_nm, n); }
};

TEST_F(NnfTest, NegationsArePushedToAtoms)
{
  Node na = d_a.notNode();
  Node nb = d_b.notNode();
  Node nx = d_x.notNode();
  std::vector<std::pair<Node, Node>> cases = {
      {d_a.impNode(d_b), mk(kind::OR, {na, d_b})},
      {d_a.impNode(d_b).notNode(), mk(kind::AND, {d_a, nb})},
      {d_a.xorNode(d_b), na.eqNode(d_b)},
      {d_a.xorNode(d_b).notNode(), d_a.eqNode(d_b)},
      {d_a.eqNode(d_b).notNode(), na.eqNode(d_b)},
      {mk(kind::ITE, {d_c, d_a, d_b}).notNode(),
       mk(kind::ITE, {d_c, na, nb})},
      // The condition is normalised, never negated.
      {mk(kind::ITE, {na.notNode(), d_a, d_b}).notNode(),
       mk(kind::ITE, {d_a, na, nb})},
      {nx.notNode().notNode(), nx},
      {nx.notNode(), d_x},
      {mk(kind::OR, {d_a, mk(kind::AND, {d_b, d_c})}).notNode(),
       mk(kind::AND, {na, mk(kind::OR, {nb, d_c.notNode()})})},
      // Constants are not evaluated.
      {mk(kind::AND, {d_true, d_x}).notNode(),
       mk(kind::OR, {d_true.notNode(), nx})},
  };
  for (const auto& [in, out] : cases)
  {
    EXPECT_EQ(nnf(in), out) << in;
  }
}

TEST_F(NnfTest, ConnectivesAreFlattenedAndSimplified)
{
  Node nx = d_x.notNode();
  std::vector<std::pair<Node, Node>> cases = {
      {mk(kind::AND, {d_x, nx}), d_false},
      {mk(kind::OR, {d_x, d_y, nx}), d_true},
      {mk(kind::AND, {d_x, d_y, d_x}), mk(kind::AND, {d_x, d_y})},
      {mk(kind::AND, {d_x, d_x}), d_x},
      {mk(kind::AND, {mk(kind::AND, {d_a, d_b}), d_c}),
       mk(kind::AND, {d_a, d_b, d_c})},
      // A collapsed conjunction is a constant the enclosing one keeps.
      {mk(kind::AND, {d_a, mk(kind::AND, {d_x, nx})}),
       mk(kind::AND, {d_a, d_false})},
      // A complementary pair met through flattening.
      {mk(kind::OR, {d_x, mk(kind::AND, {d_a, d_b}).notNode(), d_a}),
       d_true},
  };
  for (const auto& [in, out] : cases)
  {
    EXPECT_EQ(nnf(in), out) << in;
  }
}

TEST_F(NnfTest, LeavesAndNormalFormsAreReturnedAsTheyAre)
{
  Node v = NodeManager::mkBoundVar("v", d_int);
  Node body = v.eqNode(d_t).notNode().notNode();
  Node forall =
      mk(kind::FORALL, {mk(kind::BOUND_VAR_LIST, {v}), body}).notNode();
  Node intIte = mk(kind::ITE, {d_c.notNode().notNode(), mkInt(1), mkInt(2)});
  Node nnfForm = mk(kind::OR, {d_a.notNode(), mk(kind::AND, {d_b, d_c})});
  for (const Node& n : {forall,
                        d_t.eqNode(mkInt(1)),
                        d_a.notNode(),
                        d_true.notNode(),
                        nnfForm})
  {
    EXPECT_EQ(nnf(n), n) << n;
  }
  EXPECT_EQ(nnf(intIte), mk(kind::ITE, {d_c, mkInt(1), mkInt(2)}));
}

TEST_F(NnfTest, ResultsAreCachedOnTheTerms)
{
  Node inner = d_a.impNode(d_b);
  Node n = mk(kind::AND, {inner, d_c});
  Node expected = mk(kind::AND, {mk(kind::OR, {d_a.notNode(), d_b}), d_c});
  EXPECT_EQ(nnf(n), expected);
  EXPECT_EQ(n.getAttribute(NnfAttribute()), expected);
  EXPECT_EQ(inner.getAttribute(NnfAttribute()),
            mk(kind::OR, {d_a.notNode(), d_b}));
  // A cached value is taken as it is.
  Node fake = d_nm.mkVar("fake", d_bool);
  Node other = d_a.xorNode(d_c);
  d_nm.setAttribute(other, NnfAttribute(), fake);
  EXPECT_EQ(nnf(mk(kind::OR, {other, d_b})), mk(kind::OR, {fake, d_b}));
}

TEST_F(NnfTest, DeepTermsUseNoNativeRecursion)
{
  // (not (and x0 (not (and x1 ...)))) nested 200000 levels.
  const size_t depth = 200000;
  std::vector<Node> vars;
  for (size_t i = 0; i < 8; ++i)
  {
    vars.push_back(d_nm.mkVar("v" + std::to_string(i), d_bool));
  }
  Node n = d_x;
  for (size_t i = 0; i < depth; ++i)
  {
    n = mk(kind::AND, {vars[i % vars.size()], n.notNode()});
  }
  Node r = nnf(n.notNode());
  EXPECT_EQ(r.getKind(), kind::OR);
  EXPECT_EQ(r[0], vars[(depth - 1) % vars.size()].notNode());
}

TEST_F(NnfTest, AddChildDetectsRepeatsAndComplements)
{
  std::vector<Node> children;
  std::map<Node, bool> pols;
  bool changed = false;
  EXPECT_TRUE(TheoryBoolRewriter::addNnfNormChild(
      children, d_a, kind::AND, pols, changed));
  EXPECT_TRUE(TheoryBoolRewriter::addNnfNormChild(
      children, d_b.notNode(), kind::AND, pols, changed));
  EXPECT_FALSE(changed);
  EXPECT_TRUE(TheoryBoolRewriter::addNnfNormChild(
      children, d_a, kind::AND, pols, changed));
  EXPECT_TRUE(changed);
  EXPECT_FALSE(TheoryBoolRewriter::addNnfNormChild(
      children, d_b, kind::AND, pols, changed));
  EXPECT_EQ(children, (std::vector<Node>{d_a, d_b.notNode()}));
  // Other kinds take every child.
  std::vector<Node> eqChildren;
  std::map<Node, bool> none;
  bool unchanged = false;
  EXPECT_TRUE(TheoryBoolRewriter::addNnfNormChild(
      eqChildren, d_a, kind::EQUAL, none, unchanged));
  EXPECT_TRUE(TheoryBoolRewriter::addNnfNormChild(
      eqChildren, d_a, kind::EQUAL, none, unchanged));
  EXPECT_EQ(eqChildren.size(), 2u);
  EXPECT_FALSE(unchanged);
}

TEST_F(NnfTest, BitVectorInversionIsNotYetSupported)
{
  Node x = d_nm.mkVar("bx", d_nm.mkBitVectorType(4));
  try
  {
    TheoryBoolRewriter::getBvInvertSolve(&d_nm, x.eqNode(x), x, {});
    FAIL() << "solved a bit-vector literal";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "solving bit-vector literals by inversion is not yet "
              "supported");
  }
}

}  // namespace
}  // namespace tovra::internal::test
