#include "theory/booleans/proof_circuit_propagator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "booleans_test_fixture.h"
#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "theory/booleans/proof_checker.h"
#include "theory/rewriter.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using theory::booleans::BoolProofRuleChecker;
using theory::booleans::ProofCircuitPropagator;
using theory::booleans::ProofCircuitPropagatorBackward;
using theory::booleans::ProofCircuitPropagatorForward;
using Proof = std::shared_ptr<ProofNode>;

class ProofCircuitPropagatorTest : public ::testing::Test
{
 protected:
  ProofCircuitPropagatorTest()
      : d_stats(false, false, false),
        d_checker(d_stats, options::ProofCheckMode::Eager, 0, nullptr),
        d_rewriter(&d_nm),
        d_pnm(&d_nm, options::ProofCheckMode::Eager, &d_rewriter, &d_checker)
  {
    d_boolChecker.registerTo(&d_checker);
    d_symmChecker.registerTo(&d_checker);
  }

  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(k, children);
  }
  /** The sorted free assumptions of pf. */
  std::vector<Node> assumptions(const Proof& pf)
  {
    std::vector<Node> as;
    expr::getFreeAssumptions(pf.get(), as);
    std::sort(as.begin(), as.end());
    as.erase(std::unique(as.begin(), as.end()), as.end());
    return as;
  }
  std::vector<Node> sorted(std::vector<Node> ns)
  {
    std::sort(ns.begin(), ns.end());
    return ns;
  }

  NodeManager d_nm;
  StatisticsRegistry d_stats;
  ProofChecker d_checker;
  theory::Rewriter d_rewriter;
  ProofNodeManager d_pnm;
  BoolProofRuleChecker d_boolChecker{&d_nm};
  SymmTestChecker d_symmChecker{&d_nm};
  TypeNode d_bool = d_nm.booleanType();
  Node d_x = d_nm.mkVar("x", d_bool);
  Node d_y = d_nm.mkVar("y", d_bool);
  Node d_c = d_nm.mkVar("c", d_bool);
  Node d_nx = d_x.notNode();
  Node d_ny = d_y.notNode();
  ProofCircuitPropagator d_base{&d_nm, &d_pnm};
};

TEST_F(ProofCircuitPropagatorTest, BuildingBlocks)
{
  Node m = d_nm.mkVar("m", d_bool);
  Node nm = m.notNode();
  // A negative literal with polarity true resolves on its atom.
  Proof clause = d_base.assume(mk(kind::OR, {nm, d_y}));
  Proof r = d_base.mkResolution(clause, nm, true);
  EXPECT_EQ(r->getResult(), d_y);
  EXPECT_EQ(r->getChildren()[1]->getResult(), m);
  EXPECT_EQ(r->getArguments(), (std::vector<Node>{d_nm.mkConst(false), m}));
  // mkNot removes one double negation, and only one.
  Proof nnn = d_base.assume(nm.notNode().notNode());
  EXPECT_EQ(d_base.mkNot(nnn)->getResult(), nm);
  Proof single = d_base.assume(nm);
  EXPECT_EQ(d_base.mkNot(single), single);
  Proof plain = d_base.assume(m);
  EXPECT_EQ(d_base.mkNot(plain), plain);
  // CONTRA takes the formula first, whichever order it is given.
  Proof f = d_base.assume(nm);
  Proof nf = d_base.assume(nm.notNode());
  for (const Proof& pf : {d_base.conflict(f, nf), d_base.conflict(nf, f)})
  {
    EXPECT_EQ(pf->getResult(), d_nm.mkConst(false));
    EXPECT_EQ(pf->getChildren()[0]->getResult(), nm);
  }
  Proof chain = d_base.mkCResolution(
      d_base.assume(mk(kind::OR, {d_x, d_ny, d_c})),
      {d_x, d_ny},
      std::vector<bool>{true, true});
  EXPECT_EQ(chain->getResult(), d_c);
  EXPECT_EQ(chain->getArguments()[1],
            d_nm.mkNode(kind::SEXPR, std::vector<Node>{d_x, d_y}));
}

