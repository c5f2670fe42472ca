#include <gtest/gtest.h>

#include <vector>

#include "expr/regexp_repeat.h"
#include "expr/skolem_manager.h"
#include "strings_rewriter_fixture.h"
#include "theory/strings/regexp_entail.h"

namespace tovra::internal::test {
namespace {

using R = ProofRewriteRule;

class RegExpRewriteTest : public StringsRewriterTest
{
 protected:
  using List = std::vector<Node>;
  Node conc(const List& rs) { return mk(kind::REGEXP_CONCAT, rs); }
  Node uni(const List& rs) { return mk(kind::REGEXP_UNION, rs); }
  Node inter(const List& rs) { return mk(kind::REGEXP_INTER, rs); }
  Node comp(TNode r) { return mk(kind::REGEXP_COMPLEMENT, r); }
  Node inRe(TNode s, TNode r) { return mk(kind::STRING_IN_REGEXP, s, r); }
  Node rule(R id, const Node& n) { return d_rw.rewriteViaRule(id, n); }
  Node reX() { return mk(kind::STRING_TO_REGEXP, d_x); }
};

TEST_F(RegExpRewriteTest, ConcatenationStarAndAll)
{
  Node a = re("a");
  Node x = reX();
  Node y = star(re("a"));
  struct Case
  {
    Node in;
    Rewrite id;
    Node out;
  };
  std::vector<Case> cases = {
      {nullary(kind::REGEXP_ALL), Rewrite::RE_ALL_ELIM, d_sigmaStar},
      {conc({re(""), re("")}), Rewrite::RE_CONCAT_FLATTEN, re("")},
      {conc({re(""), x}), Rewrite::RE_CONCAT_FLATTEN, x},
      {conc({re(""), d_none}), Rewrite::RE_CONCAT_EMPTY, d_none},
      {conc({a, d_none}), Rewrite::RE_CONCAT_EMPTY, d_none},
      {conc({x, conc({y, d_allChar})}), Rewrite::RE_CONCAT_FLATTEN,
       conc({x, y, d_allChar})},
      {conc({a, x, y}), Rewrite::RE_CONCAT,
       conc({mk(kind::STRING_TO_REGEXP, cat({word("a"), d_x})), y})},
      {conc({a, re("b")}), Rewrite::RE_CONCAT,
       mk(kind::STRING_TO_REGEXP, cat({word("a"), word("b")}))},
      {conc({y, d_sigmaStar}), Rewrite::RE_CONCAT, d_sigmaStar},
      {conc({d_sigmaStar, y}), Rewrite::RE_CONCAT, d_sigmaStar},
      {conc({y, y, d_allChar}), Rewrite::RE_CONCAT, conc({y, d_allChar})},
      {conc({d_sigmaStar, d_sigmaStar, y}), Rewrite::RE_CONCAT, d_sigmaStar},
      {conc({star(d_allChar), d_allChar}), Rewrite::RE_CONCAT_OPT,
       conc({d_allChar, d_sigmaStar})},
      {conc({star(d_allChar), d_allChar, d_allChar, y}),
       Rewrite::RE_CONCAT_OPT,
       conc({d_allChar, d_allChar, d_sigmaStar, y})},
      {star(y), Rewrite::RE_STAR_NESTED_STAR, y},
      {star(re("")), Rewrite::RE_STAR_EMPTY_STRING, re("")},
      {star(d_none), Rewrite::RE_STAR_EMPTY, re("")},
      {star(uni({a, d_allChar})), Rewrite::RE_STAR_UNION_CHAR, d_sigmaStar},
      {star(uni({re(""), a})), Rewrite::RE_STAR_UNION, star(a)},
      {star(uni({re(""), a, x})), Rewrite::RE_STAR_UNION, star(uni({a, x}))},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(step(c.in, c.id), c.out) << c.in;
  }
  // A nullable expression with a string variable is not absorbed.
  Node vy = star(x);
  step(conc({vy, d_sigmaStar}), Rewrite::NONE);
  step(conc({d_allChar, d_sigmaStar}), Rewrite::NONE);
  step(star(uni({a, x})), Rewrite::NONE);
}

TEST_F(RegExpRewriteTest, UnionAndIntersection)
{
  Node x = reX();
  Node y = star(re("c"));
  Node z = mk(kind::STRING_TO_REGEXP, d_y);
  struct Case
  {
    Node in;
    Rewrite id;
    Node out;
  };
  std::vector<Case> cases = {
      {uni({x, d_sigmaStar, y}), Rewrite::RE_OR_ALL, d_sigmaStar},
      {inter({x, d_sigmaStar}), Rewrite::RE_ANDOR_FLATTEN, x},
      {inter({x, d_none}), Rewrite::RE_AND_EMPTY, d_none},
      {uni({x, d_none}), Rewrite::RE_ANDOR_FLATTEN, x},
      {inter({x, d_sigmaStar, d_none}), Rewrite::RE_AND_EMPTY, d_none},
      {inter({d_sigmaStar, d_sigmaStar}), Rewrite::RE_ANDOR_FLATTEN,
       d_sigmaStar},
      {uni({d_none, d_none}), Rewrite::RE_ANDOR_FLATTEN, d_none},
      {uni({x, z, x}), Rewrite::RE_ANDOR_FLATTEN, uni({x, z})},
      {uni({x, uni({z, x}), y}), Rewrite::RE_ANDOR_FLATTEN, uni({x, z, y})},
      {inter({re("a"), re("b")}), Rewrite::RE_INTER_CONST_CONST_CONFLICT,
       d_none},
      {inter({re("a"), re("a"), x}), Rewrite::RE_ANDOR_FLATTEN,
       inter({re("a"), x})},
      {uni({re("a"), star(re("a"))}), Rewrite::RE_ANDOR_CONST_REMOVE,
       star(re("a"))},
      {inter({re("a"), star(re("b"))}), Rewrite::RE_ANDOR_CONST_REMOVE, d_none},
      {inter({x, comp(x)}), Rewrite::RE_ANDOR_INC_CONFLICT, d_none},
      {uni({x, comp(x)}), Rewrite::RE_ANDOR_INC_CONFLICT, d_sigmaStar},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(step(c.in, c.id), c.out) << c.in;
  }
  step(uni({z, x}), Rewrite::NONE);
  step(uni({re("a"), re("b")}), Rewrite::NONE);
}

TEST_F(RegExpRewriteTest, DerivedOperators)
{
  Node r = reX();
  Node s = mk(kind::STRING_TO_REGEXP, d_y);
  struct Case
  {
    Node in;
    Rewrite id;
    Node out;
  };
  Node rep3 = d_nm.mkNode(d_nm.mkConst(RegExpRepeat(3)), {r});
  std::vector<Case> cases = {
      {loop(r, 3, 2), Rewrite::RE_LOOP_NONE, d_none},
      {loop(r, 0, 0), Rewrite::RE_LOOP_ZERO, re("")},
      {loop(star(r), 2, 5), Rewrite::RE_LOOP_STAR, star(r)},
      {loop(r, 0, 2), Rewrite::RE_LOOP, uni({re(""), r, conc({r, r})})},
      {loop(r, 2, 3), Rewrite::RE_LOOP, uni({conc({r, r}), conc({r, r, r})})},
      {loop(r, 1, 1), Rewrite::RE_LOOP, r},
      {rep3, Rewrite::RE_REPEAT_ELIM, loop(r, 3, 3)},
      {mk(kind::REGEXP_OPT, r), Rewrite::RE_OPT_ELIM, uni({re(""), r})},
      {mk(kind::REGEXP_PLUS, r), Rewrite::RE_PLUS_ELIM, conc({r, star(r)})},
      {mk(kind::REGEXP_DIFF, r, s), Rewrite::RE_DIFF_ELIM, inter({r, comp(s)})},
      {range("z", "a"), Rewrite::RE_RANGE_EMPTY, d_none},
      {range("a", "a"), Rewrite::RE_RANGE_SINGLE, re("a")},
      {range("ab", "z"), Rewrite::RE_RANGE_NON_SINGLETON, d_none},
      {range("", "z"), Rewrite::RE_RANGE_NON_SINGLETON, d_none},
      {mk(kind::REGEXP_RANGE, d_x, word("ab")), Rewrite::RE_RANGE_NON_SINGLETON,
       d_none},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(step(c.in, c.id), c.out) << c.in;
  }
  step(range("a", "z"), Rewrite::NONE);
  step(mk(kind::REGEXP_RANGE, d_x, word("b")), Rewrite::NONE);
  // 300 copies unfold.
  Node big = step(loop(r, 300, 300), Rewrite::RE_LOOP);
  EXPECT_EQ(big.getKind(), kind::REGEXP_CONCAT);
  EXPECT_EQ(big.getNumChildren(), 300u);
}

TEST_F(RegExpRewriteTest, HugeLoopStaysALoop)
{
  // Unfolding would take about 5e11 copies of the body: it is refused, the
  // loop stays, and memberships in it are still decided exactly.
  Node r = re("ab");
  Node huge = loop(r, 0, 1000000);
  step(huge, Rewrite::NONE);
  EXPECT_TRUE(rule(R::RE_LOOP_ELIM, huge).isNull());
  EXPECT_TRUE(rule(R::RE_LOOP_ELIM, loop(r, 5000, 5001)).isNull());
  // (u - l + 1)(u + l)/2 copies: 9869 for 2 to 140, 10010 for 2 to 141.
  EXPECT_FALSE(rule(R::RE_LOOP_ELIM, loop(r, 2, 140)).isNull());
  EXPECT_TRUE(rule(R::RE_LOOP_ELIM, loop(r, 2, 141)).isNull());
  EXPECT_EQ(step(inRe(word("abab"), huge), Rewrite::RE_IN_EVAL), d_true);
  EXPECT_EQ(step(inRe(word("aba"), huge), Rewrite::RE_IN_EVAL), d_false);
  std::string w;
  for (int i = 0; i < 20000; ++i)
  {
    w += "ab";
  }
  EXPECT_EQ(step(inRe(word(w), huge), Rewrite::RE_IN_EVAL), d_true);
  EXPECT_EQ(step(inRe(word(w), loop(r, 0, 19999)), Rewrite::RE_IN_EVAL),
            d_false);
}

TEST_F(RegExpRewriteTest, FirstMatch)
{
  auto fm = [&](const std::string& s, const Node& r) {
    return d_rw.firstMatch(word(s), r);
  };
  const size_t none = static_cast<size_t>(-1);
  using P = std::pair<size_t, size_t>;
  EXPECT_EQ(fm("abcabc", re("c")), P(2, 3));
  EXPECT_EQ(fm("abc", star(re("b"))), P(0, 0));
  EXPECT_EQ(fm("aab", conc({re("a"), star(re("a"))})), P(0, 1));
  EXPECT_EQ(fm("", re("a")), P(none, none));
  EXPECT_EQ(fm("", star(re("a"))), P(0, 0));
  EXPECT_EQ(fm("xyz", re("a")), P(none, none));
}

TEST_F(RegExpRewriteTest, Memberships)
{
  Node x = d_x;
  auto len = [&](TNode t) { return mk(kind::STRING_LENGTH, t); };
  Node r1 = reX();
  Node r2 = star(re("c"));
  Node az = star(range("a", "z"));
  struct Case
  {
    Node in;
    Rewrite id;
    Node out;
  };
  std::vector<Case> cases = {
      {inRe(x, d_none), Rewrite::RE_IN_EMPTY, d_false},
      {inRe(word("ab"), star(re("ab"))), Rewrite::RE_IN_EVAL, d_true},
      {inRe(x, re("abc")), Rewrite::RE_IN_CSTRING, x.eqNode(word("abc"))},
      {inRe(x, conc({d_allChar, d_allChar})), Rewrite::RE_CONCAT_PURE_ALLCHAR,
       len(x).eqNode(mkInt(2))},
      {inRe(x, conc({d_allChar, d_sigmaStar, d_allChar})),
       Rewrite::RE_CONCAT_PURE_ALLCHAR, mk(kind::GEQ, len(x), mkInt(2))},
      {inRe(x, conc({d_sigmaStar, re("abc"), d_sigmaStar})),
       Rewrite::RE_CONCAT_TO_CONTAINS,
       mk(kind::STRING_CONTAINS, x, word("abc"))},
      {inRe(x, uni({r1, r2})), Rewrite::RE_IN_ANDOR,
       mk(kind::OR, inRe(x, r1), inRe(x, r2))},
      {inRe(x, inter({r1, r2})), Rewrite::RE_IN_ANDOR,
       mk(kind::AND, inRe(x, r1), inRe(x, r2))},
      {inRe(word("a"), star(mk(kind::STRING_TO_REGEXP, d_y))),
       Rewrite::RE_CHAR_IN_STR_STAR, d_y.eqNode(word("a"))},
      {inRe(d_empty, star(mk(kind::STRING_TO_REGEXP, d_y))),
       Rewrite::RE_EMPTY_IN_STR_STAR, d_true},
      {inRe(cat({x, d_y}), az), Rewrite::RE_IN_DIST_CHAR_STAR,
       mk(kind::AND, inRe(x, az), inRe(d_y, az))},
      {inRe(x, d_sigmaStar), Rewrite::RE_IN_SIGMA_STAR, d_true},
      {inRe(x, star(conc({d_allChar, d_allChar, d_allChar}))),
       Rewrite::RE_IN_CHAR_MODULUS_STAR,
       mk(kind::INTS_MODULUS, len(x), mkInt(3)).eqNode(mkInt(0))},
      {inRe(x, range("a", "c")), Rewrite::RE_IN_RANGE,
       mk(kind::AND,
          mk(kind::LEQ,
             mk(kind::STRING_TO_CODE, word("a")),
             mk(kind::STRING_TO_CODE, x)),
          mk(kind::LEQ,
             mk(kind::STRING_TO_CODE, x),
             mk(kind::STRING_TO_CODE, word("c"))))},
      {inRe(x, comp(r1)), Rewrite::RE_IN_COMPLEMENT, inRe(x, r1).notNode()},
      {inRe(x, d_allChar), Rewrite::RE_IN_SIGMA, len(x).eqNode(mkInt(1))},
      {inRe(cat({word("ab"), x}), conc({re("ab"), r2})),
       Rewrite::RE_SIMPLE_CONSUME, inRe(x, r2)},
      {inRe(cat({x, word("a")}), conc({d_sigmaStar, re("a")})),
       Rewrite::RE_SIMPLE_CONSUME, inRe(x, d_sigmaStar)},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(step(c.in, c.id), c.out) << c.in;
  }
  // The shapes the concatenation rules leave alone.
  for (const Node& r :
       {conc({re("abc"), d_sigmaStar, d_allChar}),
        conc({d_sigmaStar, re("a"), d_sigmaStar, re("b"), d_sigmaStar})})
  {
    step(inRe(x, r), Rewrite::NONE);
  }
  step(inRe(x, r2), Rewrite::NONE);
  // x is in (str.to_re x)* exactly when the empty word is.
  EXPECT_EQ(step(inRe(x, star(r1)), Rewrite::RE_SIMPLE_CONSUME),
            inRe(d_empty, star(r1)));
}

TEST_F(RegExpRewriteTest, MembershipRules)
{
  Node x = d_x;
  auto len = [&](TNode t) { return mk(kind::STRING_LENGTH, t); };
  EXPECT_EQ(rule(R::STR_IN_RE_EVAL, inRe(word("ab"), star(re("ab")))), d_true);
  EXPECT_TRUE(rule(R::STR_IN_RE_EVAL, inRe(x, re("a"))).isNull());
  EXPECT_TRUE(
      rule(R::STR_IN_RE_EVAL, inRe(word("a"), mk(kind::STRING_TO_REGEXP, x)))
          .isNull());
  EXPECT_TRUE(rule(R::STR_IN_RE_CONSUME, inRe(x, star(re("a")))).isNull());
  EXPECT_EQ(rule(R::STR_IN_RE_CONCAT_STAR_CHAR, inRe(cat({x, d_y}), d_sigmaStar)),
            mk(kind::AND, inRe(x, d_sigmaStar), inRe(d_y, d_sigmaStar)));
  EXPECT_EQ(rule(R::STR_IN_RE_CONCAT_STAR_CHAR, inRe(cat({x, x}), d_sigmaStar)),
            mk(kind::AND, inRe(x, d_sigmaStar), inRe(x, d_sigmaStar)));
  EXPECT_TRUE(rule(R::STR_IN_RE_CONCAT_STAR_CHAR, inRe(cat({x, x}), star(re("ab"))))
                  .isNull());
  EXPECT_TRUE(rule(R::STR_IN_RE_CONCAT_STAR_CHAR, inRe(x, d_sigmaStar)).isNull());
  EXPECT_EQ(rule(R::STR_IN_RE_SIGMA, inRe(x, conc({d_allChar, d_allChar}))),
            len(x).eqNode(mkInt(2)));
  EXPECT_EQ(rule(R::STR_IN_RE_SIGMA, inRe(x, conc({d_allChar, d_sigmaStar}))),
            mk(kind::GEQ, len(x), mkInt(1)));
  EXPECT_EQ(rule(R::STR_IN_RE_SIGMA, inRe(x, conc({d_sigmaStar, d_sigmaStar}))),
            mk(kind::GEQ, len(x), mkInt(0)));
  EXPECT_TRUE(
      rule(R::STR_IN_RE_SIGMA, inRe(x, conc({d_allChar, re("a")}))).isNull());
  EXPECT_EQ(rule(R::STR_IN_RE_SIGMA_STAR,
                 inRe(x, star(conc({d_allChar, d_allChar, d_allChar})))),
            mk(kind::INTS_MODULUS, len(x), mkInt(3)).eqNode(mkInt(0)));
  EXPECT_TRUE(rule(R::STR_IN_RE_SIGMA_STAR, inRe(x, d_sigmaStar)).isNull());
  // Inclusion: a term always includes itself.
  Node g = conc({d_sigmaStar, re("a")});
  EXPECT_EQ(rule(R::MACRO_STR_IN_RE_INCLUSION, inRe(cat({x, word("a")}), g)),
            d_true);
  EXPECT_TRUE(
      rule(R::MACRO_STR_IN_RE_INCLUSION, inRe(cat({x, word("a")}), re("b")))
          .isNull());
  EXPECT_TRUE(rule(R::MACRO_STR_IN_RE_INCLUSION, x).isNull());
}

TEST_F(RegExpRewriteTest, InclusionAndConstantRules)
{
  Node r = reX();
  Node s = re("b");
  EXPECT_EQ(rule(R::RE_UNION_INCLUSION, uni({r, comp(r)})), d_sigmaStar);
  EXPECT_EQ(rule(R::MACRO_RE_INTER_UNION_INCLUSION, uni({r, comp(r)})),
            d_sigmaStar);
  EXPECT_EQ(rule(R::RE_INTER_INCLUSION, inter({r, comp(r)})), d_none);
  EXPECT_TRUE(rule(R::RE_INTER_INCLUSION, inter({comp(r), r})).isNull());
  EXPECT_EQ(rule(R::MACRO_RE_INTER_UNION_INCLUSION, inter({comp(r), r})),
            d_none);
  EXPECT_EQ(rule(R::MACRO_RE_INTER_UNION_INCLUSION, inter({r, comp(r), s})),
            inter({d_none, s}));
  Node a = re("a");
  Node c = re("c");
  EXPECT_EQ(rule(R::MACRO_RE_INTER_UNION_INCLUSION, uni({s, comp(a), c, a})),
            uni({d_sigmaStar, s, c}));
  EXPECT_TRUE(rule(R::MACRO_RE_INTER_UNION_INCLUSION, uni({s, a})).isNull());
  EXPECT_TRUE(
      rule(R::MACRO_RE_INTER_UNION_INCLUSION, uni({comp(s), comp(a)})).isNull());
  // Constant elimination.
  Node out;
  EXPECT_EQ(d_rw.rewriteViaMacroReInterUnionConstElim(
                uni({a, s, star(a)}), out),
            uni({s, star(a)}));
  EXPECT_EQ(d_rw.rewriteViaMacroReInterUnionConstElim(inter({a, star(a)}), out),
            a);
  EXPECT_TRUE(out.isNull());
  EXPECT_EQ(
      d_rw.rewriteViaMacroReInterUnionConstElim(inter({s, star(a), star(s)}), out),
      d_none);
  EXPECT_EQ(out, s);
  EXPECT_TRUE(d_rw.rewriteViaMacroReInterUnionConstElim(uni({a, r}), out).isNull());
  EXPECT_TRUE(d_rw.rewriteViaMacroReInterUnionConstElim(uni({a, s}), out).isNull());
  // Equality elimination: the same bound variable each time.
  Node eq = r.eqNode(s);
  Node q = rule(R::RE_EQ_ELIM, eq);
  ASSERT_EQ(q.getKind(), kind::FORALL);
  Node v = q[0][0];
  EXPECT_EQ(q[1], inRe(v, r).eqNode(inRe(v, s)));
  EXPECT_EQ(rule(R::RE_EQ_ELIM, eq), q);
  EXPECT_TRUE(rule(R::RE_EQ_ELIM, d_x.eqNode(d_y)).isNull());
  EXPECT_TRUE(rule(R::RE_EQ_ELIM, d_i.eqNode(d_j)).isNull());
  EXPECT_TRUE(rule(R::DISTINCT_ELIM, eq).isNull());
}

TEST_F(RegExpRewriteTest, SearchAndReplaceEvaluation)
{
  Node x = d_x;
  auto idof = [&](const std::string& s, Node r, int64_t k) {
    return rule(R::STR_INDEXOF_RE_EVAL,
                mk(kind::STRING_INDEXOF_RE, word(s), r, mkInt(k)));
  };
  EXPECT_EQ(idof("abcabc", re("c"), 3), mkInt(5));
  EXPECT_EQ(idof("abcabc", re("c"), 0), mkInt(2));
  EXPECT_EQ(idof("abc", re("a"), 4), mkInt(-1));
  EXPECT_EQ(idof("abc", re("a"), -1), mkInt(-1));
  EXPECT_EQ(idof("abc", star(re("z")), 3), mkInt(3));
  EXPECT_EQ(idof("abc", re("z"), 0), mkInt(-1));
  auto repl = [&](Kind k, const std::string& s, Node r) {
    return rule(k == kind::STRING_REPLACE_RE ? R::STR_REPLACE_RE_EVAL
                                             : R::STR_REPLACE_RE_ALL_EVAL,
                mk(k, word(s), r, x));
  };
  EXPECT_EQ(repl(kind::STRING_REPLACE_RE, "abc", re("b")),
            cat({word("a"), x, word("c")}));
  EXPECT_EQ(repl(kind::STRING_REPLACE_RE, "abc", re("d")), word("abc"));
  EXPECT_EQ(repl(kind::STRING_REPLACE_RE, "abc", star(re("z"))),
            cat({d_empty, x, word("abc")}));
  EXPECT_EQ(repl(kind::STRING_REPLACE_RE_ALL, "abab", re("b")),
            cat({word("a"), x, word("a"), x}));
  EXPECT_EQ(repl(kind::STRING_REPLACE_RE_ALL, "bb", re("b")),
            cat({d_empty, x, d_empty, x}));
  EXPECT_EQ(repl(kind::STRING_REPLACE_RE_ALL, "abc", star(re("z"))),
            word("abc"));
  EXPECT_EQ(repl(kind::STRING_REPLACE_RE_ALL, "", re("b")), d_empty);
  EXPECT_TRUE(rule(R::STR_REPLACE_RE_EVAL,
                   mk(kind::STRING_REPLACE_RE, x, re("b"), x))
                  .isNull());
}

}  // namespace
}  // namespace tovra::internal::test
