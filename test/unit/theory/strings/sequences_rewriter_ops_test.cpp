#include <gtest/gtest.h>

#include <vector>

#include "strings_rewriter_fixture.h"

namespace tovra::internal::test {
namespace {

class OperatorRewriteTest : public StringsRewriterTest
{
 protected:
  Node substr(TNode s, TNode n, TNode m)
  {
    return mk(kind::STRING_SUBSTR, s, n, m);
  }
  Node update(TNode s, TNode n, TNode t)
  {
    return mk(kind::STRING_UPDATE, s, n, t);
  }
  Node idof(TNode s, TNode t, TNode n)
  {
    return mk(kind::STRING_INDEXOF, s, t, n);
  }
  Node repl(TNode x, TNode y, TNode z)
  {
    return mk(kind::STRING_REPLACE, x, y, z);
  }
  Node replAll(TNode x, TNode y, TNode z)
  {
    return mk(kind::STRING_REPLACE_ALL, x, y, z);
  }
  Node add(TNode a, TNode b) { return mk(kind::ADD, a, b); }
  Node sub(TNode a, TNode b) { return mk(kind::SUB, a, b); }
  struct Case
  {
    Node in;
    Rewrite id;
    Node out;
  };
  void check(const std::vector<Case>& cases)
  {
    for (const Case& c : cases)
    {
      EXPECT_EQ(step(c.in, c.id), c.out) << c.in;
    }
  }
};

TEST_F(OperatorRewriteTest, CharactersUnitsAndReverse)
{
  Node a = mk(kind::SEQ_UNIT, d_i);
  Node b = mk(kind::SEQ_UNIT, d_j);
  Node t = d_nm.mkVar("t", d_seqInt);
  check({
      {mk(kind::STRING_CHARAT, d_x, d_i), Rewrite::CHARAT_ELIM,
       substr(d_x, d_i, mkInt(1))},
      {mk(kind::STRING_CHARAT, word("abc"), mkInt(1)), Rewrite::CHARAT_ELIM,
       substr(word("abc"), mkInt(1), mkInt(1))},
      {mk(kind::STRING_REV, word("abc")), Rewrite::STR_CONV_CONST, word("cba")},
      {mk(kind::STRING_REV, d_empty), Rewrite::STR_CONV_CONST, d_empty},
      {mk(kind::STRING_REV, cat({d_x, word("ab"), d_y})),
       Rewrite::STR_REV_MINSCOPE_CONCAT,
       cat({mk(kind::STRING_REV, d_y),
            mk(kind::STRING_REV, word("ab")),
            mk(kind::STRING_REV, d_x)})},
      {mk(kind::STRING_REV, mk(kind::STRING_REV, d_x)), Rewrite::STR_REV_IDEM,
       d_x},
      {mk(kind::STRING_REV, a), Rewrite::STR_REV_UNIT, a},
      {mk(kind::SEQ_UNIT, mkInt(5)), Rewrite::SEQ_UNIT_EVAL, seq({5})},
      {mk(kind::SEQ_NTH, seq({4, 5, 6}), mkInt(1)), Rewrite::SEQ_NTH_EVAL,
       mkInt(5)},
      {mk(kind::SEQ_NTH, word("abc"), mkInt(1)), Rewrite::SEQ_NTH_EVAL,
       mkInt(98)},
      {mk(kind::SEQ_NTH, cat({a, t}), mkInt(0)), Rewrite::SEQ_NTH_EVAL_SYM,
       d_i},
  });
  step(mk(kind::STRING_REV, d_x), Rewrite::NONE);
  step(mk(kind::SEQ_UNIT, d_i), Rewrite::NONE);
  step(mk(kind::SEQ_NTH, seq({4, 5, 6}), mkInt(3)), Rewrite::NONE);
  step(mk(kind::SEQ_NTH, seq({4, 5, 6}), mkInt(-1)), Rewrite::NONE);
  step(mk(kind::SEQ_NTH, seq({4}), mkInt("4294967296")), Rewrite::NONE);
  step(mk(kind::SEQ_NTH, cat({t, b}), mkInt(1)), Rewrite::NONE);
}

TEST_F(OperatorRewriteTest, ConstantSubstringsAtTheBoundary)
{
  Node s = word("abcdef");
  Node max = mkInt("4294967295");
  Node past = mkInt("4294967296");
  check({
      {substr(d_empty, d_i, d_j), Rewrite::SS_EMPTYSTR, d_empty},
      {substr(s, mkInt(1), mkInt(3)), Rewrite::SS_CONST_SS, word("bcd")},
      {substr(s, mkInt(4), mkInt(10)), Rewrite::SS_CONST_END_OOB, word("ef")},
      {substr(s, mkInt(6), mkInt(1)), Rewrite::SS_CONST_START_OOB, d_empty},
      {substr(s, mkInt(2), mkInt(0)), Rewrite::SS_CONST_LEN_NON_POS, d_empty},
      {substr(s, mkInt(-1), mkInt(3)), Rewrite::SS_CONST_START_NEG, d_empty},
      // Starts and lengths at 2^32 - 1 and 2^32 are compared exactly.
      {substr(s, past, mkInt(1)), Rewrite::SS_CONST_START_MAX_OOB, d_empty},
      {substr(s, max, mkInt(1)), Rewrite::SS_CONST_START_OOB, d_empty},
      {substr(s, mkInt(2), max), Rewrite::SS_CONST_LEN_MAX_OOB, word("cdef")},
      {substr(s, mkInt(2), past), Rewrite::SS_CONST_LEN_MAX_OOB, word("cdef")},
      {substr(s, mkInt(0), mkInt("4294967289")), Rewrite::SS_CONST_END_OOB, s},
      {substr(s, mkInt(2), mkInt("-4294967296")),
       Rewrite::SS_CONST_LEN_NON_POS,
       d_empty},
      {substr(seq({1, 2, 3}), mkInt(1), mkInt(5)), Rewrite::SS_CONST_END_OOB,
       seq({2, 3})},
      {substr(seq({1, 2, 3}), mkInt(3), mkInt(1)), Rewrite::SS_CONST_START_OOB,
       seq({})},
  });
  // A constant start with a variable length goes on to the symbolic rules.
  EXPECT_EQ(step(substr(s, mkInt(-1), d_j), Rewrite::SS_START_NEG), d_empty);
}

TEST_F(OperatorRewriteTest, SymbolicSubstrings)
{
  Node c = word("c");
  Node d = word("d");
  check({
      {substr(substr(d_x, mkInt(0), mkInt(2)), mkInt(3), d_k),
       Rewrite::SS_START_GEQ_LEN, d_empty},
      {substr(repl(d_x, c, d), mkInt(0), d_k), Rewrite::SUBSTR_REPL_SWAP,
       repl(substr(d_x, mkInt(0), d_k), c, d)},
      {substr(c, d_i, d_i), Rewrite::SS_LEN_ONE_Z_Z, d_empty},
      {substr(d_x, d_i, add(len(d_x), mkInt(1))), Rewrite::SS_END_PT_NORM,
       substr(d_x, d_i, len(d_x))},
      {substr(substr(d_x, mkInt(1), mkInt(5)), mkInt(2), mkInt(3)),
       Rewrite::SS_COMBINE_GEQ_INNER,
       substr(d_x, add(mkInt(1), mkInt(2)), mkInt(3))},
      {substr(substr(d_x, mkInt(1), mkInt(5)), mkInt(2), mkInt(4)),
       Rewrite::SS_COMBINE_GEQ_OUTER,
       substr(d_x, add(mkInt(1), mkInt(2)), sub(mkInt(5), mkInt(2)))},
      {substr(d_x, d_i, mkInt(0)), Rewrite::SS_LEN_NON_POS, d_empty},
      {substr(cat({d_x, word("abc")}), mkInt(0), add(len(d_x), mkInt(1))),
       Rewrite::SS_LEN_INCLUDE, cat({d_x, word("a")})},
  });
  step(substr(repl(d_x, c, d), mkInt(1), d_k), Rewrite::NONE);
  step(substr(d_x, d_i, len(d_x)), Rewrite::NONE);
}

TEST_F(OperatorRewriteTest, Updates)
{
  Node s = word("abcd");
  Node xy = word("xy");
  check({
      {update(d_empty, d_i, d_x), Rewrite::UPD_EMPTYSTR, d_empty},
      {update(s, mkInt(1), xy), Rewrite::UPD_EVAL, word("axyd")},
      {update(s, mkInt(3), xy), Rewrite::UPD_EVAL, word("abcx")},
      {update(s, mkInt(4), d_x), Rewrite::UPD_CONST_INDEX_OOB, s},
      {update(s, mkInt(-1), d_x), Rewrite::UPD_CONST_INDEX_NEG, s},
      {update(s, mkInt("4294967296"), d_x), Rewrite::UPD_CONST_INDEX_MAX_OOB, s},
      {update(s, mkInt("4294967295"), d_x), Rewrite::UPD_CONST_INDEX_OOB, s},
      {update(d_x, len(d_x), d_y), Rewrite::UPD_OOB, d_x},
      {update(cat({d_x, word("ab")}), len(d_x), word("c")),
       Rewrite::UPD_EVAL_SYM, cat({d_x, word("c"), word("b")})},
      {update(cat({word("ab"), d_y}), mkInt(0), word("c")),
       Rewrite::UPD_EVAL_SYM, cat({word("c"), word("b"), d_y})},
      {update(mk(kind::STRING_REV, d_x), mkInt(0), word("a")), Rewrite::UPD_REV,
       mk(kind::STRING_REV,
          update(d_x,
                 sub(len(mk(kind::STRING_REV, d_x)), add(mkInt(0), mkInt(1))),
                 word("a")))},
  });
  step(update(s, mkInt(1), d_x), Rewrite::NONE);
  step(update(cat({word("a"), d_y}), mkInt(1), word("b")), Rewrite::NONE);
}

TEST_F(OperatorRewriteTest, IndexOf)
{
  Node s = word("abcabc");
  Node bc = word("bc");
  Node negOne = mkInt(-1);
  check({
      {idof(d_x, d_y, mkInt(-1)), Rewrite::IDOF_NEG, negOne},
      {idof(s, bc, mkInt(0)), Rewrite::IDOF_FIND, mkInt(1)},
      {idof(s, bc, mkInt(2)), Rewrite::IDOF_FIND, mkInt(4)},
      {idof(s, bc, mkInt(5)), Rewrite::IDOF_NFIND, negOne},
      {idof(s, d_empty, mkInt(6)), Rewrite::IDOF_FIND, mkInt(6)},
      {idof(s, d_empty, mkInt(7)), Rewrite::IDOF_NFIND, negOne},
      {idof(s, bc, mkInt("4294967296")), Rewrite::IDOF_MAX, negOne},
      {idof(s, bc, mkInt("4294967295")), Rewrite::IDOF_NFIND, negOne},
      {idof(cat({word("ab"), d_x}), word("b"), mkInt(0)), Rewrite::IDOF_FIND,
       mkInt(1)},
      {idof(d_x, d_x, mkInt(0)), Rewrite::IDOF_EQ_CST_START, mkInt(0)},
      {idof(d_x, d_x, mkInt(5)), Rewrite::IDOF_EQ_NSTART, negOne},
      {idof(d_x, d_x, d_i), Rewrite::IDOF_EQ_NORM,
       idof(d_empty, d_empty, d_i)},
      {idof(d_x, cat({d_x, word("a")}), mkInt(0)), Rewrite::IDOF_LEN, negOne},
      {idof(cat({d_x, word("ab")}), word("c"), mkInt(0)),
       Rewrite::RPL_PULL_ENDPT, idof(d_x, word("c"), mkInt(0))},
  });
  // An occurrence past the first component may lie in x.
  Node inX = idof(cat({word("ab"), d_x}), word("c"), mkInt(0));
  EXPECT_EQ(d_rw.postRewrite(inX).d_node, inX);
  Node r = star(re("a"));
  check({
      {mk(kind::STRING_INDEXOF_RE, d_x, r, mkInt(-1)),
       Rewrite::INDEXOF_RE_INVALID_INDEX, negOne},
      {mk(kind::STRING_INDEXOF_RE, word("abcabc"), re("c"), mkInt(3)),
       Rewrite::INDEXOF_RE_EVAL, mkInt(5)},
      {mk(kind::STRING_INDEXOF_RE, d_x, r, mkInt(0)),
       Rewrite::INDEXOF_RE_EMP_RE, mkInt(0)},
      {mk(kind::STRING_INDEXOF_RE, d_x, d_none, mkInt(0)),
       Rewrite::INDEXOF_RE_NONE, negOne},
  });
  step(mk(kind::STRING_INDEXOF_RE, d_x, re("a"), mkInt(0)), Rewrite::NONE);
}

TEST_F(OperatorRewriteTest, CanonicalWordsOfLengths)
{
  auto canon = [&](const Node& l, const TypeNode& tn) {
    return theory::strings::SequencesRewriter::canonicalStrForSymbolicLength(
        l, tn);
  };
  EXPECT_EQ(canon(mkInt(3), d_str), word("AAA"));
  EXPECT_TRUE(canon(mkInt(3), d_seqInt).isNull());
  EXPECT_EQ(canon(mkInt(0), d_str), d_empty);
  EXPECT_EQ(canon(len(d_x), d_str), d_x);
  EXPECT_EQ(canon(len(d_s), d_seqInt), d_s);
  EXPECT_EQ(canon(add(mkInt(2), len(d_x)), d_str), cat({word("AA"), d_x}));
  EXPECT_TRUE(canon(add(mkInt(2), len(d_s)), d_seqInt).isNull());
  EXPECT_EQ(canon(mk(kind::MULT, mkInt(2), len(d_x)), d_str), cat({d_x, d_x}));
  EXPECT_EQ(canon(add(len(d_x), mk(kind::MULT, mkInt(3), len(d_y))), d_str),
            cat({d_x, d_y, d_y, d_y}));
  EXPECT_TRUE(canon(add(mkInt(1), d_k), d_str).isNull());
  // Words of equal normalised length become the same term.
  EXPECT_EQ(d_rw.lengthPreserveRewrite(word("xyz")), word("AAA"));
  EXPECT_EQ(d_rw.lengthPreserveRewrite(cat({word("b"), d_x})),
            d_rw.lengthPreserveRewrite(cat({d_x, word("c")})));
  EXPECT_EQ(total(), 0u);
}

TEST_F(OperatorRewriteTest, Replacements)
{
  Node a = word("a");
  Node b = word("b");
  check({
      {repl(word("abcb"), b, word("x")), Rewrite::RPL_CONST_FIND, word("axcb")},
      {repl(cat({word("abc"), d_w}), b, d_z), Rewrite::RPL_CONST_FIND,
       cat({a, d_z, word("c"), d_w})},
      {repl(word("abc"), word("d"), d_z), Rewrite::RPL_CONST_NFIND,
       word("abc")},
      {repl(d_w, d_empty, d_z), Rewrite::RPL_RPL_EMPTY, cat({d_z, d_w})},
      {repl(cat({word("ab"), d_y}), d_empty, d_z), Rewrite::RPL_CONST_FIND,
       cat({d_z, word("ab"), d_y})},
      {repl(d_x, d_y, d_y), Rewrite::RPL_ID, d_x},
      {repl(d_x, d_x, d_z), Rewrite::RPL_REPLACE, d_z},
      {repl(d_w, cat({d_w, d_y}), d_w), Rewrite::RPL_RPL_LEN_ID, d_w},
      {repl(cat({d_w, d_y}), d_w, d_z), Rewrite::RPL_CCTN_RPL,
       cat({d_z, d_y})},
      {repl(d_x, cat({d_x, a}), d_z), Rewrite::RPL_NCTN, d_x},
      {repl(cat({d_w, d_w}), word("A"), d_z), Rewrite::REPL_CHAR_NCONTRIB_FIND,
       cat({repl(d_w, word("A"), d_z), d_w})},
  });
  step(repl(cat({d_w, d_w}), word("AB"), d_z), Rewrite::NONE);
  step(repl(d_x, d_y, d_z), Rewrite::NONE);
  check({
      {replAll(d_empty, b, d_z), Rewrite::REPLALL_EMPTY_FIND, d_empty},
      {replAll(word("ab"), d_empty, d_z), Rewrite::REPLALL_EMPTY_FIND,
       word("ab")},
      {replAll(word("abab"), b, word("c")), Rewrite::REPLALL_CONST,
       cat({a, word("c"), a, word("c"), d_empty})},
      {replAll(word("aaa"), word("aa"), d_z), Rewrite::REPLALL_CONST,
       cat({d_z, a})},
      {replAll(word("abc"), word("d"), d_z), Rewrite::REPLALL_CONST,
       word("abc")},
      {replAll(d_x, d_y, d_y), Rewrite::RPL_ID, d_x},
      {replAll(d_x, cat({d_x, a}), d_z), Rewrite::RPL_NCTN, d_x},
  });
  // With a pattern that may be empty, x for x is not z.
  Node xx = replAll(d_x, d_x, d_z);
  EXPECT_EQ(d_rw.postRewrite(xx).d_node, xx);
  Node r = star(re("a"));
  check({
      {mk(kind::STRING_REPLACE_RE, d_w, r, d_z), Rewrite::REPLACE_RE_EMP_RE,
       cat({d_z, d_w})},
      {mk(kind::STRING_REPLACE_RE, d_w, d_none, d_z), Rewrite::REPLACE_RE_NONE,
       d_w},
      {mk(kind::STRING_REPLACE_RE_ALL, d_w, d_none, d_z),
       Rewrite::REPLACE_RE_ALL_NONE, d_w},
      {mk(kind::STRING_REPLACE_RE, word("abc"), re("b"), d_x),
       Rewrite::REPLACE_RE_EVAL, cat({a, d_x, word("c")})},
  });
  step(mk(kind::STRING_REPLACE_RE, d_w, mk(kind::STRING_TO_REGEXP, d_y), d_z),
       Rewrite::NONE);
  step(mk(kind::STRING_REPLACE_RE_ALL, d_w, re("a"), d_z), Rewrite::NONE);
}

TEST_F(OperatorRewriteTest, PrefixesAndSuffixes)
{
  auto pre = [&](TNode s, TNode t) { return mk(kind::STRING_PREFIX, s, t); };
  auto suf = [&](TNode s, TNode t) { return mk(kind::STRING_SUFFIX, s, t); };
  check({
      {pre(d_w, d_w), Rewrite::SUF_PREFIX_EQ, d_true},
      {suf(d_empty, d_w), Rewrite::SUF_PREFIX_EMPTY_CONST, d_true},
      {pre(word("ab"), word("abc")), Rewrite::SUF_PREFIX_CONST, d_true},
      {suf(word("ab"), word("abc")), Rewrite::SUF_PREFIX_CONST, d_false},
      {pre(word("abcd"), word("abc")), Rewrite::SUF_PREFIX_CONST, d_false},
      {pre(d_w, word("a")), Rewrite::SUF_PREFIX_CTN,
       mk(kind::STRING_CONTAINS, word("a"), d_w)},
      {suf(d_w, d_empty), Rewrite::SUF_PREFIX_EMPTY, d_w.eqNode(d_empty)},
      {pre(cat({d_w, d_y}), d_w), Rewrite::SUF_PREFIX_TO_EQS,
       cat({d_w, d_y}).eqNode(d_w)},
      {pre(d_w, d_y), Rewrite::SUF_PREFIX_ELIM,
       d_w.eqNode(substr(d_y, mkInt(0), len(d_w)))},
      {suf(d_w, d_y), Rewrite::SUF_PREFIX_ELIM,
       d_w.eqNode(substr(d_y, sub(len(d_y), len(d_w)), len(d_w)))},
      {pre(d_w, word("abc")), Rewrite::SUF_PREFIX_ELIM,
       d_w.eqNode(substr(word("abc"), mkInt(0), len(d_w)))},
  });
}

}  // namespace
}  // namespace tovra::internal::test
