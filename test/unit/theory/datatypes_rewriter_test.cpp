#include <gtest/gtest.h>

#include <vector>

#include "options/options.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "datatypes_fixture.h"
#include "util/exception.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

using theory::RewriteResponse;
using theory::RewriteStatus;
using theory::datatypes::DatatypesRewriter;

class DatatypesRewriterTest : public DatatypesFixture
{
 protected:
  RewriteResponse post(const Node& n) { return d_rw.postRewrite(n); }
  /** The result of a post-rewrite step, checking its status. */
  Node postWith(const Node& n, RewriteStatus expected)
  {
    RewriteResponse r = post(n);
    EXPECT_EQ(r.d_status, expected) << n;
    return r.d_node;
  }
  Node rule(ProofRewriteRule id, const Node& n)
  {
    return d_rw.rewriteViaRule(id, n);
  }
  Node cons(const Node& h, const Node& t) { return app(d_list, 1, {h, t}); }
  Node bcons(const Node& h, const Node& t) { return app(d_blist, 1, {h, t}); }
  Node scons(const Node& h, const Node& t) { return app(d_stream, 0, {h, t}); }

  Options d_opts;
  DatatypesRewriter d_rw{&d_nm, nullptr, d_opts};
  Node d_bnil = app(d_blist, 0);
  Node d_s = d_nm.mkVar("s", d_stream);
};

TEST_F(DatatypesRewriterTest, Equalities)
{
  EXPECT_EQ(postWith(d_x.eqNode(d_x), RewriteStatus::DONE), d_true);
  EXPECT_EQ(postWith(d_nil.eqNode(cons(d_a, d_x)), RewriteStatus::DONE),
            d_false);
  Node l = d_nm.mkVar("l", d_blist);
  Node m = d_nm.mkVar("m", d_blist);
  EXPECT_EQ(postWith(bcons(d_true, l).eqNode(bcons(d_false, m)),
                     RewriteStatus::DONE),
            d_false);
  // Not split; the sides in node order.
  Node c1 = cons(d_a, d_x);
  Node c2 = cons(d_b, d_y);
  Node eq = postWith(c2.eqNode(c1), RewriteStatus::DONE);
  EXPECT_EQ(eq, c1 < c2 ? c1.eqNode(c2) : c2.eqNode(c1));
  EXPECT_EQ(postWith(eq, RewriteStatus::DONE), eq);
}

TEST_F(DatatypesRewriterTest, SelectorsTestersUpdaters)
{
  // The head of nil stays.
  Node headNil = sel(d_list, 1, 0, d_nil);
  EXPECT_EQ(postWith(headNil, RewriteStatus::DONE), headNil);
  EXPECT_EQ(postWith(sel(d_list, 1, 1, cons(d_a, d_x)), RewriteStatus::DONE),
            d_x);
  // The tail of the constant stream of true unfolds once.
  Node ones = scons(d_true, backRef(d_stream, 0));
  EXPECT_EQ(postWith(sel(d_stream, 0, 1, ones), RewriteStatus::AGAIN_FULL),
            ones);
  EXPECT_EQ(postWith(sel(d_stream, 0, 0, ones), RewriteStatus::AGAIN_FULL),
            d_true);
  EXPECT_EQ(postWith(tester(d_list, 1, d_nil), RewriteStatus::DONE), d_false);
  EXPECT_EQ(postWith(tester(d_list, 0, d_x), RewriteStatus::AGAIN_FULL),
            d_x.eqNode(d_nil));
  EXPECT_EQ(postWith(tester(d_list, 1, d_x), RewriteStatus::DONE),
            tester(d_list, 1, d_x));
  EXPECT_EQ(postWith(tester(d_stream, 0, d_s), RewriteStatus::DONE), d_true);
  Node upHead = d_nm.mkNode(kind::APPLY_UPDATER,
                            d_list.getDType()[1][0].getUpdater(),
                            d_nil,
                            d_a);
  EXPECT_EQ(postWith(upHead, RewriteStatus::DONE), d_nil);
  Node upCons = d_nm.mkNode(kind::APPLY_UPDATER,
                            d_list.getDType()[1][0].getUpdater(),
                            cons(d_a, d_x),
                            d_b);
  EXPECT_EQ(postWith(upCons, RewriteStatus::DONE), cons(d_b, d_x));
  // The updater of another constructor: ITE over the tester.
  Node upVar = d_nm.mkNode(kind::APPLY_UPDATER,
                           d_list.getDType()[1][0].getUpdater(),
                           d_x,
                           d_b);
  EXPECT_EQ(d_rw.expandDefinition(upVar),
            d_nm.mkNode(kind::ITE,
                        tester(d_list, 1, d_x),
                        cons(d_b, sel(d_list, 1, 1, d_x)),
                        d_x));
}

