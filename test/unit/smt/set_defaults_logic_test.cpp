// The rules that change the logic, the rules that depend on it, and the
// decision-mode default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "set_defaults_fixture.h"

namespace tovra::internal::test {
namespace {

using namespace theory;

class SetDefaultsLogicTest : public SetDefaultsFixture
{
};

// Logic finalisation.

TEST_F(SetDefaultsLogicTest, SynthesisInstantiationForNonlinearIntegers)
{
  EXPECT_EQ(resolve("NIA", {{"incremental", "false"}}), "");
  EXPECT_TRUE(
      hasAutoLine("(options-auto sygus-inst true :reason \"logic\")"));
  EXPECT_EQ(resolve("NIA"), "");
  EXPECT_EQ(get("sygus-inst"), "false");
  EXPECT_EQ(resolve("LIA", {{"incremental", "false"}}), "");
  EXPECT_EQ(get("sygus-inst"), "false");
  EXPECT_EQ(resolve("NIA",
                    {{"incremental", "false"}, {"sygus-inst", "false"}}),
            "");
  EXPECT_EQ(get("sygus-inst"), "false");

  EXPECT_EQ(resolve("QF_LIA",
                    {{"sygus-inst", "true"}, {"produce-abducts", "true"}}),
            s_fatal
                + "SyGuS instantiation quantifiers module cannot be enabled "
                  "for SyGuS inputs.");
}

TEST_F(SetDefaultsLogicTest, EagerBitBlasting)
{
  // Models with UF: lazy unless the user chose either option.
  prepare("QF_UFBV", {{"incremental", "false"}}, [](Options& o) {
    o.write_bv().bitblast = options::BitblastMode::Eager;
    o.write_smt().produceModels = true;
  });
  EXPECT_EQ(run(), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto bitblast options::BitblastMode::LAZY :reason \"model "
      "generation\")"));
  const std::string noModels =
      s_fatal
      + "Eager bit-blasting currently does not support model generation for "
        "the combination of bit-vectors with arrays or uinterpreted "
        "functions. Set the option bitblast to lazy.";
  EXPECT_EQ(resolve("QF_ABV",
                    {{"bitblast", "eager"}, {"produce-models", "true"}}),
            noModels);
  EXPECT_EQ(resolve("QF_UFBV",
                    {{"produce-models", "true"}},
                    [](Options& o) {
                      o.write_bv().bitblast = options::BitblastMode::Eager;
                    }),
            noModels);

  // Incremental: only quantifier-free bit-vectors (which then finds eager
  // bit-blasting not built).
  EXPECT_EQ(resolve("QF_BV", {{"bitblast", "eager"}}),
            unbuilt("eager bit-blasting", "bitblast"));
  EXPECT_EQ(get("ackermann"), "false");
  for (const char* l : {"QF_UFBV", "BV"})
  {
    EXPECT_EQ(resolve(l, {{"bitblast", "eager"}}),
              s_fatal
                  + "Eager bit-blasting is only support in incremental mode "
                    "if the logic is quantifier-free bit-vectors")
        << l;
  }

  // One-shot: Ackermannization, which removes UF.
  EXPECT_EQ(resolve("QF_UFBV",
                    {{"bitblast", "eager"}, {"incremental", "false"}}),
            unbuilt("eager bit-blasting", "bitblast"));
  EXPECT_TRUE(hasAutoLine(
      "(options-auto ackermann true :reason \"bit-blast eager\")"));
  EXPECT_FALSE(logic().isTheoryEnabled(THEORY_UF));
  EXPECT_TRUE(logic().isPure(THEORY_BV));

