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

/** A plug-in that adds the lemmas it is given at every check. */
class LemmaPlugin : public Plugin
{
 public:
  LemmaPlugin(TermManager& tm, std::vector<Term> lemmas)
      : Plugin(tm), d_lemmas(std::move(lemmas))
  {
  }
  std::vector<Term> check() override { return d_lemmas; }
  std::string getName() override { return "lemmas"; }

 private:
  std::vector<Term> d_lemmas;
};

TEST_F(PluginTest, Registration)
{
  TermManager tm2;
  NamedPlugin foreign(tm2);
  Solver s(d_tm);
  withoutStaticLearning(s);
  s.setLogic("QF_SAT");
  expectThrow<TOVRAApiException>(
      [&] { s.addPlugin(foreign); },
      "Given plugin is not associated with the term manager of this solver");
  TOVRA_RUN_OR_SKIP(s.checkSat());
  NamedPlugin late(d_tm);
  expectThrow<TOVRAApiException>(
      [&] { s.addPlugin(late); },
      "Cannot add plugin after the solver has been fully initialized.");
}

TEST_F(PluginTest, PluginDestroyedBeforeCheck)
{
  Solver s(d_tm);
  withoutStaticLearning(s);
  s.setLogic("QF_SAT");
  {
    LemmaPlugin p(d_tm, {d_tm.mkFalse()});
    s.addPlugin(p);
  }
  // The solver shares the adapter, which no longer reaches the plug-in.
  Result r;
  TOVRA_RUN_OR_SKIP(r = s.checkSat());
  EXPECT_TRUE(r.isSat());
}

TEST_F(PluginTest, LemmasAreChecked)
{
  Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  LemmaPlugin good(d_tm, {d_tm.mkTerm(Kind::NOT, {p})});
  Solver s(d_tm);
  withoutStaticLearning(s);
  s.setLogic("QF_SAT");
  s.addPlugin(good);
  Result r;
  TOVRA_RUN_OR_SKIP(r = s.checkSatAssuming(p));
  EXPECT_TRUE(r.isUnsat());

  TermManager tm2;
  LemmaPlugin foreign(d_tm, {tm2.mkFalse()});
  Solver s2(d_tm);
  withoutStaticLearning(s2);
  s2.setLogic("QF_SAT");
  s2.addPlugin(foreign);
  expectThrow<TOVRAApiException>(
      [&] { s2.checkSat(); },
      "invalid lemma at index 0 from plug-in 'lemmas', expected a Boolean "
      "term of the solver's term manager");
}

}  // namespace
}  // namespace tovra::test
