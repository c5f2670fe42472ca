// List variables, their contexts, n-ary substitution, and the two match
// tries.
#include <gtest/gtest.h>

#include <sstream>

#include "expr/match_trie.h"
#include "expr/nary_match_trie.h"
#include "expr/nary_term_util.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/sort_to_term.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

using namespace expr;

/** Records every match; answers false after stopAfter reports. */
class Recorder : public NotifyMatch
{
 public:
  explicit Recorder(size_t stopAfter = 1000) : d_stopAfter(stopAfter) {}
  bool notify(Node n,
              Node pat,
              std::vector<Node>& vars,
              std::vector<Node>& subs) override
  {
    d_patterns.push_back(pat);
    std::vector<std::pair<Node, Node>> b;
    for (size_t i = 0; i < vars.size(); ++i)
    {
      b.emplace_back(vars[i], subs[i]);
    }
    d_bindings.push_back(b);
    return d_patterns.size() < d_stopAfter;
  }
  size_t d_stopAfter;
  std::vector<Node> d_patterns;
  std::vector<std::vector<std::pair<Node, Node>>> d_bindings;
};

class NaryTermTest : public ::testing::Test
{
 protected:
  NaryTermTest()
  {
    markListVar(d_xs);
  }
  Node mk(Kind k, const std::vector<Node>& c) { return d_nm.mkNode(k, c); }
  Node sexpr(const std::vector<Node>& c)
  {
    NodeBuilder nb(&d_nm, kind::SEXPR);
    for (const Node& n : c)
    {
      nb << n;
    }
    return nb.constructNode();
  }
  Node num(int64_t n) { return d_nm.mkConstInt(Rational(Integer(n))); }

  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  Node d_x = d_nm.mkBoundVar("x", d_bool);
  Node d_y = d_nm.mkBoundVar("y", d_bool);
  Node d_xs = d_nm.mkBoundVar("xs", d_bool);
  Node d_a = d_nm.mkVar("a", d_bool);
  Node d_b = d_nm.mkVar("b", d_bool);
  Node d_c = d_nm.mkVar("c", d_bool);
};

TEST_F(NaryTermTest, ListVariablesAndTheirContexts)
{
  EXPECT_TRUE(isListVar(d_xs));
  EXPECT_FALSE(isListVar(d_x));
  EXPECT_TRUE(hasListVar(d_xs));
  EXPECT_TRUE(hasListVar(mk(kind::NOT, {mk(kind::OR, {d_x, d_xs})})));
  EXPECT_FALSE(hasListVar(mk(kind::OR, {d_x, d_y})));

  std::map<Node, Node> ctx;
  EXPECT_FALSE(getListVarContext(d_xs, ctx));
  ctx.clear();
  EXPECT_FALSE(getListVarContext(mk(kind::XOR, {d_x, d_xs}), ctx));
  ctx.clear();
  Node or1 = mk(kind::OR, {d_x, d_xs});
  Node and1 = mk(kind::AND, {d_y, d_xs});
  EXPECT_FALSE(getListVarContext(mk(kind::AND, {or1, and1}), ctx));
  ctx.clear();
  Node or2 = mk(kind::OR, {d_y, d_xs});
  EXPECT_TRUE(getListVarContext(mk(kind::AND, {or1, or2}), ctx));
  EXPECT_EQ(ctx[d_xs].getKind(), kind::OR);
}

TEST_F(NaryTermTest, RunsAreSplicedIntoTheirApplications)
{
  Node pat = mk(kind::OR, {d_x, d_xs});
  std::vector<Node> vars{d_x, d_xs};
  EXPECT_EQ(narySubstitute(pat, vars, {d_a, sexpr({d_b, d_c})}),
            mk(kind::OR, {d_a, d_b, d_c}));
  EXPECT_EQ(narySubstitute(pat, vars, {d_a, sexpr({})}), d_a);
  EXPECT_EQ(narySubstitute(pat, vars, {d_a, sexpr({d_b})}),
            mk(kind::OR, {d_a, d_b}));
  EXPECT_EQ(narySubstitute(mk(kind::AND, {d_xs, d_xs}), {d_xs}, {sexpr({})}),
            d_nm.mkConst(true));
  // A lone list argument bound to one element is that element.
  NodeBuilder lone(&d_nm, kind::OR);
  lone << d_xs;
  Node loneOr = lone.constructNode();
  EXPECT_EQ(narySubstitute(loneOr, {d_xs}, {sexpr({d_b})}), d_b);
  // A variable that is not a bound variable, and a list variable outside
  // the substitution, stay in place; closed terms are not entered.
  Node ab = mk(kind::OR, {d_a, d_b});
  EXPECT_EQ(narySubstitute(ab, {d_a}, {d_c}), ab);
  EXPECT_EQ(narySubstitute(pat, {d_x}, {d_a}), mk(kind::OR, {d_a, d_xs}));
  // TYPE_OF of a term bound to an integer term.
  Node ti = d_nm.mkBoundVar("ti", d_int);
  EXPECT_EQ(narySubstitute(d_nm.mkNode(kind::TYPE_OF, ti), {ti}, {num(3)}),
            d_nm.mkConst(SortToTerm(d_int)));
}

