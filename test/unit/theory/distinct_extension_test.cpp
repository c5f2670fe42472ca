#include <gtest/gtest.h>

#include <memory>

#include "theory/theory_model.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "theory_uf_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::Theory;

class DistinctExtensionTest : public TheoryUfTest
{
 protected:
  Node distinct(const std::vector<Node>& children)
  {
    return d_nm.mkNode(kind::DISTINCT, children);
  }
  /** A model where the given groups of terms share a value each. */
  theory::TheoryModel& makeModel(const std::vector<std::vector<Node>>& groups)
  {
    d_modelContext.push();
    d_modelEe = std::make_unique<theory::eq::EqualityEngine>(
        *d_env, &d_modelContext, "DefaultModel::ee", false);
    d_model =
        std::make_unique<theory::TheoryModel>(*d_env, "DefaultModel", true);
    d_model->finishInit(d_modelEe.get());
    int32_t i = 0;
    for (const std::vector<Node>& group : groups)
    {
      for (const Node& t : group)
      {
        d_modelEe->addTerm(t);
        d_model->assertEquality(group[0], t, true);
      }
      d_model->assignRepresentative(
          d_modelEe->getRepresentative(group[0]), value(d_u, i++), true);
    }
    fakeEngines().d_model = d_model.get();
    return *d_model;
  }

  context::Context d_modelContext;
  std::unique_ptr<theory::eq::EqualityEngine> d_modelEe;
  std::unique_ptr<theory::TheoryModel> d_model;
};

TEST_F(DistinctExtensionTest, ConflictWhenAsserted)
{
  makeTheory();
  Node ab = d_a.eqNode(d_b);
  Node dab = distinct({d_c, d_a, d_b});
  assertFact(ab);
  assertFact(dab);
  check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(conflicts().size(), 1u);
  EXPECT_EQ(conflicts()[0].d_id, InferenceId::UF_DISTINCT_DEQ);
  EXPECT_EQ(literals(conflicts()[0].d_node.getNode()), (std::set<Node>{ab, dab}));
}

TEST_F(DistinctExtensionTest, ConflictWhenMerged)
{
  makeTheory();
  Node dabc = distinct({d_a, d_b, d_c});
  Node ac = d_a.eqNode(d_c);
  assertFact(dabc);
  check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(conflicts().empty());
  EXPECT_TRUE(d_uf->needsCheckLastEffort());
  sat()->push();
  assertFact(ac);
  // Found while merging, raised by the check that follows the facts.
  check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(conflicts().size(), 1u);
  EXPECT_EQ(literals(conflicts()[0].d_node.getNode()), (std::set<Node>{ac, dabc}));
  sat()->pop();
  conflicts().clear();
  check(Theory::EFFORT_FULL);
  EXPECT_TRUE(conflicts().empty());
}

TEST_F(DistinctExtensionTest, ConflictAfterChainedMerges)
{
  makeTheory();
  Node dab = distinct({d_a, d_b});
  Node ac = d_a.eqNode(d_c);
  Node cb = d_c.eqNode(d_b);
  preRegister(ac);
  preRegister(cb);
  assertFact(dab);
  check(Theory::EFFORT_STANDARD);
  assertFact(ac);
  check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(conflicts().empty());
  assertFact(cb);
  check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(conflicts().size(), 1u);
  EXPECT_EQ(literals(conflicts()[0].d_node.getNode()), (std::set<Node>{ac, cb, dab}));
}

TEST_F(DistinctExtensionTest, NegatedAtomsAreReducedAtLastCall)
{
  makeTheory();
  makeModel({{d_a}, {d_b}, {d_c}, {d_d}});
  Node dabc = distinct({d_a, d_b, d_c});
  Node dabd = distinct({d_a, d_b, d_d});
  preRegister(d_a.eqNode(d_d));
  assertFact(dabc.notNode());
  assertFact(dabd.notNode());
  assertFact(d_a.eqNode(d_d));
  check(Theory::EFFORT_FULL);
  EXPECT_TRUE(lemmas().empty());
  EXPECT_TRUE(d_uf->needsCheckLastEffort());
  sat()->push();
  check(Theory::EFFORT_LAST_CALL);
  // Only the atom whose children all differ gets its reduction.
  Node blasted = theory::uf::TheoryUfRewriter::blastDistinct(&d_nm, dabc);
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_node.getNode(),
            NodeManager::mkNode(kind::IMPLIES, blasted, dabc));
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::UF_NOT_DISTINCT_ELIM);
  EXPECT_FALSE(d_uf->needsCheckLastEffort());
  check(Theory::EFFORT_LAST_CALL);
  EXPECT_EQ(lemmas().size(), 1u);
  // Once per SAT context.
  sat()->pop();
  check(Theory::EFFORT_LAST_CALL);
  EXPECT_EQ(lemmas().size(), 2u);
}

TEST_F(DistinctExtensionTest, ModelCollisionsWaitForReductions)
{
  makeTheory();
  makeModel({{d_a, d_c}, {d_b}, {d_d}, {d_e}});
  Node dabc = distinct({d_a, d_b, d_c});
  Node dbde = distinct({d_b, d_d, d_e});
  assertFact(dabc);
  assertFact(dbde.notNode());
  check(Theory::EFFORT_FULL);
  check(Theory::EFFORT_LAST_CALL);
  ASSERT_EQ(lemmas().size(), 1u);
  EXPECT_EQ(lemmas()[0].d_id, InferenceId::UF_NOT_DISTINCT_ELIM);
  check(Theory::EFFORT_LAST_CALL);
  ASSERT_EQ(lemmas().size(), 2u);
  EXPECT_EQ(lemmas()[1].d_id, InferenceId::UF_DISTINCT_DEQ_MODEL);
  EXPECT_EQ(lemmas()[1].d_node.getNode(),
            NodeManager::mkNode(kind::AND, d_a.eqNode(d_c), dabc).notNode());
  // A positive atom keeps the last call needed.
  EXPECT_TRUE(d_uf->needsCheckLastEffort());
}

}  // namespace
}  // namespace tovra::internal::test
