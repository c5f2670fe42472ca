// The tests of option combinations that cannot work, with their reason
// texts, and the synthesis-use tests.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "set_defaults_fixture.h"

namespace tovra::internal::test {
namespace {

class SetDefaultsIncompatibleTest : public SetDefaultsFixture
{
 protected:
  using Check =
      std::function<bool(smt::SetDefaults&, Options&, std::ostream&)>;

  /**
   * Runs test on the prepared environment's options; returns the reason,
   * or "(compatible)" when it answers false (and then checks that it wrote
   * nothing).
   */
  std::string reasonOf(const Check& test, bool internalSubsolver = false)
  {
    smt::SetDefaults sd(*d_env, internalSubsolver);
    std::stringstream reason;
    bool incompatible = false;
    capture([&]() { incompatible = test(sd, opts(), reason); });
    if (!incompatible)
    {
      EXPECT_EQ(reason.str(), "");
      return "(compatible)";
    }
    return reason.str();
  }

  static bool withProofs(smt::SetDefaults& sd, Options& o, std::ostream& r)
  {
    return sd.incompatibleWithProofs(o, r);
  }
  static bool withUnsatCores(smt::SetDefaults& sd, Options& o, std::ostream& r)
  {
    return sd.incompatibleWithUnsatCores(o, r);
  }
  static bool withModels(smt::SetDefaults& sd, Options& o, std::ostream& r)
  {
    return sd.incompatibleWithModels(o, r);
  }
  static bool withSygus(smt::SetDefaults& sd, Options& o, std::ostream& r)
  {
    return sd.incompatibleWithSygus(o, r);
  }
  static bool withQuantifiers(smt::SetDefaults& sd, Options& o, std::ostream& r)
  {
    return sd.incompatibleWithQuantifiers(o, r);
  }
};

TEST_F(SetDefaultsIncompatibleTest, ProofRefusals)
{
  const std::string tail = " not supported with proofs or unsat cores";
  struct Case
  {
    std::vector<Setting> user;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{{"fresh-binders", "true"}}, "fresh-binders"},
      {{{"global-negate", "true"}}, "global-negate"},
      {{{"produce-abducts", "true"}}, "sygus"},
      {{{"deep-restart", "input"}}, "deep restarts"},
      {{{"lemma-inprocess", "light"}}, "lemma inprocessing"},
  };
  for (const Case& c : cases)
  {
    std::vector<Setting> user = c.user;
    user.push_back({"produce-proofs", "true"});
    EXPECT_EQ(resolve("QF_UF", user), s_fatal + c.reason + tail) << c.reason;
  }
  // Synthesis only refuses full proofs.
  prepare("QF_UF",
          {{"produce-abducts", "true"}, {"proof-mode", "pp-only"}});
  EXPECT_EQ(reasonOf(withProofs), "(compatible)");
}

TEST_F(SetDefaultsIncompatibleTest, ProofsSwitchOffWhatTheyCannotExplain)
{
  prepare("QF_UF",
          {{"bv-assert-input", "true"}, {"proof-mode", "full-proof"}});
  EXPECT_EQ(reasonOf(withProofs), "(compatible)");
  EXPECT_EQ(autoLines(),
            (std::vector<std::string>{
                "(options-auto bv-assert-input 0 :reason \"proofs\")",
                "(options-auto bv-solver bitblast-internal :reason "
                "\"proofs\")",
                "(options-auto nl-cov-var-elim false :reason \"proofs\")"}));
  // A second call finds everything done.
  d_auto.clear();
  EXPECT_EQ(reasonOf(withProofs), "(compatible)");
  EXPECT_EQ(d_auto, "");

  // What the user chose stays, and bit-vector solvers only matter for
  // full proofs.
  prepare("QF_UF",
          {{"bv-solver", "bitblast"},
           {"nl-cov-var-elim", "true"},
           {"proof-mode", "full-proof"}});
  EXPECT_EQ(reasonOf(withProofs), "(compatible)");
  EXPECT_EQ(get("bv-solver"), "bitblast");
  EXPECT_EQ(get("nl-cov-var-elim"), "true");
  prepare("QF_UF", {{"proof-mode", "pp-only"}});
  EXPECT_EQ(reasonOf(withProofs), "(compatible)");
  EXPECT_EQ(get("bv-solver"), "bitblast");
  prepare("QF_UF", {{"nl-cov", "false"}});
  EXPECT_EQ(reasonOf(withProofs), "(compatible)");
  EXPECT_EQ(get("nl-cov-var-elim"), "true");

  prepare("QF_UF", {{"proof-mode", "full-proof-strict"}}, [](Options& o) {
    o.write_quantifiers().cegqiInfInt = true;
    o.write_quantifiers().cegqiInfReal = true;
    o.write_datatypes().dtShareSel = true;
  });
  EXPECT_EQ(reasonOf(withProofs), "(compatible)");
  for (const char* line :
       {"(options-auto symmetry-breaker false :reason \"full strict "
        "proofs\")",
        "(options-auto cegqi-midpoint true :reason \"full strict proofs\")",
        "(options-auto cegqi-inf-int false :reason \"full strict proofs\")",
        "(options-auto cegqi-inf-real false :reason \"full strict proofs\")",
        "(options-auto dt-share-sel false :reason \"full strict proofs\")"})
  {
    EXPECT_TRUE(hasAutoLine(line)) << line;
  }
}

TEST_F(SetDefaultsIncompatibleTest, QuantifierReasons)
{
  prepare("LIA", {{"ackermann", "true"}});
  EXPECT_EQ(reasonOf(withQuantifiers), "ackermann");
  prepare("LIA", {{"nl-rlv", "always"}});
  EXPECT_EQ(reasonOf(withQuantifiers), "--nl-rlv");
  prepare("LIA");
  EXPECT_EQ(reasonOf(withQuantifiers), "(compatible)");
}

TEST_F(SetDefaultsIncompatibleTest, IncrementalRefusals)
{
  const std::string tail = " not supported with incremental solving. ";
  struct Case
  {
    std::string logic;
    std::vector<Setting> user;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"QF_BV", {{"ackermann", "true"}}, "ackermann"},
      {"QF_ABV",
       {{"unconstrained-simp", "true"}},
       "unconstrained simplification"},
      {"QF_LIA", {{"sygus-inference", "try"}}, "sygus inference"},
      {"QF_LIA", {{"sygus-inst", "true"}}, "sygus inst"},
      {"QF_LIA", {{"solve-int-as-bv", "8"}}, "solveIntAsBV"},
      {"QF_UF", {{"deep-restart", "all"}}, "deep restarts"},
      {"QF_UF", {{"compute-partitions", "2"}}, "compute partitions"},
      {"QF_UF", {{"proof-log", "true"}}, "proof logging"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(resolve(c.logic, c.user), s_fatal + c.reason + tail) << c.reason;
  }
  EXPECT_EQ(resolve("QF_UF", {{"compute-partitions", "1"}}), "");
}

TEST_F(SetDefaultsIncompatibleTest, IncrementalSwitchesOffWhatTheUserDidNotSet)
{
  prepare("QF_UF", {}, [](Options& o) {
    o.write_smt().unconstrainedSimp = true;
    o.write_quantifiers().sygusInference = options::SygusInferenceMode::On;
    o.write_quantifiers().sygusInst = true;
    o.write_smt().sortInference = true;
    o.write_uf().ufSsFairMonotone = true;
    o.write_quantifiers().cegqiNestedQe = true;
    o.write_arith().miplibTrick = true;
  });
  smt::SetDefaults sd(*d_env, false);
  std::stringstream reason;
  std::stringstream suggest;
  bool incompatible = true;
  capture([&]() {
    incompatible = sd.incompatibleWithIncremental(
        LogicInfo("QF_LIA"), opts(), reason, suggest);
  });
  EXPECT_FALSE(incompatible);
  EXPECT_EQ(reason.str() + suggest.str(), "");
  EXPECT_EQ(autoLines(),
            (std::vector<std::string>{
                "(options-auto unconstrained-simp false :reason \"incremental "
                "solving\")",
                "(options-auto sygus-inference off :reason \"incremental "
                "solving\")",
                "(options-auto sygus-inst false :reason \"incremental "
                "solving\")",
                "(options-auto sort-inference false :reason \"incremental "
                "solving\")",
                "(options-auto uf-ss-fair-monotone false :reason \"incremental "
                "solving\")",
                "(options-auto cegqi-nested-qe false :reason \"incremental "
                "solving\")",
                "(options-auto miplib-trick false :reason \"incremental "
                "solving\")"}));

  // A switch-off does not stop a later refusal.
  prepare("QF_UF", {{"proof-log", "true"}}, [](Options& o) {
    o.write_smt().unconstrainedSimp = true;
  });
  smt::SetDefaults sd2(*d_env, false);
  std::stringstream reason2;
  capture([&]() {
    incompatible = sd2.incompatibleWithIncremental(
        LogicInfo("QF_UF"), opts(), reason2, suggest);
  });
  EXPECT_TRUE(incompatible);
  EXPECT_EQ(reason2.str(), "proof logging");
  EXPECT_EQ(get("unconstrained-simp"), "false");
}

TEST_F(SetDefaultsIncompatibleTest, IncrementalEagerBitBlastingSuggestsLazy)
{
  prepare("QF_UFBV", {{"bitblast", "eager"}});
  smt::SetDefaults sd(*d_env, false);
  for (const auto& [l, expected] :
       std::vector<std::pair<std::string, bool>>{{"QF_UFBV", true},
                                                 {"QF_BV", false}})
  {
    std::stringstream reason;
    std::stringstream suggest;
    bool incompatible = false;
    capture([&]() {
      incompatible = sd.incompatibleWithIncremental(
          LogicInfo(l), opts(), reason, suggest);
    });
    EXPECT_EQ(incompatible, expected) << l;
    EXPECT_EQ(reason.str(),
              expected ? "eager bit-blasting in non-QF_BV logic" : "")
        << l;
    EXPECT_EQ(suggest.str(),
              expected ? "Set the option bitblast to lazy." : "")
        << l;
  }
}

TEST_F(SetDefaultsIncompatibleTest, UnsatCoreRefusalsAndSwitchOffs)
{
  struct Case
  {
    std::vector<Setting> user;
    Preset preset;
    std::string reason;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{{"deep-restart", "input"}}, nullptr, "deep restarts", ""},
      {{},
       [](Options& o) {
         o.write_smt().deepRestart = options::DeepRestartMode::Input;
       },
       "(compatible)",
       "(options-auto deep-restart none :reason \"unsat cores\")"},
      {{{"learned-rewrite", "true"}}, nullptr, "learned rewrites", ""},
      {{},
       [](Options& o) { o.write_smt().learnedRewrite = true; },
       "(compatible)",
       "(options-auto learned-rewrite false :reason \"unsat cores\")"},
      {{{"pb-rewrites", "true"}}, nullptr, "pseudoboolean rewrites", ""},
      {{},
       [](Options& o) { o.write_arith().pbRewrites = true; },
       "(compatible)",
       "(options-auto pb-rewrites false :reason \"unsat cores\")"},
      {{{"global-negate", "true"}}, nullptr, "global-negate", ""},
      {{},
       [](Options& o) { o.write_quantifiers().globalNegate = true; },
       "(compatible)",
       "(options-auto global-negate false :reason \"unsat cores\")"},
      {{{"ite-simp", "true"}}, nullptr, "ITE simp", ""},
      {{}, [](Options& o) { o.write_smt().iteSimp = true; }, "ITE simp", ""},
  };
  for (const Case& c : cases)
  {
    prepare("QF_UF", c.user, c.preset);
    EXPECT_EQ(reasonOf(withUnsatCores), c.reason) << c.reason << c.line;
    if (!c.line.empty())
    {
      EXPECT_EQ(autoLines(), std::vector<std::string>{c.line});
    }
  }
  // Through option defaulting.
  EXPECT_EQ(resolve("QF_UF",
                    {{"produce-unsat-cores", "true"}, {"ite-simp", "true"}}),
            s_fatal + "ITE simp not supported with unsat cores");
  EXPECT_EQ(resolve("QF_UF",
                    {{"produce-unsat-cores", "true"},
                     {"learned-rewrite", "true"}}),
            s_fatal + "learned rewrites not supported with unsat cores");
}

