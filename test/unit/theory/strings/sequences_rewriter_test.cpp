#include <gtest/gtest.h>

#include <vector>

#include "strings_rewriter_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::TheoryRewriteCtx;
using theory::strings::SequencesRewriter;

class SequencesRewriterTest : public StringsRewriterTest
{
};

TEST_F(SequencesRewriterTest, FrameAndRules)
{
  // A rule of DSL_SUBCALL is also offered in PRE_DSL; one of POST_DSL only
  // in POST_DSL.
  Node m = mk(kind::STRING_IN_REGEXP, word("ab"), star(re("ab")));
  for (TheoryRewriteCtx ctx :
       {TheoryRewriteCtx::DSL_SUBCALL, TheoryRewriteCtx::PRE_DSL})
  {
    EXPECT_EQ(d_rw.findRule(m, d_true, ctx), ProofRewriteRule::STR_IN_RE_EVAL);
  }
  Node idof =
      mk(kind::STRING_INDEXOF_RE, word("abc"), re("c"), mkInt(0));
  EXPECT_EQ(d_rw.findRule(idof, mkInt(2), TheoryRewriteCtx::POST_DSL),
            ProofRewriteRule::STR_INDEXOF_RE_EVAL);
  EXPECT_EQ(d_rw.findRule(idof, mkInt(2), TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::NONE);
  // Without a histogram nothing is counted, and the result is the same.
  SequencesRewriter plain(&d_nm, d_ae, d_se, nullptr);
  EXPECT_EQ(plain.returnRewrite(d_x, d_y, Rewrite::EQ_SYM), d_y);
  EXPECT_EQ(plain.postRewrite(cat({word("a"), word("b")})).d_node, word("ab"));
  EXPECT_EQ(total(), 0u);
  EXPECT_EQ(d_rw.returnRewrite(d_x, d_y, Rewrite::EQ_SYM), d_y);
  EXPECT_EQ(count(Rewrite::EQ_SYM), 1u);
  // Pre-rewriting changes nothing.
  Node sub = mk(kind::STRING_SUBSTR, d_x, d_i, d_j);
  EXPECT_EQ(d_rw.preRewrite(sub).d_node, sub);
  EXPECT_EQ(d_rw.preRewrite(sub).d_status, RewriteStatus::DONE);
  // Kinds without a step come back with DONE.
  step(re("a"), Rewrite::NONE);
  step(word("abc"), Rewrite::NONE);
}

TEST_F(SequencesRewriterTest, Equalities)
{
  EXPECT_EQ(step(d_x.eqNode(d_x), Rewrite::EQ_REFL), d_true);
  EXPECT_EQ(step(word("a").eqNode(word("b")), Rewrite::EQ_CONST_FALSE),
            d_false);
  EXPECT_EQ(step(word("a").eqNode(word("a")), Rewrite::EQ_REFL), d_true);
  Node lo = d_x < d_y ? d_x : d_y;
  Node hi = d_x < d_y ? d_y : d_x;
  EXPECT_EQ(step(hi.eqNode(lo), Rewrite::EQ_SYM), lo.eqNode(hi));
  step(lo.eqNode(hi), Rewrite::NONE);
  EXPECT_EQ(step(seq({1}).eqNode(seq({2})), Rewrite::EQ_CONST_FALSE), d_false);
}

TEST_F(SequencesRewriterTest, Lengths)
{
  EXPECT_EQ(step(len(word("abc")), Rewrite::LEN_EVAL), mkInt(3));
  EXPECT_EQ(step(len(cat({d_x, word("ab"), d_y})), Rewrite::LEN_CONCAT),
            mk(kind::ADD, {len(d_x), mkInt(2), len(d_y)}));
  EXPECT_EQ(step(len(cat({d_x, d_empty})), Rewrite::LEN_CONCAT),
            mk(kind::ADD, len(d_x), mkInt(0)));
  EXPECT_EQ(step(len(mk(kind::STRING_REPLACE, d_x, word("ab"), word("cd"))),
                 Rewrite::LEN_REPL_INV),
            len(d_x));
  step(len(mk(kind::STRING_REPLACE, d_x, word("ab"), word("c"))),
       Rewrite::NONE);
  for (Kind k : {kind::STRING_REV, kind::STRING_TO_LOWER})
  {
    EXPECT_EQ(step(len(mk(k, d_x)), Rewrite::LEN_CONV_INV), len(d_x));
  }
  EXPECT_EQ(step(len(mk(kind::STRING_UPDATE, d_x, d_i, d_y)),
                 Rewrite::LEN_CONV_INV),
            len(d_x));
  EXPECT_EQ(step(len(mk(kind::SEQ_UNIT, d_i)), Rewrite::LEN_SEQ_UNIT),
            mkInt(1));
  EXPECT_EQ(step(len(mk(kind::STRING_UNIT, d_i)), Rewrite::LEN_SEQ_UNIT),
            mkInt(1));
  EXPECT_EQ(step(len(seq({1, 2})), Rewrite::LEN_EVAL), mkInt(2));
  step(len(d_x), Rewrite::NONE);
}

TEST_F(SequencesRewriterTest, Concatenations)
{
  Node a = word("a");
  Node b = word("b");
  struct Case
  {
    Node in;
    Node out;
  };
  std::vector<Case> cases = {
      {cat({a, b}), word("ab")},
      {cat({d_x, a, b, d_y}), cat({d_x, word("ab"), d_y})},
      {cat({d_x, a, cat({b, d_y})}), cat({d_x, word("ab"), d_y})},
      {cat({a, cat({b, d_y, word("c")}), word("d")}),
       cat({word("ab"), d_y, word("cd")})},
      {cat({d_x, d_empty, d_y}), cat({d_x, d_y})},
      {cat({d_empty, d_x}), d_x},
      {cat({d_empty, d_empty}), d_empty},
      {cat({d_x, cat({d_y, d_z})}), cat({d_x, d_y, d_z})},
      {cat({seq({1}), seq({2}), d_s}), cat({seq({1, 2}), d_s})},
      {cat({seq({}), seq({})}), seq({})},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(step(c.in, Rewrite::CONCAT_NORM), c.out) << c.in;
  }
  step(cat({d_x, word("ab"), d_y}), Rewrite::NONE);
}

TEST_F(SequencesRewriterTest, StringOnlyOperators)
{
  EXPECT_EQ(step(mk(kind::STRING_LT, d_x, d_x), Rewrite::STR_LT_ELIM),
            mk(kind::AND,
               d_x.eqNode(d_x).notNode(),
               mk(kind::STRING_LEQ, d_x, d_x)));
  EXPECT_EQ(step(mk(kind::STRING_LEQ, d_x, d_x), Rewrite::STR_LEQ_ID), d_true);
  struct Case
  {
    Node in;
    Rewrite id;
    Node out;
  };
  auto leq = [&](TNode a, TNode b) { return mk(kind::STRING_LEQ, a, b); };
  auto conv = [&](Kind k, TNode a) { return mk(k, a); };
  std::vector<Case> cases = {
      {leq(word("abc"), word("abd")), Rewrite::STR_LEQ_EVAL, d_true},
      {leq(word("abd"), word("abc")), Rewrite::STR_LEQ_EVAL, d_false},
      {leq(word("ab"), word("abc")), Rewrite::STR_LEQ_EVAL, d_true},
      {leq(cat({word("b"), d_x}), cat({word("ac"), d_y})),
       Rewrite::STR_LEQ_CPREFIX,
       d_false},
      {leq(d_empty, d_x), Rewrite::STR_LEQ_EMPTY, d_true},
      {leq(d_x, d_empty), Rewrite::STR_LEQ_EMPTY, d_x.eqNode(d_empty)},
      {conv(kind::STRING_TO_UPPER, word("aBc1")),
       Rewrite::STR_CONV_CONST,
       word("ABC1")},
      {conv(kind::STRING_TO_LOWER, d_nm.mkConst(String(std::vector<uint32_t>{196}))),
       Rewrite::STR_CONV_CONST,
       d_nm.mkConst(String(std::vector<uint32_t>{196}))},
      {conv(kind::STRING_TO_LOWER, cat({d_x, word("AB")})),
       Rewrite::STR_CONV_MINSCOPE_CONCAT,
       cat({conv(kind::STRING_TO_LOWER, d_x),
            conv(kind::STRING_TO_LOWER, word("AB"))})},
      {conv(kind::STRING_TO_LOWER, conv(kind::STRING_TO_UPPER, d_x)),
       Rewrite::STR_CONV_IDEM,
       conv(kind::STRING_TO_LOWER, d_x)},
      {conv(kind::STRING_TO_UPPER, mk(kind::STRING_ITOS, d_i)),
       Rewrite::STR_CONV_ITOS,
       mk(kind::STRING_ITOS, d_i)},
      {mk(kind::STRING_ITOS, mkInt(-5)), Rewrite::ITOS_EVAL, d_empty},
      {mk(kind::STRING_ITOS, mkInt(0)), Rewrite::ITOS_EVAL, word("0")},
      {mk(kind::STRING_ITOS, mkInt(42)), Rewrite::ITOS_EVAL, word("42")},
      {mk(kind::STRING_STOI, d_empty), Rewrite::STOI_EVAL, mkInt(-1)},
      {mk(kind::STRING_STOI, word("007")), Rewrite::STOI_EVAL, mkInt(7)},
      {mk(kind::STRING_STOI, word("12a")), Rewrite::STOI_EVAL, mkInt(-1)},
      {mk(kind::STRING_STOI, cat({d_x, word("a")})),
       Rewrite::STOI_CONCAT_NONNUM,
       mkInt(-1)},
      {mk(kind::STRING_TO_CODE, d_empty), Rewrite::TO_CODE_EVAL, mkInt(-1)},
      {mk(kind::STRING_TO_CODE, word("ab")), Rewrite::TO_CODE_EVAL, mkInt(-1)},
      {mk(kind::STRING_TO_CODE, word("A")), Rewrite::TO_CODE_EVAL, mkInt(65)},
      {mk(kind::STRING_FROM_CODE, mkInt(65)),
       Rewrite::FROM_CODE_EVAL,
       word("A")},
      {mk(kind::STRING_FROM_CODE, mkInt(196608)),
       Rewrite::FROM_CODE_EVAL,
       d_empty},
      {mk(kind::STRING_FROM_CODE, mkInt(-1)), Rewrite::FROM_CODE_EVAL, d_empty},
      {mk(kind::STRING_UNIT, mkInt(65)), Rewrite::SEQ_UNIT_EVAL, word("A")},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(step(c.in, c.id), c.out) << c.in;
  }
  Node code = mk(kind::STRING_TO_CODE, d_x);
  EXPECT_EQ(step(mk(kind::STRING_IS_DIGIT, d_x), Rewrite::IS_DIGIT_ELIM),
            mk(kind::AND,
               mk(kind::LEQ, mkInt(48), code),
               mk(kind::LEQ, code, mkInt(57))));
  step(leq(cat({word("ab"), d_x}), cat({word("a"), d_y})), Rewrite::NONE);
  step(mk(kind::STRING_STOI, cat({d_x, word("12")})), Rewrite::NONE);
  step(mk(kind::STRING_UNIT, mkInt(196608)), Rewrite::NONE);
  step(mk(kind::STRING_UNIT, mkInt(-1)), Rewrite::NONE);
  step(mk(kind::STRING_TO_CODE, d_x), Rewrite::NONE);
}

}  // namespace
}  // namespace tovra::internal::test
