// The proof handle of the null proof, and the defaults of plug-ins.
#include <gtest/gtest.h>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

TEST(ProofTest, NullProof)
{
  Proof p;
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(p.getRule(), ProofRule::UNKNOWN);
  EXPECT_TRUE(p.getResult().isNull());
  EXPECT_TRUE(p.getChildren().empty());
  EXPECT_TRUE(p.getArguments().empty());
  EXPECT_TRUE(p == Proof());
  EXPECT_FALSE(p != Proof());
  expectThrow<TOVRAApiException>(
      [&] { p.getRewriteRule(); },
      "expected `getRule()` to return `DSL_REWRITE` or `THEORY_REWRITE`, got "
      "UNKNOWN instead.");
}

/** A plug-in that only names itself. */
class NamedPlugin : public Plugin
{
 public:
  NamedPlugin(TermManager& tm) : Plugin(tm) {}
  std::string getName() override { return "named"; }
};

class PluginTest : public ApiTest
{
};

TEST_F(PluginTest, Defaults)
{
  NamedPlugin p(d_tm);
  EXPECT_EQ(p.getName(), "named");
  EXPECT_TRUE(p.check().empty());
  p.notifySatClause(d_tm.mkTrue());
  p.notifyTheoryLemma(d_tm.mkFalse());
}

}  // namespace
}  // namespace tovra::test
