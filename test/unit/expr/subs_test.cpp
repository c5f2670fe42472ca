#include "expr/subs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

class SubsTest : public ::testing::Test
{
 protected:
  Node app(Node f, std::vector<Node> args)
  {
    args.insert(args.begin(), f);
    return d_nm.mkNode(kind::APPLY_UF, args);
  }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node d_p = d_nm.mkVar("P", d_nm.mkFunctionType(d_int, d_nm.booleanType()));
  Node d_x = d_nm.mkVar("x", d_int);
  Node d_y = d_nm.mkVar("y", d_int);
  Node d_one = d_nm.mkConstInt(Rational(1));
  Node d_two = d_nm.mkConstInt(Rational(2));
};

TEST_F(SubsTest, Empty)
{
  Subs s;
  Node fxy = app(d_f, {d_x, d_y});
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.apply(fxy), fxy);
  EXPECT_EQ(s.rapply(fxy), fxy);
  EXPECT_EQ(s.toString(), "[]");
  Subs other;
  other.add(d_x, fxy);
  s.applyToRange(other);
  EXPECT_EQ(other.getSubs(d_x), fxy);
}

TEST_F(SubsTest, Simultaneous)
{
  Subs s;
  s.add(d_x, d_y);
  s.add(d_y, d_x);
  EXPECT_EQ(s.apply(app(d_f, {d_x, d_y})), app(d_f, {d_y, d_x}));
}

TEST_F(SubsTest, RepeatedDomainTerm)
{
  Subs s;
  s.add(std::vector<Node>{d_x, d_x}, std::vector<Node>{d_one, d_two});
  EXPECT_EQ(s.size(), 2u);
  EXPECT_TRUE(s.contains(d_x));
  EXPECT_EQ(s.getSubs(d_x), d_one);
  EXPECT_EQ(s.find(d_x), d_one);
  EXPECT_EQ(s.apply(d_x), d_one);
  // The map keeps the last pair, apply the first.
  EXPECT_EQ(s.toMap(), (std::map<Node, Node>{{d_x, d_two}}));
  EXPECT_TRUE(s.getSubs(d_y).isNull());
  EXPECT_FALSE(s.find(d_y).has_value());
  EXPECT_EQ(s.getEquality(1), d_x.eqNode(d_two));
  s.clear();
  EXPECT_TRUE(s.empty());
}

TEST_F(SubsTest, FreshSkolems)
{
  Subs s;
  Node t = app(d_f, {d_x, d_y});
  s.add(t);
  s.add(std::vector<Node>{t});
  ASSERT_EQ(s.size(), 2u);
  Node k1 = s.getSubs(t);
  Node k2 = s.getEquality(1)[1];
  EXPECT_NE(k1, k2);
  for (const Node& k : {k1, k2})
  {
    EXPECT_EQ(k.getKind(), kind::DUMMY_SKOLEM);
    EXPECT_EQ(k.getType(), d_int);
    EXPECT_EQ(k.getName().rfind("sk_", 0), 0u) << k.getName();
  }
  EXPECT_EQ(s.apply(t), k1);
  EXPECT_EQ(s.rapply(k1), t);
  EXPECT_EQ(s.rapply(k2), t);
  Subs copy;
  copy.append(s);
  EXPECT_EQ(copy.toString(), s.toString());
}

TEST_F(SubsTest, ReverseApply)
{
  Subs s;
  s.add(d_x, d_one);
  s.add(d_y, d_one);
  EXPECT_EQ(s.rapply(d_one), d_x);
  EXPECT_EQ(s.rapply(app(d_f, {d_one, d_two})), app(d_f, {d_x, d_two}));
}

TEST_F(SubsTest, ReplacesUnderBinders)
{
  Node bx = d_nm.mkBoundVar("bx", d_int);
  Node by = d_nm.mkBoundVar("by", d_int);
  Node q = d_nm.mkNode(kind::FORALL,
                       {d_nm.mkNode(kind::BOUND_VAR_LIST, bx), app(d_p, {bx})});
  Subs s;
  s.add(bx, by);
  EXPECT_EQ(s.apply(q),
            d_nm.mkNode(kind::FORALL,
                        {d_nm.mkNode(kind::BOUND_VAR_LIST, by),
                         app(d_p, {by})}));
}

TEST_F(SubsTest, RangesAndEqualities)
{
  Subs byThree;
  byThree.add(d_y, d_nm.mkConstInt(Rational(3)));
  Subs s;
  s.add(d_x, app(d_f, {d_y, d_one}));
  byThree.applyToRange(s);
  EXPECT_EQ(s.getSubs(d_x), app(d_f, {d_nm.mkConstInt(Rational(3)), d_one}));
  byThree.rapplyToRange(s);
  EXPECT_EQ(s.getSubs(d_x), app(d_f, {d_y, d_one}));

  Subs e;
  e.addEquality(d_x.eqNode(d_y));
  EXPECT_EQ(e.getSubs(d_x), d_y);
}

TEST_F(SubsTest, Printing)
{
  Subs s;
  s.add(d_x, d_nm.mkConstInt(Rational(0)));
  s.add(d_y, app(d_f, {d_x, d_one}));
  EXPECT_EQ(s.toString(), "[x -> 0 y -> (f x 1)]");
  std::stringstream ss;
  ss << s;
  EXPECT_EQ(ss.str(), s.toString());
}

}  // namespace
}  // namespace tovra::internal
