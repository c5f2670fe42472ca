// The CNF stream over a SAT solver that records what it receives: the
// literals and clauses of each connective, their removability, and what
// the registrar hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/cnf_stream.h"
#include "prop/sat_solver.h"
#include "recording_sat_solver.h"
#include "smt/env.h"
#include "util/exception.h"

namespace tovra::internal::test {

class CnfStreamTest : public ::testing::Test
{
 protected:
  CnfStreamTest()
      : d_u(d_nm.mkSort("U")),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_p(d_nm.mkVar("p", d_nm.booleanType())),
        d_q(d_nm.mkVar("q", d_nm.booleanType())),
        d_r(d_nm.mkVar("r", d_nm.booleanType())),
        d_s(d_nm.mkVar("s", d_nm.booleanType()))
  {
    d_env = std::make_unique<Env>(&d_nm, &d_opts);
    d_env->finishInit(nullptr);
    d_cnf = std::make_unique<prop::CnfStream>(*d_env,
                                              &d_sat,
                                              &d_registrar,
                                              d_env->getUserContext(),
                                              prop::FormulaLitPolicy::MAP_ALL,
                                              "test");
  }
  ~CnfStreamTest() override
  {
    d_env->getUserContext()->popto(0);
    d_cnf.reset();
  }

  SatLiteral lit(TNode n) { return d_cnf->getLiteral(n); }
  Node mkAnd(Node a, Node b) { return d_nm.mkNode(kind::AND, a, b); }
  Node mkOr(Node a, Node b) { return d_nm.mkNode(kind::OR, a, b); }
  Node mkNot(Node a) { return d_nm.mkNode(kind::NOT, a); }

