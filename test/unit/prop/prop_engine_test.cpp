// The propositional engine end to end with the real theory engine: checks
// of pure Boolean and QF_UF problems under each decision mode, values,
// user levels, assumptions, lemmas, skolem definitions, learned literals,
// and unknown answers with their explanations.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "prop_engine_fixture.h"
#include "smt/plugin.h"
#include "theory/interrupted.h"
#include "theory/lemma_property.h"
#include "tovra/tovra_enums.h"
#include "util/exception.h"
#include "util/resource_manager.h"

namespace tovra::internal::test {

using options::DecisionMode;

class PropEngineDecisionTest
    : public PropEngineTest,
      public ::testing::WithParamInterface<DecisionMode>
{
 protected:
  prop::PropEngine& make()
  {
    opts().write_decision().decision = GetParam();
    return makeEngines();
  }
  /** (not (= a b)), and at least one of a = c, b = c forced by search. */
  std::vector<Node> ufUnsat()
  {
    return {mkOr(mkEq(d_a, d_b), mkEq(d_a, d_c)),
            mkEq(d_b, d_c),
            mkNot(mkEq(mkApp(d_f, d_a), mkApp(d_f, d_b)))};
  }
};

TEST_P(PropEngineDecisionTest, pigeonholeIsUnsat)
{
  make();
  // Three pigeons in two holes: x[2i + h] means pigeon i in hole h.
  std::vector<Node> formulas;
  for (int i = 0; i < 3; ++i)
  {
    formulas.push_back(mkOr(d_vars[2 * i], d_vars[2 * i + 1]));
  }
  for (int h = 0; h < 2; ++h)
  {
    for (int i = 0; i < 3; ++i)
    {
      for (int j = i + 1; j < 3; ++j)
      {
        formulas.push_back(
            mkNot(mkAnd(d_vars[2 * i + h], d_vars[2 * j + h])));
      }
    }
  }
  assertFormulas(formulas);
  EXPECT_EQ(check().getStatus(), Result::UNSAT);
}

TEST_P(PropEngineDecisionTest, ufNeedsTheoryConflictsDuringSearch)
{
  opts().write_base().outputTags.set(
      static_cast<size_t>(options::OutputTag::Lemmas));
  make();
  testing::internal::CaptureStdout();
  // Either way a = b holds, which p(a) and not p(b) refute.
  Node ab = mkEq(d_a, d_b);
  Node x = d_vars[0];
  assertFormulas({mkApp(d_p, d_a),
                  mkNot(mkApp(d_p, d_b)),
                  mkOr(ab, x),
                  mkOr(ab, mkNot(x))});
  Result r = check();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.getStatus(), Result::UNSAT);
  // The conflicts of UF came as lemmas, printed as the conflicts
  // themselves (not their negations).
  EXPECT_NE(
      out.find(
          "(lemma (and (p a) (= a b) (not (p b))) :source EQ_CONSTANT_MERGE)"),
      std::string::npos)
      << out;
}

TEST_P(PropEngineDecisionTest, satisfiableUfHasAConsistentAssignment)
{
  prop::PropEngine& pe = make();
  Node ab = mkEq(d_a, d_b);
  Node pa = mkApp(d_p, d_a);
  Node pb = mkApp(d_p, d_b);
  assertFormulas({mkOr(ab, d_vars[0]), mkOr(pa, pb), mkNot(pb)});
  ASSERT_EQ(check().getStatus(), Result::SAT);
  // After the check the trail is reset: the unit clauses stay fixed.
  bool value = true;
  ASSERT_TRUE(pe.hasValue(pb, value));
  EXPECT_FALSE(value);
  EXPECT_EQ(pe.getValue(pa), d_nm.mkConst(true));
  EXPECT_TRUE(pe.isFixed(pa));
  EXPECT_TRUE(pe.isSatLiteral(ab));
  EXPECT_FALSE(pe.isSatLiteral(mkEq(d_a, d_c)));
  EXPECT_FALSE(pe.isFixed(mkEq(d_a, d_c)));
  // A literal that nothing constrains is unassigned at level 0.
  Node free = d_vars[5];
  EXPECT_EQ(pe.ensureLiteral(free), free);
  EXPECT_TRUE(pe.getValue(free).isNull());
  value = true;
  EXPECT_FALSE(pe.hasValue(free, value));
  EXPECT_TRUE(value);
  std::vector<Node> vars;
  pe.getBooleanVariables(vars);
  EXPECT_EQ(vars, (std::vector<Node>{d_vars[0], free}));
}

