#include "theory/builtin/proof_checker.h"

#include <gtest/gtest.h>

#include <vector>

#include "booleans_test_fixture.h"
#include "proof/proof_checker.h"
#include "util/exception.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using theory::TheoryId;
using theory::builtin::BuiltinProofRuleChecker;

struct StepCase
{
  ProofRule d_rule;
  std::vector<Node> d_premises;
  std::vector<Node> d_args;
  /** Null for a step that does not check. */
  Node d_conclusion;
};

class BuiltinProofCheckerTest : public BooleansTest
{
 protected:
  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(k, children);
  }
  Node method(MethodId id) { return mkMethodId(&d_nm, id); }
  Node ruleId(ProofRewriteRule r)
  {
    return d_nm.mkConstInt(Rational(static_cast<uint32_t>(r)));
  }
  void checkCases(const std::vector<StepCase>& cases)
  {
    for (const StepCase& c : cases)
    {
      SCOPED_TRACE(testing::Message() << c.d_rule << " concluding "
                                      << c.d_conclusion);
      EXPECT_EQ(d_checker.check(c.d_rule, c.d_premises, c.d_args),
                c.d_conclusion);
    }
  }

  BuiltinProofRuleChecker d_checker{&d_nm, d_env.getRewriter(), d_env};
  TypeNode d_u = d_nm.mkSort("U");
  Node d_ux = d_nm.mkVar("ux", d_u);
  Node d_uy = d_nm.mkVar("uy", d_u);
  Node d_uz = d_nm.mkVar("uz", d_u);
  Node d_null;
};

TEST_F(BuiltinProofCheckerTest, Registration)
{
  StatisticsRegistry stats(false, false, false);
  ProofChecker pc(stats, options::ProofCheckMode::Eager, 0, nullptr);
  d_checker.registerTo(&pc);
  for (ProofRule r : {ProofRule::ASSUME,
                      ProofRule::SCOPE,
                      ProofRule::SUBS,
                      ProofRule::EVALUATE,
                      ProofRule::DISTINCT_VALUES,
                      ProofRule::ACI_NORM,
                      ProofRule::ABSORB,
                      ProofRule::ITE_EQ,
                      ProofRule::ENCODE_EQ_INTRO,
                      ProofRule::DSL_REWRITE,
                      ProofRule::THEORY_REWRITE,
                      ProofRule::LFSC_RULE,
                      ProofRule::ALETHE_RULE})
  {
    EXPECT_EQ(pc.getCheckerFor(r), &d_checker) << r;
    EXPECT_EQ(pc.getPedanticLevel(r), 0u) << r;
  }
  for (ProofRule r : {ProofRule::MACRO_REWRITE,
                      ProofRule::MACRO_SR_EQ_INTRO,
                      ProofRule::MACRO_SR_PRED_INTRO,
                      ProofRule::MACRO_SR_PRED_ELIM,
                      ProofRule::MACRO_SR_PRED_TRANSFORM,
                      ProofRule::TRUST_THEORY_REWRITE})
  {
    EXPECT_EQ(pc.getCheckerFor(r), &d_checker) << r;
    EXPECT_EQ(pc.getPedanticLevel(r), 4u) << r;
  }
  EXPECT_EQ(pc.getPedanticLevel(ProofRule::TRUST), 1u);
  EXPECT_EQ(pc.getCheckerFor(ProofRule::RESOLUTION), nullptr);
}