  // Arrays need UF, which eager bit-blasting cannot combine with.
  EXPECT_EQ(resolve("QF_ABV", {{"bitblast", "eager"}, {"incremental", "false"}}),
            s_fatal
                + "Eager bit-blasting does not currently support theory "
                  "combination with any theory other than UF. ");
  EXPECT_TRUE(logic().isTheoryEnabled(THEORY_UF));
}

TEST_F(SetDefaultsLogicTest, InputConversionsChangeTheLogic)
{
  EXPECT_EQ(resolve("QF_NIA",
                    {{"solve-int-as-bv", "8"}, {"incremental", "false"}}),
            unbuilt("translation of integers to bit-vectors",
                    "solve-int-as-bv"));
  EXPECT_TRUE(logic().isTheoryEnabled(THEORY_BV));
  EXPECT_FALSE(logic().isTheoryEnabled(THEORY_ARITH));
  EXPECT_FALSE(logic().isTheoryEnabled(THEORY_UF));
  EXPECT_EQ(logic().getLogicString(), "QF_BV");

  EXPECT_EQ(resolve("QF_BV",
                    {{"solve-bv-as-int", "sum"}, {"incremental", "false"}}),
            unbuilt("translation of bit-vectors to integers",
                    "solve-bv-as-int"));
  EXPECT_TRUE(logic().isTheoryEnabled(THEORY_BV));
  EXPECT_TRUE(logic().areIntegersUsed());
  EXPECT_FALSE(logic().isLinear());
  EXPECT_TRUE(logic().isTheoryEnabled(THEORY_UF));
  EXPECT_TRUE(
      hasVerboseLine("Enabling UF because QF_BVNIA requires it."));
  EXPECT_TRUE(hasAutoLine(
      "(options-auto bv-to-bool true :reason \"solve-bv-as-int\")"));

  EXPECT_EQ(resolve("QF_BV",
                    {{"solve-bv-as-int", "sum"}, {"bool-to-bv", "ite"}}),
            s_fatal
                + "solving bitvectors as integers is incompatible with "
                  "the option bool-to-bv.");
}

TEST_F(SetDefaultsLogicTest, AckermannizationAndModels)
{
  EXPECT_EQ(resolve("QF_UF",
                    {{"ackermann", "true"}, {"produce-models", "true"}}),
            s_fatal
                + "Ackermannization currently does not support model "
                  "generation.");
  EXPECT_EQ(resolve("QF_UF",
                    {{"ackermann", "true"},
                     {"check-models", "true"},
                     {"incremental", "false"}}),
            "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto ackermann false :reason \"model generation\")"));
  EXPECT_TRUE(logic().isTheoryEnabled(THEORY_UF));

  EXPECT_EQ(resolve("QF_UFLIA",
                    {{"ackermann", "true"}, {"incremental", "false"}}),
            unbuilt("Ackermannization", "ackermann"));
  EXPECT_FALSE(logic().isTheoryEnabled(THEORY_UF));
  EXPECT_EQ(logic().getLogicString(), "QF_LIA");
}

TEST_F(SetDefaultsLogicTest, StringsNeedQuantifiersIntegersAndUf)
{
  EXPECT_EQ(resolve("QF_S"), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto strings-exp true :reason \"logic including strings\")"));
  EXPECT_TRUE(logic().isQuantified());
  EXPECT_TRUE(logic().isTheoryEnabled(THEORY_ARITH));
  EXPECT_TRUE(logic().areIntegersUsed());
  EXPECT_TRUE(logic().isLinear());
  EXPECT_TRUE(logic().isTheoryEnabled(THEORY_UF));
  EXPECT_TRUE(hasVerboseLine(
      "Enabling linear integer arithmetic because strings are enabled"));
  EXPECT_EQ(d_verbose.find("Enabling UF"), std::string::npos);

  EXPECT_EQ(resolve("QF_SLRA"), "");
  EXPECT_TRUE(hasVerboseLine(
      "Enabling integer arithmetic because strings are enabled"));
  EXPECT_TRUE(logic().areRealsUsed());
  EXPECT_TRUE(logic().areIntegersUsed());

  EXPECT_EQ(resolve("QF_SIDL"), "");
  EXPECT_FALSE(logic().isDifferenceLogic());

  // Without extended functions the logic stays quantifier-free.
  EXPECT_EQ(resolve("QF_SLIA", {{"strings-exp", "false"}}), "");
  EXPECT_FALSE(logic().isQuantified());
  // Extended functions alone, even without strings, bring quantifiers.
  EXPECT_EQ(resolve("QF_LIA", {{"strings-exp", "true"}}),
            "");
  EXPECT_TRUE(logic().isQuantified());
  EXPECT_EQ(resolve("QF_LIA", {{"re-elim", "agg"}}), "");
  EXPECT_EQ(resolve("QF_LIA", {{"strings-lazy-pp", "false"}}),
            "");
}

