// The clause conversion with proofs and the propositional proof manager,
// over a SAT solver that records what it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "context/cdlist.h"
#include "options/io_utils.h"
#include "proof/lazy_proof.h"
#include "proof/proof.h"
#include "proof/trust_proof_generator.h"
#include "prop/cnf_stream.h"
#include "prop/minisat/core/solver.h"
#include "prop/minisat/core/solver_types.h"
#include "prop/opt_clauses_manager.h"
#include "prop/prop_proof_manager.h"
#include "prop/sat_proof_manager.h"
#include "proof_test_fixture.h"
#include "prop_proof_fixture.h"
#include "../prop/recording_sat_solver.h"

namespace tovra::internal::test {
namespace {

class CnfProofsTest : public PropProofTest
{
 protected:
  CnfProofsTest()
  {
    makeEngines();
    d_cnf = std::make_unique<prop::CnfStream>(*d_env,
                                              &d_sat,
                                              &d_registrar,
                                              d_env->getUserContext(),
                                              prop::FormulaLitPolicy::MAP_ALL,
                                              "test");
    d_assumptionList.emplace(d_env->getUserContext());
    d_ppm = std::make_unique<prop::PropPfManager>(
        *d_env, nullptr, *d_cnf, *d_assumptionList);
  }
  ~CnfProofsTest() override
  {
    d_ppm.reset();
    d_cnf.reset();
    d_assumptionList.reset();
  }

  void assertInput(Node n, bool negated = false, ProofGenerator* pg = nullptr)
  {
    d_ppm->convertAndAssert(
        theory::InferenceId::INPUT, n, negated, false, true, pg);
  }

  /** The proof of fact in the CNF proof, printed without let binding. */
  std::string proofOf(const Node& fact)
  {
    std::stringstream ss;
    options::ioutils::applyDagThresh(ss, 0);
    ss << *d_ppm->getCnfProof()->getProofFor(fact);
    return ss.str();
  }

  bool isInputClause(const Node& c)
  {
    std::vector<Node> cs = d_ppm->getInputClauses();
    return std::find(cs.begin(), cs.end(), c) != cs.end();
  }
  bool isLemmaClause(const Node& c)
  {
    std::vector<Node> cs = d_ppm->getLemmaClauses();
    return std::find(cs.begin(), cs.end(), c) != cs.end();
  }