TEST_F(BuiltinProofCheckerTest, AssumeScopeAndTrust)
{
  Node trustId = d_nm.mkConstInt(Rational(71));
  std::vector<StepCase> cases = {
      {ProofRule::ASSUME, {}, {d_a}, d_a},
      {ProofRule::SCOPE,
       {d_false},
       {d_a, d_b},
       mk(kind::AND, {d_a, d_b}).notNode()},
      {ProofRule::SCOPE, {d_c}, {d_a}, d_a.impNode(d_c)},
      {ProofRule::SCOPE, {d_c}, {}, d_c},
      {ProofRule::TRUST, {d_a}, {trustId, d_c, d_b}, d_c},
      {ProofRule::TRUST, {}, {trustId}, d_null},
      {ProofRule::TRUST_THEORY_REWRITE, {}, {d_c, trustId}, d_c},
      {ProofRule::LFSC_RULE, {}, {trustId, d_b}, d_b},
      {ProofRule::ALETHE_RULE, {d_a}, {trustId, d_b}, d_b},
      {ProofRule::RESOLUTION, {d_a, d_a.notNode()}, {d_true, d_a}, d_null},
  };
  checkCases(cases);
}

TEST_F(BuiltinProofCheckerTest, Substitutions)
{
  Node xy = d_ux.eqNode(d_uy);
  Node yz = d_uy.eqNode(d_uz);
  Node xz = d_ux.eqNode(d_uz);
  Node pq = mk(kind::AND, {d_a, d_b});
  std::vector<StepCase> cases = {
      // The last premise is applied first.
      {ProofRule::SUBS, {xy, yz}, {d_ux}, xy},
      {ProofRule::SUBS,
       {xy, yz},
       {d_ux, method(MethodId::SB_DEFAULT), method(MethodId::SBA_SIMUL)},
       xy},
      {ProofRule::SUBS,
       {xy, yz},
       {d_ux, method(MethodId::SB_DEFAULT), method(MethodId::SBA_FIXPOINT)},
       xz},
      {ProofRule::SUBS, {yz, xy}, {d_ux}, xz},
      {ProofRule::SUBS, {mk(kind::AND, {xy, yz})}, {d_ux}, xy},
      {ProofRule::SUBS, {}, {d_ux}, d_ux.eqNode(d_ux)},
      {ProofRule::SUBS,
       {d_a.notNode()},
       {pq, method(MethodId::SB_LITERAL)},
       pq.eqNode(mk(kind::AND, {d_false, d_b}))},
      {ProofRule::SUBS,
       {pq},
       {mk(kind::OR, {pq, d_c}), method(MethodId::SB_FORMULA)},
       mk(kind::OR, {pq, d_c}).eqNode(mk(kind::OR, {d_true, d_c}))},
      {ProofRule::SUBS, {d_a}, {pq}, d_null},
      {ProofRule::SUBS, {mk(kind::AND, {xy, d_a})}, {d_ux}, d_null},
      {ProofRule::SUBS, {xy}, {d_ux, mkInt(-1)}, d_null},
      {ProofRule::SUBS, {xy}, {d_ux, method(MethodId::RW_REWRITE)}, d_null},
      {ProofRule::SUBS, {xy}, {}, d_null},
  };
  checkCases(cases);
  EXPECT_EQ(BuiltinProofRuleChecker::applySubstitution(d_ux, xy), d_uy);
  EXPECT_TRUE(
      BuiltinProofRuleChecker::applySubstitution(d_ux, Node::null()).isNull());
}

TEST_F(BuiltinProofCheckerTest, SubstitutionsOfConjunctions)
{
  Node xy = d_ux.eqNode(d_uy);
  std::vector<Node> vars;
  std::vector<Node> subs;
  std::vector<Node> from;
  EXPECT_TRUE(BuiltinProofRuleChecker::getSubstitutionFor(
      mk(kind::AND, {xy, d_uy.eqNode(d_uz)}), vars, subs, from));
  EXPECT_EQ(vars, (std::vector<Node>{d_ux, d_uy}));
  EXPECT_EQ(subs, (std::vector<Node>{d_uy, d_uz}));
  EXPECT_EQ(from[1], d_uy.eqNode(d_uz));
  // A failing conjunct leaves the pairs before it.
  vars.clear();
  subs.clear();
  from.clear();
  EXPECT_FALSE(BuiltinProofRuleChecker::getSubstitutionFor(
      mk(kind::AND, {xy, d_a, d_uy.eqNode(d_uz)}), vars, subs, from));
  EXPECT_EQ(vars, std::vector<Node>{d_ux});
  // A failing premise of its own appends a null pair.
  EXPECT_FALSE(
      BuiltinProofRuleChecker::getSubstitutionFor(d_a, vars, subs, from));
  EXPECT_EQ(vars.size(), 2u);
  EXPECT_TRUE(vars[1].isNull());
}

