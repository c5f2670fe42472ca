#include <gtest/gtest.h>

#include "theory/care_graph.h"
#include "theory_uf_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::CareGraph;
using theory::CarePair;

class UfCareGraphTest : public TheoryUfTest
{
 protected:
  CareGraph careGraph()
  {
    CareGraph cg;
    d_uf->getCareGraph(&cg);
    return cg;
  }
  Node f(const Node& a) { return apply(d_f, {a}); }
  void share(const std::vector<Node>& terms)
  {
    for (const Node& t : terms)
    {
      d_keep.push_back(t);
      d_uf->addSharedTerm(t);
    }
  }
  void status(TNode a, TNode b, theory::EqualityStatus es)
  {
    fakeEngines().setStatus(a, b, es);
  }
};

TEST_F(UfCareGraphTest, SharedArguments)
{
  makeTheory();
  preRegister(f(d_a).eqNode(f(d_b)));
  // Nothing is shared: nothing to combine.
  EXPECT_TRUE(careGraph().empty());
  share({d_a, d_b});
  // The engine knows nothing of a = b.
  EXPECT_EQ(careGraph(),
            (CareGraph{CarePair(d_a, d_b, theory::THEORY_UF)}));
  // Arguments the model will keep apart need no split.
  status(d_a, d_b, theory::EQUALITY_FALSE_IN_MODEL);
  EXPECT_TRUE(careGraph().empty());
  status(d_a, d_b, theory::EQUALITY_UNKNOWN);
  sat()->push();
  preRegister(d_a.eqNode(d_b));
  d_keep.push_back(d_a.eqNode(d_b).notNode());
  d_uf->assertFact(d_a.eqNode(d_b).notNode(), true);
  d_uf->check(theory::Theory::EFFORT_FULL);
  EXPECT_TRUE(careGraph().empty());
  sat()->pop();
  EXPECT_EQ(careGraph().size(), 1u);
}

TEST_F(UfCareGraphTest, ConstantsAreNeverPaired)
{
  makeTheory();
  TypeNode gt = d_nm.mkFunctionType({d_u, d_bool}, d_u);
  Node g = var("gb", gt);
  Node gat = apply(g, {d_a, d_true});
  Node gbf = apply(g, {d_b, d_false});
  Node gbt = apply(g, {d_b, d_true});
  preRegister(gat.eqNode(gbf));
  share({d_a, d_b});
  EXPECT_TRUE(careGraph().empty());
  preRegister(gat.eqNode(gbt));
  EXPECT_EQ(careGraph(),
            (CareGraph{CarePair(d_a, d_b, theory::THEORY_UF)}));
}

TEST_F(UfCareGraphTest, HigherOrderSplits)
{
  makeTheory("HO_QF_UF");
  TypeNode gt = d_nm.mkFunctionType(d_uu, d_u);
  Node g = var("gh", gt);
  Node gf = apply(g, {d_f});
  Node gh = apply(g, {d_h});
  preRegister(gf.eqNode(gh));
  // Without shared terms, the function arguments still get their split.
  EXPECT_TRUE(careGraph().empty());
  Node eq = d_f.eqNode(d_h);
  Node split = NodeManager::mkNode(kind::OR, eq, eq.notNode());
  ASSERT_FALSE(lemmas().empty());
  for (size_t i = 0; i < lemmas().size(); ++i)
  {
    EXPECT_EQ(lemmas()[i].d_node.getNode(), split);
    EXPECT_EQ(lemmas()[i].d_id, theory::InferenceId::UF_HO_CG_SPLIT);
  }
  share({d_f, d_h});
  EXPECT_EQ(careGraph(),
            (CareGraph{CarePair(d_f, d_h, theory::THEORY_UF)}));
}

}  // namespace
}  // namespace tovra::internal::test
