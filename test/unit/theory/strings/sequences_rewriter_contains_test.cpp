#include <gtest/gtest.h>

#include <vector>

#include "strings_rewriter_fixture.h"

namespace tovra::internal::test {
namespace {

using R = ProofRewriteRule;

class ContainsRewriteTest : public StringsRewriterTest
{
 protected:
  Node ctn(TNode a, TNode b) { return mk(kind::STRING_CONTAINS, a, b); }
  Node repl(TNode a, TNode b, TNode c)
  {
    return mk(kind::STRING_REPLACE, a, b, c);
  }
  Node substr(TNode s, TNode n, TNode m)
  {
    return mk(kind::STRING_SUBSTR, s, n, m);
  }
  Node rule(R id, const Node& n) { return d_rw.rewriteViaRule(id, n); }
  /** The extended equality rewrite, checking that it counted r last. */
  Node ext(const Node& eq, Rewrite r)
  {
    uint64_t before = count(r);
    Node ret = d_rw.rewriteEqualityExt(eq);
    if (r != Rewrite::NONE)
    {
      EXPECT_EQ(count(r), before + 1) << eq;
    }
    else
    {
      EXPECT_EQ(ret, eq);
    }
    return ret;
  }
};

TEST_F(ContainsRewriteTest, Containment)
{
  Node a = word("a");
  Node b = word("b");
  Node oneChar = substr(d_x, d_i, mkInt(1));
  struct Case
  {
    Node in;
    Rewrite id;
    Node out;
  };
  std::vector<Case> cases = {
      {ctn(d_x, d_x), Rewrite::CTN_EQ, d_true},
      {ctn(word("abc"), word("bc")), Rewrite::CTN_CONST, d_true},
      {ctn(word("abc"), word("cb")), Rewrite::CTN_CONST, d_false},
      {ctn(d_empty, cat({a, d_x})), Rewrite::CTN_LHS_EMPTYSTR, d_false},
      {ctn(d_empty, d_x), Rewrite::CTN_LEN_INEQ_NSTRICT, d_empty.eqNode(d_x)},
      {ctn(word("aba"), oneChar),
       Rewrite::CTN_SPLIT,
       mk(kind::OR,
          {d_empty.eqNode(oneChar),
           a.eqNode(oneChar),
           b.eqNode(oneChar),
           a.eqNode(oneChar)})},
      {ctn(d_x, d_empty), Rewrite::CTN_RHS_EMPTYSTR, d_true},
      {ctn(repl(d_x, b, d_y), a),
       Rewrite::CTN_REPL_CHAR,
       mk(kind::OR,
          ctn(d_x, a),
          mk(kind::AND, ctn(d_x, b), ctn(d_y, a)))},
      {ctn(d_x, cat({d_x, d_y})),
       Rewrite::CTN_LEN_INEQ_NSTRICT,
       d_x.eqNode(cat({d_x, d_y}))},
      {ctn(repl(d_x, d_y, d_x), d_y),
       Rewrite::CTN_REPL_TO_CTN,
       ctn(d_x, d_y)},
      {ctn(repl(d_x, d_y, d_z), d_z),
       Rewrite::CTN_REPL_TO_CTN_DISJ,
       mk(kind::OR, ctn(d_x, d_y), ctn(d_x, d_z))},
      // A conversion of an integer is stripped when the pattern is no
      // numeral.
      {ctn(mk(kind::STRING_ITOS, d_i), word("a1")),
       Rewrite::CTN_STRIP_ENDPT,
       ctn(d_empty, word("a1"))},

      {ctn(d_x, repl(d_y, d_x, d_y)), Rewrite::CTN_REPL, ctn(d_x, d_y)},
      {ctn(d_x, repl(d_empty, d_x, d_z)),
       Rewrite::CTN_REPL_EMPTY,
       d_empty.eqNode(repl(d_empty, d_x, d_z))},
      {ctn(cat({d_x, word("abc"), d_y}), b), Rewrite::CTN_COMPONENT, d_true},
      {ctn(cat({d_x, word("c"), d_y}), word("ab")),
       Rewrite::CTN_SPLIT,
       mk(kind::OR, ctn(d_x, word("ab")), ctn(d_y, word("ab")))},
      {ctn(cat({word("ab"), d_x, word("cd")}), word("e")),
       Rewrite::CTN_STRIP_ENDPT,
       ctn(cat({word("ab"), d_x}), word("e"))},
      {ctn(cat({d_x, word("a")}), cat({d_x, word("aa")})),
       Rewrite::CTN_LEN_INEQ,
       d_false},
      {ctn(cat({d_x, d_y}), substr(d_x, d_i, d_j)),
       Rewrite::CTN_CONCAT_CTN_SUBSTR,
       d_true},
      {ctn(cat({d_x, a}), b), Rewrite::CTN_STRIP_ENDPT, ctn(d_x, b)},
      {ctn(cat({d_x, d_y}), b),
       Rewrite::CTN_CONCAT_CHAR,
       mk(kind::OR, ctn(d_x, b), ctn(d_y, b))},
      {ctn(word("abxc"), cat({b, d_z, word("x")})),
       Rewrite::CTN_STRIP_ENDPT,
       ctn(word("bx"), cat({b, d_z, word("x")}))},
      {ctn(word("abc"), cat({b, d_z, word("x")})),
       Rewrite::CTN_NCONST_CTN_CONCAT,
       d_false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(step(c.in, c.id), c.out) << c.in;
  }
  Node bzx = cat({b, d_z, word("x")});
  EXPECT_EQ(step(ctn(word("bx"), bzx), Rewrite::CTN_LEN_INEQ_NSTRICT),
            word("bx").eqNode(bzx));
  step(ctn(d_x, d_y), Rewrite::NONE);
  // Sequences alike.
  EXPECT_EQ(step(ctn(seq({1, 2, 3}), seq({2, 3})), Rewrite::CTN_CONST), d_true);
  EXPECT_EQ(step(ctn(d_s, seq({})), Rewrite::CTN_RHS_EMPTYSTR), d_true);
}

TEST_F(ContainsRewriteTest, ContainmentRules)
{
  EXPECT_TRUE(rule(R::STR_CTN_MULTISET_SUBSET, ctn(word("abc"), word("d")))
                  .isNull());
  EXPECT_EQ(rule(R::STR_CTN_MULTISET_SUBSET,
                 ctn(cat({d_x, word("a")}), cat({d_x, word("aa")}))),
            d_false);
  EXPECT_TRUE(rule(R::STR_CTN_MULTISET_SUBSET, ctn(d_x, d_y)).isNull());
  EXPECT_EQ(rule(R::MACRO_STR_COMPONENT_CTN,
                 ctn(cat({d_x, d_y, d_z}), cat({d_y, d_z}))),
            d_true);
  EXPECT_TRUE(rule(R::MACRO_STR_COMPONENT_CTN, ctn(d_x, d_y)).isNull());
  Node pat = cat({word("b"), d_z, word("x")});
  EXPECT_EQ(rule(R::MACRO_STR_CONST_NCTN_CONCAT, ctn(word("abc"), pat)),
            d_false);
  EXPECT_TRUE(
      rule(R::MACRO_STR_CONST_NCTN_CONCAT, ctn(word("abxc"), pat)).isNull());
  EXPECT_TRUE(rule(R::MACRO_STR_CONST_NCTN_CONCAT, ctn(d_x, pat)).isNull());
  EXPECT_EQ(rule(R::SEQ_EVAL_OP, mk(kind::STRING_LENGTH, seq({1, 2}))),
            mkInt(2));
  EXPECT_TRUE(
      rule(R::SEQ_EVAL_OP, mk(kind::STRING_LENGTH, word("ab"))).isNull());
  EXPECT_TRUE(rule(R::SEQ_EVAL_OP, mk(kind::STRING_LENGTH, d_s)).isNull());
  EXPECT_TRUE(rule(R::MACRO_STR_EQ_LEN_UNIFY, ctn(d_x, d_y)).isNull());
}

TEST_F(ContainsRewriteTest, SplitAndEndpointMacros)
{
  Node ab = word("ab");
  EXPECT_EQ(rule(R::MACRO_STR_SPLIT_CTN, ctn(cat({d_x, word("c"), d_y}), ab)),
            mk(kind::OR, ctn(d_x, ab), ctn(d_y, ab)));
  EXPECT_TRUE(rule(R::MACRO_STR_SPLIT_CTN, ctn(cat({d_x, word("b"), d_y}), ab))
                  .isNull());
  EXPECT_TRUE(
      rule(R::MACRO_STR_SPLIT_CTN, ctn(cat({word("c"), d_x}), ab)).isNull());
  EXPECT_TRUE(rule(R::MACRO_STR_SPLIT_CTN, ctn(cat({d_x, d_empty, d_y}), ab))
                  .isNull());
  EXPECT_TRUE(
      rule(R::MACRO_STR_SPLIT_CTN, ctn(cat({d_x, word("c"), d_y}), d_empty))
          .isNull());
  std::vector<Node> nb, nc, ne;
  Node n = ctn(cat({ab, d_x, word("cd")}), word("e"));
  EXPECT_EQ(d_rw.rewriteViaMacroStrStripEndpoints(n, nb, nc, ne),
            ctn(cat({ab, d_x}), word("e")));
  EXPECT_TRUE(nb.empty());
  EXPECT_EQ(nc, (std::vector<Node>{ab, d_x}));
  EXPECT_EQ(ne, (std::vector<Node>{word("cd")}));
  EXPECT_EQ(rule(R::MACRO_STR_STRIP_ENDPOINTS,
                 repl(cat({ab, d_x}), word("e"), d_y)),
            cat({ab, repl(d_x, word("e"), d_y)}));
  EXPECT_EQ(rule(R::MACRO_STR_STRIP_ENDPOINTS,
                 ctn(cat({ab, d_x}), cat({word("c"), d_y}))),
            ctn(d_x, cat({word("c"), d_y})));
  EXPECT_TRUE(rule(R::MACRO_STR_STRIP_ENDPOINTS,
                   mk(kind::STRING_INDEXOF, d_x, word("a"), mkInt(1)))
                  .isNull());
  // The substring strip goes through its own entailment objects.
  EXPECT_EQ(rule(R::MACRO_SUBSTR_STRIP_SYM_LENGTH,
                 substr(cat({d_y, ab}), mkInt(0), mk(kind::STRING_LENGTH, d_y))),
            d_y);
  EXPECT_TRUE(rule(R::MACRO_SUBSTR_STRIP_SYM_LENGTH, d_x).isNull());
}

TEST_F(ContainsRewriteTest, OverlapRules)
{
  Node ab = word("ab");
  EXPECT_EQ(rule(R::STR_OVERLAP_SPLIT_CTN, ctn(cat({d_x, word("c"), d_y}), ab)),
            mk(kind::OR, ctn(d_x, ab), ctn(d_y, ab)));
  EXPECT_TRUE(
      rule(R::STR_OVERLAP_SPLIT_CTN, ctn(cat({d_x, word("b"), d_y}), ab))
          .isNull());
  EXPECT_TRUE(
      rule(R::STR_OVERLAP_SPLIT_CTN, ctn(cat({d_x, word("c"), d_y}), d_z))
          .isNull());
  EXPECT_TRUE(
      rule(R::STR_OVERLAP_SPLIT_CTN, ctn(cat({d_x, word("c")}), ab)).isNull());
  Node rhs = cat({word("c"), d_y, word("d")});
  EXPECT_EQ(rule(R::STR_OVERLAP_ENDPOINTS_CTN,
                 ctn(cat({word("a"), d_x, word("b")}), rhs)),
            ctn(d_x, rhs));
  EXPECT_TRUE(rule(R::STR_OVERLAP_ENDPOINTS_CTN,
                   ctn(cat({ab, d_x, word("e")}),
                       cat({word("bc"), d_y, word("d")})))
                  .isNull());
  EXPECT_FALSE(rule(R::STR_OVERLAP_ENDPOINTS_CTN,
                    ctn(cat({word("e"), d_x, ab}),
                        cat({word("d"), d_y, word("bc")})))
                   .isNull());
  EXPECT_TRUE(rule(R::STR_OVERLAP_ENDPOINTS_CTN,
                   ctn(cat({word("e"), d_x, ab}),
                       cat({word("d"), d_y, word("ca")})))
                  .isNull());
  EXPECT_FALSE(rule(R::STR_OVERLAP_ENDPOINTS_CTN,
                    ctn(cat({d_empty, d_x, ab}),
                        cat({word("d"), d_y, word("c")})))
                   .isNull());
  Node idx = mk(kind::STRING_INDEXOF,
                cat({d_x, word("a")}),
                cat({d_y, word("b")}),
                mkInt(0));
  EXPECT_EQ(rule(R::STR_OVERLAP_ENDPOINTS_INDEXOF, idx),
            mk(kind::STRING_INDEXOF, d_x, idx[1], mkInt(0)));
  EXPECT_TRUE(rule(R::STR_OVERLAP_ENDPOINTS_INDEXOF,
                   mk(kind::STRING_INDEXOF, idx[0], idx[1], mkInt(1)))
                  .isNull());
  EXPECT_EQ(rule(R::STR_OVERLAP_ENDPOINTS_REPLACE,
                 repl(cat({word("a"), d_x, word("b")}), rhs, d_z)),
            cat({word("a"), repl(d_x, rhs, d_z), word("b")}));
  EXPECT_TRUE(rule(R::STR_OVERLAP_SPLIT_CTN, d_x).isNull());
}

TEST_F(ContainsRewriteTest, LengthUnification)
{
  Rewrite rule = Rewrite::NONE;
  Node eq = cat({d_x, d_y}).eqNode(cat({d_x, d_z}));
  EXPECT_EQ(d_rw.rewriteViaStrEqLenUnify(eq, rule),
            mk(kind::AND, d_x.eqNode(d_x), d_y.eqNode(d_z)));
  EXPECT_EQ(rule, Rewrite::SPLIT_EQ);
  rule = Rewrite::NONE;
  EXPECT_TRUE(
      d_rw.rewriteViaStrEqLenUnify(cat({d_x, d_y}).eqNode(cat({d_y, d_x})), rule)
          .isNull());
  EXPECT_TRUE(d_rw.rewriteViaStrEqLenUnify(d_x.eqNode(d_y), rule).isNull());
  EXPECT_EQ(rule, Rewrite::NONE);
  eq = cat({word("ab"), d_x}).eqNode(cat({word("a"), d_y}));
  EXPECT_EQ(d_rw.rewriteViaStrEqLenUnify(eq, rule),
            mk(kind::AND,
               word("a").eqNode(word("a")),
               cat({word("b"), d_x}).eqNode(d_y)));
  EXPECT_EQ(rule, Rewrite::SPLIT_EQ_STRIP_L);
  eq = d_empty.eqNode(cat({d_y, d_z}));
  Node expected = mk(kind::AND,
                     {d_empty.eqNode(d_empty),
                      d_y.eqNode(d_empty),
                      d_z.eqNode(d_empty)});
  EXPECT_EQ(d_rw.rewriteViaStrEqLenUnifyPrefix(eq), expected);
  EXPECT_EQ(d_rw.rewriteViaStrEqLenUnifyPrefix(cat({d_y, d_z}).eqNode(d_empty)),
            expected);
  EXPECT_TRUE(d_rw.rewriteViaStrEqLenUnifyPrefix(
                      d_x.eqNode(cat({d_y, d_z})))
                  .isNull());
}

TEST_F(ContainsRewriteTest, ExtendedEquality)
{
  Node a = word("a");
  Node b = word("b");
  EXPECT_EQ(ext(d_x.eqNode(word("abc")), Rewrite::NONE), d_x.eqNode(word("abc")));
  EXPECT_EQ(ext(d_x.eqNode(d_y), Rewrite::NONE), d_x.eqNode(d_y));
  EXPECT_EQ(ext(cat({word("ab"), d_x}).eqNode(cat({word("ac"), d_y})),
                Rewrite::EQ_NFIX),
            d_false);
  EXPECT_EQ(ext(cat({d_x, d_y}).eqNode(cat({d_x, d_z})), Rewrite::STR_EQ_UNIFY),
            d_y.eqNode(d_z));
  EXPECT_EQ(ext(cat({d_x, word("ab")}).eqNode(cat({d_y, b})),
                Rewrite::STR_EQ_UNIFY),
            cat({d_x, a}).eqNode(d_y));
  EXPECT_EQ(ext(d_empty.eqNode(repl(d_x, d_y, d_x)),
                Rewrite::STR_EMP_REPL_X_Y_X),
            d_x.eqNode(d_empty));
  EXPECT_EQ(ext(d_empty.eqNode(repl(d_x, d_y, a)), Rewrite::STR_EMP_REPL_EMP),
            mk(kind::AND, d_x.eqNode(d_empty), d_y.eqNode(d_empty).notNode()));
  EXPECT_EQ(ext(d_empty.eqNode(repl(d_x, a, d_empty)),
                Rewrite::STR_EMP_REPL_EMP),
            mk(kind::STRING_PREFIX, d_x, a));
  EXPECT_EQ(ext(d_empty.eqNode(substr(d_x, mkInt(0), mkInt(1))),
                Rewrite::STR_EMP_SUBSTR_LEQ_LEN),
            d_x.eqNode(d_empty));
  EXPECT_EQ(ext(d_empty.eqNode(substr(d_x, mkInt(2), mkInt(1))),
                Rewrite::STR_EMP_SUBSTR_LEQ_LEN),
            mk(kind::LEQ, mk(kind::STRING_LENGTH, d_x), mkInt(2)));
  EXPECT_EQ(ext(d_empty.eqNode(substr(cat({a, d_x}), mkInt(0), d_k)),
                Rewrite::STR_EMP_SUBSTR_LEQ_Z),
            mk(kind::LEQ, d_k, mkInt(0)));
  EXPECT_EQ(ext(cat({a, d_w}).eqNode(repl(d_empty, d_y, d_z)),
                Rewrite::STR_EQ_REPL_EMP),
            mk(kind::AND, d_y.eqNode(d_empty), d_z.eqNode(cat({a, d_w}))));
  EXPECT_EQ(ext(d_x.eqNode(repl(d_y, d_x, d_y)), Rewrite::STR_EQ_REPL_TO_EQ),
            d_x.eqNode(d_y));
  EXPECT_EQ(ext(d_x.eqNode(repl(d_x, a, b)), Rewrite::STR_EQ_REPL_NOT_CTN),
            mk(kind::STRING_CONTAINS, d_x, a).notNode());
  EXPECT_EQ(ext(repl(d_x, a, b).eqNode(b), Rewrite::STR_EQ_REPL_TO_DIS),
            mk(kind::OR, d_x.eqNode(a), d_x.eqNode(b)));
  EXPECT_EQ(ext(d_i.eqNode(d_j), Rewrite::NONE), d_i.eqNode(d_j));
  Node p = d_nm.mkVar("p", d_nm.booleanType());
  EXPECT_EQ(d_rw.rewriteEqualityExt(p.eqNode(d_true)), p.eqNode(d_true));
  EXPECT_EQ(ext(d_s.eqNode(cat({d_s, seq({1})})), Rewrite::EQ_NCTN), d_false);
}

}  // namespace
}  // namespace tovra::internal::test