TEST_F(BuiltinProofCheckerTest, RewritingMacros)
{
  Node axt = mk(kind::AND, {d_a, d_true});
  Node ab = d_a.eqNode(d_b);
  std::vector<StepCase> cases = {
      {ProofRule::MACRO_REWRITE, {}, {axt}, axt.eqNode(d_a)},
      {ProofRule::MACRO_REWRITE,
       {},
       {axt, method(MethodId::RW_IDENTITY)},
       axt.eqNode(axt)},
      // With three arguments the method is not read.
      {ProofRule::MACRO_REWRITE,
       {},
       {axt, method(MethodId::RW_IDENTITY), d_a},
       axt.eqNode(d_a)},
      {ProofRule::MACRO_REWRITE, {}, {axt, d_a}, d_null},
      {ProofRule::EVALUATE,
       {},
       {mk(kind::AND, {d_true, d_false})},
       mk(kind::AND, {d_true, d_false}).eqNode(d_false)},
      {ProofRule::EVALUATE, {}, {d_a}, d_null},
      {ProofRule::MACRO_SR_EQ_INTRO,
       {d_a.eqNode(d_true)},
       {mk(kind::AND, {d_a, d_b})},
       mk(kind::AND, {d_a, d_b}).eqNode(d_b)},
      {ProofRule::MACRO_SR_EQ_INTRO,
       {d_a.eqNode(d_true)},
       {mk(kind::AND, {d_a, d_b}),
        method(MethodId::SB_DEFAULT),
        method(MethodId::SBA_SEQUENTIAL),
        method(MethodId::RW_IDENTITY)},
       mk(kind::AND, {d_a, d_b}).eqNode(mk(kind::AND, {d_true, d_b}))},
      {ProofRule::MACRO_SR_PRED_INTRO, {ab}, {ab}, ab},
      {ProofRule::MACRO_SR_PRED_INTRO, {ab}, {d_a.eqNode(d_c)}, d_null},
      {ProofRule::MACRO_SR_PRED_INTRO, {}, {axt.impNode(d_a)}, d_null},
      {ProofRule::MACRO_SR_PRED_ELIM,
       {mk(kind::OR, {d_a, d_c}), d_a.eqNode(d_false)},
       {},
       d_c},
      {ProofRule::MACRO_SR_PRED_TRANSFORM, {axt}, {d_a}, d_a},
      {ProofRule::MACRO_SR_PRED_TRANSFORM,
       {d_a, d_a.eqNode(d_b)},
       {d_b},
       d_b},
      {ProofRule::MACRO_SR_PRED_TRANSFORM, {axt}, {d_b}, d_null},
  };
  checkCases(cases);
}

TEST_F(BuiltinProofCheckerTest, ValuesTheoryRewritesAndIteAxiom)
{
  Node imp = d_a.impNode(d_b);
  Node nnf = mk(kind::OR, {d_a.notNode(), d_b});
  Node nnfId = ruleId(ProofRewriteRule::MACRO_BOOL_NNF_NORM);
  Node ite = mk(kind::ITE, {d_c, d_ux, d_uy});
  std::vector<StepCase> cases = {
      {ProofRule::DISTINCT_VALUES,
       {},
       {d_true, d_false},
       d_true.eqNode(d_false).notNode()},
      {ProofRule::DISTINCT_VALUES, {}, {d_true, d_true}, d_null},
      {ProofRule::DISTINCT_VALUES, {}, {d_true, d_a}, d_null},
      {ProofRule::THEORY_REWRITE, {}, {nnfId, imp.eqNode(nnf)}, imp.eqNode(nnf)},
      {ProofRule::THEORY_REWRITE, {}, {nnfId, imp.eqNode(d_b)}, d_null},
      {ProofRule::THEORY_REWRITE, {}, {nnfId, imp}, d_null},
      {ProofRule::THEORY_REWRITE, {}, {mkInt(-5), imp.eqNode(nnf)}, d_null},
      {ProofRule::ITE_EQ,
       {},
       {ite},
       mk(kind::ITE, {d_c, ite.eqNode(d_ux), ite.eqNode(d_uy)})},
      {ProofRule::ITE_EQ, {}, {d_ux}, d_null},
      {ProofRule::DSL_REWRITE, {}, {d_a}, d_null},
      {ProofRule::ACI_NORM, {}, {d_a}, d_null},
  };
  checkCases(cases);
}

