#include <gtest/gtest.h>

#include "expr/cardinality_constraint.h"
#include "theory/ee_setup_info.h"
#include "theory/incomplete_id.h"
#include "theory/theory_model.h"
#include "theory_uf_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::Theory;

class TheoryUfSolverTest : public TheoryUfTest
{
 protected:
  Node f(const Node& a) { return apply(d_f, {a}); }
  Node p(const Node& a) { return apply(d_p, {a}); }
  Node d_p = var("p", d_nm.mkFunctionType(d_u, d_bool));
};

TEST_F(TheoryUfSolverTest, SetUp)
{
  makeTheory();
  EXPECT_EQ(ee().identify(), "theory::uf::ee");
  EXPECT_EQ(d_uf->identify(), "THEORY_UF");
  EXPECT_EQ(d_uf->getTheoryRewriter()->rewriteViaRule(
                ProofRewriteRule::DISTINCT_FALSE,
                d_nm.mkNode(kind::DISTINCT, {d_a, d_a})),
            d_false);
  // A first-order problem without DISTINCT needs no last call.
  EXPECT_FALSE(d_uf->needsCheckLastEffort());
}

TEST_F(TheoryUfSolverTest, AsksACentralEngineForClassEventsOnlyForCardinality)
{
  struct Case
  {
    bool d_fmf;
    options::UfssMode d_ss;
    bool d_wanted;
  };
  for (const Case& c : {Case{false, options::UfssMode::Full, false},
                        Case{true, options::UfssMode::Full, true},
                        Case{true, options::UfssMode::NoMinimal, true},
                        Case{true, options::UfssMode::None, false}})
  {
    options().write_quantifiers().finiteModelFind = c.d_fmf;
    options().write_uf().ufSs = c.d_ss;
    makeTheory();
    theory::EeSetupInfo esi;
    ASSERT_TRUE(d_uf->needsEqualityEngine(esi));
    EXPECT_EQ(esi.d_name, "theory::uf::ee");
    EXPECT_NE(esi.d_notify, nullptr);
    EXPECT_EQ(esi.d_wantsNewClass, c.d_wanted) << c.d_fmf << " " << c.d_ss;
    EXPECT_EQ(esi.d_wantsMerge, c.d_wanted) << c.d_fmf << " " << c.d_ss;
    EXPECT_EQ(esi.d_wantsDisequal, c.d_wanted) << c.d_fmf << " " << c.d_ss;
  }
}

TEST_F(TheoryUfSolverTest, CongruenceConflict)
{
  makeTheory();
  Node ab = d_a.eqNode(d_b);
  Node diff = f(d_a).eqNode(f(d_b)).notNode();
  assertFact(ab);
  assertFact(diff);
  check();
  ASSERT_EQ(conflicts().size(), 1u);
  EXPECT_EQ(literals(conflicts()[0].d_node.getNode()), (std::set<Node>{ab, diff}));
  EXPECT_EQ(conflicts()[0].d_id, InferenceId::EQ_CONSTANT_MERGE);
}

TEST_F(TheoryUfSolverTest, PropagationAndExplanation)
{
  makeTheory();
  Node ac = d_a.eqNode(d_c);
  Node pa = p(d_a);
  preRegister(ac);
  preRegister(pa);
  Node ab = d_a.eqNode(d_b);
  Node bc = d_b.eqNode(d_c);
  assertFact(ab);
  assertFact(bc);
  assertFact(p(d_c).notNode());
  check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(conflicts().empty());
  std::set<Node> props = propagations();
  EXPECT_EQ(props.count(ac), 1u);
  EXPECT_EQ(props.count(pa.notNode()), 1u);
  TrustNode exp = d_uf->explain(ac);
  EXPECT_EQ(literals(exp.getNode()), (std::set<Node>{ab, bc}));
  using theory::EqualityStatus;
  EXPECT_EQ(d_uf->getEqualityStatus(d_a, d_c), theory::EQUALITY_TRUE);
  preRegister(d_a.eqNode(d_d));
  EXPECT_EQ(d_uf->getEqualityStatus(d_a, d_d),
            theory::EQUALITY_FALSE_IN_MODEL);
  assertFact(d_a.eqNode(d_d).notNode());
  check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(d_uf->getEqualityStatus(d_c, d_d), theory::EQUALITY_FALSE);
}

TEST_F(TheoryUfSolverTest, ConflictsFollowTheSatContext)
{
  makeTheory();
  Node ab = d_a.eqNode(d_b);
  Node nab = ab.notNode();
  Node fafb = f(d_a).eqNode(f(d_b));
  preRegister(ab);
  preRegister(fafb);
  assertFact(fafb.notNode());
  check();
  sat()->push();
  assertFact(ab);
  check();
  EXPECT_EQ(conflicts().size(), 1u);
  sat()->pop();
  conflicts().clear();
  assertFact(nab);
  check();
  EXPECT_TRUE(conflicts().empty());
  EXPECT_FALSE(ee().areEqual(d_a, d_b));
}