TEST_F(SetDefaultsIncompatibleTest, ModelReasons)
{
  struct Case
  {
    std::vector<Setting> user;
    Preset preset;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{{"unconstrained-simp", "true"}}, nullptr, "unconstrained-simp"},
      {{},
       [](Options& o) {
         o.write_smt().unconstrainedSimp = true;
         o.write_prop().minisatSimplification =
             options::MinisatSimpMode::None;
       },
       "(compatible)"},
      {{{"sort-inference", "true"}}, nullptr, "sort-inference"},
      {{}, nullptr, "minisat-simplification"},
      {{{"minisat-simplification", "clause-elim"}, {"global-negate", "true"}},
       nullptr,
       "global-negate"},
      {{{"minisat-simplification", "none"}, {"arrays-weak-equiv", "true"}},
       nullptr,
       "arrays-weak-equiv"},
  };
  for (const Case& c : cases)
  {
    prepare("QF_UF", c.user, c.preset);
    EXPECT_EQ(reasonOf(withModels), c.reason);
    EXPECT_EQ(d_auto, "");
  }
}

TEST_F(SetDefaultsIncompatibleTest, SygusReasonsAndInputConversions)
{
  struct Case
  {
    std::vector<Setting> user;
    std::string sygus;
    bool conversion;
  };
  const std::vector<Case> cases = {
      {{{"solve-bv-as-int", "sum"}}, "solveBVAsInt", true},
      {{{"solve-int-as-bv", "4"}}, "solveIntAsBV", true},
      {{{"solve-real-as-int", "true"}}, "solveRealAsInt", true},
      {{{"deep-restart", "input"}}, "deep restarts", false},
      {{{"global-negate", "true"}}, "global negate", false},
      {{}, "(compatible)", false},
  };
  for (const Case& c : cases)
  {
    prepare("QF_UF", c.user);
    EXPECT_EQ(reasonOf(withSygus), c.sygus);
    smt::SetDefaults sd(*d_env, false);
    std::stringstream reason;
    EXPECT_EQ(sd.usesInputConversion(opts(), reason), c.conversion);
    EXPECT_EQ(reason.str(), c.conversion ? c.sygus : "");
  }
}