  RecordingSatSolver d_sat;
  RecordingRegistrar d_registrar;
  std::optional<context::CDList<Node>> d_assumptionList;
  std::unique_ptr<prop::CnfStream> d_cnf;
  std::unique_ptr<prop::PropPfManager> d_ppm;
  Node d_x = d_vars[0];
  Node d_y = d_vars[1];
  Node d_z = d_vars[2];
};

TEST_F(CnfProofsTest, EliminationStepsOfAssertedFormulas)
{
  Node xy = mkAnd(d_x, d_y);
  assertInput(xy);
  EXPECT_EQ(proofOf(d_x), "(AND_ELIM (ASSUME :args ((and x0 x1))) :args (0))");
  EXPECT_EQ(proofOf(d_y), "(AND_ELIM (ASSUME :args ((and x0 x1))) :args (1))");
  EXPECT_TRUE(isInputClause(d_x) && isInputClause(d_y));
  // No literal for the conjunction itself.
  EXPECT_FALSE(d_cnf->hasLiteral(xy));
  Node nnz = mkNot(mkNot(d_z));
  assertInput(nnz);
  EXPECT_EQ(proofOf(d_z),
            "(NOT_NOT_ELIM (ASSUME :args ((not (not x2)))))");
  Node ab = mkOr(d_vars[3], d_vars[4]);
  assertInput(ab, true);
  EXPECT_EQ(proofOf(mkNot(d_vars[3])),
            "(NOT_OR_ELIM (ASSUME :args ((not (or x3 x4)))) :args (0))");
}

TEST_F(CnfProofsTest, ClausesOfConnectives)
{
  Node iff = mkEq(d_x, d_y);
  assertInput(iff);
  Node c1 = mkOr(mkNot(d_x), d_y);
  EXPECT_NE(proofOf(c1).find("EQUIV_ELIM1"), std::string::npos);
  // An equality over an uninterpreted sort is an atom: one unit clause.
  size_t before = d_sat.d_clauses.size();
  assertInput(mkEq(d_a, d_b));
  EXPECT_EQ(d_sat.d_clauses.size(), before + 1);
  EXPECT_TRUE(isInputClause(mkEq(d_a, d_b)));
}

TEST_F(CnfProofsTest, DefinitionsOfSubformulasAreProvedOnce)
{
  Node xo = d_nm.mkNode(Kind::XOR, d_x, d_y);
  assertInput(mkOr(xo, d_z));
  size_t before = d_sat.d_clauses.size();
  assertInput(mkOr(xo, d_vars[3]));
  // The second conversion takes the literal of the shared XOR.
  EXPECT_EQ(d_sat.d_clauses.size(), before + 1);
  Node nxo = mkNot(xo);
  Node pos1 = d_nm.mkNode(Kind::OR, nxo, d_x, d_y);
  EXPECT_EQ(proofOf(pos1), "(CNF_XOR_POS1 :args ((xor x0 x1)))");
}

TEST_F(CnfProofsTest, DoubleNegationsOfDefinitionsAreNormalised)
{
  // The CNF_AND_NEG clause keeps the double negation; the registered
  // clause does not, and the normalisation is proved.
  Node conj = mkAnd(mkNot(d_x), d_y);
  assertInput(mkOr(conj, d_z));
  Node raw = d_nm.mkNode(Kind::OR, conj, mkNot(mkNot(d_x)), mkNot(d_y));
  EXPECT_EQ(proofOf(raw), "(CNF_AND_NEG :args ((and (not x0) x1)))");
  std::vector<Node> lits{conj, d_x, mkNot(d_y)};
  std::sort(lits.begin(), lits.end());
  Node norm = d_nm.mkOr(lits);
  EXPECT_TRUE(isInputClause(norm));
  std::shared_ptr<ProofNode> pn = d_ppm->getCnfProof()->getProofFor(norm);
  EXPECT_TRUE(pn->isClosed());
}

TEST_F(CnfProofsTest, DefinitionsOfRemovableLemmasStayPermanent)
{
  Node conj = mkAnd(d_x, d_y);
  d_ppm->convertAndAssert(theory::InferenceId::ARRAYS_EXT,
                          mkOr(conj, d_z),
                          false,
                          true,
                          false,
                          nullptr);
  size_t removable = 0;
  for (const RecordingSatSolver::Entry& e : d_sat.d_clauses)
  {
    removable += e.d_removable ? 1 : 0;
  }
  // Only the clause of the lemma itself may be deleted.
  EXPECT_EQ(removable, 1u);
  std::vector<Node> lits{conj, d_z};
  std::sort(lits.begin(), lits.end());
  EXPECT_TRUE(isLemmaClause(d_nm.mkOr(lits)));
}

TEST_F(CnfProofsTest, EnsureLiteralDefinesLemmaClauses)
{
  Node conj = mkAnd(d_x, d_y);
  size_t before = d_sat.d_clauses.size();
  d_ppm->ensureLiteral(mkNot(conj));
  // Three definitional clauses, no assertion; outside a conversion they
  // are lemma clauses.
  EXPECT_EQ(d_sat.d_clauses.size(), before + 3);
  Node neg = d_nm.mkNode(Kind::OR, conj, mkNot(d_x), mkNot(d_y));
  std::vector<Node> lits(neg.begin(), neg.end());
  std::sort(lits.begin(), lits.end());
  EXPECT_TRUE(isLemmaClause(d_nm.mkOr(lits)));
  EXPECT_FALSE(isInputClause(d_nm.mkOr(lits)));
  prop::SatLiteral l = d_cnf->getLiteral(conj);
  EXPECT_EQ(d_cnf->getNode(l), conj);
  EXPECT_EQ(d_cnf->getNode(~l), mkNot(conj));
  // A variable gets a literal only.
  before = d_sat.d_clauses.size();
  d_ppm->ensureLiteral(d_vars[5]);
  EXPECT_EQ(d_sat.d_clauses.size(), before);
  EXPECT_TRUE(d_cnf->hasLiteral(d_vars[5]));
}

TEST_F(CnfProofsTest, GeneratorsOfAssertedFormulas)
{
  TrustProofGenerator g1(*d_env, TrustId::SUBS_EQ, {});
  TrustProofGenerator g2(*d_env, TrustId::SUBS_MAP, {});
  Node nx = mkNot(d_x);
  assertInput(nx, true, &g1);
  assertInput(nx, true, &g2);
  // Negated (not x): the generator proves (not (not x)); the first stays.
  EXPECT_EQ(proofOf(d_x),
            "(NOT_NOT_ELIM (TRUST :args (SUBS_EQ (not (not x0)))))");
}

TEST_F(CnfProofsTest, ExplainedPropagations)
{
  TrustProofGenerator g(*d_env, TrustId::THEORY_LEMMA, {});
  Node l = d_vars[5];
  d_ppm->notifyExplainedPropagation(
      TrustNode::mkTrustPropExp(l, d_x, &g));
  Node single = mkOr(mkNot(d_x), l);
  Node reg = d_ppm->getLastExplainedPropagation();
  EXPECT_EQ(std::set<Node>(reg.begin(), reg.end()),
            std::set<Node>(single.begin(), single.end()));
  EXPECT_EQ(proofOf(single).substr(0, 14), "(IMPLIES_ELIM ");
  // A conjunction: resolved against CNF_AND_NEG, literals in node order.
  Node exp = mkAnd(d_y, d_z);
  d_ppm->notifyExplainedPropagation(TrustNode::mkTrustPropExp(l, exp, &g));
  Node last = d_ppm->getLastExplainedPropagation();
  EXPECT_EQ(last.getNumChildren(), 3u);
  EXPECT_TRUE(isLemmaClause(last));
  EXPECT_TRUE(d_ppm->getCnfProof()->getProofFor(last)->isClosed());
  // Without a generator: a trusted theory lemma.
  Node l2 = d_vars[6];
  d_ppm->notifyExplainedPropagation(TrustNode::mkTrustPropExp(l2, d_x));
  Node unproven = mkOr(mkNot(d_x), l2);
  EXPECT_EQ(proofOf(unproven), "(TRUST :args (THEORY_LEMMA (or (not x0) x6)))");
  d_ppm->resetLastExplainedPropagation();
  EXPECT_TRUE(d_ppm->getLastExplainedPropagation().isNull());
}

TEST_F(CnfProofsTest, NormalisedRegistrationAndLemmaIds)
{
  Node rep = d_nm.mkNode(Kind::OR, d_x, d_y, d_x);
  Node c = d_ppm->normalizeAndRegister(rep, false, true);
  EXPECT_EQ(c.getNumChildren(), 2u);
  EXPECT_TRUE(isLemmaClause(c));
  uint64_t ts = 7;
  EXPECT_EQ(d_ppm->getInferenceIdFor(d_z, ts), theory::InferenceId::NONE);
  EXPECT_EQ(ts, 7u);
  // Without the output tag no lemma identifiers are kept.
  EXPECT_EQ(d_ppm->getInferenceIdFor(c, ts), theory::InferenceId::NONE);
}


TEST_F(CnfProofsTest, ResolutionChainOfAConflictAnalysis)
{
  // The conflict clause (not x or not y), with y assigned by the reason
  // clause (y or not z): the learned clause (not x or not z) gets one step
  // resolving the two on y.
  // Clause formulas list their literals in node order.
  auto clauseOf = [&](std::vector<Node> lits) {
    std::sort(lits.begin(), lits.end());
    return d_nm.mkOr(lits);
  };
  Node conflict = clauseOf({mkNot(d_x), mkNot(d_y)});
  Node reason = clauseOf({d_y, mkNot(d_z)});
  assertInput(conflict);
  assertInput(reason);
  // A solver that assigns nothing, for the reasons of the literals.
  Minisat::Solver solver(
      *d_env, nullptr, d_env->getContext(), nullptr, false, std::cout);
  prop::SatLiteral lx = d_cnf->getLiteral(d_x);
  prop::SatLiteral ly = d_cnf->getLiteral(d_y);
  prop::SatLiteral lz = d_cnf->getLiteral(d_z);
  prop::SatVariable maxVar =
      std::max({lx.variable(), ly.variable(), lz.variable()});
  while (static_cast<prop::SatVariable>(solver.nVars()) <= maxVar)
  {
    solver.newVar();
  }
  prop::SatProofManager spm(*d_env, &solver, d_cnf.get(), d_ppm.get());
  spm.registerSatAssumptions({conflict, reason});
  Minisat::ClauseAllocator ca(1024);
  auto clause = [&](std::vector<prop::SatLiteral> lits) {
    Minisat::vec<Minisat::Lit> ps;
    for (const prop::SatLiteral& l : lits)
    {
      ps.push(Minisat::toMinisatLit(l));
    }
    return ca.alloc(0, ps);
  };
  Minisat::CRef cc = clause({~lx, ~ly});
  Minisat::CRef rc = clause({ly, ~lz});
  Minisat::CRef lc = clause({~lx, ~lz});
  spm.startResChain(ca[cc]);
  spm.addResolutionStep(ca[rc], Minisat::toMinisatLit(ly));
  spm.endResChain(ca[lc]);
  // The learned clause, refuted by x and z, which stay assumptions.
  spm.finalizeProof(ca[lc], false);
  std::shared_ptr<ProofNode> pf = spm.getProof();
  ASSERT_EQ(pf->getResult(), d_nm.mkConst(false));
  ASSERT_EQ(pf->getRule(), ProofRule::CHAIN_M_RESOLUTION);
  Node learned = clauseOf({mkNot(d_x), mkNot(d_z)});
  std::shared_ptr<ProofNode> step = pf->getChildren()[0];
  EXPECT_EQ(step->getResult(), learned);
  EXPECT_EQ(step->getRule(), ProofRule::CHAIN_M_RESOLUTION);
  ASSERT_EQ(step->getChildren().size(), 2u);
  EXPECT_EQ(step->getChildren()[0]->getResult(), conflict);
  EXPECT_EQ(step->getChildren()[1]->getResult(), reason);
  Node f = d_nm.mkConst(false);
  EXPECT_EQ(step->getArguments(),
            (std::vector<Node>{learned,
                               d_nm.mkNode(Kind::SEXPR, f),
                               d_nm.mkNode(Kind::SEXPR, d_y)}));
  std::vector<Node> fa;
  expr::getFreeAssumptions(pf.get(), fa);
  EXPECT_EQ(std::set<Node>(fa.begin(), fa.end()),
            (std::set<Node>{conflict, reason, d_x, d_z}));
}

using OptimizedClausesManagerTest = ProofEnvTest;

TEST_F(OptimizedClausesManagerTest, PopsPutBackTheProofsOfLowerLevels)
{
  NodeManager& nm = d_nm;
  ProofNodeManager& pnm = *d_pnm;
  Env& env = d_env;
  context::Context ctx;
  CDProof target(env, &ctx);
  std::map<int, std::vector<std::shared_ptr<ProofNode>>> saved;
  prop::OptimizedClausesManager ocm(&ctx, &target, saved);
  context::CDHashSet<Node> formulas(&ctx);
  std::map<int, std::vector<Node>> formulaLevels;
  prop::OptimizedClausesManager noSet(&ctx, &target, saved);
  ocm.trackNodeHashSet(&formulas, &formulaLevels);
  std::vector<Node> facts;
  std::vector<std::shared_ptr<ProofNode>> pfs;
  for (int i = 1; i <= 3; ++i)
  {
    facts.push_back(nm.mkVar("p" + std::to_string(i), nm.booleanType()));
    pfs.push_back(pnm.mkTrustedNode(TrustId::NONE, {}, {}, facts.back()));
  }
  // Level 3 derives all three; they belong to levels 1, 2 and 3.
  ctx.push();
  ctx.push();
  ctx.push();
  ASSERT_EQ(ctx.getLevel(), 3);
  for (int i = 0; i < 3; ++i)
  {
    target.addProof(pfs[i], CDPOverwrite::ASSUME_ONLY, false);
    saved[i + 1].push_back(pfs[i]);
    formulaLevels[i + 1].push_back(facts[i]);
    formulas.insert(facts[i]);
  }
  ctx.pop();
  EXPECT_TRUE(target.hasStep(facts[0]));
  EXPECT_TRUE(target.hasStep(facts[1]));
  EXPECT_FALSE(target.hasStep(facts[2]));
  EXPECT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved.count(3), 0u);
  EXPECT_TRUE(formulas.contains(facts[0]));
  EXPECT_TRUE(formulas.contains(facts[1]));
  EXPECT_FALSE(formulas.contains(facts[2]));
  EXPECT_EQ(formulaLevels.count(3), 0u);
  // A proof whose conclusion has its step still is not added again; the
  // next pop offers level 1 a second time.
  std::shared_ptr<ProofNode> before = target.getProofFor(facts[0]);
  ctx.pop();
  EXPECT_EQ(target.getProofFor(facts[0]), before);
  EXPECT_TRUE(target.hasStep(facts[0]));
  EXPECT_FALSE(target.hasStep(facts[1]));
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_TRUE(formulas.contains(facts[0]));
  EXPECT_FALSE(formulas.contains(facts[1]));
}

}  // namespace
}  // namespace tovra::internal::test