TEST_F(TheoryUfSolverTest, InputOutsideTheLogic)
{
  makeTheory();
  struct Case
  {
    Node term;
    std::string message;
  };
  std::vector<Case> cases = {
      {ho(d_g, d_a),
       "Partial function applications are only supported with "
       "higher-order logic. Try adding the logic prefix HO_."},
      {d_f,
       "Function terms are only supported with higher-order logic. Try "
       "adding the logic prefix HO_."},
      {value(d_u, 1),
       "An uninterpreted constant was preregistered to the UF theory."},
  };
  for (const Case& c : cases)
  {
    try
    {
      d_uf->preRegisterTerm(c.term);
      ADD_FAILURE() << c.term << " was preregistered";
    }
    catch (const LogicException& e)
    {
      EXPECT_EQ(e.getMessage(), c.message);
    }
  }
}

TEST_F(TheoryUfSolverTest, PreprocessingRefusesHigherOrderInput)
{
  makeTheory();
  std::vector<theory::SkolemLemma> lems;
  EXPECT_TRUE(d_uf->ppRewrite(f(d_a), lems).isNull());
  TypeNode hoType = d_nm.mkFunctionType(d_uu, d_u);
  Node h = var("hh", hoType);
  Node hf = apply(h, {d_f});
  struct Case
  {
    Node term;
    std::string message;
  };
  std::vector<Case> cases = {
      {hf,
       "UF received an application whose operator has higher-order type "
       "(hh f), which is only supported with higher-order logic. Try adding "
       "the logic prefix HO_."},
      {ho(d_g, d_a),
       "Higher-order function applications are only supported with "
       "higher-order logic. Try adding the logic prefix HO_."},
      {d_f,
       "Function terms are only supported with higher-order logic. Try "
       "adding the logic prefix HO_."},
      {var("abs", d_nm.mkAbstractType(kind::ABSTRACT_TYPE)),
       "Cannot process term of abstract type abs"},
  };
  for (const Case& c : cases)
  {
    try
    {
      d_uf->ppRewrite(c.term, lems);
      ADD_FAILURE() << c.term << " was preprocessed";
    }
    catch (const LogicException& e)
    {
      EXPECT_EQ(e.getMessage(), c.message);
    }
  }
  EXPECT_TRUE(lems.empty());
}

TEST_F(TheoryUfSolverTest, HigherOrderLogic)
{
  makeTheory("HO_QF_UF");
  Node partial = ho(d_g, d_a);
  preRegister(partial.eqNode(d_f));
  EXPECT_TRUE(ee().hasTerm(partial));
  EXPECT_TRUE(ee().hasTerm(d_f));
  // The higher-order extension decides the rest, once it exists.
  EXPECT_TRUE(d_uf->needsCheckLastEffort());
  std::vector<theory::SkolemLemma> lems;
  try
  {
    d_uf->ppRewrite(f(d_a), lems);
    FAIL();
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(), "higher-order reasoning is not yet supported");
  }
}

TEST_F(TheoryUfSolverTest, SwitchedOffFeatures)
{
  options().write_uf().ufCardExp = false;
  try
  {
    makeTheory("QF_UFC");
    FAIL();
  }
  catch (const SafeLogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Logic with cardinality constraints not available in this "
              "configuration, enable the option uf-card-exp.");
  }
  options().write_uf().ufHoExp = false;
  try
  {
    makeTheory("HO_QF_UF");
    FAIL();
  }
  catch (const SafeLogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Higher-order logic not available in this configuration, enable "
              "the option uf-ho-exp.");
  }
}

TEST_F(TheoryUfSolverTest, CardinalityConstraintsWithoutTheExtension)
{
  Node cc = d_nm.mkNode(
      d_nm.mkConst(CardinalityConstraint(d_u, Integer(2))), {});
  makeTheory("QF_UFC");
  assertFact(cc);
  check();
  ASSERT_EQ(fakeEngines().d_modelUnsound.size(), 1u);
  EXPECT_EQ(fakeEngines().d_modelUnsound[0].first, theory::THEORY_UF);
  EXPECT_EQ(fakeEngines().d_modelUnsound[0].second,
            theory::IncompleteId::UF_CARD_DISABLED);

  makeTheory("QF_UF");
  d_keep.push_back(cc);
  d_uf->assertFact(cc, true);
  try
  {
    check();
    FAIL();
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Cardinality constraint " + cc.toString()
                  + " was asserted, but the logic does not allow it.\n"
                    "Try using a logic containing \"UFC\".\n");
  }
}

TEST_F(TheoryUfSolverTest, UnbuiltExtensionsAreRefused)
{
  options().write_quantifiers().finiteModelFind = true;
  makeTheory();
  EXPECT_TRUE(d_uf->needsCheckLastEffort());
  try
  {
    d_uf->preRegisterTerm(d_a);
    FAIL();
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "finite model finding over uninterpreted sorts is not yet "
              "supported");
  }
  options().write_quantifiers().finiteModelFind = false;
  makeTheory();
  EXPECT_THROW(d_uf->presolve(), LogicException);
  options().write_uf().symmetryBreaker = false;
  makeTheory();
  d_uf->presolve();
  // Static learning goes to the diamond learner, which is built.
  std::vector<TrustNode> learned;
  d_uf->ppStaticLearn(d_a.eqNode(d_b), learned);
  EXPECT_TRUE(learned.empty());
}

}  // namespace
}  // namespace tovra::internal::test