TEST_F(SetDefaultsIncompatibleTest, SeparationLogicNeverRefuses)
{
  prepare("QF_UF", {{"simplification-bcp", "true"}});
  EXPECT_EQ(reasonOf([](smt::SetDefaults& sd, Options& o, std::ostream& r) {
              return sd.incompatibleWithSeparationLogic(o, r);
            }),
            "(compatible)");
  EXPECT_EQ(get("simplification-bcp"), "false");
}

TEST_F(SetDefaultsIncompatibleTest, SafeUnsatCoresAreAssumptionCores)
{
  for (const auto& [mode, safe] :
       std::vector<std::pair<std::string, bool>>{
           {"off", false}, {"sat-proof", false}, {"assumptions", true}})
  {
    prepare("QF_UF", {{"unsat-cores-mode", mode}});
    EXPECT_EQ(smt::SetDefaults(*d_env, false).safeUnsatCores(opts()), safe)
        << mode;
  }
}

TEST_F(SetDefaultsIncompatibleTest, SynthesisUseTests)
{
  struct Case
  {
    std::vector<Setting> user;
    bool internal;
    bool isSygus;
    bool usesSygus;
  };
  const std::vector<Case> cases = {
      {{}, false, false, false},
      {{{"sygus", "true"}}, false, true, true},
      {{{"sygus", "true"}}, true, true, true},
      {{{"produce-abducts", "true"}}, false, true, true},
      {{{"produce-abducts", "true"}}, true, false, false},
      {{{"produce-interpolants", "true"}}, false, true, true},
      {{{"sygus-inference", "on"}}, false, true, true},
      {{{"sygus-inference", "on"}}, true, false, false},
      {{{"sygus-inst", "true"}}, false, false, true},
      {{{"sygus-inst", "true"}}, true, false, false},
  };
  for (const Case& c : cases)
  {
    prepare("QF_UF", c.user);
    smt::SetDefaults sd(*d_env, c.internal);
    const std::string context =
        (c.user.empty() ? "none" : c.user[0].first)
        + (c.internal ? " (internal)" : "");
    EXPECT_EQ(sd.isSygus(opts()), c.isSygus) << context;
    EXPECT_EQ(sd.usesSygus(opts()), c.usesSygus) << context;
  }
}

}  // namespace
}  // namespace tovra::internal::test