  NodeManager d_nm;
  Options d_opts;
  TypeNode d_u;
  Node d_a, d_b, d_p, d_q, d_r, d_s;
  std::unique_ptr<Env> d_env;
  RecordingSatSolver d_sat;
  RecordingRegistrar d_registrar;
  std::unique_ptr<prop::CnfStream> d_cnf;
};

TEST_F(CnfStreamTest, clauseLevelStructureNeedsNoTseitinVariable)
{
  d_cnf->convertAndAssert(mkAnd(d_p, mkOr(d_q, d_r)), false, false);
  ASSERT_EQ(d_sat.d_clauses.size(), 2u);
  EXPECT_EQ(d_sat.d_clauses[0].d_clause, SatClause{lit(d_p)});
  EXPECT_EQ(d_sat.d_clauses[1].d_clause, (SatClause{lit(d_q), lit(d_r)}));
  // p, q, r; no variable for the connectives.
  EXPECT_EQ(d_sat.d_theoryAtom.size(), 3u);
  EXPECT_EQ(d_cnf->getNumAtoms(), 3u);
}

TEST_F(CnfStreamTest, tseitinClausesOfAConjunctionBelowADisjunction)
{
  Node conj = mkAnd(d_q, d_r);
  d_cnf->convertAndAssert(mkOr(d_p, conj), false, false);
  SatLiteral x = lit(conj), q = lit(d_q), r = lit(d_r), p = lit(d_p);
  ASSERT_EQ(d_sat.d_clauses.size(), 4u);
  EXPECT_EQ(d_sat.d_clauses[0].d_clause, (SatClause{~x, q}));
  EXPECT_EQ(d_sat.d_clauses[1].d_clause, (SatClause{~x, r}));
  EXPECT_EQ(d_sat.d_clauses[2].d_clause, (SatClause{~q, ~r, x}));
  EXPECT_EQ(d_sat.d_clauses[3].d_clause, (SatClause{p, x}));
  // The literal of the negation is the negated literal.
  EXPECT_EQ(lit(mkNot(conj)), ~x);
  EXPECT_EQ(d_cnf->getNode(~x), mkNot(conj));
}

TEST_F(CnfStreamTest, repeatedLiteralsAreDroppedComplementsKept)
{
  d_cnf->ensureLiteral(d_p);
  d_cnf->ensureLiteral(d_q);
  SatLiteral a = lit(d_p), b = lit(d_q);
  SatClause clause{a, b, a, ~b};
  d_cnf->assertClause(d_p, clause);
  EXPECT_EQ(d_sat.d_clauses.back().d_clause, (SatClause{a, b, ~b}));
}

TEST_F(CnfStreamTest, atomsAndVariablesGetTheirKindOfLiteral)
{
  Node eq = d_nm.mkNode(kind::EQUAL, d_a, d_b);
  d_cnf->convertAndAssert(mkOr(d_p, eq), false, false);
  // The equality is a frozen theory atom announced once; p is an
  // eliminable Boolean variable the registrar does not hear of.
  EXPECT_EQ(d_registrar.d_atoms, std::vector<Node>{eq});
  SatVariable vp = lit(d_p).variable(), veq = lit(eq).variable();
  EXPECT_FALSE(d_sat.d_theoryAtom[vp]);
  EXPECT_TRUE(d_sat.d_canErase[vp]);
  EXPECT_TRUE(d_sat.d_theoryAtom[veq]);
  EXPECT_FALSE(d_sat.d_canErase[veq]);
  std::vector<Node> vars;
  d_cnf->getBooleanVariables(vars);
  EXPECT_EQ(vars, std::vector<Node>{d_p});
}

TEST_F(CnfStreamTest, constantsUseTheSolversConstantVariables)
{
  uint64_t before = d_cnf->getNumAtoms();
  d_cnf->ensureLiteral(d_nm.mkConst(true));
  d_cnf->ensureLiteral(d_nm.mkConst(false));
  EXPECT_EQ(d_cnf->getNumAtoms(), before);
  EXPECT_EQ(lit(d_nm.mkConst(true)), SatLiteral(d_sat.trueVar()));
  EXPECT_EQ(lit(d_nm.mkConst(false)), SatLiteral(d_sat.falseVar()));
  EXPECT_EQ(d_registrar.d_atoms.size(), 2u);
}

TEST_F(CnfStreamTest, ensureLiteralRefusesNonBooleanTerms)
{
  try
  {
    d_cnf->ensureLiteral(d_a);
    FAIL() << "no exception";
  }
  catch (const AssertArgumentException& e)
  {
    std::string msg = e.what();
    EXPECT_NE(msg.find("hasLiteral(n) || n.getType().isBoolean()"),
              std::string::npos)
        << msg;
    EXPECT_NE(msg.find("ProofCnfStream::ensureLiteral() requires a node of "
                       "Boolean type.\ngot node: a\nits type: U\n"),
              std::string::npos)
        << msg;
  }
  EXPECT_FALSE(d_cnf->hasLiteral(d_a));
}

TEST_F(CnfStreamTest, userPopForgetsLiterals)
{
  d_env->getUserContext()->push();
  d_cnf->ensureLiteral(mkAnd(d_p, d_q));
  EXPECT_TRUE(d_cnf->hasLiteral(d_p));
  d_env->getUserContext()->pop();
  EXPECT_FALSE(d_cnf->hasLiteral(d_p));
  EXPECT_FALSE(d_cnf->hasLiteral(mkAnd(d_p, d_q)));
  std::vector<Node> vars;
  d_cnf->getBooleanVariables(vars);
  EXPECT_TRUE(vars.empty());
}

// A removable lemma introduces a Tseitin variable; reduction deletes the
// lemma's clauses; a later permanent clause reuses the variable. Deleting
// the definition with the lemma would leave the variable unconstrained and
// make the permanent clauses satisfiable.
TEST_F(CnfStreamTest, definitionsOfRemovableLemmasSurviveReduction)
{
  Node conj = mkAnd(d_q, d_r);
  d_cnf->convertAndAssert(mkOr(d_p, conj), true, false);
  for (const RecordingSatSolver::Entry& e : d_sat.d_clauses)
  {
    bool definesConj = false;
    for (const SatLiteral& l : e.d_clause)
    {
      definesConj = definesConj || l.variable() == lit(conj).variable();
    }
    bool isTopClause = e.d_clause == SatClause{lit(d_p), lit(conj)};
    EXPECT_EQ(e.d_removable, isTopClause);
    EXPECT_TRUE(definesConj);
  }
  d_sat.reduce();
  // (or s (and q r)), (not s), (not q): unsatisfiable.
  d_cnf->convertAndAssert(mkOr(d_s, conj), false, false);
  d_cnf->convertAndAssert(mkNot(d_s), false, false);
  d_cnf->convertAndAssert(mkNot(d_q), false, false);
  EXPECT_FALSE(d_sat.satisfiable());
}

}  // namespace tovra::internal::test