TEST_P(PropEngineDecisionTest, userLevelsTakeTheirFormulasAlong)
{
  prop::PropEngine& pe = make();
  assertFormulas({mkOr(mkEq(d_a, d_b), mkEq(d_a, d_c))});
  EXPECT_EQ(check().getStatus(), Result::SAT);
  d_env->getUserContext()->push();
  pe.push();
  EXPECT_EQ(pe.getAssertionLevel(), 1u);
  std::vector<Node> rest = ufUnsat();
  assertFormulas({rest[1], rest[2]});
  EXPECT_EQ(check().getStatus(), Result::UNSAT);
  pe.pop();
  d_env->getUserContext()->pop();
  EXPECT_EQ(pe.getAssertionLevel(), 0u);
  EXPECT_EQ(check().getStatus(), Result::SAT);
  EXPECT_FALSE(pe.isSatLiteral(rest[1]));
}

TEST_P(PropEngineDecisionTest, termItesWithSkolemDefinitions)
{
  prop::PropEngine& pe = make();
  // c = (ite x0 a b), c != a, c != b: unsat through the definition of the
  // if-then-else's skolem, handed over as the solver's pipeline does.
  Node ite = d_nm.mkNode(kind::ITE, d_vars[0], d_a, d_b);
  std::vector<Node> formulas{mkEq(d_c, ite),
                             mkNot(mkEq(d_c, d_a)),
                             mkNot(mkEq(d_c, d_b))};
  std::vector<theory::SkolemLemma> lems;
  for (Node& f : formulas)
  {
    TrustNode trn = pe.preprocess(f, lems);
    if (!trn.isNull())
    {
      f = trn.getNode();
    }
  }
  ASSERT_EQ(lems.size(), 1u);
  std::unordered_map<size_t, Node> skolemMap;
  skolemMap[formulas.size()] = lems[0].d_skolem;
  formulas.push_back(lems[0].getProven());
  pe.assertInputFormulas(formulas, skolemMap);
  EXPECT_EQ(check().getStatus(), Result::UNSAT);
}

INSTANTIATE_TEST_SUITE_P(DecisionModes,
                         PropEngineDecisionTest,
                         ::testing::Values(DecisionMode::Internal,
                                           DecisionMode::Justification,
                                           DecisionMode::Stoponly));

TEST_F(PropEngineTest, assumptionsGiveTheUnsatCore)
{
  opts().write_smt().unsatCoresMode = options::UnsatCoresMode::Assumptions;
  prop::PropEngine& pe = makeEngines();
  Node ab = mkEq(d_a, d_b);
  Node fab = mkNot(mkEq(mkApp(d_f, d_a), mkApp(d_f, d_b)));
  Node other = mkOr(d_vars[0], d_vars[1]);
  // Each formula guarded by an assumed literal: the failed guards are the
  // core.
  Node gOther = d_vars[2], gAb = d_vars[3], gFab = d_vars[4];
  assertFormulas({d_nm.mkNode(kind::IMPLIES, gOther, other),
                  d_nm.mkNode(kind::IMPLIES, gAb, ab),
                  d_nm.mkNode(kind::IMPLIES, gFab, fab)});
  for (const Node& g : {gOther, gAb, gFab})
  {
    pe.assumeLiteral(g);
  }
  ASSERT_EQ(check().getStatus(), Result::UNSAT);
  std::vector<Node> core;
  pe.getUnsatCore(core);
  EXPECT_EQ(core.size(), 2u);
  EXPECT_NE(std::find(core.begin(), core.end(), gAb), core.end());
  EXPECT_NE(std::find(core.begin(), core.end(), gFab), core.end());
}

