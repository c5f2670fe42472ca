// The checker of the arrays proof rules, the step conversion of the arrays
// inference manager and the arrays skolem cache.
#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "theory/arrays/proof_checker.h"
#include "theory/arrays/skolem_cache.h"
#include "theory_arrays_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::arrays::ArraysProofRuleChecker;
using theory::arrays::SkolemCache;

class ArraysProofCheckerTest : public ArraysTermsTest
{
 protected:
  Node check(ProofRule r,
             const std::vector<Node>& children,
             const std::vector<Node>& args)
  {
    return d_checker.check(r, children, args);
  }
  Node neq(const Node& a, const Node& b) { return a.eqNode(b).notNode(); }

  ArraysProofRuleChecker d_checker{&d_nm};
  Node d_s = store(d_arr, d_i, d_a);
};

TEST_F(ArraysProofCheckerTest, ReadOverWrite)
{
  Node t = select(d_s, d_j);
  EXPECT_EQ(check(ProofRule::ARRAYS_READ_OVER_WRITE, {neq(d_i, d_j)}, {t}),
            t.eqNode(select(d_arr, d_j)));
  // The store's index and the read index must be the premise's two sides.
  Node other = store(d_arr, d_k, d_a);
  EXPECT_TRUE(check(ProofRule::ARRAYS_READ_OVER_WRITE,
                    {neq(d_i, d_j)},
                    {select(other, d_j)})
                  .isNull());
  EXPECT_TRUE(check(ProofRule::ARRAYS_READ_OVER_WRITE,
                    {neq(d_i, d_j)},
                    {select(d_s, d_k)})
                  .isNull());
  // Too few premises or arguments are refused, never read past.
  EXPECT_TRUE(check(ProofRule::ARRAYS_READ_OVER_WRITE, {}, {t}).isNull());
  EXPECT_TRUE(
      check(ProofRule::ARRAYS_READ_OVER_WRITE, {neq(d_i, d_j)}, {}).isNull());
}

TEST_F(ArraysProofCheckerTest, ReadOverWriteContrapositive)
{
  Node u = select(d_s, d_j);
  EXPECT_EQ(check(ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA,
                  {neq(u, select(d_arr, d_j))},
                  {}),
            d_i.eqNode(d_j));
  // The other read must be of the write's own array at the same index.
  EXPECT_TRUE(check(ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA,
                    {neq(u, select(d_brr, d_j))},
                    {})
                  .isNull());
  EXPECT_TRUE(check(ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA,
                    {neq(u, select(d_arr, d_k))},
                    {})
                  .isNull());
  EXPECT_TRUE(
      check(ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA, {}, {}).isNull());
}

TEST_F(ArraysProofCheckerTest, ReadAtTheWrittenIndexAndExtensionality)
{
  Node t = select(d_s, d_i);
  EXPECT_EQ(check(ProofRule::ARRAYS_READ_OVER_WRITE_1, {}, {t}),
            t.eqNode(d_a));
  EXPECT_TRUE(check(ProofRule::ARRAYS_READ_OVER_WRITE_1,
                    {},
                    {select(d_s, d_j)})
                  .isNull());
  Node deq = neq(d_arr, d_brr);
  Node w = SkolemCache::getExtIndexSkolem(&d_nm, deq);
  EXPECT_EQ(w.getType(), d_u);
  EXPECT_EQ(check(ProofRule::ARRAYS_EXT, {deq}, {}),
            neq(select(d_arr, w), select(d_brr, w)));
  EXPECT_TRUE(check(ProofRule::ARRAYS_EXT, {neq(d_a, d_b)}, {}).isNull());
  EXPECT_TRUE(check(ProofRule::ASSUME, {deq}, {}).isNull());
  // The witness of a pair is one constant; the pair is ordered.
  EXPECT_EQ(SkolemCache::getExtIndexSkolem(&d_nm, deq), w);
  EXPECT_NE(SkolemCache::getExtIndexSkolem(&d_nm, neq(d_brr, d_arr)), w);
}

TEST_F(ArraysProofCheckerTest, EqRangeVariables)
{
  TypeNode ai = NodeManager::mkArrayType(d_int, d_int);
  Node a = var("ai", ai);
  Node lo = var("lo", d_int);
  Node hi = var("hi", d_int);
  Node r1 = d_nm.mkNode(kind::EQ_RANGE, {a, a, lo, hi});
  Node r2 = d_nm.mkNode(kind::EQ_RANGE, {a, a, hi, lo});
  Node x = SkolemCache::getEqRangeVar(&d_nm, r1);
  EXPECT_EQ(SkolemCache::getEqRangeVar(&d_nm, r1), x);
  EXPECT_NE(SkolemCache::getEqRangeVar(&d_nm, r2), x);
  EXPECT_EQ(x.getType(), d_int);
}

class ArraysInferenceManagerTest : public TheoryArraysTest
{
};

TEST_F(ArraysInferenceManagerTest, StepConversion)
{
  theory::arrays::TheoryArrays& arrays = makeTheory();
  (void)arrays;
  theory::arrays::InferenceManager& im =
      static_cast<theory::arrays::InferenceManager&>(
          *d_arrays->getInferenceManager());
  Node t = select(store(d_arr, d_i, d_a), d_j);
  Node conc = t.eqNode(select(d_arr, d_j));
  struct Case
  {
    ProofRule d_rule;
    Node d_exp;
    ProofRule d_after;
    std::vector<Node> d_children;
    std::vector<Node> d_args;
  };
  Node exp = d_i.eqNode(d_j).notNode();
  Node trustId = mkTrustId(&d_nm, TrustId::THEORY_INFERENCE_ARRAYS);
  for (const Case& c :
       {Case{ProofRule::ARRAYS_READ_OVER_WRITE,
             d_true,
             ProofRule::MACRO_SR_PRED_INTRO,
             {},
             {conc}},
        Case{ProofRule::ARRAYS_READ_OVER_WRITE,
             exp,
             ProofRule::ARRAYS_READ_OVER_WRITE,
             {exp},
             {t}},
        Case{ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA,
             exp,
             ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA,
             {exp},
             {}},
        Case{ProofRule::ARRAYS_READ_OVER_WRITE_1,
             d_true,
             ProofRule::ARRAYS_READ_OVER_WRITE_1,
             {},
             {t}},
        Case{ProofRule::MACRO_SR_PRED_INTRO,
             d_true,
             ProofRule::MACRO_SR_PRED_INTRO,
             {},
             {conc}},
        Case{ProofRule::TRUST,
             d_true,
             ProofRule::TRUST,
             {d_true},
             {trustId, conc}}})
  {
    ProofRule r = c.d_rule;
    std::vector<Node> children;
    std::vector<Node> args;
    im.convert(r, conc, c.d_exp, children, args);
    EXPECT_EQ(r, c.d_after) << c.d_rule;
    EXPECT_EQ(children, c.d_children) << c.d_rule;
    EXPECT_EQ(args, c.d_args) << c.d_rule;
  }
}

}  // namespace
}  // namespace tovra::internal::test