TEST_F(DatatypesRewriterTest, SizeAndHeight)
{
  Node one = d_nm.mkConstInt(Rational(1));
  Node zero = d_nm.mkConstInt(Rational(0));
  EXPECT_EQ(postWith(d_nm.mkNode(kind::DT_SIZE, d_nil), RewriteStatus::AGAIN_FULL),
            one);
  EXPECT_EQ(postWith(d_nm.mkNode(kind::DT_SIZE, cons(d_a, d_x)),
                     RewriteStatus::AGAIN_FULL),
            d_nm.mkNode(kind::ADD, d_nm.mkNode(kind::DT_SIZE, d_x), one));
  EXPECT_EQ(postWith(d_nm.mkNode(kind::DT_HEIGHT_BOUND, cons(d_a, d_x), zero),
                     RewriteStatus::AGAIN_FULL),
            d_false);
  EXPECT_EQ(postWith(d_nm.mkNode(kind::DT_HEIGHT_BOUND, d_nil, zero),
                     RewriteStatus::AGAIN_FULL),
            d_true);
  Node sb = d_nm.mkNode(kind::DT_SIZE_BOUND, d_x, one);
  EXPECT_EQ(postWith(sb, RewriteStatus::DONE), sb);
}

TEST_F(DatatypesRewriterTest, SynthesisEvaluationIsRefused)
{
  // Synthesis datatypes come only from grammars, which are not available.
  Node eval = d_nm.mkNode(kind::DT_SYGUS_EVAL, d_nil);
  try
  {
    post(eval);
    FAIL() << "no exception";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "evaluation of synthesis terms is not yet supported");
  }
  Node open = d_nm.mkNode(kind::DT_SYGUS_EVAL, d_x);
  EXPECT_EQ(postWith(open, RewriteStatus::DONE), open);
}

TEST_F(DatatypesRewriterTest, SharedSelectorsOnlyForSynthesis)
{
  Node head = sel(d_list, 1, 0, d_x);
  EXPECT_TRUE(d_rw.expandDefinition(head).isNull());
  // The option alone does not tie the fields of constructors together.
  d_opts.write_datatypes().dtShareSel = true;
  EXPECT_TRUE(d_rw.expandDefinition(head).isNull());
  d_opts.write_quantifiers().sygus = true;
  Node shared = d_rw.expandDefinition(head);
  ASSERT_FALSE(shared.isNull());
  EXPECT_EQ(shared.getOperator().getSkolemId(), SkolemId::SHARED_SELECTOR);
  EXPECT_EQ(DatatypesRewriter::expandApplySelector(shared, true), shared);
}

TEST_F(DatatypesRewriterTest, ParametricConstructorsAreAscribed)
{
  TypeNode plist = mkParametricList();
  TypeNode ulist = plist.instantiate({d_u});
  Node ul = d_nm.mkVar("ul", ulist);
  const DType& dt = plist.getDType();
  Node plain = d_nm.mkNode(
      kind::APPLY_CONSTRUCTOR, dt[1].getConstructor(), d_a, ul);
  RewriteResponse r = d_rw.preRewrite(plain);
  EXPECT_EQ(r.d_node, app(ulist, 1, {d_a, ul}));
  EXPECT_EQ(d_rw.preRewrite(r.d_node).d_node, r.d_node);
}

