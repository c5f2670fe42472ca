// Fact routing, preregistration, the preprocessing services and the
// refusal of terms of theories outside the logic or not yet built.
#include <functional>
#include <iterator>

#include "theory/theory_model.h"
#include "theory/trust_substitutions.h"
#include "theory_engine_fixture.h"
#include "util/exception.h"

namespace tovra::internal::test {

using namespace theory;

namespace {

std::string logicRefusal(const std::function<void()>& f)
{
  try
  {
    f();
  }
  catch (const LogicException& e)
  {
    return e.getMessage();
  }
  return "";
}

std::vector<Node> facts(TheoryEngine& te, TheoryId id)
{
  std::vector<Node> result;
  Theory* t = te.theoryOf(id);
  for (auto it = t->factsBegin(); it != t->factsEnd(); ++it)
  {
    result.push_back(it->d_assertion);
  }
  return result;
}

}  // namespace

TEST_F(TheoryEngineTest, FactsGoToTheOwnerOfTheirAtom)
{
  TheoryEngine& te = makeEngine();
  Node ab = eq(d_a, d_b);
  satLiteral(ab);
  te.preRegister(ab);
  te.assertFact(ab.notNode());
  EXPECT_EQ(facts(te, THEORY_UF), std::vector<Node>{ab.notNode()});
  EXPECT_TRUE(te.theoryOf(THEORY_UF)->factsBegin()->d_isPreregistered);
  // A Boolean variable belongs to the Boolean theory.
  Node v = d_nm.mkVar("v", d_bool);
  te.assertFact(v);
  EXPECT_EQ(facts(te, THEORY_BOOL), std::vector<Node>{v});
}

TEST_F(TheoryEngineTest, TermsOutsideTheLogicAreRefused)
{
  TheoryEngine& te = makeEngine("QF_UF");
  Node xy = eq(d_x, d_y);
  EXPECT_EQ(logicRefusal([&]() { te.assertFact(xy); }),
            "The logic was specified as QF_UF, which doesn't include "
            "THEORY_ARITH, but got an asserted fact to that theory.\n"
            "The fact:\n(= x y)");
  std::vector<SkolemLemma> lems;
  EXPECT_EQ(logicRefusal([&]() { te.ppRewrite(d_x, lems); }),
            "The logic was specified as QF_UF, which doesn't include "
            "THEORY_ARITH, but got a term for that theory during solving.\n"
            "The term:\nx");
  EXPECT_EQ(logicRefusal([&]() { te.ppStaticRewrite(d_x); }),
            "The logic was specified as QF_UF, which doesn't include "
            "THEORY_ARITH, but got a preprocessing-time term for that "
            "theory.\nThe term:\nx");
  // Solving a literal of a theory outside the logic leaves it unsolved.
  EXPECT_EQ(te.solve(TrustNode::mkTrustLemma(xy),
                     d_env->getTopLevelSubstitutions()),
            PreprocessAssertStatus::UNSOLVED);
}

TEST_F(TheoryEngineTest, StaticRewriteFallsBackToTheBuiltinTheory)
{
  TheoryEngine& te = makeEngine("QF_LIA");
  Node dist = d_nm.mkNode(kind::DISTINCT, {d_a, d_b});
  TrustNode trn = te.ppStaticRewrite(dist);
  ASSERT_FALSE(trn.isNull());
  EXPECT_EQ(trn.getNode(), neq(d_a, d_b));
  EXPECT_EQ(logicRefusal([&]() { te.ppStaticRewrite(f(d_a)); }),
            "The logic was specified as QF_LIA, which doesn't include "
            "THEORY_UF, but got a preprocessing-time term for that "
            "theory.\nThe term:\n(f a)");
}

TEST_F(TheoryEngineTest, TheoriesNotYetBuiltRefuseTermsFactsAndChecks)
{
  TheoryEngine& te = makeEngine("ALL");
  Node s = d_nm.mkVar("s", d_nm.stringType());
  Node xy = eq(s, d_nm.mkVar("t", d_nm.stringType()));
  const std::string term = "the theory of strings is not yet supported";
  EXPECT_EQ(logicRefusal([&]() { te.preRegister(xy); }), term);
  std::vector<SkolemLemma> lems;
  EXPECT_EQ(logicRefusal([&]() { te.ppRewrite(s, lems); }), term);
  // The strings theory already rewrites its terms.
  EXPECT_EQ(logicRefusal([&]() { d_env->getRewriter()->rewrite(xy); }), "");
  EXPECT_EQ(logicRefusal([&]() { te.getCandidateModelValue(s); }), term);
  // With all its terms refused, the theory has nothing to check.
  EXPECT_EQ(logicRefusal([&]() { te.check(Theory::EFFORT_FULL); }), "");
  // Preregistration can go on after a refusal.
  Node ab = eq(d_a, d_b);
  satLiteral(ab);
  te.preRegister(ab);
  // Presolve reaches every theory without refusal.
  EXPECT_FALSE(te.presolve());
}

TEST_F(TheoryEngineTest, PropagationsAreQueuedOnceForTheSatSolver)
{
  TheoryEngine& te = makeEngine();
  Node ab = eq(d_a, d_b), bc = eq(d_b, d_c), ac = eq(d_a, d_c);
  for (const Node& atom : {ab, bc, ac})
  {
    satLiteral(atom);
    te.preRegister(atom);
  }
  // Literals the SAT solver assigned are true there already.
  satValue(ab, true);
  satValue(bc, true);
  te.assertFact(ab);
  te.assertFact(bc);
  te.check(Theory::EFFORT_STANDARD);
  std::vector<TNode> props;
  te.getPropagatedLiterals(props);
  EXPECT_EQ(props, std::vector<TNode>{ac});
  props.clear();
  te.getPropagatedLiterals(props);
  EXPECT_TRUE(props.empty());
  // Without sharing the owner of the atom explains.
  TrustNode exp = te.getExplanation(ac);
  EXPECT_EQ(exp.getKind(), TrustNodeKind::PROP_EXP);
  EXPECT_EQ(literals(exp.getNode()), (std::set<Node>{ab, bc}));
  // A propagation already true for the SAT solver is not queued; one
  // already false puts the engine in conflict.
  satValue(ac, true);
  EXPECT_TRUE(te.propagate(ac, THEORY_UF));
  te.getPropagatedLiterals(props);
  EXPECT_TRUE(props.empty());
  sat()->push();
  Node ad = eq(d_a, d_d);
  satValue(ad, false);
  EXPECT_FALSE(te.propagate(ad, THEORY_UF));
  EXPECT_TRUE(te.isInConflict());
  sat()->pop();
}

TEST_F(TheoryEngineTest, LegalEliminations)
{
  d_opts.write_smt().modelVarElimUneval = false;
  TheoryEngine& te = makeEngine();
  EXPECT_FALSE(te.isLegalElimination(d_a, f(d_a)));
  EXPECT_FALSE(te.isLegalElimination(d_a, d_a));
  EXPECT_FALSE(te.isLegalElimination(d_a, d_x));
  EXPECT_TRUE(te.isLegalElimination(d_a, f(d_b)));
}

}  // namespace tovra::internal::test