TEST_F(ProofCircuitPropagatorTest, StepsWithExplicitParents)
{
  Node conj = mk(kind::AND, {d_x, d_y, d_x});
  Node disj = mk(kind::OR, {d_x, d_ny, d_c});
  Node imp = d_x.impNode(d_y);
  Node eq = d_x.eqNode(d_y);
  Node x = d_x.xorNode(d_y);
  Node notnot = d_nx.notNode();
  TNode tconj = conj;
  TNode tdisj = disj;
  struct Case
  {
    Proof d_proof;
    Node d_conclusion;
    std::vector<Node> d_assumptions;
  };
  std::vector<Case> cases = {
      // A child equal to the holdout child elsewhere is resolved too.
      {d_base.andFalse(conj, tconj.begin() + 1),
       d_ny,
       {conj.notNode(), d_x}},
      {d_base.orTrue(disj, tdisj.begin() + 2), d_c, {disj, d_nx, d_y}},
      {d_base.Not(true, notnot), d_nx, {d_nx}},
      {d_base.Not(false, notnot), d_x, {notnot}},
      {d_base.impliesXFromY(imp), d_nx, {imp, d_ny}},
      {d_base.impliesYFromX(imp), d_y, {imp, d_x}},
      {d_base.eqXFromY(true, eq), d_x, {eq, d_y}},
      {d_base.eqXFromY(false, eq), d_nx, {eq, d_ny}},
      {d_base.eqYFromX(true, eq), d_y, {eq, d_x}},
      {d_base.eqYFromX(false, eq), d_ny, {eq, d_nx}},
      {d_base.neqXFromY(true, eq), d_nx, {eq.notNode(), d_y}},
      {d_base.neqXFromY(false, eq), d_x, {eq.notNode(), d_ny}},
      {d_base.neqYFromX(true, eq), d_ny, {eq.notNode(), d_x}},
      {d_base.neqYFromX(false, eq), d_y, {eq.notNode(), d_nx}},
      {d_base.xorXFromY(false, true, x), d_nx, {x, d_y}},
      {d_base.xorXFromY(false, false, x), d_x, {x, d_ny}},
      {d_base.xorXFromY(true, true, x), d_x, {x.notNode(), d_y}},
      {d_base.xorXFromY(true, false, x), d_nx, {x.notNode(), d_ny}},
      {d_base.xorYFromX(false, true, x), d_ny, {x, d_x}},
      {d_base.xorYFromX(false, false, x), d_y, {x, d_nx}},
      {d_base.xorYFromX(true, true, x), d_y, {x.notNode(), d_x}},
      {d_base.xorYFromX(true, false, x), d_ny, {x.notNode(), d_nx}},
  };
  for (size_t i = 0; i < cases.size(); ++i)
  {
    SCOPED_TRACE(i);
    ASSERT_NE(cases[i].d_proof, nullptr);
    EXPECT_EQ(cases[i].d_proof->getResult(), cases[i].d_conclusion);
    EXPECT_EQ(assumptions(cases[i].d_proof), sorted(cases[i].d_assumptions));
  }
  // y true: symmetry first, then EQ_RESOLVE.
  Proof pf = d_base.eqXFromY(true, eq);
  EXPECT_EQ(pf->getRule(), ProofRule::EQ_RESOLVE);
  EXPECT_EQ(pf->getChildren()[1]->getRule(), ProofRule::SYMM);
  EXPECT_EQ(d_base.eqYFromX(true, eq)->getChildren()[1]->getRule(),
            ProofRule::ASSUME);
}

