#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "theory/arith/arith_utilities.h"
#include "theory/theory_model.h"
#include "theory_uf_fixture.h"
#include "util/bitvector.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::Theory;

class ConversionsSolverTest : public TheoryUfTest
{
 protected:
  Node bv4(int32_t v) { return d_nm.mkConst(BitVector(4, Integer(v))); }
  Node toInt(const Node& x)
  {
    return d_nm.mkNode(kind::BITVECTOR_UBV_TO_INT, x);
  }
  Node toBv4(const Node& t)
  {
    return d_nm.mkNode(d_nm.mkConst(IntToBitVector(4)), {t});
  }
  /** A model giving each variable its value. */
  void makeModel(const std::vector<std::pair<Node, Node>>& values)
  {
    d_modelContext.push();
    d_modelEe = std::make_unique<theory::eq::EqualityEngine>(
        *d_env, &d_modelContext, "DefaultModel::ee", false);
    d_model =
        std::make_unique<theory::TheoryModel>(*d_env, "DefaultModel", true);
    d_model->finishInit(d_modelEe.get());
    for (const auto& [v, c] : values)
    {
      d_modelEe->addTerm(v);
      d_model->assignRepresentative(v, c, true);
    }
    fakeEngines().d_model = d_model.get();
  }

  TypeNode d_bv4 = d_nm.mkBitVectorType(4);
  Node d_bx = var("bx", d_bv4);
  Node d_n = var("n", d_int);
  context::Context d_modelContext;
  std::unique_ptr<theory::eq::EqualityEngine> d_modelEe;
  std::unique_ptr<theory::TheoryModel> d_model;
};

TEST_F(ConversionsSolverTest, ReducedOnceWhenTheModelDisagrees)
{
  makeTheory("QF_UFBVLIA");
  makeModel({{d_bx, bv4(5)}});
  Node u = toInt(d_bx);
  EXPECT_FALSE(d_uf->needsCheckLastEffort());
  assertFact(u.eqNode(integer(7)));
  EXPECT_TRUE(d_uf->needsCheckLastEffort());
  check(Theory::EFFORT_FULL);
  EXPECT_TRUE(lemmas().empty());
  check(Theory::EFFORT_LAST_CALL);
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_node.getNode(),
            u.eqNode(theory::arith::eliminateBv2Nat(u)));
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::UF_ARITH_BV_CONV_REDUCTION);
  check(Theory::EFFORT_LAST_CALL);
  EXPECT_EQ(lemmas().size(), 1u);
}

TEST_F(ConversionsSolverTest, NoLemmaWhenTheClassHoldsTheModelValue)
{
  makeTheory("QF_UFBVLIA");
  makeModel({{d_bx, bv4(5)}});
  assertFact(toInt(d_bx).eqNode(integer(5)));
  check(Theory::EFFORT_LAST_CALL);
  EXPECT_TRUE(lemmas().empty());
}

TEST_F(ConversionsSolverTest, ValueRefinementRepeats)
{
  options().write_uf().modelBasedArithBvConv = true;
  makeTheory("QF_UFBVLIA");
  makeModel({{d_bx, bv4(5)}, {d_n, integer(21)}});
  Node u = toInt(d_bx);
  Node t = toBv4(d_n);
  assertFact(u.eqNode(integer(7)));
  assertFact(t.eqNode(bv4(0)));
  check(Theory::EFFORT_LAST_CALL);
  ASSERT_EQ(lemmas().size(), 2u);
  EXPECT_EQ(lemmas()[0].d_node.getNode(),
            d_bx.eqNode(bv4(5)).impNode(u.eqNode(integer(5))));
  EXPECT_EQ(lemmas()[1].d_node.getNode(),
            d_n.eqNode(integer(21)).impNode(t.eqNode(bv4(5))));
  EXPECT_EQ(lemmas()[1].d_id, InferenceId::UF_ARITH_BV_CONV_VALUE_REFINE);
  // Not marked as reduced: asked again while the model disagrees.
  check(Theory::EFFORT_LAST_CALL);
  EXPECT_EQ(lemmas().size(), 4u);
}

TEST_F(ConversionsSolverTest, ReductionsFollowTheUserContext)
{
  makeTheory("QF_UFBVLIA");
  makeModel({{d_bx, bv4(5)}});
  Node u = toInt(d_bx);
  d_env->getUserContext()->push();
  assertFact(u.eqNode(integer(7)));
  check(Theory::EFFORT_LAST_CALL);
  EXPECT_EQ(lemmas().size(), 1u);
  d_env->getUserContext()->pop();
  // The term is no longer listed.
  check(Theory::EFFORT_LAST_CALL);
  EXPECT_EQ(lemmas().size(), 1u);
}

TEST_F(ConversionsSolverTest, EagerReductionInPreprocessing)
{
  Node u = toInt(d_bx);
  Node t = toBv4(d_n);
  std::vector<theory::SkolemLemma> lems;
  makeTheory("QF_UFBVLIA");
  EXPECT_TRUE(d_uf->ppRewrite(u, lems).isNull());
  options().write_uf().eagerArithBvConv = true;
  makeTheory("QF_UFBVLIA");
  EXPECT_EQ(d_uf->ppRewrite(u, lems).getNode(),
            theory::arith::eliminateBv2Nat(u));
  EXPECT_EQ(d_uf->ppRewrite(t, lems).getNode(),
            theory::arith::eliminateInt2Bv(t));
  EXPECT_TRUE(lems.empty());
}

}  // namespace
}  // namespace tovra::internal::test
