// Flattening of conjunctions, disjunctions and implications.
#include "preprocessing/util/boolean_simplification.h"

#include <algorithm>

#include "../smt/uf_symbols_fixture.h"

namespace tovra::internal::test {

using preprocessing::BooleanSimplification;

class BooleanSimplificationTest : public UfSymbolsFixture
{
 protected:
  Node mk(Kind k, std::vector<Node> c) { return d_nm.mkNode(k, c); }
  /** The kind applied to the children in node order. */
  Node sorted(Kind k, std::vector<Node> c)
  {
    std::sort(c.begin(), c.end());
    return mk(k, c);
  }
};

TEST_F(BooleanSimplificationTest, ConjunctionsAndClauses)
{
  EXPECT_EQ(BooleanSimplification::simplify(
                mk(kind::AND, {d_p, mk(kind::AND, {d_q, d_r}), d_p})),
            sorted(kind::AND, {d_p, d_q, d_r}));
  EXPECT_EQ(BooleanSimplification::simplify(mk(kind::AND, {d_p, d_false, d_q})),
            d_false);
  EXPECT_EQ(BooleanSimplification::simplify(mk(kind::AND, {d_true, d_true})),
            d_true);
  EXPECT_EQ(BooleanSimplification::simplify(
                mk(kind::OR, {d_p, mk(kind::AND, {d_q, d_r}).notNode()})),
            sorted(kind::OR, {d_p, d_q.notNode(), d_r.notNode()}));
  EXPECT_EQ(BooleanSimplification::simplify(
                mk(kind::AND, {d_p, mk(kind::OR, {d_q, d_true}).notNode()})),
            d_false);
  EXPECT_EQ(BooleanSimplification::simplify(
                mk(kind::AND, {d_p, mk(kind::OR, {d_q, d_false}).notNode()})),
            sorted(kind::AND, {d_p, d_q.notNode()}));
  EXPECT_EQ(BooleanSimplification::simplify(
                mk(kind::IMPLIES, {d_p.notNode().notNode(), d_q})),
            sorted(kind::OR, {d_p.notNode(), d_q}));
  EXPECT_EQ(BooleanSimplification::simplify(
                mk(kind::IMPLIES, {d_p.notNode(), d_q})),
            sorted(kind::OR, {d_p, d_q}));
  for (const Node& n : {d_p, d_p.notNode(), mk(kind::XOR, {d_p, d_q})})
  {
    EXPECT_EQ(BooleanSimplification::simplify(n), n);
  }
}

TEST_F(BooleanSimplificationTest, LargeBuffersKeepTheirOrder)
{
  std::vector<Node> vars;
  for (size_t i = 0; i < 10; ++i)
  {
    vars.push_back(d_nm.mkVar("v" + std::to_string(i), d_bool));
  }
  std::vector<Node> operands(vars.rbegin(), vars.rend());
  operands.push_back(vars[9]);
  Node big = mk(kind::AND, operands);
  EXPECT_EQ(BooleanSimplification::simplify(big), big);
}

TEST_F(BooleanSimplificationTest, Negation)
{
  EXPECT_EQ(BooleanSimplification::negate(d_true), d_false);
  EXPECT_EQ(BooleanSimplification::negate(d_p.notNode().notNode()),
            d_p.notNode());
  EXPECT_EQ(BooleanSimplification::negate(d_p.notNode()), d_p);
  EXPECT_EQ(BooleanSimplification::negate(d_p), d_p.notNode());
}

TEST_F(BooleanSimplificationTest, DeepNestsNeedNoRecursion)
{
  Node t = d_p;
  for (size_t i = 0; i < 1000000; ++i)
  {
    t = mk(kind::AND, {t, i % 2 == 0 ? d_q : d_r.notNode()});
  }
  EXPECT_EQ(BooleanSimplification::simplify(t).getNumChildren(), 1000001u);
}

}  // namespace tovra::internal::test
