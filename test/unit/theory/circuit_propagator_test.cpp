#include "theory/booleans/circuit_propagator.h"

#include <gtest/gtest.h>

#include <vector>

#include "booleans_test_fixture.h"
#include "proof/proof_node_manager.h"
#include "theory/booleans/proof_checker.h"
#include "util/exception.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using theory::booleans::CircuitPropagator;

class CircuitPropagatorTest : public BooleansTest
{
 protected:
  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(k, children);
  }
  /** A fresh run over the assertions; the conflict it ends with. */
  TrustNode run(CircuitPropagator& cp, const std::vector<Node>& assertions)
  {
    cp.initialize();
    for (const Node& a : assertions)
    {
      cp.assertTrue(a);
    }
    return cp.propagate();
  }
  TrustNode run(const std::vector<Node>& assertions)
  {
    return run(d_cp, assertions);
  }
  std::vector<Node> learned(CircuitPropagator& cp)
  {
    std::vector<Node> ret;
    for (const TrustNode& t : cp.getLearnedLiterals())
    {
      EXPECT_EQ(t.getKind(), TrustNodeKind::LEMMA);
      EXPECT_EQ(t.getGenerator(), nullptr);
      ret.push_back(t.getNode());
    }
    return ret;
  }
  std::vector<Node> learned() { return learned(d_cp); }
  void expectConflict(const TrustNode& conflict)
  {
    ASSERT_FALSE(conflict.isNull());
    EXPECT_EQ(conflict.getKind(), TrustNodeKind::LEMMA);
    EXPECT_EQ(conflict.getNode(), d_false);
  }

  CircuitPropagator d_cp{d_env};
};

TEST_F(CircuitPropagatorTest, ConstantAssertions)
{
  expectConflict(run({d_false}));
  EXPECT_TRUE(learned().empty());
  EXPECT_TRUE(run({d_true}).isNull());
  EXPECT_TRUE(d_cp.isAssignedTo(d_true, true));
  EXPECT_TRUE(learned().empty());
  // Backward propagation gives the constant true the value false.
  expectConflict(run({d_true.notNode()}));
}

TEST_F(CircuitPropagatorTest, ConjunctionsAreSplit)
{
  Node inner = mk(kind::AND, {d_b, d_c});
  Node outer = mk(kind::AND, {d_a, inner});
  EXPECT_TRUE(run({outer}).isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{d_a, d_b, d_c}));
  EXPECT_FALSE(d_cp.isAssigned(outer));
  EXPECT_FALSE(d_cp.isAssigned(inner));
  // Deeply nested conjunctions need no native recursion.
  Node deep = d_x;
  for (size_t i = 0; i < 100000; ++i)
  {
    deep = mk(kind::AND, {deep, i % 2 == 0 ? d_a : d_b});
  }
  EXPECT_TRUE(run({deep}).isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{d_x, d_a, d_b}));
}

TEST_F(CircuitPropagatorTest, ConflictThroughForwardPropagation)
{
  expectConflict(run({d_x, d_x.notNode()}));
  EXPECT_EQ(learned(), std::vector<Node>{d_x});
  // A node asserted with both values.
  expectConflict(run({d_x.eqNode(d_a), d_x.eqNode(d_a).notNode()}));
}

TEST_F(CircuitPropagatorTest, EqualityWithAVariableSide)
{
  Node ab = mk(kind::AND, {d_a, d_b});
  Node eq = d_x.eqNode(ab);
  EXPECT_TRUE(run({eq, d_x}).isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{eq, d_x, d_a, d_b}));
  EXPECT_TRUE(d_cp.isAssignedTo(ab, true));
  EXPECT_TRUE(d_cp.getAssignment(ab));
  // Both sides variables: an atom, reached only forward.
  Node xy = d_x.eqNode(d_y);
  EXPECT_TRUE(run({xy, d_x}).isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{xy, d_x, d_y}));
}