TEST_F(ProofCircuitPropagatorTest, BackwardSteps)
{
  Node conj = mk(kind::AND, {d_x, d_ny});
  Node disj = mk(kind::OR, {d_x, d_ny});
  Node ite = mk(kind::ITE, {d_c, d_x, d_y});
  Node imp = d_x.impNode(d_ny);
  TNode tconj = conj;
  TNode tdisj = disj;
  ProofCircuitPropagatorBackward andT(&d_nm, &d_pnm, conj, true);
  ProofCircuitPropagatorBackward orF(&d_nm, &d_pnm, disj, false);
  ProofCircuitPropagatorBackward iteT(&d_nm, &d_pnm, ite, true);
  ProofCircuitPropagatorBackward iteF(&d_nm, &d_pnm, ite, false);
  ProofCircuitPropagatorBackward impF(&d_nm, &d_pnm, imp, false);
  Node nc = d_c.notNode();
  struct Case
  {
    Proof d_proof;
    Node d_conclusion;
    std::vector<Node> d_assumptions;
  };
  std::vector<Case> cases = {
      {andT.andTrue(tconj.begin() + 1), d_ny, {conj}},
      {orF.orFalse(tdisj.begin()), d_nx, {disj.notNode()}},
      {orF.orFalse(tdisj.begin() + 1), d_y, {disj.notNode()}},
      {iteT.iteC(true), d_x, {ite, d_c}},
      {iteT.iteC(false), d_y, {ite, nc}},
      {iteF.iteC(true), d_nx, {ite.notNode(), d_c}},
      {iteF.iteC(false), d_ny, {ite.notNode(), nc}},
      {iteT.iteIsCase(0), nc, {ite, d_nx}},
      {iteT.iteIsCase(1), d_c, {ite, d_ny}},
      {iteT.iteIsCase(7), d_c, {ite, d_ny}},
      {iteF.iteIsCase(0), nc, {ite.notNode(), d_x}},
      {iteF.iteIsCase(1), d_c, {ite.notNode(), d_y}},
      {impF.impliesNegX(), d_x, {imp.notNode()}},
      {impF.impliesNegY(), d_y, {imp.notNode()}},
  };
  for (size_t i = 0; i < cases.size(); ++i)
  {
    SCOPED_TRACE(i);
    ASSERT_NE(cases[i].d_proof, nullptr);
    EXPECT_EQ(cases[i].d_proof->getResult(), cases[i].d_conclusion);
    EXPECT_EQ(assumptions(cases[i].d_proof), sorted(cases[i].d_assumptions));
  }
  // No double negation is removed after a case split on a negated
  // condition.
  Node negIte = mk(kind::ITE, {nc, d_x, d_y});
  ProofCircuitPropagatorBackward negT(&d_nm, &d_pnm, negIte, true);
  EXPECT_EQ(negT.iteIsCase(0)->getResult(), nc.notNode());
  EXPECT_EQ(negT.iteIsCase(1)->getResult(), nc);
}