TEST_F(NaryTermTest, AnEmptyRunWithoutANeutralElementGivesNull)
{
  // XOR has no neutral element: the whole result is null, and the cache
  // keeps no entry of the terms that were under way.
  Node inner = mk(kind::XOR, {d_xs, d_xs});
  Node pat = mk(kind::AND, {d_x, inner});
  std::unordered_map<TNode, Node> cache;
  EXPECT_TRUE(narySubstitute(pat, {d_x, d_xs}, {d_a, sexpr({})}, cache).isNull());
  for (const auto& [t, r] : cache)
  {
    EXPECT_FALSE(r.isNull()) << t;
  }
  EXPECT_EQ(cache.count(pat), 0u);
  // Reusing the cache under the same substitution answers the same.
  EXPECT_TRUE(narySubstitute(pat, {d_x, d_xs}, {d_a, sexpr({})}, cache).isNull());
  EXPECT_EQ(narySubstitute(pat, {d_x, d_xs}, {d_a, sexpr({d_b, d_c})}),
            mk(kind::AND, {d_a, mk(kind::XOR, {d_b, d_c, d_b, d_c})}));
}

TEST_F(NaryTermTest, AParameterizedApplicationKeepsItsOperator)
{
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType({d_bool, d_bool, d_bool}, d_bool));
  Node pat = mk(kind::APPLY_UF, {f, d_x, d_xs});
  EXPECT_EQ(narySubstitute(pat, {d_x, d_xs}, {d_a, sexpr({d_b, d_c})}),
            mk(kind::APPLY_UF, {f, d_a, d_b, d_c}));
}

TEST_F(NaryTermTest, MatchTrie)
{
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType({d_int}, d_int));
  Node ix = d_nm.mkBoundVar("ix", d_int);
  Node f1 = mk(kind::APPLY_UF, {f, num(1)});
  Node fx = mk(kind::APPLY_UF, {f, ix});
  MatchTrie mt;
  Recorder none;
  EXPECT_TRUE(mt.getMatches(f1, &none));
  EXPECT_TRUE(none.d_patterns.empty());
  mt.addTerm(f1);
  mt.addTerm(fx);
  Recorder r;
  EXPECT_TRUE(mt.getMatches(f1, &r));
  EXPECT_EQ(r.d_patterns, (std::vector<Node>{f1, fx}));
  EXPECT_TRUE(r.d_bindings[0].empty());
  EXPECT_EQ(r.d_bindings[1],
            (std::vector<std::pair<Node, Node>>{{ix, num(1)}}));
  // Repeated variables bind one term; types must be the same.
  Node g = d_nm.mkVar("g", d_nm.mkFunctionType({d_int, d_int}, d_int));
  mt.addTerm(mk(kind::APPLY_UF, {g, ix, ix}));
  Recorder same, differ;
  mt.getMatches(mk(kind::APPLY_UF, {g, num(1), num(1)}), &same);
  mt.getMatches(mk(kind::APPLY_UF, {g, num(1), num(2)}), &differ);
  EXPECT_EQ(same.d_patterns.size(), 1u);
  EXPECT_TRUE(differ.d_patterns.empty());
  Node rx = d_nm.mkVar("r", d_nm.realType());
  Recorder real;
  mt.getMatches(mk(kind::APPLY_UF, {f, rx}), &real);
  // Applications with other numbers of children are other paths.
  MatchTrie sums;
  Node iy = d_nm.mkBoundVar("iy", d_int);
  sums.addTerm(mk(kind::ADD, {ix, iy}));
  Recorder three, two;
  sums.getMatches(mk(kind::ADD, {num(1), num(2), num(3)}), &three);
  sums.getMatches(mk(kind::ADD, {num(1), num(2)}), &two);
  EXPECT_TRUE(three.d_patterns.empty());
  EXPECT_EQ(two.d_patterns.size(), 1u);
  // Stopping early, and clearing.
  Recorder stop(1);
  EXPECT_FALSE(mt.getMatches(f1, &stop));
  mt.clear();
  Recorder after;
  EXPECT_TRUE(mt.getMatches(f1, &after));
  EXPECT_TRUE(after.d_patterns.empty());
}