TEST_F(CircuitPropagatorTest, ImplicationXorAndDisequality)
{
  EXPECT_TRUE(run({d_a.impNode(d_b), d_a}).isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{d_a, d_b}));
  EXPECT_TRUE(run({d_a.impNode(d_b).notNode()}).isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{d_a, d_b.notNode()}));
  EXPECT_TRUE(run({d_a.xorNode(d_b), d_a}).isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{d_a, d_b.notNode()}));
  Node eq = d_x.eqNode(mk(kind::AND, {d_a, d_b}));
  EXPECT_TRUE(run({eq.notNode(), d_x}).isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{d_x, eq.notNode()}));
  EXPECT_TRUE(d_cp.isAssignedTo(eq[1], false));
  EXPECT_FALSE(d_cp.isAssigned(d_a));
}

TEST_F(CircuitPropagatorTest, SingleOpenChildTakesTheDecidingValue)
{
  Node ab = mk(kind::AND, {d_a, d_b});
  EXPECT_TRUE(run({ab.notNode(), d_a}).isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{d_a, d_b.notNode()}));
  Node abc = mk(kind::OR, {d_a, d_b, d_c});
  EXPECT_TRUE(run({abc, d_a.notNode(), d_c.notNode()}).isNull());
  EXPECT_EQ(learned(),
            (std::vector<Node>{d_a.notNode(), d_c.notNode(), d_b}));
  // Two open children: nothing is derived.
  EXPECT_TRUE(run({abc, d_a.notNode()}).isNull());
  EXPECT_FALSE(d_cp.isAssigned(d_b));
  EXPECT_FALSE(d_cp.isAssigned(d_c));
}

TEST_F(CircuitPropagatorTest, IfThenElseCases)
{
  Node e = d_nm.mkVar("e", d_bool);
  Node t = d_nm.mkVar("tb", d_bool);
  Node ite = mk(kind::ITE, {d_c, t, e});
  EXPECT_TRUE(run({t.notNode(), e, ite}).isNull());
  EXPECT_TRUE(d_cp.isAssignedTo(d_c, false));
  EXPECT_EQ(learned(),
            (std::vector<Node>{e, t.notNode(), d_c.notNode()}));
  EXPECT_TRUE(run({t, e, ite}).isNull());
  EXPECT_FALSE(d_cp.isAssigned(d_c));
  // The branches get their values after the if-then-else was processed.
  EXPECT_TRUE(run({ite, t.notNode(), e}).isNull());
  EXPECT_FALSE(d_cp.isAssigned(d_c));
  // A known condition selects the branch, both ways.
  EXPECT_TRUE(run({ite, d_c}).isNull());
  EXPECT_TRUE(d_cp.isAssignedTo(t, true));
  EXPECT_TRUE(run({d_c.notNode(), ite.notNode()}).isNull());
  EXPECT_TRUE(d_cp.isAssignedTo(e, false));
  expectConflict(run({d_c.notNode(), e.notNode(), ite}));
}

TEST_F(CircuitPropagatorTest, BackEdgesListEachOccurrence)
{
  Node xx = mk(kind::AND, {d_x, d_x});
  Node root = mk(kind::OR, {xx, d_y});
  EXPECT_TRUE(run({root, d_x.notNode()}).isNull());
  const CircuitPropagator::BackEdgesMap& edges = d_cp.getBackEdges();
  EXPECT_EQ(edges.at(d_x), (std::vector<Node>{xx, xx, d_x.notNode()}));
  EXPECT_EQ(edges.at(xx), std::vector<Node>{root});
  EXPECT_TRUE(edges.at(root).empty());
  EXPECT_TRUE(d_cp.isAssignedTo(xx, false));
  EXPECT_TRUE(d_cp.isAssignedTo(d_y, true));
  EXPECT_EQ(learned(), (std::vector<Node>{d_x.notNode(), d_y}));
}

TEST_F(CircuitPropagatorTest, RunsAreIndependent)
{
  EXPECT_TRUE(run({d_x, d_x}).isNull());
  EXPECT_EQ(learned(), std::vector<Node>{d_x});
  // Propagating again walks the queue again.
  EXPECT_TRUE(d_cp.propagate().isNull());
  EXPECT_EQ(learned(), (std::vector<Node>{d_x, d_x}));
  expectConflict(run({d_y, d_y.notNode()}));
  d_cp.initialize();
  EXPECT_FALSE(d_cp.isAssigned(d_x));
  EXPECT_FALSE(d_cp.isAssigned(d_y));
  EXPECT_TRUE(d_cp.getLearnedLiterals().empty());
  EXPECT_TRUE(d_cp.getBackEdges().empty());
  EXPECT_TRUE(d_cp.propagate().isNull());
}