TEST_F(ProofCircuitPropagatorTest, ForwardSteps)
{
  Node conj = mk(kind::AND, {d_y, d_x, d_x});
  Node disj = mk(kind::OR, {d_ny, d_x});
  Node ite = mk(kind::ITE, {d_c, d_x, d_y});
  Node imp = d_x.impNode(d_y);
  Node eq = d_x.eqNode(d_y);
  Node x = d_x.xorNode(d_y);
  auto fwd = [&](const Node& child, const Node& parent) {
    return ProofCircuitPropagatorForward(&d_nm, &d_pnm, child, parent);
  };
  Node nc = d_c.notNode();
  struct Case
  {
    Proof d_proof;
    Node d_conclusion;
    std::vector<Node> d_assumptions;
  };
  std::vector<Case> cases = {
      {fwd(d_x, conj).andAllTrue(), conj, {d_y, d_x}},
      {fwd(d_x, conj).andOneFalse(), conj.notNode(), {d_nx}},
      {fwd(d_x, disj).orOneTrue(), disj, {d_x}},
      {fwd(d_x, disj).orFalse(), disj.notNode(), {d_y, d_nx}},
      {fwd(d_c, ite).iteEvalThen(false), ite.notNode(), {d_c, d_nx}},
      {fwd(d_c, ite).iteEvalThen(true), ite, {d_c, d_x}},
      {fwd(d_c, ite).iteEvalElse(false), ite.notNode(), {nc, d_ny}},
      {fwd(d_c, ite).iteEvalElse(true), ite, {nc, d_y}},
      {fwd(d_x, eq).eqEval(false, false), eq, {d_nx, d_ny}},
      {fwd(d_x, eq).eqEval(true, true), eq, {d_x, d_y}},
      {fwd(d_x, eq).eqEval(true, false), eq.notNode(), {d_x, d_ny}},
      {fwd(d_x, eq).eqEval(false, true), eq.notNode(), {d_nx, d_y}},
      {fwd(d_x, imp).impliesEval(false, true), imp, {d_nx}},
      {fwd(d_x, imp).impliesEval(true, true), imp, {d_y}},
      {fwd(d_x, imp).impliesEval(true, false), imp.notNode(), {d_x, d_ny}},
      {fwd(d_x, x).xorEval(false, false), x.notNode(), {d_nx, d_ny}},
      {fwd(d_x, x).xorEval(true, true), x.notNode(), {d_x, d_y}},
      {fwd(d_x, x).xorEval(true, false), x, {d_x, d_ny}},
      {fwd(d_x, x).xorEval(false, true), x, {d_nx, d_y}},
  };
  for (size_t i = 0; i < cases.size(); ++i)
  {
    SCOPED_TRACE(i);
    ASSERT_NE(cases[i].d_proof, nullptr);
    EXPECT_EQ(cases[i].d_proof->getResult(), cases[i].d_conclusion);
    EXPECT_EQ(assumptions(cases[i].d_proof), sorted(cases[i].d_assumptions));
  }
  // The first position of the child is the index argument.
  Proof pf = fwd(d_x, conj).andOneFalse();
  EXPECT_EQ(pf->getChildren()[0]->getArguments()[1],
            d_nm.mkConstInt(Rational(1)));
}

TEST_F(ProofCircuitPropagatorTest, WithoutProofsNothingIsBuilt)
{
  Node conj = mk(kind::AND, {d_x, d_y});
  Node ite = mk(kind::ITE, {d_c, d_x, d_y});
  Node eq = d_x.eqNode(d_y);
  Node notnot = d_nx.notNode();
  TNode tconj = conj;
  size_t before = d_nm.poolSize();
  ProofCircuitPropagator base(&d_nm, nullptr);
  ProofCircuitPropagatorBackward back(&d_nm, nullptr, ite, true);
  ProofCircuitPropagatorForward fwd(&d_nm, nullptr, d_x, conj);
  EXPECT_TRUE(base.disabled());
  std::vector<Proof> proofs = {
      base.andFalse(conj, tconj.begin()),
      base.orTrue(conj, tconj.begin()),
      base.Not(true, notnot),
      base.impliesXFromY(eq),
      base.impliesYFromX(eq),
      base.eqXFromY(true, eq),
      base.eqYFromX(false, eq),
      base.neqXFromY(true, eq),
      base.neqYFromX(false, eq),
      base.xorXFromY(true, true, eq),
      base.xorYFromX(false, false, eq),
      back.andTrue(tconj.begin()),
      back.orFalse(tconj.begin()),
      back.iteC(true),
      back.iteIsCase(0),
      back.impliesNegX(),
      back.impliesNegY(),
      fwd.andAllTrue(),
      fwd.andOneFalse(),
      fwd.orOneTrue(),
      fwd.orFalse(),
      fwd.iteEvalThen(true),
      fwd.iteEvalElse(false),
      fwd.eqEval(true, true),
      fwd.impliesEval(false, false),
      fwd.xorEval(true, false),
  };
  for (const Proof& pf : proofs)
  {
    EXPECT_EQ(pf, nullptr);
  }
  EXPECT_EQ(d_nm.poolSize(), before);
}

}  // namespace
}  // namespace tovra::internal::test
