// The arrays theory solver over the fake engines: set-up, registration and
// its errors, facts, extensionality, read-over-write candidates and their
// lemmas, propagations and splits, merges, and weak equivalence.
#include <gtest/gtest.h>

#include "theory/ee_setup_info.h"
#include "theory_arrays_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::Theory;

class TheoryArraysSolverTest : public TheoryArraysTest
{
 protected:
  /** (=> (not (= i j)) (= (select a j) (select b j))). */
  Node rowLemma(const Node& a, const Node& b, const Node& i, const Node& j)
  {
    return NodeManager::mkNode(kind::IMPLIES,
                               i.eqNode(j).notNode(),
                               select(a, j).eqNode(select(b, j)));
  }
  std::string message(const std::function<void()>& f)
  {
    try
    {
      f();
    }
    catch (const LogicException& e)
    {
      return e.getMessage();
    }
    return "";
  }
};

TEST_F(TheoryArraysSolverTest, SetUp)
{
  makeTheory();
  EXPECT_EQ(d_arrays->identify(), "TheoryArrays");
  theory::EeSetupInfo esi;
  ASSERT_TRUE(d_arrays->needsEqualityEngine(esi));
  EXPECT_EQ(esi.d_name, "theory::arrays::ee");
  EXPECT_TRUE(esi.d_wantsNewClass);
  EXPECT_TRUE(esi.d_wantsMerge);
  EXPECT_FALSE(esi.d_wantsDisequal);
  // Every statistic is registered at construction.
  for (const char* name :
       {"number of Row lemmas", "number of Ext lemmas", "number of propagations",
        "number of explanations", "number of calls to setNonLinear",
        "number of shared array var splits", "number of getModelVal splits",
        "number of getModelVal conflicts", "number of setModelVal splits",
        "number of setModelVal conflicts", "mergeInfoTimer",
        "avgIndexListLength", "listsCount", "callsMergeInfo", "maxList",
        "infoTableSize"})
  {
    EXPECT_NE(d_env->getStatisticsRegistry().get(std::string("theory::arrays::")
                                                 + name),
              nullptr)
        << name;
  }
}

TEST_F(TheoryArraysSolverTest, RegistrationErrors)
{
  makeTheory();
  TypeNode nested = NodeManager::mkArrayType(d_au, d_u);
  EXPECT_EQ(message([&]() { preRegister(var("n", nested)); }),
            "Arrays cannot be indexed by array types, offending array type is "
            "(Array (Array U U) U)");
  makeTheory();
  Node bad = d_nm.mkConst(ArrayStoreAll(d_au, d_a));
  EXPECT_EQ(message([&]() { preRegister(bad); }),
            "Array theory solver does not yet support non-constant default "
            "values for arrays");
}

TEST_F(TheoryArraysSolverTest, WritesAndConstantArraysGiveTheirReads)
{
  makeTheory();
  Node s = store(d_arr, d_i, d_a);
  preRegister(s);
  EXPECT_TRUE(equal(select(s, d_i), d_a));
  Node c = storeAll(d_au, d_v[3]);
  Node r = select(c, d_j);
  preRegister(r);
  EXPECT_TRUE(equal(r, d_v[3]));
}

TEST_F(TheoryArraysSolverTest, ExtensionalityWitness)
{
  options().write_arrays().arraysProp = 0;
  makeTheory();
  Node deq = d_arr.eqNode(d_brr).notNode();
  assertFact(deq);
  check(Theory::EFFORT_STANDARD);
  std::vector<Node> ext = lemmasOf(InferenceId::ARRAYS_EXT);
  ASSERT_EQ(ext.size(), 1u);
  ASSERT_EQ(ext[0].getKind(), kind::IMPLIES);
  EXPECT_EQ(ext[0][0], deq);
  Node k = ext[0][1][0][0][1];
  EXPECT_EQ(ext[0][1],
            select(d_arr, k).eqNode(select(d_brr, k)).notNode());
  EXPECT_EQ(stat("number of Ext lemmas"), "1");
  EXPECT_EQ(stat("number of propagations"), "0");
  // The same disequality again (after backtracking) gives the same lemma.
  makeTheory();
  assertFact(deq);
  check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(lemmasOf(InferenceId::ARRAYS_EXT).back(), ext[0]);
}