TEST_F(NaryTermTest, NaryMatchTrieBindsRuns)
{
  NaryMatchTrie t;
  EXPECT_EQ(t.debugPrint(), ".\n");
  Node pat = mk(kind::OR, {d_x, d_xs});
  t.addTerm(pat);
  Recorder r;
  EXPECT_TRUE(t.getMatches(mk(kind::OR, {d_a, d_b, d_c}), &r));
  ASSERT_EQ(r.d_patterns, std::vector<Node>{pat});
  EXPECT_EQ(r.d_bindings[0],
            (std::vector<std::pair<Node, Node>>{{d_x, d_a},
                                                {d_xs, sexpr({d_b, d_c})}}));

  NaryMatchTrie t2;
  Node pat2 = mk(kind::OR, {d_xs, d_x});
  t2.addTerm(pat2);
  Recorder r2;
  t2.getMatches(mk(kind::OR, {d_a, d_b}), &r2);
  ASSERT_EQ(r2.d_patterns.size(), 1u);
  EXPECT_EQ(r2.d_bindings[0],
            (std::vector<std::pair<Node, Node>>{{d_xs, sexpr({d_a})},
                                                {d_x, d_b}}));

  NaryMatchTrie t3;
  t3.addTerm(mk(kind::OR, {d_x, d_y, d_xs}));
  Recorder r3;
  t3.getMatches(mk(kind::OR, {d_a, d_b}), &r3);
  ASSERT_EQ(r3.d_patterns.size(), 1u);
  EXPECT_EQ(r3.d_bindings[0].back(), std::make_pair(d_xs, sexpr({})));

  // The same list variable twice needs the same run twice.
  NaryMatchTrie t4;
  t4.addTerm(mk(kind::AND, {mk(kind::OR, {d_xs, d_x}), mk(kind::OR, {d_xs, d_x})}));
  Recorder same, differ;
  Node ab = mk(kind::OR, {d_a, d_b});
  t4.getMatches(mk(kind::AND, {ab, ab}), &same);
  t4.getMatches(mk(kind::AND, {ab, mk(kind::OR, {d_c, d_b})}), &differ);
  EXPECT_EQ(same.d_patterns.size(), 1u);
  EXPECT_TRUE(differ.d_patterns.empty());

  Recorder stop(0);
  EXPECT_FALSE(t.getMatches(mk(kind::OR, {d_a, d_b}), &stop));
}

TEST_F(NaryTermTest, ARunStopsWhenNoSymbolIsLeft)
{
  // A list variable as the whole pattern is outside the contract; the
  // search must still end.
  NaryMatchTrie t;
  t.addTerm(d_xs);
  Recorder r;
  EXPECT_TRUE(t.getMatches(d_a, &r));
  NaryMatchTrie fixed;
  fixed.addTerm(mk(kind::XOR, {d_x, d_xs}));
  EXPECT_TRUE(fixed.getMatches(mk(kind::XOR, {d_a, d_b}), &r));
}

TEST_F(NaryTermTest, NaryMatchTrieFixedArityAndDebugPrint)
{
  NaryMatchTrie t;
  Node pat = mk(kind::XOR, {d_x, d_y});
  t.addTerm(pat);
  Recorder r;
  t.getMatches(mk(kind::XOR, {d_a, d_b}), &r);
  ASSERT_EQ(r.d_patterns.size(), 1u);
  EXPECT_EQ(r.d_bindings[0].size(), 2u);
  std::string printed = t.debugPrint();
  EXPECT_EQ(printed.substr(0, 2), ".\n");
  NaryMatchTrie withList;
  withList.addTerm(mk(kind::OR, {d_x, d_xs}));
  EXPECT_NE(withList.debugPrint().find("xs [*]"), std::string::npos);
}

}  // namespace
}  // namespace tovra::internal
