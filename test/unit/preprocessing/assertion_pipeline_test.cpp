#include "preprocessing/assertion_pipeline.h"

#include <gtest/gtest.h>

#include "preprocessing_fixture.h"
#include "proof/trust_node.h"
#include "../small_stack.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using preprocessing::AssertionPipeline;

class AssertionPipelineTest : public PreprocessingFixture
{
 protected:
  void SetUp() override { prepare(); }
};

TEST_F(AssertionPipelineTest, ConjunctionsAreSplitInOrder)
{
  AssertionPipeline ap(*d_env);
  ap.push_back(mkAnd({d_p, mkAnd({d_q, mkAnd({d_r, d_p})}), d_q}), true);
  EXPECT_EQ(ap.ref(), (std::vector<Node>{d_p, d_q, d_r, d_p, d_q}));
  EXPECT_FALSE(ap.isInConflict());

  // Deep nesting is split without recursion.
  Node deep = d_p;
  for (int i = 0; i < 50000; ++i)
  {
    deep = mkAnd({d_q, deep});
  }
  AssertionPipeline deepAp(*d_env);
  runOnSmallStack([&] { deepAp.push_back(deep); });
  EXPECT_EQ(deepAp.size(), 50001u);
  EXPECT_EQ(deepAp[50000], d_p);
}

TEST_F(AssertionPipelineTest, FalseMakesAConflict)
{
  AssertionPipeline ap(*d_env);
  ap.push_back(d_r);
  ap.getSkolemMap()[0] = d_a;
  ap.push_back(mkAnd({d_p, d_false, d_q}));
  EXPECT_TRUE(ap.isInConflict());
  EXPECT_EQ(ap.ref(), std::vector<Node>{d_false});
  EXPECT_TRUE(ap.getSkolemMap().empty());
  ap.push_back(d_q);
  EXPECT_EQ(ap.ref(), std::vector<Node>{d_false});

  AssertionPipeline ap2(*d_env);
  ap2.push_back(d_p);
  ap2.push_back(d_q);
  ap2.replace(1, d_false);
  EXPECT_TRUE(ap2.isInConflict());
  EXPECT_EQ(ap2.ref(), std::vector<Node>{d_false});
}

TEST_F(AssertionPipelineTest, ReplaceAndRewrite)
{
  AssertionPipeline ap(*d_env);
  Node orTrue = mkOr({d_p, d_true});
  ap.push_back(orTrue);
  ap.push_back(orTrue, false, nullptr, TrustId::UNKNOWN_PREPROCESS_LEMMA, true);
  EXPECT_EQ(ap.ref(), (std::vector<Node>{orTrue, d_true}));
  ap.replaceTrusted(0, TrustNode::null(), TrustId::UNKNOWN_PREPROCESS);
  EXPECT_EQ(ap[0], orTrue);
  ap.ensureRewritten(0);
  EXPECT_EQ(ap[0], d_true);
  ap.replaceTrusted(1,
                    TrustNode::mkTrustRewrite(d_true, d_q, nullptr),
                    TrustId::UNKNOWN_PREPROCESS);
  EXPECT_EQ(ap[1], d_q);
  ap.pushBackTrusted(TrustNode::mkTrustLemma(d_r, nullptr),
                     TrustId::UNKNOWN_PREPROCESS_LEMMA);
  EXPECT_EQ(ap[2], d_r);
}

TEST_F(AssertionPipelineTest, StoredSubstitutions)
{
  AssertionPipeline ap(*d_env);
  ap.push_back(d_p);
  ap.enableStoreSubstsInAsserts();
  EXPECT_EQ(ap[1], d_true);
  EXPECT_FALSE(ap.isSubstsIndex(1));
  ap.addSubstitutionNode(mkAnd({d_a.eqNode(d_b), d_b.eqNode(d_c)}));
  EXPECT_EQ(ap.size(), 4u);
  EXPECT_TRUE(ap.isSubstsIndex(2));
  EXPECT_TRUE(ap.isSubstsIndex(3));
  EXPECT_FALSE(ap.isSubstsIndex(0));
  ap.disableStoreSubstsInAsserts();
  EXPECT_FALSE(ap.isSubstsIndex(2));
  ap.enableStoreSubstsInAsserts();
  EXPECT_TRUE(ap.isSubstsIndex(2));
  ap.clear();
  EXPECT_EQ(ap.size(), 0u);
  EXPECT_TRUE(ap.storeSubstsInAsserts());
  EXPECT_FALSE(ap.isSubstsIndex(2));
}

TEST_F(AssertionPipelineTest, Flags)
{
  AssertionPipeline ap(*d_env);
  ap.push_back(d_false);
  ap.markRefutationUnsound();
  EXPECT_TRUE(ap.isInConflict());
  EXPECT_TRUE(ap.isRefutationUnsound());
  ap.clear();
  EXPECT_FALSE(ap.isInConflict());
  EXPECT_FALSE(ap.isRefutationUnsound());
  ap.markNegated();
  EXPECT_TRUE(ap.isNegated());
  ap.clear();
  ap.markModelUnsound();
  try
  {
    ap.markNegated();
    FAIL() << "negating after an unsound change";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Cannot negate the preprocessed assertions when already marked "
              "as refutation or model unsound.");
  }
  EXPECT_FALSE(ap.isNegated());
}

}  // namespace
}  // namespace tovra::internal::test