TEST_F(SetDefaultsLogicTest, OptionsThatBringQuantifiers)
{
  const std::string synthesis =
      "solving with synthesis (its option defaults) is not yet supported";
  const std::vector<std::pair<Setting, std::string>> cases = {
      {{"arrays-exp", "true"}, ""},
      {{"global-negate", "true"}, ""},
      {{"produce-interpolants", "true"}, synthesis},
      {{"sygus-inference", "try"}, synthesis},
  };
  for (const auto& [s, refusal] : cases)
  {
    prepare("QF_AX", {{"incremental", "false"}, s});
    EXPECT_EQ(run(), refusal) << s.first;
    EXPECT_TRUE(logic().isQuantified()) << s.first;
  }
  // Synthesis also brings what it needs.
  EXPECT_EQ(resolve("QF_AX",
                    {{"incremental", "false"}, {"produce-abducts", "true"}}),
            synthesis);
  EXPECT_TRUE(logic().isTheoryEnabled(THEORY_DATATYPES));
  EXPECT_TRUE(logic().areIntegersUsed());
}

TEST_F(SetDefaultsLogicTest, WideningToUninterpretedFunctions)
{
  struct Case
  {
    std::string logic;
    bool uf;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"QF_AX", true, "Enabling UF because QF_AX requires it."},
      {"QF_DT", true, "Enabling UF because QF_DT requires it."},
      {"QF_NIA", true, "Enabling UF because QF_NIA requires it."},
      {"QF_BVLIA", true, "Enabling UF because QF_BVLIA requires it."},
      {"QF_FP", true, "Enabling UF because QF_FP requires it."},
      {"QF_LIA", false, ""},
      {"QF_BV", false, ""},
      {"QF_UF", true, ""},
  };
  for (const Case& c : cases)
  {
    resolve(c.logic);
    EXPECT_EQ(logic().isTheoryEnabled(THEORY_UF), c.uf) << c.logic;
    if (c.line.empty())
    {
      EXPECT_EQ(d_verbose.find("Enabling UF"), std::string::npos) << c.logic;
    }
    else
    {
      EXPECT_TRUE(hasVerboseLine(c.line)) << c.logic;
    }
  }
  // Converted to bit-vectors, nonlinear integers no longer need UF.
  resolve("QF_NIA", {{"solve-int-as-bv", "4"}, {"incremental", "false"}});
  EXPECT_FALSE(logic().isTheoryEnabled(THEORY_UF));
  // Said even when UF is there already.
  resolve("QF_UF", {{"pre-skolem-quant-nested", "true"}});
  EXPECT_TRUE(
      hasVerboseLine("Enabling UF because preSkolemQuantNested requires it."));
  resolve("QF_LIA", {{"pre-skolem-quant-nested", "true"}});
  EXPECT_TRUE(logic().isTheoryEnabled(THEORY_UF));
}

TEST_F(SetDefaultsLogicTest, MiplibTrickNeedsIntegers)
{
  EXPECT_EQ(resolve("QF_LRA",
                    {{"miplib-trick", "true"}, {"incremental", "false"}}),
            "");
  EXPECT_TRUE(
      hasVerboseLine("Enabling integers because arithMLTrick requires it."));
  EXPECT_TRUE(logic().areIntegersUsed());
  // Without arithmetic the logic refuses the question.
  EXPECT_NE(resolve("QF_UF", {{"miplib-trick", "true"}})
                .find("Arithmetic not used in this LogicInfo; cannot ask "
                      "whether integers are used"),
            std::string::npos);
}

