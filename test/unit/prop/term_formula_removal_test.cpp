// Term contexts, term-formula removal and the theory preprocessor.
#include <gtest/gtest.h>

#include <vector>

#include "expr/skolem_manager.h"
#include "prop_engine_fixture.h"
#include "smt/term_formula_removal.h"
#include "theory/term_context.h"
#include "theory/tctx_node.h"
#include "theory/rewriter.h"
#include "theory/tctx_stack.h"
#include "util/exception.h"
#include "util/rational.h"

namespace tovra::internal::test {

class TermFormulaRemovalTest : public PropEngineTest
{
 protected:
  TermFormulaRemovalTest()
      : d_q(d_nm.mkVar("q", d_bool)),
        d_r(d_nm.mkVar("r", d_bool)),
        d_g(d_nm.mkVar("g", d_nm.mkFunctionType({d_bool}, d_u)))
  {
  }
  Node mkIte(Node c, Node t, Node e) { return d_nm.mkNode(kind::ITE, c, t, e); }

  Node d_q;
  Node d_r;
  Node d_g;
};

TEST_F(TermFormulaRemovalTest, rtfContextValues)
{
  RtfTermContext rtf;
  Node fa = mkApp(d_f, d_a);
  Node ffa = mkApp(d_f, fa);
  TCtxNode root(mkEq(ffa, d_b), &rtf);
  EXPECT_EQ(root.getContextId(), 0u);
  // Both sides of an equality at the root keep 0; below a function
  // application every position is in a term.
  TCtxNode lhs = root.getChild(0);
  EXPECT_EQ(lhs.getContextId(), 0u);
  EXPECT_EQ(lhs.getChild(0).getContextId(), 2u);
  EXPECT_EQ(lhs.getChild(0).getChild(0).getContextId(), 2u);
  TCtxNode conj(mkAnd(d_q, d_r), &rtf);
  EXPECT_EQ(conj.getChild(1).getContextId(), 0u);
  EXPECT_EQ(rtf.computeValue(fa, 1, 0), 3u);
  EXPECT_EQ(rtf.computeValue(fa, 3, 0), 3u);
  bool inQuant, inTerm;
  RtfTermContext::getFlags(3, inQuant, inTerm);
  EXPECT_TRUE(inQuant && inTerm);
  EXPECT_EQ(RtfTermContext::getValue(false, true), 2u);
}

TEST_F(TermFormulaRemovalTest, polarityAndPathContexts)
{
  PolarityTermContext pol;
  Node imp = d_nm.mkNode(kind::IMPLIES, d_q, d_r);
  TCtxNode root(mkNot(imp), &pol);
  EXPECT_EQ(root.getContextId(), 2u);
  EXPECT_EQ(root.getChild(0).getContextId(), 1u);
  EXPECT_EQ(root.getChild(0).getChild(0).getContextId(), 2u);
  EXPECT_EQ(root.getChild(0).getChild(1).getContextId(), 1u);
  EXPECT_EQ(pol.computeValue(mkIte(d_q, d_r, d_q), 2, 0), 0u);

  WithinPathTermContext path({1, 0});
  EXPECT_EQ(path.initialValue(), 1u);
  EXPECT_EQ(path.computeValue(imp, 1, 1), 2u);
  EXPECT_EQ(path.computeValue(imp, 2, 0), 3u);
  EXPECT_EQ(path.computeValue(imp, 3, 1), 4u);
  EXPECT_EQ(path.computeValue(imp, 3, 0), 0u);
  EXPECT_EQ(path.computeValue(imp, 0, 1), 0u);
}

TEST_F(TermFormulaRemovalTest, nodeHashRoundTrips)
{
  uint32_t val = 7;
  for (uint32_t v : {0u, 5u, 0xFFFFFFFFu})
  {
    Node h = TCtxNode::computeNodeHash(d_a, v);
    EXPECT_EQ(TCtxNode::decomposeNodeHash(h, val), d_a);
    EXPECT_EQ(val, v);
  }
  val = 7;
  Node big = d_nm.mkNode(
      kind::SEXPR, d_a, d_nm.mkConstInt(Rational(uint64_t(1) << 32)));
  EXPECT_TRUE(TCtxNode::decomposeNodeHash(big, val).isNull());
  EXPECT_TRUE(TCtxNode::decomposeNodeHash(d_a, val).isNull());
  EXPECT_EQ(val, 7u);
  RtfTermContext rtf;
  TCtxStack stack(&rtf);
  stack.pushChildren(d_a, 0);
  EXPECT_TRUE(stack.empty());
}

TEST_F(TermFormulaRemovalTest, termIteIsReplacedBySkolem)
{
  makeEngines();
  RemoveTermFormulas rtf(*d_env);
  Node ite = mkIte(d_q, d_a, d_b);
  Node eq = mkEq(d_c, ite);
  std::vector<theory::SkolemLemma> lems;
  TrustNode trn = rtf.run(eq, lems);
  ASSERT_FALSE(trn.isNull());
  ASSERT_EQ(lems.size(), 1u);
  Node k = lems[0].d_skolem;
  EXPECT_EQ(k, rtf.getSkolemForNode(ite));
  EXPECT_EQ(trn.getNode(), mkEq(d_c, k));
  EXPECT_EQ(lems[0].getProven(), mkIte(d_q, mkEq(k, d_a), mkEq(k, d_b)));
  // The same term again: the same skolem and no second lemma.
  TrustNode trn2 = rtf.run(mkEq(ite, d_a), lems);
  EXPECT_EQ(trn2.getNode(), mkEq(k, d_a));
  EXPECT_EQ(lems.size(), 1u);
  // Nothing to remove.
  EXPECT_TRUE(rtf.run(mkEq(d_a, d_b), lems).isNull());
}

TEST_F(TermFormulaRemovalTest, booleanTermInTermPosition)
{
  makeEngines();
  RemoveTermFormulas rtf(*d_env);
  Node conj = mkAnd(d_q, d_r);
  Node atom = mkEq(mkApp(d_g, conj), d_a);
  std::vector<theory::SkolemLemma> lems;
  TrustNode trn = rtf.run(mkOr(conj, atom), lems);
  ASSERT_EQ(lems.size(), 1u);
  Node k = lems[0].d_skolem;
  EXPECT_EQ(lems[0].getProven(), mkEq(k, conj));
  EXPECT_TRUE(d_env->isBooleanTermSkolem(k));
  // The conjunction at the formula position stays.
  EXPECT_EQ(trn.getNode(), mkOr(conj, mkEq(mkApp(d_g, k), d_a)));
}

TEST_F(TermFormulaRemovalTest, fixedPointFreesTheLemmasToo)
{
  makeEngines();
  RemoveTermFormulas rtf(*d_env);
  Node inner = mkIte(d_r, d_a, d_b);
  Node eq = mkEq(d_c, mkIte(d_q, inner, d_b));
  std::vector<theory::SkolemLemma> lems;
  rtf.run(eq, lems, true);
  ASSERT_EQ(lems.size(), 2u);
  Node k1 = lems[0].d_skolem;
  Node k2 = lems[1].d_skolem;
  EXPECT_EQ(lems[0].getProven(), mkIte(d_q, mkEq(k1, k2), mkEq(k1, d_b)));
  EXPECT_EQ(lems[1].getProven(), mkIte(d_r, mkEq(k2, d_a), mkEq(k2, d_b)));
}

TEST_F(TermFormulaRemovalTest, itesBelowBindersStay)
{
  makeEngines();
  RemoveTermFormulas rtf(*d_env);
  Node x = d_nm.mkBoundVar("x", d_u);
  Node lambda = d_nm.mkNode(kind::LAMBDA,
                            d_nm.mkNode(kind::BOUND_VAR_LIST, x),
                            mkIte(d_q, x, d_a));
  Node forall = mkEq(lambda, d_f);
  std::vector<theory::SkolemLemma> lems;
  EXPECT_TRUE(rtf.run(forall, lems).isNull());
  EXPECT_TRUE(lems.empty());
}

TEST_F(TermFormulaRemovalTest, theoryPreprocessorResults)
{
  prop::PropEngine& pe = makeEngines();
  std::vector<theory::SkolemLemma> lems;
  // Rewritten and nothing to remove: null.
  EXPECT_TRUE(pe.preprocess(mkEq(d_a, d_b), lems).isNull());
  // Only the rewriter changes it.
  TrustNode trn = pe.preprocess(mkEq(d_a, d_a), lems);
  ASSERT_FALSE(trn.isNull());
  EXPECT_EQ(trn.getNode(), d_nm.mkConst(true));
  EXPECT_TRUE(lems.empty());
  // A term if-then-else inside an atom: its skolem, and the lemma.
  Node ite = mkIte(d_q, d_a, d_b);
  trn = pe.preprocess(mkEq(mkApp(d_f, ite), d_c), lems);
  ASSERT_EQ(lems.size(), 1u);
  Node k = lems[0].d_skolem;
  theory::Rewriter* rw = d_env->getRewriter();
  // The lemma comes back preprocessed (rewritten).
  EXPECT_EQ(lems[0].getProven(),
            rw->rewrite(mkIte(d_q, mkEq(k, d_a), mkEq(k, d_b))));
  EXPECT_EQ(trn.getNode(), rw->rewrite(mkEq(mkApp(d_f, k), d_c)));
  // The preprocessed term: its lemmas are asserted and their skolems'
  // definitions registered, transitively.
  Node inner = mkIte(d_r, d_b, d_c);
  Node outer = mkIte(d_q, d_a, inner);
  std::vector<Node> skAsserts, sks;
  Node pn = pe.getPreprocessedTerm(mkApp(d_f, outer), skAsserts, sks);
  ASSERT_EQ(sks.size(), 2u);
  ASSERT_EQ(skAsserts.size(), 2u);
  EXPECT_EQ(pn, mkApp(d_f, sks[0]));
  EXPECT_EQ(skAsserts[0],
            rw->rewrite(mkIte(d_q, mkEq(sks[0], d_a), mkEq(sks[0], sks[1]))));
  EXPECT_EQ(skAsserts[1],
            rw->rewrite(mkIte(d_r, mkEq(sks[1], d_b), mkEq(sks[1], d_c))));
  // Asked again (as for every lemma), the same definitions come back; a
  // skolem the caller already has is skipped with all its definition
  // mentions.
  std::vector<Node> againAsserts, againSks;
  EXPECT_EQ(pe.getPreprocessedTerm(mkApp(d_f, outer), againAsserts, againSks),
            pn);
  EXPECT_EQ(againAsserts, skAsserts);
  EXPECT_EQ(againSks, sks);
  std::vector<Node> partAsserts, partSks{sks[0]};
  pe.getPreprocessedTerm(mkEq(mkApp(d_f, outer), d_c), partAsserts, partSks);
  EXPECT_TRUE(partAsserts.empty());
  // Unchanged terms come back as they are.
  EXPECT_EQ(pe.getPreprocessedTerm(d_a), d_a);
}

TEST_F(TermFormulaRemovalTest, iteOfNonFirstClassTypeIsRefused)
{
  makeEngines();
  RemoveTermFormulas rtf(*d_env);
  TypeNode re = d_nm.regExpType();
  Node r1 = d_nm.mkVar("r1", re);
  Node r2 = d_nm.mkVar("r2", re);
  Node ite = mkIte(d_q, r1, r2);
  Node atom = mkEq(ite, r1);
  std::vector<theory::SkolemLemma> lems;
  try
  {
    rtf.run(atom, lems);
    FAIL() << "no exception";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "ITE branches of type RegLan are currently not supported.\n");
  }
}

}  // namespace tovra::internal::test