TEST_F(DatatypesRewriterTest, MatchExpansion)
{
  Node h = NodeManager::mkBoundVar("h", d_u);
  Node t = NodeManager::mkBoundVar("t", d_list);
  auto bind = [&](const std::vector<Node>& vars, Node pat, Node body) {
    return d_nm.mkNode(kind::MATCH_BIND_CASE,
                       d_nm.mkNode(kind::BOUND_VAR_LIST, vars),
                       pat,
                       body);
  };
  Node nilCase = d_nm.mkNode(kind::MATCH_CASE, d_nil, d_b);
  Node consCase = bind({h, t}, cons(h, t), h);
  Node m = d_nm.mkNode(kind::MATCH, d_x, nilCase, consCase);
  Node expected = d_nm.mkNode(
      kind::ITE, tester(d_list, 0, d_x), d_b, sel(d_list, 1, 0, d_x));
  EXPECT_EQ(DatatypesRewriter::expandMatch(m), expected);
  EXPECT_EQ(postWith(m, RewriteStatus::AGAIN_FULL), expected);
  EXPECT_EQ(rule(ProofRewriteRule::DT_MATCH_ELIM, m), expected);
  // The variables name the fields of their pattern positions, whatever the
  // order of the list; a list variable the pattern leaves out is ignored.
  Node z = NodeManager::mkBoundVar("z", d_u);
  Node reordered = d_nm.mkNode(
      kind::MATCH, d_x, nilCase, bind({t, z, h}, cons(h, t), h));
  EXPECT_EQ(DatatypesRewriter::expandMatch(reordered), expected);
  // A variable case: the condition true, nothing simplified.
  Node l = NodeManager::mkBoundVar("l", d_list);
  Node varFirst = d_nm.mkNode(kind::MATCH, d_x, bind({l}, l, sel(d_list, 1, 0, l)),
                              nilCase);
  EXPECT_EQ(DatatypesRewriter::expandMatch(varFirst),
            d_nm.mkNode(kind::ITE, d_true, sel(d_list, 1, 0, d_x), d_b));
  // A plain case whose pattern is a variable is a default case too.
  Node plainVar = d_nm.mkNode(
      kind::MATCH, d_x, consCase, d_nm.mkNode(kind::MATCH_CASE, l, d_a));
  EXPECT_EQ(DatatypesRewriter::expandMatch(plainVar),
            d_nm.mkNode(kind::ITE, tester(d_list, 1, d_x),
                        sel(d_list, 1, 0, d_x), d_a));
  // One case: its body alone.
  EXPECT_EQ(DatatypesRewriter::expandMatch(
                d_nm.mkNode(kind::MATCH, d_x, bind({l}, l, d_a))),
            d_a);
  d_opts.write_datatypes().datatypesExp = false;
  EXPECT_EQ(postWith(m, RewriteStatus::DONE), m);
}

TEST_F(DatatypesRewriterTest, NullableLifting)
{
  TypeNode nb = d_nm.mkNullableType(d_bool);
  Node p = NodeManager::mkBoundVar("p", d_bool);
  Node q = NodeManager::mkBoundVar("q", d_bool);
  Node f = d_nm.mkNode(kind::LAMBDA,
                       d_nm.mkNode(kind::BOUND_VAR_LIST, p, q),
                       d_nm.mkNode(kind::AND, p, q));
  Node null = app(nb, 0);
  Node someTrue = app(nb, 1, {d_true});
  Node v = d_nm.mkVar("v", nb);
  EXPECT_EQ(postWith(d_nm.mkNode(kind::NULLABLE_LIFT, f, v, null),
                     RewriteStatus::DONE),
            null);
  EXPECT_EQ(postWith(d_nm.mkNode(kind::NULLABLE_LIFT, f, someTrue, someTrue),
                     RewriteStatus::AGAIN_FULL),
            app(nb, 1, {d_nm.mkNode(kind::APPLY_UF, f, d_true, d_true)}));
  Node mixed = d_nm.mkNode(kind::NULLABLE_LIFT, f, someTrue, v);
  EXPECT_EQ(postWith(mixed, RewriteStatus::DONE), mixed);
  Node id = d_nm.mkNode(kind::LAMBDA, d_nm.mkNode(kind::BOUND_VAR_LIST, p), p);
  Node val = d_nm.mkNode(kind::APPLY_SELECTOR, nb.getDType()[1].getSelector(0), v);
  EXPECT_EQ(d_rw.expandDefinition(d_nm.mkNode(kind::NULLABLE_LIFT, id, v)),
            d_nm.mkNode(kind::ITE,
                        v.eqNode(null),
                        null,
                        app(nb, 1, {d_nm.mkNode(kind::APPLY_UF, id, val)})));
}