TEST_F(SetDefaultsLogicTest, QuantifiedLogicRefusals)
{
  EXPECT_EQ(resolve("LIA", {{"ackermann", "true"}}),
            s_fatal + "ackermann not supported in quantified logics.");
  EXPECT_EQ(resolve("LRA", {{"nl-rlv", "interleave"}}),
            s_fatal + "--nl-rlv not supported in quantified logics.");
}

TEST_F(SetDefaultsLogicTest, SeparationLogicHeap)
{
  prepare("QF_UFLIA", {{"incremental", "false"}}, [](Options& o) {
    o.write_smt().simplificationBcp = true;
  });
  d_env->declareSepHeap(d_nm.integerType(), d_nm.integerType());
  EXPECT_EQ(run(), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto simplification-bcp false :reason \"separation "
      "logic\")"));
  // An incremental solver cannot have one.
  prepare("QF_UFLIA");
  d_env->declareSepHeap(d_nm.integerType(), d_nm.integerType());
  EXPECT_EQ(run(),
            s_fatal
                + "separation logic not supported with incremental solving. ");
}

// The rules after the logic.

TEST_F(SetDefaultsLogicTest, AssertionsAreAlwaysProduced)
{
  EXPECT_EQ(resolve("QF_UF", {{"produce-assertions", "false"}}), "");
  EXPECT_EQ(get("produce-assertions"), "true");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto produce-assertions true :reason \"always enabled\")"));
}

TEST_F(SetDefaultsLogicTest, UnconstrainedSimplificationAndSimplificationMode)
{
  // Whether the rule turns it on (the simplifier itself is not built, so
  // it is switched off again at the end).
  struct Case
  {
    std::string logic;
    std::vector<Setting> user;
    bool uncSimp;
  };
  const std::vector<Case> cases = {
      {"QF_ABV", {{"incremental", "false"}}, true},
      {"QF_ABV", {{"incremental", "false"}, {"produce-models", "true"}}, false},
      {"QF_ABV",
       {{"incremental", "false"}, {"produce-assignments", "true"}},
       false},
      {"QF_ABV", {{"incremental", "false"}, {"check-models", "true"}}, false},
      {"QF_AUFBVLIA", {{"incremental", "false"}}, false},
      {"QF_ABV", {}, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(resolve(c.logic, c.user), "") << c.logic;
    EXPECT_EQ(hasAutoLine("(options-auto unconstrained-simp 1 :reason "
                          "\"logic and options\")"),
              c.uncSimp)
        << c.logic;
    EXPECT_EQ(get("unconstrained-simp"), "false") << c.logic;
  }

  // With unsat cores neither is touched.
  EXPECT_EQ(resolve("QF_ABV",
                    {{"incremental", "false"}, {"produce-unsat-cores", "true"}}),
            "");
  EXPECT_EQ(get("unconstrained-simp"), "false");
  EXPECT_EQ(resolve("QF_SAT", {{"produce-unsat-cores", "true"}}), "");
  EXPECT_FALSE(hasAutoLine(
      "(options-auto simplification none :reason \"logic\")"));
  EXPECT_EQ(resolve("QF_SAT"), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto simplification none :reason \"logic\")"));
  EXPECT_EQ(resolve("SAT"), "");
  EXPECT_EQ(get("simplification"), "batch");
}