TEST_F(PropEngineTest, localLemmasOnceAndConflictsNegated)
{
  opts().write_base().outputTags.set(
      static_cast<size_t>(options::OutputTag::Lemmas));
  prop::PropEngine& pe = makeEngines();
  Node x = d_vars[0], y = d_vars[1];
  testing::internal::CaptureStdout();
  d_env->getUserContext()->push();
  pe.push();
  TrustNode lem = TrustNode::mkTrustLemma(mkOr(x, y));
  pe.assertLemma(theory::InferenceId::UF_HO_APP_ENCODE, lem, theory::LemmaProperty::LOCAL);
  pe.assertLemma(theory::InferenceId::UF_HO_APP_ENCODE, lem, theory::LemmaProperty::LOCAL);
  pe.pop();
  d_env->getUserContext()->pop();
  pe.assertLemma(theory::InferenceId::UF_HO_APP_ENCODE, lem, theory::LemmaProperty::LOCAL);
  // The conflict (and x y) is asserted as its negation.
  pe.assertLemma(theory::InferenceId::UF_HO_APP_ENCODE,
                 TrustNode::mkTrustConflict(mkAnd(x, y)),
                 theory::LemmaProperty::NONE);
  std::string out = testing::internal::GetCapturedStdout();
  std::string line = "(lemma (or x0 x1) :source UF_HO_APP_ENCODE)\n";
  EXPECT_EQ(out,
            line + line + "(lemma (and x0 x1) :source UF_HO_APP_ENCODE)\n");
  assertFormulas({x});
  EXPECT_EQ(check().getStatus(), Result::SAT);
  EXPECT_EQ(pe.getValue(y), d_nm.mkConst(false));
}

TEST_F(PropEngineTest, learnedLiteralsOfTheInput)
{
  opts().write_smt().produceLearnedLiterals = true;
  opts().write_base().outputTags.set(
      static_cast<size_t>(options::OutputTag::LearnedLits));
  prop::PropEngine& pe = makeEngines();
  Node pa = mkApp(d_p, d_a);
  Node bc = mkEq(d_b, d_c);
  testing::internal::CaptureStdout();
  assertFormulas({pa, mkOr(d_vars[0], bc), mkNot(d_vars[0])});
  ASSERT_EQ(check().getStatus(), Result::SAT);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("(learned-lit (p a) :preprocess)\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("(learned-lit (= b c) :input)\n"), std::string::npos)
      << out;
  std::vector<Node> pre =
      pe.getLearnedZeroLevelLiterals(modes::LearnedLitType::PREPROCESS);
  EXPECT_NE(std::find(pre.begin(), pre.end(), pa), pre.end());
  std::vector<Node> input =
      pe.getLearnedZeroLevelLiterals(modes::LearnedLitType::INPUT);
  EXPECT_EQ(input, std::vector<Node>{bc});
  EXPECT_TRUE(pe.getLiteralType(bc) == modes::LearnedLitType::INPUT);
}

TEST_F(PropEngineTest, inprocessingRewritesLemmasWithLearnedSubstitutions)
{
  opts().write_theory().lemmaInprocess = options::LemmaInprocessMode::Full;
  opts().write_base().outputTags.set(
      static_cast<size_t>(options::OutputTag::Lemmas));
  prop::PropEngine& pe = makeEngines();
  Node ab = mkEq(d_a, d_b);
  assertFormulas({ab});
  ASSERT_EQ(check().getStatus(), Result::SAT);
  // The input literal a = b solved a for b; an atom of a lemma marked
  // INPROCESS that has no literal is replaced by its simplified form.
  Node lemma = mkOr(d_vars[0], mkApp(d_p, d_a));
  testing::internal::CaptureStdout();
  pe.assertLemma(theory::InferenceId::UF_HO_APP_ENCODE,
                 TrustNode::mkTrustLemma(lemma),
                 theory::LemmaProperty::INPROCESS);
  pe.assertLemma(theory::InferenceId::UF_HO_APP_ENCODE,
                 TrustNode::mkTrustLemma(mkOr(d_vars[1], mkApp(d_p, d_c))),
                 theory::LemmaProperty::NONE);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "(lemma (or x0 (p b)) :source UF_HO_APP_ENCODE)\n"
            "(lemma (or x1 (p c)) :source UF_HO_APP_ENCODE)\n");
  EXPECT_EQ(check().getStatus(), Result::SAT);
}

TEST_F(PropEngineTest, lazyPreregistration)
{
  opts().write_prop().preregisterMode = options::PreRegisterMode::Lazy;
  makeEngines();
  Node ab = mkEq(d_a, d_b);
  Node x = d_vars[0];
  assertFormulas({mkApp(d_p, d_a), mkOr(ab, x), mkOr(ab, mkNot(x))});
  EXPECT_EQ(check().getStatus(), Result::SAT);
  assertFormulas({mkNot(mkApp(d_p, d_b))});
  EXPECT_EQ(check().getStatus(), Result::UNSAT);
}