TEST_F(BuiltinProofCheckerTest, StepsOfMissingServicesAreRefusedLoudly)
{
  EXPECT_THROW(d_checker.check(ProofRule::ENCODE_EQ_INTRO, {}, {d_a}),
               LogicException);
  EXPECT_THROW(d_checker.check(ProofRule::DSL_REWRITE, {}, {mkInt(3), d_a}),
               LogicException);
}

TEST_F(BuiltinProofCheckerTest, NormalFormsAndAbsorption)
{
  Node ab = mk(kind::AND, {d_a, d_b});
  Node ba = mk(kind::AND, {d_b, d_a});
  Node abFalse = mk(kind::AND, {d_a, mk(kind::OR, {d_b, d_false}), d_false});
  std::vector<StepCase> cases = {
      {ProofRule::ACI_NORM, {}, {ab.eqNode(ba)}, ab.eqNode(ba)},
      {ProofRule::ACI_NORM,
       {},
       {mk(kind::AND, {d_a, d_true}).eqNode(d_a)},
       mk(kind::AND, {d_a, d_true}).eqNode(d_a)},
      {ProofRule::ACI_NORM, {}, {ab.eqNode(d_a)}, d_null},
      // (sep a a) is not a: the separating conjunction is not idempotent.
      {ProofRule::ACI_NORM,
       {},
       {mk(kind::SEP_STAR, {d_a, d_a}).eqNode(d_a)},
       d_null},
      {ProofRule::ABSORB, {}, {abFalse.eqNode(d_false)}, abFalse.eqNode(d_false)},
      {ProofRule::ABSORB, {}, {ab.eqNode(d_false)}, d_null},
      {ProofRule::ABSORB, {}, {abFalse.eqNode(d_true)}, d_null},
      {ProofRule::ABSORB, {}, {d_a}, d_null},
  };
  checkCases(cases);
}

TEST_F(BuiltinProofCheckerTest, TheoryIdentifiers)
{
  TheoryId tid = theory::THEORY_BUILTIN;
  Node n = BuiltinProofRuleChecker::mkTheoryIdNode(&d_nm, theory::THEORY_UF);
  EXPECT_EQ(n, mkInt(2));
  EXPECT_TRUE(BuiltinProofRuleChecker::getTheoryId(n, tid));
  EXPECT_EQ(tid, theory::THEORY_UF);
  EXPECT_TRUE(BuiltinProofRuleChecker::getTheoryId(mkInt(42), tid));
  EXPECT_EQ(static_cast<uint32_t>(tid), 42u);
  EXPECT_FALSE(BuiltinProofRuleChecker::getTheoryId(mkInt(-1), tid));
  EXPECT_FALSE(BuiltinProofRuleChecker::getTheoryId(d_a, tid));
  EXPECT_EQ(static_cast<uint32_t>(tid), 42u);
}

TEST_F(BuiltinProofCheckerTest, UnknownRewritingMethodIsFatal)
{
  EXPECT_DEATH(
      d_checker.check(ProofRule::MACRO_REWRITE,
                      {},
                      {d_a, method(MethodId::RW_REWRITE_THEORY_POST)}),
      "Env::rewriteViaMethod: no rewriter for RW_REWRITE_THEORY_POST");
}

}  // namespace
}  // namespace tovra::internal::test