TEST_F(SetDefaultsLogicTest, BoolToBvRefusals)
{
  EXPECT_EQ(resolve("BV", {{"bool-to-bv", "ite"}}),
            s_fatal
                + "bool-to-bv != off not supported with CEGQI BV for "
                  "quantified logics");
  EXPECT_EQ(resolve("BV",
                    {},
                    [](Options& o) {
                      o.write_bv().boolToBv = options::BoolToBVMode::Ite;
                    }),
            "");
  EXPECT_TRUE(
      hasAutoLine("(options-auto bool-to-bv off :reason \"cegqiBv\")"));

  EXPECT_EQ(resolve("QF_LIA", {{"bool-to-bv", "all"}}),
            s_fatal + "bool-to-bv=all not supported for non-bitvector logics.");
  EXPECT_EQ(resolve("QF_LIA",
                    {},
                    [](Options& o) {
                      o.write_bv().boolToBv = options::BoolToBVMode::All;
                    }),
            "");
  EXPECT_TRUE(
      hasAutoLine("(options-auto bool-to-bv off :reason \"non-BV logic\")"));
  EXPECT_EQ(resolve("QF_BV", {{"bool-to-bv", "all"}}),
            unbuilt("translation of Booleans to bit-vectors", "bool-to-bv"));
  EXPECT_EQ(get("bool-to-bv"), "all");
}