TEST_F(DatatypesRewriterTest, ProofRewriteRules)
{
  EXPECT_EQ(rule(ProofRewriteRule::DT_INST, tester(d_list, 1, d_x)),
            d_x.eqNode(cons(sel(d_list, 1, 0, d_x), sel(d_list, 1, 1, d_x))));
  EXPECT_EQ(rule(ProofRewriteRule::DT_INST, tester(d_list, 0, d_x)),
            d_x.eqNode(d_nil));
  EXPECT_TRUE(rule(ProofRewriteRule::DT_COLLAPSE_SELECTOR,
                   sel(d_list, 1, 0, d_nil))
                  .isNull());
  Node shared = d_nm.mkNode(kind::APPLY_SELECTOR,
                            d_list.getDType()[1].getSharedSelector(d_list, 0),
                            cons(d_a, d_x));
  EXPECT_TRUE(rule(ProofRewriteRule::DT_COLLAPSE_SELECTOR, shared).isNull());
  EXPECT_EQ(rule(ProofRewriteRule::DT_COLLAPSE_SELECTOR,
                 sel(d_list, 1, 0, cons(d_a, d_x))),
            d_a);
  EXPECT_TRUE(rule(ProofRewriteRule::DT_COLLAPSE_TESTER_SINGLETON,
                   tester(d_list, 0, d_x))
                  .isNull());
  Node ca = cons(d_a, d_x);
  Node cb = cons(d_b, d_y);
  EXPECT_EQ(rule(ProofRewriteRule::MACRO_DT_CONS_EQ, ca.eqNode(cb)),
            d_nm.mkNode(kind::AND, d_a.eqNode(d_b), d_x.eqNode(d_y)));
  Node l = d_nm.mkVar("l", d_blist);
  Node m = d_nm.mkVar("m", d_blist);
  Node clash = bcons(d_true, l).eqNode(bcons(d_false, m));
  EXPECT_EQ(rule(ProofRewriteRule::MACRO_DT_CONS_EQ, clash), d_false);
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_DT_CONS_EQ, d_x.eqNode(d_y)).isNull());
  EXPECT_TRUE(rule(ProofRewriteRule::MACRO_DT_CONS_EQ, ca.eqNode(ca)).isNull());
  EXPECT_EQ(rule(ProofRewriteRule::DT_CONS_EQ, d_nil.eqNode(d_nil)), d_true);
  EXPECT_EQ(rule(ProofRewriteRule::DT_CONS_EQ, ca.eqNode(cons(d_a, d_y))),
            d_nm.mkNode(kind::AND, d_a.eqNode(d_a), d_x.eqNode(d_y)));
  EXPECT_TRUE(rule(ProofRewriteRule::DT_CONS_EQ_CLASH, clash).isNull());
  EXPECT_EQ(rule(ProofRewriteRule::DT_CONS_EQ_CLASH, ca.eqNode(d_nil)), d_false);
  EXPECT_EQ(rule(ProofRewriteRule::DT_CYCLE, d_x.eqNode(ca)), d_false);
  EXPECT_TRUE(rule(ProofRewriteRule::DT_CYCLE, ca.eqNode(d_x)).isNull());
  // A codatatype value may contain itself.
  EXPECT_TRUE(
      rule(ProofRewriteRule::DT_CYCLE, d_s.eqNode(scons(d_true, d_s))).isNull());
  Node upNil = d_nm.mkNode(kind::APPLY_UPDATER,
                           d_list.getDType()[1][0].getUpdater(),
                           d_nil,
                           d_a);
  EXPECT_EQ(rule(ProofRewriteRule::DT_COLLAPSE_UPDATER, upNil), d_nil);
  EXPECT_TRUE(rule(ProofRewriteRule::NONE, ca).isNull());
  // The search reports the first registered rule that gives the target.
  TypeNode single = mkDatatype("single", {{"C", {{"f", d_u}}}});
  Node cv = app(single, 0, {d_a});
  EXPECT_EQ(d_rw.findRule(tester(single, 0, cv), d_true,
                          theory::TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::DT_COLLAPSE_TESTER);
}

}  // namespace
}  // namespace tovra::internal::test