TEST_F(CircuitPropagatorTest, DirectionsCanBeSwitchedOff)
{
  Node xy = d_x.eqNode(d_y);
  CircuitPropagator backwardOnly(d_env, false, true);
  EXPECT_TRUE(run(backwardOnly, {xy, d_x}).isNull());
  EXPECT_FALSE(backwardOnly.isAssigned(d_y));
  CircuitPropagator forwardOnly(d_env, true, false);
  EXPECT_TRUE(run(forwardOnly, {mk(kind::OR, {d_a, d_b}), d_a.notNode()})
                  .isNull());
  EXPECT_FALSE(forwardOnly.isAssigned(d_a));
  EXPECT_FALSE(forwardOnly.isAssigned(d_b));
}

TEST_F(CircuitPropagatorTest, EveryStepBuildsACheckedProof)
{
  // Each step's proof is checked eagerly as it is built: a step called
  // with the wrong children or values is a fatal error.
  StatisticsRegistry stats(false, false, false);
  ProofChecker checker(stats, options::ProofCheckMode::Eager, 0, nullptr);
  theory::booleans::BoolProofRuleChecker boolChecker(&d_nm);
  SymmTestChecker symmChecker(&d_nm);
  boolChecker.registerTo(&checker);
  symmChecker.registerTo(&checker);
  ProofNodeManager pnm(&d_nm,
                       options::ProofCheckMode::Eager,
                       d_env.getRewriter(),
                       &checker);
  Env proofEnv(&d_nm, nullptr);
  proofEnv.setProofNodeManager(&pnm);
  CircuitPropagator withProofs(proofEnv);
  Node e = d_nm.mkVar("e", d_bool);
  Node t = d_nm.mkVar("tb", d_bool);
  Node ite = mk(kind::ITE, {d_c, t, e});
  Node ab = mk(kind::AND, {d_a, d_b});
  Node abc = mk(kind::OR, {d_a, d_b, d_c});
  std::vector<std::vector<Node>> scenarios = {
      {mk(kind::AND, {d_a, mk(kind::AND, {d_b, d_c})})},
      {d_x.eqNode(ab), d_x},
      {d_x.eqNode(ab).notNode(), d_x},
      {ab.eqNode(d_x), d_x.notNode()},
      {ab.eqNode(d_x).notNode(), d_x},
      {d_x.eqNode(d_y), d_y},
      {d_x.eqNode(d_y).notNode(), d_y.notNode()},
      {d_a.impNode(d_b), d_a},
      {d_a.impNode(d_b), d_b.notNode()},
      {d_a.impNode(d_b).notNode()},
      {d_a.xorNode(d_b), d_a},
      {d_a.xorNode(d_b), d_b.notNode()},
      {d_a.xorNode(d_b).notNode(), d_b},
      {ab.notNode(), d_a},
      {abc, d_a.notNode(), d_c.notNode()},
      {abc.notNode()},
      {t.notNode(), e, ite},
      {t, e.notNode(), ite.notNode()},
      {ite, d_c},
      {d_c.notNode(), ite.notNode()},
      {d_c, t, ite.notNode().notNode()},
      {mk(kind::OR, {mk(kind::AND, {d_x, d_x}), d_y}), d_x.notNode()},
  };
  for (const std::vector<Node>& assertions : scenarios)
  {
    SCOPED_TRACE(assertions[0].toString());
    TrustNode plain = run(assertions);
    TrustNode proven = run(withProofs, assertions);
    EXPECT_EQ(plain.isNull(), proven.isNull());
    EXPECT_EQ(learned(), learned(withProofs));
  }
}

TEST_F(CircuitPropagatorTest, ProofsCanBeEnabled)
{
  EXPECT_FALSE(d_cp.isProofEnabled());
  d_cp.enableProofs(d_env.getUserContext(), nullptr);
  EXPECT_TRUE(d_cp.isProofEnabled());
}

}  // namespace
}  // namespace tovra::internal::test