TEST_F(SetDefaultsLogicTest, ModelsIteRemovalAndTheoryOfMode)
{
  EXPECT_EQ(resolve("QF_UF", {{"produce-assignments", "true"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto produce-models true :reason \"produce assignments or "
      "sygus\")"));
  EXPECT_EQ(resolve("QF_UF", {{"ite-simp", "true"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto early-ite-removal true :reason \"doITESimp\")"));

  struct Case
  {
    std::string logic;
    std::string mode;
  };
  for (const Case& c : std::vector<Case>{{"QF_UFLIA", "term"},
                                         {"QF_UFLRA", "term"},
                                         {"QF_AUFLIA", "term"},
                                         {"QF_UFNIA", "type"},
                                         {"QF_UFBV", "type"},
                                         {"QF_UF", "type"},
                                         {"QF_LIA", "type"}})
  {
    EXPECT_EQ(resolve(c.logic), "") << c.logic;
    EXPECT_EQ(get("theoryof-mode"), c.mode) << c.logic;
  }
  EXPECT_EQ(resolve("QF_UFLIA", {{"theoryof-mode", "type"}}), "");
  EXPECT_EQ(get("theoryof-mode"), "type");
}

TEST_F(SetDefaultsLogicTest, OwnerOfUninterpretedSorts)
{
  struct Case
  {
    std::string logic;
    std::vector<Setting> user;
    TheoryId owner;
  };
  const std::vector<Case> cases = {
      {"QF_AX", {}, THEORY_ARRAYS},
      {"QF_AUFLIA", {}, THEORY_ARRAYS},
      {"QF_UF", {}, THEORY_UF},
      {"QF_AX", {{"finite-model-find", "true"}}, THEORY_UF},
      {"HO_QF_AUF", {}, THEORY_UF},
  };
  for (const Case& c : cases)
  {
    resolve(c.logic, c.user);
    EXPECT_EQ(d_env->getUninterpretedSortOwner(), c.owner) << c.logic;
  }
}

TEST_F(SetDefaultsLogicTest, ArraysWithFunctionsAndBitVectors)
{
  EXPECT_EQ(resolve("QF_AUFBV"), "");
  EXPECT_TRUE(
      hasAutoLine("(options-auto simp-with-care 1 :reason \"logic\")"));
  EXPECT_TRUE(hasAutoLine("(options-auto repeat-simp 1 :reason \"logic\")"));
  EXPECT_EQ(resolve("QF_AUFBV", {{"produce-unsat-cores", "true"}}), "");
  EXPECT_EQ(get("repeat-simp"), "false");
  EXPECT_EQ(get("simp-with-care"), "true");

  EXPECT_EQ(resolve("QF_AUFLIA"), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto arrays-eager-index false :reason \"logic\")"));
  EXPECT_EQ(resolve("QF_AUFLIA", {{"arrays-eager-index", "true"}}), "");
  EXPECT_EQ(get("arrays-eager-index"), "true");
}

TEST_F(SetDefaultsLogicTest, ArithmeticPivotsByLogic)
{
  struct Case
  {
    std::string logic;
    std::string heuristic;
    std::string threshold;
    std::string standardEffort;
    std::string rewriteEqualities;
  };
  const std::vector<Case> cases = {
      {"QF_IDL", "-1", "16", "200", "true"},
      {"QF_RDL", "-1", "16", "200", "true"},
      {"QF_LRA", "0", "2", "200", "true"},
      {"QF_LIA", "5", "2", "200", "true"},
      {"QF_NIA", "5", "2", "-1", "false"},
      {"QF_UFLIA", "5", "2", "-1", "false"},
      {"LIA", "5", "2", "-1", "false"},
  };
  for (const Case& c : cases)
  {
    resolve(c.logic);
    EXPECT_EQ(get("heuristic-pivots"), c.heuristic) << c.logic;
    EXPECT_EQ(get("pivot-threshold"), c.threshold) << c.logic;
    EXPECT_EQ(get("standard-effort-variable-order-pivots"), c.standardEffort)
        << c.logic;
    EXPECT_EQ(get("arith-rewrite-equalities"), c.rewriteEqualities) << c.logic;
  }
  EXPECT_EQ(resolve("QF_IDL", {{"heuristic-pivots", "7"}}), "");
  EXPECT_EQ(get("heuristic-pivots"), "7");
  EXPECT_TRUE(hasAutoLine("(options-auto pivot-threshold 16 :reason \"logic\")"));
}

TEST_F(SetDefaultsLogicTest, NonlinearArithmeticFirstGroup)
{
  EXPECT_EQ(resolve("QF_NIA", {{"dio-solver", "true"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto dio-solver false :reason \"quantifier-free non-linear "
      "logic\")"));
  // Nonlinear arithmetic brings UF, so the logic is not pure.
  EXPECT_EQ(get("nl-ext-tplanes-interleave"), "false");
  EXPECT_EQ(resolve("QF_LIA"), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto nl-ext-tplanes-interleave true :reason \"pure integer "
      "logic\")"));
  EXPECT_EQ(resolve("QF_LRA"), "");
  EXPECT_EQ(get("nl-ext-tplanes-interleave"), "false");
  EXPECT_EQ(get("nl-rlv-assert-bounds"), "true");
  resolve("NRA");
  EXPECT_EQ(get("nl-rlv-assert-bounds"), "false");
  EXPECT_EQ(get("dio-solver"), "true");
}

TEST_F(SetDefaultsLogicTest, CentralEqualityEngineAndHigherOrder)
{
  EXPECT_EQ(resolve("QF_UFLIA", {{"ee-mode", "central"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto arith-eq-solver true :reason \"central equality "
      "engine\")"));
  EXPECT_EQ(resolve("QF_UFLIA",
                    {{"ee-mode", "central"}, {"arith-eq-solver", "false"}}),
            "");
  EXPECT_EQ(get("arith-eq-solver"), "false");

  EXPECT_EQ(resolve("HO_QF_UF", {{"assign-function-values", "false"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto assign-function-values true :reason \"higher-order "
      "logic\")"));
}

TEST_F(SetDefaultsLogicTest, SatSimplificationOutsideBasicLogics)
{
  struct Case
  {
    std::string logic;
    std::vector<Setting> user;
    std::string mode;
  };
  const std::vector<Case> cases = {
      {"QF_UF", {}, "all"},
      {"QF_LIA", {}, "all"},
      {"QF_BV", {}, "all"},
      {"QF_AX", {}, "clause-elim"},
      {"QF_DT", {}, "clause-elim"},
      {"QF_NIA", {}, "clause-elim"},
      {"QF_UF", {{"produce-models", "true"}}, "clause-elim"},
      {"QF_UF", {{"check-models", "true"}}, "clause-elim"},
      {"QF_AX", {{"minisat-simplification", "none"}}, "none"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(resolve(c.logic, c.user), "") << c.logic;
    EXPECT_EQ(get("minisat-simplification"), c.mode) << c.logic;
  }
  resolve("QF_AX");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto minisat-simplification clause-elim :reason \"non-basic "
      "logic\")"));
}

TEST_F(SetDefaultsLogicTest, RelevanceLinearArraysAndStringLoops)
{
  EXPECT_EQ(resolve("QF_NIA", {{"nl-rlv", "interleave"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto relevance-filter true :reason \"nl relevance mode\")"));
  EXPECT_EQ(resolve("QF_LIA", {{"nl-rlv", "interleave"}}), "");
  EXPECT_EQ(get("relevance-filter"), "false");

  EXPECT_EQ(resolve("QF_AX", {{"produce-models", "true"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto arrays-optimize-linear false :reason \"models\")"));

  EXPECT_EQ(resolve("QF_UF", {{"strings-fmf", "true"}}), "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto strings-process-loop-mode simple :reason "
      "\"strings-fmf\")"));
  EXPECT_EQ(resolve("QF_UF",
                    {{"strings-fmf", "true"},
                     {"strings-process-loop-mode", "none"}}),
            "");
  EXPECT_EQ(get("strings-process-loop-mode"), "none");
}

TEST_F(SetDefaultsLogicTest, ModelOptionsWithIncompatibleOptions)
{
  EXPECT_EQ(resolve("QF_UF",
                    {{"produce-models", "true"},
                     {"minisat-simplification", "all"}}),
            s_fatal
                + "Cannot use minisat-simplification with model generation.");
  EXPECT_EQ(resolve("QF_UF",
                    {{"incremental", "false"},
                     {"produce-models", "true"},
                     {"unconstrained-simp", "true"}}),
            s_fatal + "Cannot use unconstrained-simp with model generation.");
  EXPECT_EQ(resolve("QF_UF",
                    {{"incremental", "false"},
                     {"sort-inference", "true"},
                     {"produce-assignments", "true"}}),
            s_fatal
                + "Cannot use sort-inference with model generation "
                  "(produce-assignments).");
  EXPECT_TRUE(
      hasAutoLine("(options-auto produce-models false :reason \"models\")"));
  EXPECT_EQ(resolve("QF_AX",
                    {{"arrays-weak-equiv", "true"}, {"check-models", "true"}}),
            s_fatal
                + "Cannot use arrays-weak-equiv with model generation "
                  "(check-models).");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto produce-assignments false :reason \"models\")"));

  // Turned on by an earlier rule: switched off.
  EXPECT_EQ(resolve("QF_AX",
                    {{"arrays-weak-equiv", "true"}},
                    [](Options& o) { o.write_smt().checkModels = true; }),
            "");
  EXPECT_EQ(announcedAmong(
                {"produce-models", "produce-assignments", "check-models"}),
            (std::vector<std::string>{"produce-models",
                                      "produce-assignments",
                                      "produce-models",
                                      "produce-assignments",
                                      "check-models"}));
  EXPECT_EQ(get("produce-models"), "false");
  EXPECT_EQ(get("check-models"), "false");
}

TEST_F(SetDefaultsLogicTest, NonlinearArithmeticSecondGroup)
{
  struct Case
  {
    std::string logic;
    std::vector<Setting> user;
    std::string cov;
    std::string ext;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"QF_UFNRA",
       {},
       "true",
       "light",
       "(options-auto nl-ext light :reason \"QF_UFNRA\")"},
      // Widened to QF_UFNRA.
      {"QF_NRA",
       {},
       "true",
       "light",
       "(options-auto nl-ext light :reason \"QF_UFNRA\")"},
      {"QF_LRA",
       {},
       "true",
       "light",
       "(options-auto nl-ext light :reason \"logic with reals\")"},
      {"QF_AUFNRA",
       {},
       "true",
       "light",
       "(options-auto nl-ext light :reason \"logic with reals\")"},
      {"QF_NIA",
       {},
       "false",
       "full",
       "(options-auto nl-cov false :reason \"logic without reals, or "
       "involving integers or quantifiers\")"},
      {"QF_NIRA", {}, "false", "full", ""},
      {"QF_NIA", {{"nl-cov", "true"}}, "true", "full", ""},
      {"QF_NRA", {{"nl-ext", "none"}}, "true", "none", ""},
      {"QF_NRAT",
       {},
       "false",
       "full",
       "(options-auto nl-cov false :reason \"logic without reals, or "
       "involving integers or quantifiers\")"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(resolve(c.logic, c.user), "") << c.logic;
    EXPECT_EQ(get("nl-cov"), c.cov) << c.logic;
    EXPECT_EQ(get("nl-ext"), c.ext) << c.logic;
    if (!c.line.empty())
    {
      EXPECT_TRUE(hasAutoLine(c.line)) << c.logic;
    }
  }
  EXPECT_EQ(resolve("QF_NRAT",
                    {},
                    [](Options& o) {
                      o.write_arith().nlExt = options::NlExtMode::Light;
                    }),
            "");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto nl-ext full :reason \"logic with transcendentals\")"));
}

TEST_F(SetDefaultsLogicTest, NormalizedOutputOnlyPreprocesses)
{
  prepare("QF_UF");
  options::set(opts(), "output", "normalize");
  EXPECT_EQ(run(), "");
  EXPECT_EQ(get("preprocess-only"), "true");
  EXPECT_TRUE(hasAutoLine(
      "(options-auto preprocess-only true :reason \"normalize output\")"));
}

// The decision mode.

TEST_F(SetDefaultsLogicTest, DecisionModeByLogic)
{
  struct Case
  {
    std::string logic;
    std::vector<Setting> user;
    std::string mode;
  };
  const std::vector<Case> cases = {
      {"QF_BV", {}, "justification"},
      {"QF_BV", {{"bv-solver", "bitblast-internal"}}, "internal"},
      {"QF_UFBV", {}, "justification"},
      {"QF_ABV", {}, "justification"},
      {"QF_AUFLIA", {}, "stoponly"},
      {"QF_LRA", {}, "stoponly"},
      {"QF_LIA", {}, "internal"},
      {"QF_LIRA", {}, "internal"},
      {"QF_RDL", {}, "internal"},
      {"QF_UF", {}, "internal"},
      {"QF_SAT", {}, "internal"},
      {"UF", {}, "justification"},
      {"QF_SLIA", {{"strings-exp", "false"}}, "justification"},
      {"QF_AUFSLIA", {{"strings-exp", "false"}}, "justification"},
      {"ALL", {}, "justification"},
      {"QF_UF", {{"decision", "justification"}}, "justification"},
      {"QF_BV", {{"decision", "internal"}}, "internal"},
      {"UF", {{"incremental", "false"}, {"sygus-inst", "true"}}, "internal"},
      {"QF_LRA", {{"produce-abducts", "true"}}, "internal"},
  };
  for (const Case& c : cases)
  {
    resolve(c.logic, c.user);
    EXPECT_EQ(get("decision"), c.mode) << c.logic;
  }
  // An internal subsolver does not count instantiation by synthesis.
  prepare("UF", {{"incremental", "false"}, {"sygus-inst", "true"}});
  run(true);
  EXPECT_EQ(get("decision"), "justification");

  resolve("QF_LRA");
  EXPECT_TRUE(
      hasAutoLine("(options-auto decision stoponly :reason \"logic\")"));
  resolve("QF_LIA");
  EXPECT_TRUE(announcedAmong({"decision"}).empty());
}

}  // namespace
}  // namespace tovra::internal::test
