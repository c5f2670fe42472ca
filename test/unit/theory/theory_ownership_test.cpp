// Which theory owns a term or a type, in both modes, through the theory
// base class and through the environment; and the collection of the terms
// a theory owns.
#include "theory_interface_fixture.h"
#include "util/rational.h"

namespace tovra::internal::test {
namespace {

using options::TheoryOfMode;
using theory::Theory;
using theory::TheoryId;

class TheoryOwnershipTest : public TheoryInterfaceTest
{
 protected:
  TheoryOwnershipTest()
      : d_int(d_nm.integerType()),
        d_i(d_nm.mkVar("i", d_int)),
        d_j(d_nm.mkVar("j", d_int)),
        d_r(d_nm.mkVar("r", d_nm.realType())),
        d_g(d_nm.mkVar("g", d_nm.mkFunctionType({d_int}, d_int))),
        d_one(d_nm.mkConstInt(Rational(1)))
  {
  }

  Node g(TNode t) { return d_nm.mkNode(kind::APPLY_UF, {d_g, t}); }
  Node plusOne(TNode t) { return d_nm.mkNode(kind::ADD, t, d_one); }

  TypeNode d_int;
  Node d_i, d_j, d_r, d_g, d_one;
};

TEST_F(TheoryOwnershipTest, TypesByConstantOrKind)
{
  EXPECT_EQ(Theory::theoryOf(d_nm.booleanType(), theory::THEORY_UF),
            theory::THEORY_BOOL);
  EXPECT_EQ(Theory::theoryOf(d_int, theory::THEORY_UF), theory::THEORY_ARITH);
  EXPECT_EQ(Theory::theoryOf(d_nm.mkBitVectorType(4), theory::THEORY_UF),
            theory::THEORY_BV);
  EXPECT_EQ(Theory::theoryOf(d_u, theory::THEORY_UF), theory::THEORY_UF);
  EXPECT_EQ(Theory::theoryOf(d_u, theory::THEORY_ARITH),
            theory::THEORY_ARITH);
  EXPECT_EQ(Theory::theoryOf(d_f.getType(), theory::THEORY_ARITH),
            theory::THEORY_UF);
}

TEST_F(TheoryOwnershipTest, TermsByType)
{
  struct Case
  {
    Node d_term;
    TheoryId d_usortOwner;
    TheoryId d_owner;
  };
  const Case cases[] = {
      {d_a, theory::THEORY_UF, theory::THEORY_UF},
      {d_a, theory::THEORY_ARITH, theory::THEORY_ARITH},
      {d_i, theory::THEORY_UF, theory::THEORY_ARITH},
      {d_x, theory::THEORY_UF, theory::THEORY_BOOL},
      {eq(d_a, d_b), theory::THEORY_UF, theory::THEORY_UF},
      {eq(d_a, d_b), theory::THEORY_ARITH, theory::THEORY_ARITH},
      {eq(g(d_i), plusOne(d_j)), theory::THEORY_UF, theory::THEORY_ARITH},
      {eq(d_x, d_y), theory::THEORY_UF, theory::THEORY_BOOL},
      // Constants and other terms by kind.
      {d_c1, theory::THEORY_UF, theory::THEORY_BUILTIN},
      {d_one, theory::THEORY_UF, theory::THEORY_ARITH},
      {f(d_a), theory::THEORY_ARITH, theory::THEORY_UF},
      {plusOne(d_i), theory::THEORY_UF, theory::THEORY_ARITH},
      {d_x.notNode(), theory::THEORY_UF, theory::THEORY_BOOL},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(Theory::theoryOf(c.d_term, TheoryOfMode::Type, c.d_usortOwner),
              c.d_owner)
        << c.d_term;
  }
}

TEST_F(TheoryOwnershipTest, TermsByTerm)
{
  struct Case
  {
    Node d_term;
    TheoryId d_usortOwner;
    TheoryId d_owner;
  };
  // If-then-else terms are boolean-owned terms of any type.
  Node iteU = d_nm.mkNode(kind::ITE, d_x, d_a, d_b);
  Node iteInt = d_nm.mkNode(kind::ITE, d_x, d_i, d_j);
  const Case cases[] = {
      // Variables are uninterpreted, unless they are booleans.
      {d_i, theory::THEORY_UF, theory::THEORY_UF},
      {d_a, theory::THEORY_ARITH, theory::THEORY_UF},
      {d_x, theory::THEORY_UF, theory::THEORY_BOOL},
      // Both sides with one owner.
      {eq(d_i, d_j), theory::THEORY_UF, theory::THEORY_UF},
      {eq(f(d_a), d_b), theory::THEORY_BOOL, theory::THEORY_UF},
      // The side whose owner is not the type's owner.
      {eq(f(d_a), iteU), theory::THEORY_UF, theory::THEORY_BOOL},
      {eq(iteU, f(d_a)), theory::THEORY_UF, theory::THEORY_BOOL},
      // Neither side owned by the type's owner: the smaller theory.
      {eq(g(d_i), iteInt), theory::THEORY_UF, theory::THEORY_BOOL},
      {eq(d_a, d_c1), theory::THEORY_ARITH, theory::THEORY_BUILTIN},
      // Booleans and sides of different types by type.
      {eq(d_x, d_y), theory::THEORY_UF, theory::THEORY_BOOL},
      {eq(d_i, d_r), theory::THEORY_UF, theory::THEORY_ARITH},
      // Other terms by kind.
      {d_c1, theory::THEORY_UF, theory::THEORY_BUILTIN},
      {plusOne(d_i), theory::THEORY_UF, theory::THEORY_ARITH},
      {iteU, theory::THEORY_UF, theory::THEORY_BOOL},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(Theory::theoryOf(c.d_term, TheoryOfMode::Term, c.d_usortOwner),
              c.d_owner)
        << c.d_term;
  }
  EXPECT_DEATH(Theory::theoryOf(
                   d_a, static_cast<TheoryOfMode>(2), theory::THEORY_UF),
               "Unreachable code reached");
}

TEST_F(TheoryOwnershipTest, EnvironmentFollowsItsOptionsAndSkolems)
{
  Node k = d_nm.mkDummySkolem("k", d_nm.booleanType());
  EXPECT_EQ(d_env->theoryOf(TNode(d_i)), theory::THEORY_ARITH);
  EXPECT_EQ(d_env->theoryOf(TNode(k)), theory::THEORY_BOOL);
  d_env->registerBooleanTermSkolem(k);
  EXPECT_EQ(d_env->theoryOf(TNode(k)), theory::THEORY_UF);
  EXPECT_EQ(d_env->theoryOf(TNode(d_x)), theory::THEORY_BOOL);

  d_env->setUninterpretedSortOwner(theory::THEORY_ARITH);
  EXPECT_EQ(d_env->theoryOf(eq(d_a, d_b)), theory::THEORY_ARITH);
  EXPECT_EQ(d_env->theoryOf(d_u), theory::THEORY_ARITH);

  d_env->getOptions().write_theory().theoryofMode = TheoryOfMode::Term;
  EXPECT_EQ(d_env->theoryOf(TNode(d_i)), theory::THEORY_UF);
  EXPECT_EQ(d_env->theoryOf(eq(d_c1, d_a)), theory::THEORY_BUILTIN);
  EXPECT_EQ(d_env->theoryOf(TNode(k)), theory::THEORY_UF);
}

TEST_F(TheoryOwnershipTest, CollectTermsWalksOwnedTermsOnly)
{
  makeTheory();
  Node atom = eq(g(d_i), plusOne(d_j));
  std::set<Node> terms;
  d_theory->collectTerms(atom, terms, {kind::EQUAL});
  EXPECT_EQ(terms, (std::set<Node>{g(d_i), d_i, plusOne(d_j)}));

  // A binder is recorded but not entered; NOT is walked through.
  Node v = d_nm.mkBoundVar("v", d_u);
  Node lambda = d_nm.mkNode(
      kind::LAMBDA, d_nm.mkNode(kind::BOUND_VAR_LIST, v), f(v));
  Node notLit = eq(lambda, d_f).notNode();
  terms.clear();
  d_theory->collectTerms(notLit, terms, {kind::NOT});
  EXPECT_EQ(terms, (std::set<Node>{eq(lambda, d_f), lambda, d_f}));
}

TEST_F(TheoryOwnershipTest, CollectTermsVisitsSharedTermsOnce)
{
  makeTheory();
  // Each level holds the one below twice: a walk without memory would
  // take 2^64 steps.
  Node n = d_x;
  for (int i = 0; i < 64; ++i)
  {
    n = eq(n, n);
  }
  std::set<Node> terms;
  d_theory->collectTerms(n, terms, {kind::EQUAL});
  EXPECT_EQ(terms, std::set<Node>{d_x});
}

TEST_F(TheoryOwnershipTest, CollectAssertedTermsIncludesSharedTerms)
{
  makeTheory();
  d_theory->assertFact(eq(d_a, f(d_b)), false);
  d_theory->addSharedTerm(f(d_c));
  std::set<Node> terms;
  d_theory->collectAssertedTerms(terms, false, {kind::EQUAL});
  EXPECT_EQ(terms, (std::set<Node>{d_a, f(d_b), d_b}));
  d_theory->collectAssertedTerms(terms, true, {kind::EQUAL});
  EXPECT_EQ(terms, (std::set<Node>{d_a, f(d_b), d_b, f(d_c), d_c}));
}

}  // namespace
}  // namespace tovra::internal::test
