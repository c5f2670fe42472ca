#include <gtest/gtest.h>

#include <vector>

#include "expr/regexp_repeat.h"
#include "strings_test_fixture.h"
#include "theory/strings/regexp_entail.h"
#include "theory/strings/regexp_eval.h"

namespace tovra::internal::test {
namespace {

using theory::strings::RegExpEntail;
using theory::strings::RegExpEval;

class RegExpEntailTest : public StringsTermsTest
{
 protected:
  using List = std::vector<Node>;
  Node conc(const List& rs) { return mk(kind::REGEXP_CONCAT, rs); }
  Node uni(const List& rs) { return mk(kind::REGEXP_UNION, rs); }
  Node inter(const List& rs) { return mk(kind::REGEXP_INTER, rs); }
  Node comp(TNode r) { return mk(kind::REGEXP_COMPLEMENT, r); }
  bool in(const std::string& s, TNode r)
  {
    return RegExpEntail::testConstStringInRegExp(String(s), r);
  }

  RegExpEntail d_re{&d_nm, nullptr};
};

TEST_F(RegExpEntailTest, Constancy)
{
  EXPECT_FALSE(RegExpEntail::isConstRegExp(mk(kind::STRING_TO_REGEXP, d_x)));
  EXPECT_FALSE(RegExpEntail::isConstRegExp(range("ab", "c")));
  EXPECT_FALSE(RegExpEntail::isConstRegExp(range("", "c")));
  EXPECT_FALSE(RegExpEntail::isConstRegExp(mk(kind::REGEXP_DIFF, re("a"), re("b"))));
  Node rep = d_nm.mkNode(d_nm.mkConst(RegExpRepeat(2)), {re("a")});
  EXPECT_FALSE(RegExpEntail::isConstRegExp(rep));
  EXPECT_TRUE(RegExpEntail::isConstRegExp(loop(re("a"), 1, 2)));
  EXPECT_TRUE(RegExpEntail::isConstRegExp(comp(re("a"))));
  EXPECT_TRUE(RegExpEntail::isConstRegExp(nullary(kind::REGEXP_ALL)));
  EXPECT_TRUE(RegExpEntail::isConstRegExp(d_none));
  EXPECT_FALSE(RegExpEntail::isConstRegExp(Node::null()));
  EXPECT_FALSE(RegExpEntail::hasEpsilonNode(Node::null()));
  EXPECT_TRUE(RegExpEntail::getFixedLengthForRegexp(Node::null()).isNull());
  EXPECT_FALSE(RegExpEntail::testConstStringInRegExpInternal(
      String("a"), 0, Node::null()));
}

TEST_F(RegExpEntailTest, Membership)
{
  struct Case
  {
    const char* s;
    Node r;
    bool member;
  };
  Node ab = re("ab");
  std::vector<Case> cases = {
      {"", star(re("x")), true},
      {"", re(""), true},
      {"", conc({star(re("a")), star(re("b"))}), true},
      {"", conc({star(re("a")), re("b")}), false},
      {"", d_allChar, false},
      {"", range("a", "c"), false},
      {"abab", star(ab), true},
      {"aba", star(ab), false},
      {"xab", star(ab), false},
      {"q7", conc({range("a", "z"), d_allChar}), true},
      {"Q7", conc({range("a", "z"), d_allChar}), false},
      {"q", conc({range("a", "z"), d_allChar}), false},
      {"", uni({re(""), re("a")}), true},
      {"ab", conc({star(re("a")), re("b")}), true},
      {"b", range("a", "c"), true},
      {"d", range("a", "c"), false},
      {"ab", range("a", "c"), false},
      {"b", range("c", "a"), false},
      {"aa", loop(re("a"), 2, 3), true},
      {"aaa", loop(re("a"), 2, 3), true},
      {"a", loop(re("a"), 2, 3), false},
      {"aaaa", loop(re("a"), 2, 3), false},
      {"", loop(re("a"), 0, 0), true},
      {"a", loop(re("a"), 0, 0), false},
      {"a", loop(re("a"), 3, 2), false},
      {"a", loop(uni({re("a"), re("")}), 3, 3), true},
      {"", comp(re("a")), true},
      {"b", comp(re("a")), true},
      {"a", comp(re("a")), false},
      {"ab", inter({star(d_allChar), conc({d_allChar, re("b")})}), true},
      {"ab", inter({star(re("a")), conc({d_allChar, re("b")})}), false},
      {"abc", d_none, false},
      {"abc", nullary(kind::REGEXP_ALL), false},
      // Pieces of an intersection and a loop are decided exactly.
      {"abba", conc({inter({star(d_allChar), re("ab")}), star(re("b")), re("a")}), true},
      {"aab", conc({loop(re("a"), 1, 1), star(re("a")), re("b")}), true},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(in(c.s, c.r), c.member) << c.s << " in " << c.r;
  }
}

TEST_F(RegExpEntailTest, Automaton)
{
  EXPECT_FALSE(RegExpEval::canEvaluate(inter({re("a"), re("b")})));
  EXPECT_FALSE(RegExpEval::canEvaluate(comp(re("a"))));
  EXPECT_FALSE(RegExpEval::canEvaluate(loop(re("a"), 1, 2)));
  EXPECT_FALSE(RegExpEval::canEvaluate(conc({range("ab", "c"), re("a")})));
  EXPECT_TRUE(RegExpEval::canEvaluate(star(uni({re("ab"), range("a", "c")}))));
  EXPECT_TRUE(RegExpEval::evaluate(String("abab"), star(re("ab"))));
  EXPECT_FALSE(RegExpEval::evaluate(String("aba"), star(re("ab"))));
  // A shared subterm counts once per place: an exponential tree is left to
  // the matcher.
  Node r = re("a");
  for (int i = 0; i < 40; ++i)
  {
    r = conc({r, r});
  }
  EXPECT_FALSE(RegExpEval::canEvaluate(r));
}

TEST_F(RegExpEntailTest, LongWords)
{
  std::string w;
  for (int i = 0; i < 50000; ++i)
  {
    w += "ab";
  }
  Node r = star(uni({re("ab"), re("b")}));
  EXPECT_TRUE(in(w, r));
  EXPECT_TRUE(in(w, inter({r, star(d_allChar)})));
  EXPECT_TRUE(in(w, loop(uni({re("ab"), re("b")}), 1, 100000)));
  EXPECT_FALSE(in(w, loop(uni({re("ab"), re("b")}), 1, 1000)));
  EXPECT_TRUE(in(w + "a", comp(r)));
}

TEST_F(RegExpEntailTest, Lengths)
{
  EXPECT_TRUE(RegExpEntail::hasEpsilonNode(uni({re(""), re("a")})));
  EXPECT_FALSE(
      RegExpEntail::hasEpsilonNode(uni({uni({re(""), re("b")}), re("a")})));
  EXPECT_EQ(RegExpEntail::getFixedLengthForRegexp(uni({re("ab"), re("cd")})),
            mkInt(2));
  EXPECT_TRUE(
      RegExpEntail::getFixedLengthForRegexp(uni({re("a"), re("bc")})).isNull());
  EXPECT_EQ(RegExpEntail::getFixedLengthForRegexp(conc({d_allChar, re("xy")})),
            mkInt(3));
  EXPECT_TRUE(RegExpEntail::getFixedLengthForRegexp(star(re(""))).isNull());
  EXPECT_EQ(RegExpEntail::getFixedLengthForRegexp(range("c", "a")), mkInt(1));
  Node s = star(re("a"));
  EXPECT_EQ(d_re.getConstantBoundLengthForRegexp(s, true), mkInt(0));
  EXPECT_TRUE(d_re.getConstantBoundLengthForRegexp(s, false).isNull());
  Node c;
  EXPECT_TRUE(RegExpEntail::getConstantBoundCache(s, false, c));
  EXPECT_TRUE(c.isNull());
  Node u = uni({re("a"), re("bcd")});
  EXPECT_EQ(d_re.getConstantBoundLengthForRegexp(u, true), mkInt(1));
  EXPECT_EQ(d_re.getConstantBoundLengthForRegexp(u, false), mkInt(3));
  Node i = inter({star(d_allChar), re("xy")});
  EXPECT_EQ(d_re.getConstantBoundLengthForRegexp(i, true), mkInt(2));
  EXPECT_EQ(d_re.getConstantBoundLengthForRegexp(i, false), mkInt(2));
}

TEST_F(RegExpEntailTest, Consumption)
{
  auto consume = [&](List ss, List rs, int dir, List ssOut, List rsOut) {
    Node res = RegExpEntail::simpleRegexpConsume(&d_nm, ss, rs, dir);
    EXPECT_EQ(ss, ssOut);
    EXPECT_EQ(rs, rsOut);
    return res;
  };
  EXPECT_TRUE(consume({word("ab"), d_x}, {re("ab"), d_sigmaStar}, 1, {d_x},
                      {d_sigmaStar})
                  .isNull());
  List ss{word("abc")};
  List rs{re("abd")};
  EXPECT_EQ(RegExpEntail::simpleRegexpConsume(&d_nm, ss, rs, 0), d_false);
  EXPECT_TRUE(consume({word("abc")}, {re("c")}, 0, {word("ab")}, {}).isNull());
  ss = {word("a")};
  rs = {range("b", "z")};
  EXPECT_EQ(RegExpEntail::simpleRegexpConsume(&d_nm, ss, rs, 0), d_false);
  EXPECT_TRUE(consume({word("ab")}, {d_allChar}, 1, {word("b")}, {}).isNull());
  EXPECT_TRUE(
      consume({word("ab")}, {uni({re("ab"), re("ac")})}, 1, {}, {}).isNull());
  Node u = uni({re("a"), re("ab")});
  EXPECT_TRUE(consume({word("ab")}, {u}, 1, {word("ab")}, {u}).isNull());
  EXPECT_TRUE(
      consume({word("ab")}, {star(re("a")), re("b")}, 1, {}, {}).isNull());
  EXPECT_TRUE(
      consume({word("ab")}, {re("ab")}, 2, {word("ab")}, {re("ab")}).isNull());
  EXPECT_TRUE(consume({}, {}, -1, {}, {}).isNull());
}

TEST_F(RegExpEntailTest, Inclusion)
{
  EXPECT_TRUE(RegExpEntail::regExpIncludes(d_sigmaStar, star(re("ab"))));
  EXPECT_TRUE(RegExpEntail::regExpIncludes(star(re("a")), re("aaa")));
  EXPECT_FALSE(RegExpEntail::regExpIncludes(star(re("a")), re("ab")));
  EXPECT_TRUE(RegExpEntail::regExpIncludes(star(uni({re("a"), re("b")})),
                                           star(re("a"))));
  EXPECT_FALSE(RegExpEntail::regExpIncludes(star(re("a")), star(re("aa"))));
  EXPECT_TRUE(RegExpEntail::regExpIncludes(range("a", "z"), range("c", "d")));
  EXPECT_FALSE(RegExpEntail::regExpIncludes(range("a", "z"), range("0", "9")));
  EXPECT_TRUE(RegExpEntail::regExpIncludes(conc({re("a"), d_sigmaStar}),
                                           conc({re("ab"), d_allChar})));
  EXPECT_FALSE(RegExpEntail::regExpIncludes(conc({re("a"), d_allChar}),
                                            re("abc")));
  EXPECT_TRUE(RegExpEntail::regExpIncludes(uni({re("x"), star(re("a"))}),
                                           re("aa")));
  EXPECT_TRUE(RegExpEntail::regExpIncludes(re("x"), inter({re("y"), re("x")})));
  Node rx = mk(kind::STRING_TO_REGEXP, d_x);
  EXPECT_TRUE(RegExpEntail::regExpIncludes(rx, rx));
  EXPECT_FALSE(RegExpEntail::regExpIncludes(uni({rx, re("a")}), rx));
}

TEST_F(RegExpEntailTest, Generalisation)
{
  Node k = mk(kind::ADD, len(d_y), mkInt(1));
  Node digit = range("0", "9");
  EXPECT_EQ(d_re.getGeneralizedConstRegExp(
                cat({d_x, word("abc"), mk(kind::STRING_ITOS, k)})),
            conc({d_sigmaStar, re("abc"), conc({digit, star(digit)})}));
  EXPECT_TRUE(d_re.getGeneralizedConstRegExp(d_x).isNull());
  EXPECT_EQ(d_re.getGeneralizedConstRegExp(word("ab")), re("ab"));
  EXPECT_EQ(d_re.getGeneralizedConstRegExp(mk(kind::STRING_ITOS, d_i)),
            star(digit));
}

}  // namespace
}  // namespace tovra::internal::test