TEST_F(TheoryArraysSolverTest, ReadOverWriteLemmaAtOnceWhenBothReadsExist)
{
  makeTheory();
  Node s = store(d_arr, d_i, d_a);
  preRegister(select(d_arr, d_j).eqNode(d_b));
  preRegister(select(s, d_j).eqNode(d_c));
  std::vector<Node> row = lemmasOf(InferenceId::ARRAYS_READ_OVER_WRITE);
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0], rowLemma(s, d_arr, d_i, d_j));
  EXPECT_EQ(stat("number of Row lemmas"), "1");
  // Sent once per user context, also after the SAT solver backtracks.
  sat()->push();
  assertFact(d_i.eqNode(d_k));
  check();
  sat()->pop();
  check();
  EXPECT_EQ(lemmasOf(InferenceId::ARRAYS_READ_OVER_WRITE).size(), 1u);
}

TEST_F(TheoryArraysSolverTest, MissingReadsWaitForTheFullCheck)
{
  makeTheory();
  Node s = store(d_arr, d_i, d_a);
  preRegister(select(s, d_j).eqNode(d_c));
  EXPECT_TRUE(lemmasOf(InferenceId::ARRAYS_READ_OVER_WRITE).empty());
  // The index equality is offered first, with phase true.
  Node split = d_i.eqNode(d_j);
  ASSERT_FALSE(fakeEngines().d_phases.empty());
  EXPECT_EQ(fakeEngines().d_phases.back(), std::make_pair(split, true));
  d_arrays->presolve();
  d_arrays->presolve();
  EXPECT_EQ(d_decisions->getNextDecisionRequest(), split);
  EXPECT_TRUE(d_decisions->getNextDecisionRequest().isNull());
  check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(lemmasOf(InferenceId::ARRAYS_READ_OVER_WRITE).empty());
  check();
  std::vector<Node> row = lemmasOf(InferenceId::ARRAYS_READ_OVER_WRITE);
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0], rowLemma(s, d_arr, d_i, d_j));
}

TEST_F(TheoryArraysSolverTest, NoSplitWithoutEagerIndex)
{
  options().write_arrays().arraysEagerIndex = false;
  makeTheory();
  preRegister(select(store(d_arr, d_i, d_a), d_j).eqNode(d_c));
  EXPECT_TRUE(fakeEngines().d_phases.empty());
  d_arrays->presolve();
  EXPECT_TRUE(d_decisions->getNextDecisionRequest().isNull());
}

TEST_F(TheoryArraysSolverTest, EqualIndicesOrArraysGiveNoCandidate)
{
  makeTheory();
  assertFact(d_i.eqNode(d_j));
  check(Theory::EFFORT_STANDARD);
  preRegister(select(d_arr, d_j).eqNode(d_b));
  preRegister(select(store(d_arr, d_i, d_a), d_j).eqNode(d_c));
  check();
  EXPECT_TRUE(lemmasOf(InferenceId::ARRAYS_READ_OVER_WRITE).empty());
  EXPECT_TRUE(fakeEngines().d_phases.empty());
}

