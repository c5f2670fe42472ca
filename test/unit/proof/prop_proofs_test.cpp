#include <gtest/gtest.h>

#include <malloc.h>

#include <random>
#include <set>

#include "../small_stack.h"
#include "context/cdlist.h"
#include "options/option_exception.h"
#include "options/options_public.h"
#include "proof/trust_id.h"
#include "prop/sat_solver.h"
#include "prop/sat_solver_factory.h"
#include "prop_proof_fixture.h"
#include "tovra/tovra_enums.h"

namespace tovra::internal::test {
namespace {

using PropProofsTest = PropProofTest;

TEST_F(PropProofsTest, PureBooleanRefutation)
{
  makeEngines();
  Node x = d_vars[0];
  Node y = d_vars[1];
  Node z = d_vars[2];
  std::vector<Node> inputs{mkOr(x, y),
                           mkOr(mkNot(x), z),
                           mkOr(mkNot(y), z),
                           mkNot(z),
                           mkOr(d_vars[3], d_vars[4])};
  ASSERT_EQ(check(inputs).getStatus(), Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_EQ(core.size(), 4u);
  EXPECT_TRUE(isUnsat(core));
}

TEST_F(PropProofsTest, UninterpretedFunctionsRefutation)
{
  makeEngines();
  Node fa = mkApp(d_f, d_a);
  Node fb = mkApp(d_f, d_b);
  std::vector<Node> inputs{mkEq(d_a, d_b),
                           mkOr(mkNot(mkEq(fa, fb)), mkEq(d_c, d_d)),
                           mkNot(mkEq(d_c, d_d))};
  ASSERT_EQ(check(inputs).getStatus(), Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_EQ(core.size(), 3u);
  EXPECT_TRUE(isUnsat(core));
}

TEST_F(PropProofsTest, RefutationAtDecisionLevelZero)
{
  // (a or b), (not a or not c), c, not b: refuted by propagation alone.
  // Every literal the step of false resolves on is explained by the
  // clause that propagated it, until only the clauses remain.
  makeEngines();
  Node a = d_vars[0];
  Node b = d_vars[1];
  Node c = d_vars[2];
  Node ab = mkOr(a, b);
  Node nanc = mkOr(mkNot(a), mkNot(c));
  ASSERT_EQ(check({ab, nanc, c, mkNot(b)}).getStatus(), Result::UNSAT);
  std::shared_ptr<ProofNode> sat = d_propEngine->getProof(false);
  EXPECT_EQ(sat->getRule(), ProofRule::CHAIN_M_RESOLUTION);
  std::vector<Node> leaves;
  expr::getFreeAssumptions(sat.get(), leaves);
  // Clause formulas list their literals in node order.
  auto lits = [](const Node& cl) {
    return cl.getKind() == Kind::OR ? std::set<Node>(cl.begin(), cl.end())
                                    : std::set<Node>{cl};
  };
  std::set<std::set<Node>> clauses;
  for (const Node& l : leaves)
  {
    clauses.insert(lits(l));
  }
  EXPECT_EQ(clauses,
            (std::set<std::set<Node>>{
                lits(ab), lits(nanc), lits(c), lits(mkNot(b))}));
  std::vector<Node> core = checkRefutation();
  EXPECT_EQ(core.size(), 4u);
}

TEST_F(PropProofsTest, LearnedClausesOfASearch)
{
  // Three pigeons, two holes: no refutation without conflict analysis.
  makeEngines();
  std::vector<std::vector<Node>> in(3);
  for (size_t p = 0; p < 3; ++p)
  {
    for (size_t h = 0; h < 2; ++h)
    {
      in[p].push_back(d_nm.mkVar("in_" + std::to_string(p) + std::to_string(h),
                                 d_bool));
    }
  }
  std::vector<Node> inputs;
  for (size_t p = 0; p < 3; ++p)
  {
    inputs.push_back(mkOr(in[p][0], in[p][1]));
  }
  for (size_t h = 0; h < 2; ++h)
  {
    for (size_t p = 0; p < 3; ++p)
    {
      for (size_t q = p + 1; q < 3; ++q)
      {
        inputs.push_back(mkOr(mkNot(in[p][h]), mkNot(in[q][h])));
      }
    }
  }
  ASSERT_EQ(check(inputs).getStatus(), Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_TRUE(isUnsat(core));
  // The check of the whole proof leaves the leaves of the refutation.
  context::CDList<Node> assertions(d_env->getUserContext());
  for (const Node& n : inputs)
  {
    assertions.push_back(n);
  }
  d_propEngine->checkProof(&assertions);
  EXPECT_FALSE(
      d_propEngine->getProofLeaves(modes::ProofComponent::PREPROCESS).empty());
}

TEST_F(PropProofsTest, RandomUnsatisfiableFormulas)
{
  // Enough conflicts for minimised and removed clauses; every resolution
  // chain is checked as its step is built.
  std::mt19937 rng(11);
  size_t unsat = 0;
  for (int round = 0; round < 4; ++round)
  {
    reset();
    d_inputs.clear();
    makeEngines();
    std::vector<Node> xs;
    for (int i = 0; i < 100; ++i)
    {
      xs.push_back(d_nm.mkVar("v" + std::to_string(i), d_bool));
    }
    std::uniform_int_distribution<int> var(0, 99);
    std::vector<Node> inputs;
    for (int c = 0; c < 480; ++c)
    {
      std::vector<Node> lits;
      for (int k = 0; k < 3; ++k)
      {
        Node v = xs[var(rng)];
        lits.push_back(rng() % 2 == 0 ? v : mkNot(v));
      }
      inputs.push_back(d_nm.mkOr(lits));
    }
    if (check(inputs).getStatus() != Result::UNSAT)
    {
      continue;
    }
    ++unsat;
    std::vector<Node> core = checkRefutation();
    EXPECT_TRUE(isUnsat(core));
  }
  EXPECT_GT(unsat, 0u);
}

TEST_F(PropProofsTest, ProofsAfterPushAndPop)
{
  makeEngines();
  Node x = d_vars[0];
  Node y = d_vars[1];
  ASSERT_EQ(check({mkOr(x, y)}).getStatus(), Result::SAT);
  for (int round = 0; round < 3; ++round)
  {
    push();
    ASSERT_EQ(check({mkNot(x), mkNot(y)}).getStatus(), Result::UNSAT);
    EXPECT_EQ(checkRefutation().size(), 3u);
    pop();
    push();
    ASSERT_EQ(check({mkNot(x)}).getStatus(), Result::SAT);
    pop();
  }
  // Assumptions of one check, then a conflict in the theories.
  push();
  Node fa = mkApp(d_f, d_a);
  Node fb = mkApp(d_f, d_b);
  ASSERT_EQ(check({mkEq(d_a, d_b), mkNot(mkEq(fa, fb))}).getStatus(),
            Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_EQ(core.size(), 2u);
  EXPECT_TRUE(isUnsat(core));
  pop();
}

TEST_F(PropProofsTest, ManyPushesAndPopsKeepMemoryFlat)
{
  // A satisfiable formula that takes conflicts to solve, asserted at the
  // bottom: its learned clauses belong below the levels pushed later, and
  // their proofs are kept for every pop.
  makeEngines();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> var(0, 39);
  std::vector<Node> xs;
  for (int i = 0; i < 40; ++i)
  {
    xs.push_back(d_nm.mkVar("r" + std::to_string(i), d_bool));
  }
  std::vector<Node> inputs;
  for (int c = 0; c < 160; ++c)
  {
    std::vector<Node> lits;
    for (int k = 0; k < 3; ++k)
    {
      Node v = xs[var(rng)];
      lits.push_back(rng() % 2 == 0 ? v : mkNot(v));
    }
    inputs.push_back(d_nm.mkOr(lits));
  }
  std::unordered_map<size_t, Node> skolemMap;
  d_propEngine->assertInputFormulas(inputs, skolemMap);
  push();
  push();
  ASSERT_EQ(d_propEngine->checkSat().getStatus(), Result::SAT);
  auto rounds = [this](int n) {
    for (int i = 0; i < n; ++i)
    {
      push();
      pop();
    }
  };
  rounds(100);
  size_t before = mallinfo2().uordblks;
  rounds(10000);
  size_t after = mallinfo2().uordblks;
  EXPECT_LT(after, before + 256 * 1024);
}

TEST_F(PropProofsTest, LongImplicationChainsOnASmallStack)
{
  // c0, c0 => c1, ..., c(n-1) => cn, not cn: the refutation explains every
  // literal of the chain; neither the search, the explanations nor the
  // proof's construction and checking grow the stack with the chain.
  makeEngines();
  const size_t n = 20000;
  std::vector<Node> cs;
  for (size_t i = 0; i <= n; ++i)
  {
    cs.push_back(d_nm.mkVar("c" + std::to_string(i), d_bool));
  }
  std::vector<Node> inputs{cs[0], mkNot(cs[n])};
  for (size_t i = 0; i < n; ++i)
  {
    inputs.push_back(mkOr(mkNot(cs[i]), cs[i + 1]));
  }
  runOnSmallStack([&]() {
    ASSERT_EQ(check(inputs).getStatus(), Result::UNSAT);
    std::vector<Node> core = checkRefutation();
    EXPECT_EQ(core.size(), inputs.size());
  });
}

TEST_F(PropProofsTest, DistinctConflicts)
{
  // Above five children a distinct is not expanded by the rewriter.
  makeEngines();
  std::vector<Node> xs;
  for (int i = 0; i < 6; ++i)
  {
    xs.push_back(d_nm.mkVar("u" + std::to_string(i), d_u));
  }
  Node dist = d_nm.mkNode(Kind::DISTINCT, xs);
  ASSERT_EQ(check({dist, mkEq(xs[1], xs[4])}).getStatus(), Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_EQ(core.size(), 2u);
}

TEST_F(PropProofsTest, TermIfThenElses)
{
  // Preprocessing lifts the term if-then-else out with a proof of each
  // rewrite and of the skolem's defining lemma.
  makeEngines();
  Node x = d_vars[0];
  Node ite = d_nm.mkNode(Kind::ITE, x, d_b, d_c);
  std::vector<Node> inputs{mkEq(d_a, ite),
                           mkNot(mkEq(d_a, d_b)),
                           mkNot(mkEq(d_a, d_c)),
                           mkEq(mkApp(d_f, ite), d_d)};
  std::vector<Node> preprocessed;
  std::vector<theory::SkolemLemma> lemmas;
  for (const Node& n : inputs)
  {
    TrustNode trn = d_propEngine->preprocess(n, lemmas);
    if (trn.isNull())
    {
      preprocessed.push_back(n);
      continue;
    }
    ASSERT_NE(trn.getGenerator(), nullptr);
    std::shared_ptr<ProofNode> pf =
        trn.getGenerator()->getProofFor(trn.getProven());
    EXPECT_EQ(pf->getResult(), trn.getProven());
    EXPECT_TRUE(pf->isClosed());
    preprocessed.push_back(trn.getNode());
  }
  ASSERT_EQ(lemmas.size(), 1u);
  ASSERT_NE(lemmas[0].d_lemma.getGenerator(), nullptr);
  EXPECT_TRUE(lemmas[0]
                  .d_lemma.getGenerator()
                  ->getProofFor(lemmas[0].getProven())
                  ->isClosed());
  std::unordered_map<size_t, Node> skolemMap{
      {preprocessed.size(), lemmas[0].d_skolem}};
  preprocessed.push_back(lemmas[0].getProven());
  d_propEngine->assertInputFormulas(preprocessed, skolemMap);
  d_inputs = preprocessed;
  ASSERT_EQ(d_propEngine->checkSat().getStatus(), Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_TRUE(isUnsat(core));
}

TEST_F(PropProofsTest, TheoryLemmasWithoutTheoryProofsAreTrusted)
{
  makeEngines(options::ProofMode::SatProof);
  Node fa = mkApp(d_f, d_a);
  Node fb = mkApp(d_f, d_b);
  ASSERT_EQ(
      check({mkEq(d_a, d_b), mkNot(mkEq(fa, fb)), mkOr(d_vars[0], d_vars[1])})
          .getStatus(),
      Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_EQ(core.size(), 2u);
  std::vector<std::shared_ptr<ProofNode>> trusted;
  expr::getSubproofRule(d_propEngine->getProof(true), ProofRule::TRUST, trusted);
  ASSERT_FALSE(trusted.empty());
  TrustId tid;
  ASSERT_TRUE(getTrustId(trusted[0]->getArguments()[0], tid));
  EXPECT_EQ(tid, TrustId::THEORY_LEMMA);
}

TEST_F(PropProofsTest, UnsatCoresFromTheRefutation)
{
  opts().write_smt().unsatCoresMode = options::UnsatCoresMode::SatProof;
  makeEngines();
  Node fa = mkApp(d_f, d_a);
  Node fb = mkApp(d_f, d_b);
  std::vector<Node> inputs{mkEq(d_a, d_b),
                           mkOr(d_vars[0], d_vars[1]),
                           mkNot(mkEq(fa, fb))};
  ASSERT_EQ(check(inputs).getStatus(), Result::UNSAT);
  std::vector<Node> core;
  d_propEngine->getUnsatCore(core);
  EXPECT_EQ(std::set<Node>(core.begin(), core.end()),
            (std::set<Node>{inputs[0], inputs[2]}));
  // The congruence lemma is the one theory lemma of the refutation.
  std::vector<Node> lemmas = d_propEngine->getUnsatCoreLemmas();
  EXPECT_EQ(lemmas.size(), 1u);
}

TEST_F(PropProofsTest, RefutationUnderAssumptions)
{
  // The assumptions of a check are inputs of a level pushed for it (with
  // proofs, unsat cores come from the refutation, never from assumptions
  // of the SAT solver): each refutation rests on the assertions and on the
  // assumptions of its own check.
  opts().write_smt().unsatCoresMode = options::UnsatCoresMode::SatProof;
  makeEngines();
  Node x = d_vars[0];
  Node y = d_vars[1];
  Node fa = mkApp(d_f, d_a);
  Node fb = mkApp(d_f, d_b);
  ASSERT_EQ(check({mkOr(x, y), mkEq(d_a, d_b)}).getStatus(), Result::SAT);
  push();
  ASSERT_EQ(check({mkNot(x), mkNot(y)}).getStatus(), Result::UNSAT);
  std::vector<Node> core = checkRefutation();
  EXPECT_EQ(std::set<Node>(core.begin(), core.end()),
            (std::set<Node>{mkOr(x, y), mkNot(x), mkNot(y)}));
  pop();
  push();
  ASSERT_EQ(check({mkNot(mkEq(fa, fb))}).getStatus(), Result::UNSAT);
  core = checkRefutation();
  EXPECT_EQ(std::set<Node>(core.begin(), core.end()),
            (std::set<Node>{mkEq(d_a, d_b), mkNot(mkEq(fa, fb))}));
  std::vector<Node> satCore;
  d_propEngine->getUnsatCore(satCore);
  EXPECT_EQ(std::set<Node>(satCore.begin(), satCore.end()),
            std::set<Node>(core.begin(), core.end()));
  pop();
  ASSERT_EQ(check({}).getStatus(), Result::SAT);
}

TEST_F(PropProofsTest, CadicalGivesNoProofs)
{
  // The CDCL(T) mode over CaDiCaL is refused, so no option ever asks it
  // for a proof; it has none to give.
  Options o;
  EXPECT_THROW(options::set(o, "sat-solver", "cadical"), OptionException);
  makeEngines();
  std::unique_ptr<prop::CDCLTSatSolver> cadical(
      prop::SatSolverFactory::createCadicalCDCLT(
          *d_env, d_env->getStatisticsRegistry(), d_env->getResourceManager(),
          ""));
  EXPECT_EQ(cadical->getProof(), nullptr);
}

}  // namespace
}  // namespace tovra::internal::test
