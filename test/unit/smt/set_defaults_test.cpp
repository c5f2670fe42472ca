// Option defaulting as a whole, its announcements, the rules that do not
// depend on the logic, and the options of features not built yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "set_defaults_fixture.h"

namespace tovra::internal::test {
namespace {

using theory::THEORY_ARITH;
using theory::THEORY_ARRAYS;
using theory::THEORY_UF;

class SetDefaultsTest : public SetDefaultsFixture
{
};

TEST_F(SetDefaultsTest, MainLogicsWithTheMainRequests)
{
  struct Case
  {
    std::string logic;
    std::vector<Setting> user;
    std::vector<Setting> expected;
  };
  const std::vector<Case> cases = {
      {"QF_UF",
       {},
       {{"decision", "internal"},
        {"simplification", "batch"},
        {"symmetry-breaker", "false"},
        {"static-learning", "true"},
        {"ff-elim-disjunctive-bit", "false"},
        {"produce-models", "false"},
        {"produce-proofs", "false"},
        {"produce-unsat-cores", "false"},
        {"minisat-simplification", "all"},
        {"theoryof-mode", "type"},
        {"produce-assertions", "true"},
        {"heuristic-pivots", "5"},
        {"nl-cov", "false"}}},
      {"QF_UF",
       {{"incremental", "false"}},
       {{"symmetry-breaker", "false"}, {"unconstrained-simp", "false"}}},
      {"QF_UF",
       {{"produce-models", "true"}},
       {{"produce-models", "true"},
        {"minisat-simplification", "clause-elim"},
        {"arrays-optimize-linear", "false"},
        {"produce-proofs", "false"}}},
      {"QF_UF",
       {{"produce-unsat-cores", "true"}},
       {{"produce-unsat-cores", "true"},
        {"unsat-cores-mode", "assumptions"},
        {"produce-proofs", "false"},
        {"proof-mode", "off"},
        {"simplification", "batch"}}},
      {"QF_UF",
       {{"produce-proofs", "true"}},
       {{"produce-proofs", "true"},
        {"proof-mode", "full-proof"},
        {"proof-granularity", "dsl-rewrite"},
        {"produce-unsat-cores", "true"},
        {"unsat-cores-mode", "sat-proof"},
        {"bv-solver", "bitblast-internal"},
        {"bv-propagate", "true"}}},
      {"QF_LIA",
       {},
       {{"decision", "internal"},
        {"arith-rewrite-equalities", "true"},
        {"heuristic-pivots", "5"},
        {"pivot-threshold", "2"},
        {"standard-effort-variable-order-pivots", "200"},
        {"nl-ext-tplanes-interleave", "true"},
        {"nl-cov", "false"},
        {"minisat-simplification", "all"}}},
      {"QF_LIA",
       {{"incremental", "false"}, {"produce-models", "true"}},
       {{"unconstrained-simp", "false"},
        {"minisat-simplification", "clause-elim"},
        {"produce-models", "true"}}},
      {"QF_BV",
       {},
       {{"decision", "justification"},
        {"bv-propagate", "false"},
        {"theoryof-mode", "type"},
        {"simplification", "batch"}}},
      {"QF_BV",
       {{"produce-proofs", "true"}},
       {{"decision", "internal"},
        {"bv-solver", "bitblast-internal"},
        {"bv-propagate", "true"},
        {"unsat-cores-mode", "sat-proof"}}},
      {"QF_BV",
       {{"incremental", "false"}, {"produce-unsat-cores", "true"}},
       {{"unsat-cores-mode", "assumptions"},
        {"proof-mode", "off"},
        {"unconstrained-simp", "false"},
        {"decision", "justification"}}},
  };
  for (const Case& c : cases)
  {
    std::string context = c.logic;
    for (const auto& [name, value] : c.user)
    {
      context += " --" + name + "=" + value;
    }
    EXPECT_EQ(resolve(c.logic, c.user), "") << context;
    EXPECT_EQ(logic().getLogicString(), c.logic) << context;
    for (const auto& [name, value] : c.expected)
    {
      EXPECT_EQ(get(name), value) << context << ": " << name;
    }
  }
}

TEST_F(SetDefaultsTest, EveryChangeOfAPlainQfUfRunIsAnnounced)
{
  EXPECT_EQ(resolve("QF_UF"), "");
  EXPECT_EQ(autoLines(),
            (std::vector<std::string>{
                "(options-auto symmetry-breaker 0 :reason \"logic and "
                "options\")",
                "(options-auto bv-propagate false :reason \"bitblast "
                "solver\")",
                "(options-auto heuristic-pivots 5 :reason \"logic\")",
                "(options-auto nl-rlv-assert-bounds 1 :reason "
                "\"non-quantified logic\")",
                "(options-auto quant-dsplit none :reason \"non-datatypes "
                "logic\")",
                "(options-auto nl-cov false :reason \"logic without reals, or "
                "involving integers or quantifiers\")",
                "(options-auto ff-elim-disjunctive-bit false :reason "
                "\"elimination of disjunctive bit constraints is not yet "
                "supported\")",
            }));
  EXPECT_TRUE(hasVerboseLine(
      "SetDefaults: setting heuristic-pivots to 5 due to logic"));
  EXPECT_EQ(d_env->getUninterpretedSortOwner(), THEORY_UF);
}

TEST_F(SetDefaultsTest, AllIsResolved)
{
  // Quantified formulas are refused by the quantifiers theory, not here: the
  // default logic serves quantifier-free input.
  for (const std::vector<Setting>& user :
       {std::vector<Setting>{},
        std::vector<Setting>{{"produce-models", "true"}},
        std::vector<Setting>{{"incremental", "false"},
                             {"produce-unsat-cores", "true"}}})
  {
    EXPECT_EQ(resolve("ALL", user), "");
    EXPECT_TRUE(logic().isLocked());
    EXPECT_TRUE(logic().hasEverything());
    EXPECT_EQ(get("strings-exp"), "true");
    EXPECT_EQ(get("decision"), "justification");
    EXPECT_EQ(get("heuristic-pivots"), "5");
    EXPECT_TRUE(hasAutoLine(
        "(options-auto strings-exp true :reason \"logic including "
        "strings\")"));
  }
}

TEST_F(SetDefaultsTest, InternalSubsolverAnnouncesOnlyOnTheVerboseStream)
{
  prepare("QF_UF",
          {{"deep-restart", "input"}, {"sygus-inference", "try"}});
  EXPECT_EQ(run(true), "");
  EXPECT_EQ(d_auto, "");
  EXPECT_TRUE(hasVerboseLine(
      "SetDefaults: setting sygus-inference to off due to internal "
      "subsolver"));
  EXPECT_TRUE(hasVerboseLine(
      "SetDefaults: setting deep-restart to none due to internal subsolver"));
  EXPECT_EQ(get("deep-restart"), "none");
  EXPECT_FALSE(logic().isQuantified());

  // The same options outside a subsolver: synthesis is on, so the logic
  // gains quantifiers and the deep restarts stay.
  prepare("QF_UF",
          {{"deep-restart", "input"}, {"sygus-inference", "try"}});
  run(false);
  EXPECT_TRUE(logic().isQuantified());
  EXPECT_EQ(get("deep-restart"), "input");
}

TEST_F(SetDefaultsTest, NothingIsWrittenWithoutTheOutputTagOrVerbosity)
{
  prepare("QF_UF");
  options::set(opts(), "verbosity", "0");
  opts().write_base().outputTags.reset();
  EXPECT_EQ(run(), "");
  EXPECT_EQ(d_auto, "");
  EXPECT_EQ(d_verbose, "");
  EXPECT_EQ(get("symmetry-breaker"), "false");
}

// The rules that do not depend on the logic.

TEST_F(SetDefaultsTest, StableModeSwitchesOffTheTheoriesOnly)
{
  const std::vector<std::string> theories = {"sep",
                                             "bags",
                                             "ff",
                                             "fp",
                                             "uf-ho-exp",
                                             "uf-card-exp",
                                             "datatypes-exp",
                                             "arith-exp",
                                             "rels-exp",
                                             "sets-card-exp"};
  EXPECT_EQ(resolve("QF_LRA", {{"safe-mode", "stable"}}), "");
  std::vector<std::string> lines = autoLines();
  ASSERT_GE(lines.size(), theories.size());
  for (size_t i = 0; i < theories.size(); ++i)
  {
    EXPECT_EQ(lines[i],
              "(options-auto " + theories[i]
                  + " false :reason \"safe options\")");
  }
  EXPECT_EQ(get("nl-cov"), "true");
  EXPECT_EQ(get("cegqi-bv"), "true");
  EXPECT_EQ(get("cegqi-midpoint"), "false");
  EXPECT_EQ(get("bv-solver"), "bitblast");
  // Off by default, so not announced.
  EXPECT_EQ(get("arrays-exp"), "false");
  EXPECT_TRUE(announcedAmong({"arrays-exp", "sets-exp", "fp-exp"}).empty());
}

TEST_F(SetDefaultsTest, SafeModeAlsoRestrictsTheExpertOptions)
{
  EXPECT_EQ(resolve("QF_LRA", {{"safe-mode", "safe"}}), "");
  for (const char* line :
       {"(options-auto nl-cov false :reason \"safe options\")",
        "(options-auto symmetry-breaker false :reason \"safe options\")",
        "(options-auto cegqi-midpoint true :reason \"safe options\")",
        "(options-auto cegqi-bv false :reason \"safe options\")",
        "(options-auto var-ent-eq-elim-quant false :reason \"safe "
        "options\")",
        "(options-auto bv-solver options::BVSolver::BITBLAST_INTERNAL "
        ":reason \"safe options\")"})
  {
    EXPECT_TRUE(hasAutoLine(line)) << line;
  }
  EXPECT_EQ(get("nl-cov"), "false");

  EXPECT_EQ(resolve("QF_LRA", {{"safe-mode", "safe"}, {"nl-cov", "true"}}),
            s_fatal + "Cannot use the option nl-cov in safe mode.");
}

TEST_F(SetDefaultsTest, SafeModeCompletesCheckedProofs)
{
  EXPECT_EQ(resolve("QF_UF",
                    {{"safe-mode", "safe"},
                     {"check-proofs", "true"},
                     {"produce-unsat-cores", "true"}}),
            "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto check-proofs-complete true :reason \"safe options with "
      "check-proofs\")"));
  EXPECT_TRUE(hasAutoLine(
      "(options-auto proof-mode options::ProofMode::FULL_STRICT :reason "
      "\"safe options\")"));
  // A coarse granularity chosen by the user is respected.
  EXPECT_EQ(resolve("QF_UF",
                    {{"safe-mode", "safe"},
                     {"check-proofs", "true"},
                     {"proof-granularity", "rewrite"}}),
            "");
  EXPECT_EQ(get("check-proofs-complete"), "false");
  EXPECT_EQ(get("proof-granularity"), "rewrite");
}

TEST_F(SetDefaultsTest, CompleteProofChecksTurnOnProofs)
{
  EXPECT_EQ(resolve("QF_UF", {{"check-proofs-complete", "true"}}), "");
  EXPECT_EQ(announcedAmong({"check-proofs",
                            "produce-proofs",
                            "proof-mode",
                            "proof-granularity",
                            "produce-unsat-cores",
                            "unsat-cores-mode"}),
            (std::vector<std::string>{"check-proofs",
                                      "produce-proofs",
                                      "proof-mode",
                                      "proof-granularity",
                                      "produce-unsat-cores",
                                      "unsat-cores-mode"}));
  for (const char* line :
       {"(options-auto check-proofs true :reason \"checkProofsComplete\")",
        "(options-auto produce-proofs true :reason \"option requiring "
        "proofs\")",
        "(options-auto proof-mode options::ProofMode::FULL :reason "
        "\"enabling proofs\")",
        "(options-auto proof-granularity "
        "options::ProofGranularityMode::DSL_REWRITE :reason \"enabling "
        "proofs\")",
        "(options-auto unsat-cores-mode options::UnsatCoresMode::SAT_PROOF "
        ":reason \"enabling proofs\")"})
  {
    EXPECT_TRUE(hasAutoLine(line)) << line;
  }
}

TEST_F(SetDefaultsTest, ModelChecksNeedModelsAndAssignments)
{
  EXPECT_EQ(resolve("QF_UF", {{"debug-check-models", "true"}}), "");
  EXPECT_EQ(announcedAmong(
                {"check-models", "produce-models", "produce-assignments"}),
            (std::vector<std::string>{
                "check-models", "produce-models", "produce-assignments"}));
  EXPECT_TRUE(hasAutoLine(
      "(options-auto produce-models true :reason \"check or dump models\")"));

  EXPECT_EQ(resolve("QF_UF", {{"dump-models", "true"}}), "");
  EXPECT_EQ(get("produce-models"), "true");
  EXPECT_EQ(get("produce-assignments"), "false");

  EXPECT_EQ(resolve("QF_UF", {{"dump-difficulty", "true"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto produce-difficulty true :reason \"dumpDifficulty\")"));
  // The difficulty is read through the guards of the unsat cores.
  EXPECT_EQ(get("produce-unsat-cores"), "true");
  EXPECT_EQ(get("unsat-cores-mode"), "assumptions");
  EXPECT_EQ(get("produce-proofs"), "false");
}

TEST_F(SetDefaultsTest, EveryCoreRequestTurnsOnAssumptionCores)
{
  for (const Setting& request :
       std::vector<Setting>{{"check-unsat-cores", "true"},
                            {"dump-unsat-cores", "true"},
                            {"produce-unsat-assumptions", "true"},
                            {"minimal-unsat-cores", "true"},
                            {"produce-difficulty", "true"},
                            {"unsat-cores-mode", "assumptions"}})
  {
    EXPECT_EQ(resolve("QF_UF", {request}), "") << request.first;
    EXPECT_EQ(get("produce-unsat-cores"), "true") << request.first;
    EXPECT_EQ(get("unsat-cores-mode"), "assumptions") << request.first;
    // Cores under assumptions need no proofs.
    EXPECT_EQ(get("proof-mode"), "off") << request.first;
    EXPECT_EQ(get("produce-proofs"), "false") << request.first;
  }
  EXPECT_EQ(resolve("QF_UF", {{"produce-unsat-cores", "true"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto unsat-cores-mode options::UnsatCoresMode::ASSUMPTIONS "
      ":reason \"enabling unsat cores\")"));
  // Cores from the SAT proof want a SAT proof.
  EXPECT_EQ(resolve("QF_UF", {{"unsat-cores-mode", "sat-proof"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto proof-mode sat-proof :reason \"unsat cores SAT "
      "proof\")"));
  EXPECT_EQ(get("produce-proofs"), "true");
}

TEST_F(SetDefaultsTest, AnOptionIncompatibleWithProofsRefusesCores)
{
  EXPECT_EQ(resolve("QF_UF",
                    {{"unsat-cores-mode", "sat-proof"},
                     {"fresh-binders", "true"}}),
            s_fatal + "fresh-binders not supported with proofs or unsat cores");
}

TEST_F(SetDefaultsTest, ProofModeAloneTurnsOnProofsWithoutTheFullDefaults)
{
  EXPECT_EQ(resolve("QF_UF", {{"proof-mode", "pp-only"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto produce-proofs true :reason \"proof mode\")"));
  EXPECT_EQ(get("proof-granularity"), "macro");
  EXPECT_EQ(get("produce-unsat-cores"), "false");
}

TEST_F(SetDefaultsTest, AletheProofsGetTheoryRewriteGranularity)
{
  EXPECT_EQ(resolve("QF_UF",
                    {{"produce-proofs", "true"},
                     {"proof-format-mode", "alethe"}}),
            "");
  EXPECT_EQ(announcedAmong({"proof-granularity"}),
            (std::vector<std::string>{"proof-granularity",
                                      "proof-granularity"}));
  EXPECT_TRUE(hasAutoLine(
      "(options-auto proof-granularity theory-rewrite :reason \"Alethe "
      "requires granularity at least theory-rewrite\")"));
  EXPECT_EQ(get("proof-granularity"), "theory-rewrite");

  EXPECT_EQ(resolve("QF_UF",
                    {{"produce-proofs", "true"},
                     {"proof-format-mode", "alethe"},
                     {"proof-granularity", "dsl-rewrite"}}),
            "");
  EXPECT_EQ(get("proof-granularity"), "dsl-rewrite");
  EXPECT_EQ(resolve("QF_UF",
                    {{"produce-proofs", "true"},
                     {"proof-format-mode", "alethe"},
                     {"proof-granularity", "macro"}}),
            "");
  EXPECT_EQ(get("proof-granularity"), "theory-rewrite");
}

TEST_F(SetDefaultsTest, ProofStepChecksChooseTheirGranularity)
{
  EXPECT_EQ(resolve("QF_UF", {{"check-proof-steps", "true"}}), "");
  EXPECT_EQ(get("check-proofs"), "true");
  EXPECT_EQ(get("produce-proofs"), "true");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto proof-granularity dsl-rewrite :reason "
      "\"check-proof-steps\")"));
  EXPECT_EQ(resolve("QF_UF",
                    {{"check-proof-steps", "true"},
                     {"proof-granularity", "rewrite"}}),
            "");
  EXPECT_EQ(get("proof-granularity"), "rewrite");
}

TEST_F(SetDefaultsTest, ProofLoggingRefusals)
{
  EXPECT_EQ(resolve("QF_UF", {{"dump-proofs", "true"}, {"proof-log", "true"}}),
            s_fatal + "Cannot use the option proof-log with dump-proofs.");
  EXPECT_EQ(resolve("QF_UF",
                    {{"incremental", "false"},
                     {"proof-log", "true"},
                     {"sygus-inst", "true"}}),
            s_option + "Cannot log proofs with sygus-inst");
  EXPECT_EQ(resolve("QF_UF", {{"incremental", "false"}, {"proof-log", "true"}}),
            "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto produce-proofs true :reason \"proof logging\")"));
  EXPECT_EQ(get("proof-mode"), "pp-only");
}

TEST_F(SetDefaultsTest, CadicalProofsArePreparedOrRefused)
{
  const Preset cadical = [](Options& o) {
    o.write_prop().satSolver = options::SatSolverMode::Cadical;
  };
  EXPECT_EQ(resolve("QF_UF", {{"produce-proofs", "true"}}, cadical),
            s_fatal + "CaDiCaL not supported with proofs or unsat cores");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto prop-proof-mode "
      "options::PropProofMode::SAT_EXTERNAL_PROVE :reason \"cadical\")"));
  EXPECT_EQ(resolve("QF_UF",
                    {{"produce-proofs", "true"}, {"prop-proof-mode", "proof"}},
                    cadical),
            s_fatal
                + "(resolution) proofs in CaDiCaL not supported with proofs "
                  "or unsat cores");
  EXPECT_EQ(resolve("QF_UF",
                    {{"produce-proofs", "true"}, {"proof-mode", "pp-only"}},
                    cadical),
            "");
}

// Features whose implementation does not exist yet.

TEST_F(SetDefaultsTest, UnbuiltOptimisationsAreSwitchedOff)
{
  EXPECT_EQ(resolve("QF_UF", {{"incremental", "false"}}), "");
  EXPECT_EQ(get("symmetry-breaker"), "false");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto symmetry-breaker false :reason \"symmetry breaking of "
      "uninterpreted sorts is not yet supported\")"));
  EXPECT_EQ(get("ff-elim-disjunctive-bit"), "false");
  // Built: left as the rules chose.
  EXPECT_EQ(get("simplification"), "batch");
  EXPECT_EQ(get("static-learning"), "true");

  // Turned on by the rules for the logic, then off again.
  EXPECT_EQ(resolve("QF_ABV", {{"incremental", "false"}}), "");
  EXPECT_EQ(announcedAmong({"unconstrained-simp"}),
            (std::vector<std::string>{"unconstrained-simp",
                                      "unconstrained-simp"}));
  EXPECT_TRUE(hasAutoLine(
      "(options-auto unconstrained-simp false :reason \"unconstrained "
      "simplification is not yet supported\")"));
  EXPECT_EQ(get("unconstrained-simp"), "false");

  // Switched off by the user: nothing to do.
  EXPECT_EQ(resolve("QF_UF",
                    {{"incremental", "false"},
                     {"symmetry-breaker", "false"},
                     {"ff-elim-disjunctive-bit", "false"}}),
            "");
  EXPECT_TRUE(
      announcedAmong({"symmetry-breaker", "ff-elim-disjunctive-bit"}).empty());
}

TEST_F(SetDefaultsTest, UnbuiltFeaturesTheUserAskedForAreRefused)
{
  struct Case
  {
    std::string logic;
    Setting setting;
    std::string feature;
  };
  const std::vector<Case> cases = {
      {"QF_UF",
       {"solve-int-as-bv", "8"},
       "translation of integers to bit-vectors"},
      {"QF_UF",
       {"solve-bv-as-int", "sum"},
       "translation of bit-vectors to integers"},
      {"QF_UF",
       {"solve-real-as-int", "true"},
       "translation of reals to integers"},
      {"QF_UF",
       {"bool-to-bv", "ite"},
       "translation of Booleans to bit-vectors"},
      {"QF_BV", {"bitblast", "eager"}, "eager bit-blasting"},
      {"QF_UF", {"ackermann", "true"}, "Ackermannization"},
      {"QF_UF", {"ff-solver", "split"}, "the split finite-field solver"},
      {"QF_UF",
       {"symmetry-breaker", "true"},
       "symmetry breaking of uninterpreted sorts"},
      {"QF_UF", {"unconstrained-simp", "true"}, "unconstrained simplification"},
      {"QF_UF", {"bv-to-bool", "true"}, "lowering of bit-vectors to Booleans"},
      {"QF_UF",
       {"bv-gauss-elim", "true"},
       "Gaussian elimination of bit-vector equations"},
      {"QF_UF",
       {"bv-intro-pow2", "true"},
       "introduction of powers of two in bit-vector terms"},
      {"QF_UF", {"nl-ext-purify", "true"}, "purification of nonlinear terms"},
      {"QF_UF", {"ext-rew-prep", "use"}, "extended rewriting of the input"},
      {"QF_UF", {"foreign-theory-rewrite", "true"}, "foreign theory rewriting"},
      {"QF_UF",
       {"sep-pre-skolem-emp", "true"},
       "skolemisation of the empty separation heap"},
      {"QF_UF", {"pb-rewrites", "true"}, "pseudo-Boolean rewriting"},
      {"QF_UF", {"learned-rewrite", "true"}, "rewriting with learned literals"},
      {"QF_UF",
       {"ff-elim-disjunctive-bit", "true"},
       "elimination of disjunctive bit constraints"},
      {"QF_UF", {"ff-bitsum", "true"}, "bit-sum detection over finite fields"},
      {"QF_UF",
       {"conflict-process", "min-ext"},
       "conflict processing with extended rewriting"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(resolve(c.logic, {{"incremental", "false"}, c.setting}),
              c.feature + " (option " + c.setting.first
                  + ") is not yet supported")
        << c.setting.first;
    EXPECT_TRUE(d_logicRefusal) << c.setting.first;
  }
}

TEST_F(SetDefaultsTest, UnbuiltTranslationsAreNeverDropped)
{
  // Not set by the user, yet refused: the input needs it.
  EXPECT_EQ(resolve("QF_BV", {{"incremental", "false"}}, [](Options& o) {
              o.write_smt().ackermann = true;
            }),
            "Ackermannization (option ackermann) is not yet supported");
  EXPECT_EQ(get("ackermann"), "true");
}

TEST_F(SetDefaultsTest, QuantifierDefaultsAreRefusedWhereTheyMatter)
{
  const std::string refusal =
      "solving with synthesis (its option defaults) is not yet supported";
  for (const char* l : {"UF", "LIA"})
  {
    EXPECT_EQ(resolve(l), "") << l;
  }
  EXPECT_EQ(resolve("QF_UF", {{"produce-abducts", "true"}}), refusal);
  EXPECT_TRUE(logic().isQuantified());
}

TEST_F(SetDefaultsTest, QuantifierDefaults)
{
  // Cardinality constraints bring finite model finding, which switches
  // e-matching off unless the user forced it.
  EXPECT_EQ(resolve("QF_UFC"), "");
  EXPECT_EQ(get("finite-model-find"), "true");
  EXPECT_EQ(get("e-matching"), "false");
  // mbqi-enum brings mbqi; neither is built.
  EXPECT_EQ(resolve("LIA", {{"mbqi-enum", "true"}}),
            "model-based instantiation by subsolver (option mbqi-enum) is not "
            "yet supported");
  // Pure arithmetic with cegqi: inst-no-entail off, last call.
  EXPECT_EQ(resolve("LIA"), "");
  EXPECT_EQ(get("inst-no-entail"), "false");
  EXPECT_EQ(get("inst-when"), "last-call");
  EXPECT_EQ(resolve("UFLIA"), "");
  EXPECT_EQ(get("inst-no-entail"), "true");
  // Without datatypes no splitting on them, even with finite model finding.
  EXPECT_EQ(resolve("UF", {{"finite-model-find", "true"}}), "");
  EXPECT_EQ(get("quant-dsplit"), "none");
  // A user's count of conjectures decides conjecture generation.
  EXPECT_EQ(resolve("UF", {{"conjecture-gen-per-round", "0"}}), "");
  EXPECT_EQ(get("conjecture-gen"), "false");
}

TEST_F(SetDefaultsTest, DisableCheckingClearsEveryCheck)
{
  Options o;
  for (const char* name : {"check-unsat-cores",
                           "produce-proofs",
                           "check-proofs",
                           "debug-check-models",
                           "check-models",
                           "check-proof-steps",
                           "proof-log"})
  {
    setAsUser(o, name, "true");
  }
  smt::SetDefaults::disableChecking(o);
  for (const char* name : {"check-unsat-cores",
                           "produce-proofs",
                           "check-proofs",
                           "debug-check-models",
                           "check-models",
                           "check-proof-steps",
                           "proof-log"})
  {
    EXPECT_EQ(options::get(o, name), "false") << name;
    EXPECT_TRUE(options::getInfo(o, name).setByUser) << name;
  }
}

}  // namespace
}  // namespace tovra::internal::test