TEST_F(TheoryArraysSolverTest, PropagationByArraysProp)
{
  // Indices known to differ: the reads are equal, as a fact.
  struct Case
  {
    int64_t d_prop;
    bool d_readsExist;
    bool d_equal;
  };
  for (const Case& c : {Case{2, false, true},
                        Case{1, false, false},
                        Case{1, true, true},
                        Case{0, true, false}})
  {
    options().write_arrays().arraysProp = c.d_prop;
    options().write_arrays().arraysEagerIndex = false;
    makeTheory();
    assertFact(d_i.eqNode(d_j).notNode());
    check(Theory::EFFORT_STANDARD);
    Node s = store(d_arr, d_i, d_a);
    Node sr = select(s, d_j);
    Node ar = select(d_arr, d_j);
    if (c.d_readsExist)
    {
      preRegister(ar.eqNode(d_b));
    }
    preRegister(sr.eqNode(d_c));
    EXPECT_EQ(equal(sr, ar), c.d_equal) << c.d_prop << " " << c.d_readsExist;
  }
  // Writes at distinct constants are passed by the rewriter: the reads are
  // equal as a tautology, whatever the option.
  options().write_arrays().arraysProp = 0;
  makeTheory();
  Node sr = select(store(d_arr, d_v[1], d_a), d_v[2]);
  preRegister(sr.eqNode(d_c));
  preRegister(select(d_arr, d_v[2]).eqNode(d_b));
  check();
  EXPECT_TRUE(equal(sr, select(d_arr, d_v[2])));
}

TEST_F(TheoryArraysSolverTest, ContrapositivePropagation)
{
  options().write_arrays().arraysEagerIndex = false;
  makeTheory();
  Node s = store(d_arr, d_i, d_a);
  Node sr = select(s, d_j);
  Node ar = select(d_arr, d_j);
  // The candidate waits for the full check, when the reads differ.
  preRegister(sr.eqNode(d_c));
  assertFact(sr.eqNode(ar).notNode());
  check();
  EXPECT_TRUE(equal(d_i, d_j));
}

TEST_F(TheoryArraysSolverTest, MergeFailureLeavesLaterMergesWorking)
{
  options().write_arrays().arraysExp = true;
  makeTheory();
  // Two writes over constant arrays of different values: merging them is
  // refused at a pushed level.
  Node c1 = storeAll(d_au, d_v[1]);
  Node c2 = storeAll(d_au, d_v[2]);
  Node w1 = store(c1, d_i, d_a);
  Node w2 = store(c2, d_j, d_b);
  sat()->push();
  EXPECT_EQ(message([&]() {
              assertFact(w1.eqNode(w2));
              check();
            }),
            "Array theory solver does not yet support write-chains "
            "connecting two different constant arrays");
  sat()->pop();
  // A later merge is still handled and makes its read-over-write lemma.
  Node x = var("x", d_au);
  Node s = store(d_brr, d_i, d_a);
  preRegister(select(x, d_j).eqNode(d_c));
  preRegister(select(d_brr, d_j).eqNode(d_d));
  lemmas().clear();
  assertFact(x.eqNode(s));
  check();
  EXPECT_EQ(lemmasOf(InferenceId::ARRAYS_READ_OVER_WRITE),
            std::vector<Node>{rowLemma(s, d_brr, d_i, d_j)});
}

TEST_F(TheoryArraysSolverTest, WeakEquivalenceRerootsLongChains)
{
  options().write_arrays().arraysWeakEquiv = true;
  makeTheory();
  const int32_t n = 100000;
  std::vector<Node> idx;
  for (int32_t k = 0; k < n; ++k)
  {
    idx.push_back(var("k" + std::to_string(k), d_u));
  }
  Node top = d_arr;
  for (int32_t k = 0; k < n; ++k)
  {
    top = store(top, idx[k], d_a);
    preRegister(top);
  }
  // A read of an array merged with the top and a read of the bottom agree
  // unless the index is one of the chain's: the checks relate them, and
  // reroot the chain at the merged array.
  Node b = var("b", d_au);
  Node rb = select(b, d_j);
  Node ra = select(d_arr, d_j);
  preRegister(rb.eqNode(ra));
  assertFact(b.eqNode(top));
  check();
  check();
  ASSERT_FALSE(lemmas().empty());
  Node lem = lemmas().back().d_node.getNode();
  ASSERT_EQ(lem.getKind(), kind::OR);
  // The reads agree, or b is not the top, or j is one of the n indices.
  EXPECT_EQ(lem.getNumChildren(), static_cast<size_t>(n) + 2);
}

}  // namespace
}  // namespace tovra::internal::test
