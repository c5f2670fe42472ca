// Preprocessing by the arrays solver (refusals, equations of writes, reads
// and writes past known-distinct indices, substitutions) and its care graph.
#include <gtest/gtest.h>

#include "proof/method_id.h"
#include "proof/trust_id.h"
#include "theory/trust_substitutions.h"
#include "theory_arrays_fixture.h"

namespace tovra::internal::test {
namespace {

class TheoryArraysPpTest : public TheoryArraysTest
{
 protected:
  /** The rewrite of ppRewrite; the term itself when there is none. */
  Node pp(const Node& n)
  {
    std::vector<theory::SkolemLemma> lems;
    TrustNode tn = d_arrays->ppRewrite(n, lems);
    EXPECT_TRUE(lems.empty());
    return tn.isNull() ? n : tn.getNode();
  }
  theory::PreprocessAssertStatus ppAssert(const Node& fact)
  {
    return d_arrays->ppAssert(TrustNode::mkTrustLemma(fact), d_subs);
  }
  Node implies(const Node& a, const Node& b)
  {
    return NodeManager::mkNode(kind::IMPLIES, a, b);
  }

  theory::TrustSubstitutionMap d_subs{*d_env,
                                      d_env->getUserContext(),
                                      "subs",
                                      TrustId::NONE,
                                      MethodId::SB_DEFAULT};
};

TEST_F(TheoryArraysPpTest, RefusalsWithoutArraysExp)
{
  makeTheory();
  Node all = storeAll(d_au, d_v[0]);
  try
  {
    pp(all);
    FAIL();
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Term of kind `STORE_ALL` not supported in default mode, "
              "enable the option arrays-exp.");
  }
  TypeNode ai = NodeManager::mkArrayType(d_int, d_int);
  Node a = var("ai", ai);
  Node lo = var("lo", d_int);
  Node r = d_nm.mkNode(kind::EQ_RANGE, {a, a, lo, lo});
  EXPECT_THROW(pp(r), LogicException);
  options().write_arrays().arraysExp = true;
  makeTheory();
  EXPECT_EQ(pp(all), all);
  EXPECT_EQ(pp(r).getKind(), kind::FORALL);
}

TEST_F(TheoryArraysPpTest, EquationsOfWrites)
{
  makeTheory();
  Node s = store(d_arr, d_i, d_a);
  EXPECT_EQ(pp(s.eqNode(d_arr)), select(d_arr, d_i).eqNode(d_a));
  EXPECT_EQ(pp(d_arr.eqNode(s)), select(d_arr, d_i).eqNode(d_a));
  Node ss = store(s, d_j, d_b);
  Node twoWrites = NodeManager::mkNode(
      kind::AND,
      select(d_arr, d_j).eqNode(d_b),
      implies(d_i.eqNode(d_j).notNode(), select(d_arr, d_i).eqNode(d_a)));
  EXPECT_EQ(pp(d_arr.eqNode(ss)), twoWrites);
  // Writes on both sides, or over another array: unchanged.
  Node other = store(d_brr, d_j, d_b);
  EXPECT_EQ(pp(s.eqNode(other)), s.eqNode(other));
  EXPECT_EQ(pp(s.eqNode(d_brr)), s.eqNode(d_brr));
  // Known-distinct indices need no hypothesis.
  EXPECT_EQ(ppAssert(d_i.eqNode(d_j).notNode()),
            theory::PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(pp(d_arr.eqNode(ss)),
            NodeManager::mkNode(kind::AND,
                                select(d_arr, d_j).eqNode(d_b),
                                select(d_arr, d_i).eqNode(d_a)));
}

TEST_F(TheoryArraysPpTest, ReadsAndWritesPastDistinctIndices)
{
  makeTheory();
  Node r = select(store(d_arr, d_j, d_a), d_i);
  EXPECT_EQ(pp(r), r);
  ppAssert(d_i.eqNode(d_j).notNode());
  EXPECT_EQ(pp(r), select(d_arr, d_i));
  // The smaller index goes inside.
  Node w = store(store(d_arr, d_j, d_a), d_i, d_b);
  EXPECT_EQ(pp(w), store(store(d_arr, d_i, d_b), d_j, d_a));
  Node sorted = store(store(d_arr, d_i, d_b), d_j, d_a);
  EXPECT_EQ(pp(sorted), sorted);
  // What was recorded goes with the user level.
  user()->push();
  ppAssert(d_i.eqNode(d_k).notNode());
  Node rk = select(store(d_arr, d_k, d_a), d_i);
  EXPECT_EQ(pp(rk), select(d_arr, d_i));
  user()->pop();
  EXPECT_EQ(pp(rk), rk);
}

TEST_F(TheoryArraysPpTest, Substitutions)
{
  makeTheory();
  EXPECT_EQ(ppAssert(d_arr.eqNode(store(d_brr, d_i, d_a))),
            theory::PreprocessAssertStatus::SOLVED);
  EXPECT_EQ(d_subs.apply(d_arr), store(d_brr, d_i, d_a));
  Node s1 = store(d_brr, d_i, d_a);
  Node s2 = store(d_brr, d_j, d_a);
  EXPECT_EQ(ppAssert(s1.eqNode(s2)), theory::PreprocessAssertStatus::UNSOLVED);
  EXPECT_EQ(ppAssert(d_a.notNode().notNode()),
            theory::PreprocessAssertStatus::UNSOLVED);
}

TEST_F(TheoryArraysPpTest, CareGraph)
{
  makeTheory("QF_AUF");
  Node x = var("x", d_au);
  Node y = var("y", d_au);
  preRegister(x.eqNode(y));
  d_arrays->addSharedTerm(x);
  d_arrays->addSharedTerm(y);
  theory::CareGraph cg;
  d_arrays->getCareGraph(&cg);
  ASSERT_EQ(cg.size(), 1u);
  EXPECT_EQ(cg.begin()->d_a, x < y ? x : y);
  EXPECT_EQ(stat("number of shared array var splits"), "1");
  // Reads are paired only once a term of another type is shared, and only
  // when their arrays may be equal and their indices are undecided.
  makeTheory("QF_AUF");
  Node rx = select(x, d_i);
  Node ry = select(y, d_j);
  Node rz = select(var("z", d_au), d_k);
  preRegister(rx.eqNode(ry));
  preRegister(rz.eqNode(d_a));
  d_arrays->addSharedTerm(d_i);
  d_arrays->addSharedTerm(d_j);
  d_arrays->addSharedTerm(d_k);
  assertFact(x.eqNode(y));
  d_arrays->check(theory::Theory::EFFORT_STANDARD);
  theory::CareGraph reads;
  d_arrays->getCareGraph(&reads);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads.begin()->d_theory, theory::THEORY_ARRAYS);
  EXPECT_EQ(std::set<Node>({reads.begin()->d_a, reads.begin()->d_b}),
            std::set<Node>({d_i, d_j}));
}

}  // namespace
}  // namespace tovra::internal::test