TEST_F(PropEngineTest, literalTypeWithoutLearnerIsUnknown)
{
  prop::PropEngine& pe = makeEngines();
  EXPECT_TRUE(pe.getLiteralType(d_vars[0])
              == modes::LearnedLitType::UNKNOWN);
  EXPECT_TRUE(
      pe.getLearnedZeroLevelLiterals(modes::LearnedLitType::INPUT).empty());
}

namespace {

/** Interrupts the engine at its first theory check. */
class InterruptingPlugin : public Plugin
{
 public:
  InterruptingPlugin(NodeManager* nm, prop::PropEngine*& pe)
      : Plugin(nm), d_pe(pe)
  {
  }
  std::vector<Node> check() override
  {
    d_pe->interrupt();
    return {};
  }
  void notifySatClause(const Node&) override {}
  void notifyTheoryLemma(const Node&) override {}
  std::string getName() override { return "interrupting"; }

 private:
  prop::PropEngine*& d_pe;
};

/** Interrupts the engine once a limit is reached, as the solver does. */
class InterruptListener : public Listener
{
 public:
  explicit InterruptListener(prop::PropEngine& pe) : d_pe(pe) {}
  void notify() override { d_pe.interrupt(); }

 private:
  prop::PropEngine& d_pe;
};

}  // namespace

TEST_F(PropEngineTest, interruptGivesUnknownInterrupted)
{
  prop::PropEngine* pePtr = nullptr;
  opts().write_base().outputTags.set(
      static_cast<size_t>(options::OutputTag::Incomplete));
  d_plugins.push_back(std::make_shared<InterruptingPlugin>(&d_nm, pePtr));
  prop::PropEngine& pe = makeEngines();
  pePtr = &pe;
  // Outside a check nothing happens.
  pe.interrupt();
  EXPECT_FALSE(pe.isRunning());
  testing::internal::CaptureStdout();
  assertFormulas({mkOr(mkEq(d_a, d_b), mkEq(d_a, d_c))});
  Result r = check();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::INTERRUPTED);
  EXPECT_EQ(out, "(incomplete INTERRUPTED)\n");
  EXPECT_FALSE(pe.isRunning());
}

TEST_F(PropEngineTest, resourceLimitGivesUnknownResourceout)
{
  opts().write_base().rlimitPer = 5;
  prop::PropEngine& pe = makeEngines();
  InterruptListener listener(pe);
  d_env->getResourceManager()->registerListener(&listener);
  std::vector<Node> formulas;
  for (int i = 0; i + 1 < 8; ++i)
  {
    formulas.push_back(mkOr(d_vars[i], mkNot(d_vars[i + 1])));
  }
  formulas.push_back(mkOr(mkEq(d_a, d_b), mkEq(d_a, d_c)));
  assertFormulas(formulas);
  d_env->getResourceManager()->beginCall();
  Result r = check();
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::RESOURCEOUT);
}

TEST_F(PropEngineTest, inputConversionStopsWhenTheBudgetIsSpent)
{
  // Each converted node is charged; a check whose budget is spent sets its
  // input aside rather than finish converting it.
  opts().write_base().rlimitPer = 5;
  makeEngines();
  Node chain = d_vars[0];
  for (int i = 1; i < 8; ++i)
  {
    chain = mkOr(mkNot(chain), d_vars[i]);
  }
  d_env->getResourceManager()->beginCall();
  EXPECT_THROW(assertFormulas({chain}), theory::Interrupted);
  // Outside a check nothing is cut short.
  d_env->getResourceManager()->refresh();
  assertFormulas({chain});
}

TEST_F(PropEngineTest, preprocessOnlyAnswersWithoutSearch)
{
  opts().write_base().preprocessOnly = true;
  opts().write_base().outputTags.set(
      static_cast<size_t>(options::OutputTag::Incomplete));
  makeEngines();
  assertFormulas({d_nm.mkConst(false)});
  testing::internal::CaptureStdout();
  Result r = check();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "(incomplete REQUIRES_FULL_CHECK)\n");
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::REQUIRES_FULL_CHECK);
}

TEST_F(PropEngineTest, cadicalCdcltModeIsRefused)
{
  opts().write_prop().satSolver = options::SatSolverMode::Cadical;
  EXPECT_THROW(makeEngines(), LogicException);
}

TEST_F(PropEngineTest, proofsNeedAProofNodeManager)
{
  opts().write_smt().produceProofs = true;
  makeEngines();
  EXPECT_FALSE(d_propEngine->isProofEnabled());
  EXPECT_EQ(d_propEngine->getProof(true), nullptr);
}

}  // namespace tovra::internal::test
