#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "options/bv_sat_solver_mode.h"
#include "options/error_selection_rule.h"
#include "options/model_uninterp_print_mode.h"
#include "options/option_exception.h"
#include "options/output_tag.h"
#include "options/parsing_mode.h"
#include "options/proof_mode.h"
#include "options/qcf_mode.h"
#include "options/safe_mode.h"
#include "options/sat_solver_mode.h"
#include "options/trigger_sel_mode.h"
#include "options/user_pat_mode.h"

namespace tovra::internal::options {
namespace {

template <typename T>
std::string printed(T value)
{
  std::stringstream ss;
  ss << value;
  return ss.str();
}

/** The message of the OptionException that `f` throws. */
template <typename F>
std::string refusal(F f)
{
  try
  {
    f();
  }
  catch (const OptionException& e)
  {
    return e.what();
  }
  ADD_FAILURE() << "no OptionException";
  return "";
}

TEST(ModeParsing, NamesMatchWholeAndExactly)
{
  EXPECT_EQ(stringToSafeMode("safe"), SafeMode::Safe);
  EXPECT_EQ(stringToProofMode("full-proof"), ProofMode::FullProof);
  EXPECT_EQ(stringToProofMode("full-proof-strict"), ProofMode::FullProofStrict);
  EXPECT_EQ(stringToUserPatMode("interleave"), UserPatMode::Interleave);
  EXPECT_EQ(static_cast<int32_t>(UserPatMode::Interleave), 5);
  EXPECT_EQ(stringToErrorSelectionRule("sum"), ErrorSelectionRule::Sum);
  EXPECT_EQ(stringToParsingMode("default"), ParsingMode::Default);
  EXPECT_EQ(stringToOutputTag("none"), OutputTag::None);
  EXPECT_EQ(static_cast<int32_t>(stringToOutputTag("normalize")), 27);
  EXPECT_EQ(stringToBvSatSolverMode("kissat"), BvSatSolverMode::Kissat);
}

TEST(ModeParsing, RejectionNamesTheOption)
{
  const std::string prefix = "Error in option parsing: ";
  for (const char* bad : {"Safe", "SAFE", " safe", "safe ", "saf", ""})
  {
    EXPECT_EQ(refusal([&] { stringToSafeMode(bad); }),
              prefix + "unknown option for --safe-mode: `" + bad
                  + "'.  Try --safe-mode=help.");
  }
  EXPECT_EQ(refusal([] { stringToTriggerSelMode("relevant"); }),
            prefix
                + "unknown option for --trigger-sel: `relevant'.  Try "
                  "--trigger-sel=help.");
  EXPECT_EQ(refusal([] { stringToUserPatMode("Use"); }),
            prefix
                + "unknown option for --user-pat: `Use'.  Try "
                  "--user-pat=help.");
}

TEST(ModeHelp, HelpIsAnExceptionNotAnExit)
{
  const std::string prefix = "Error in option parsing: ";
  EXPECT_EQ(refusal([] { stringToSafeMode("help"); }),
            prefix
                + "\n"
                  "  Modes for restricting expert options and theories.\n"
                  "Available modes for --safe-mode are:\n"
                  "+ unrestricted (default)\n"
                  "  Do not restrict options or theories.\n"
                  "+ safe\n"
                  "  Do not allow using expert options or theories, more than "
                  "one regular option,\n"
                  "  or any feature that does not have full proof and model "
                  "support.\n"
                  "+ stable\n"
                  "  Do not allow using expert options or theories, or more "
                  "than one regular\n"
                  "  option. May allow incomplete proofs or models.\n");
  EXPECT_EQ(refusal([] { stringToErrorSelectionRule("help"); }),
            prefix
                + "\n"
                  "  This decides on the rule used by simplex during heuristic "
                  "rounds for deciding\n"
                  "  the next basic variable to select.\n"
                  "Available rules for --error-selection-rule are:\n"
                  "+ min (default)\n"
                  "  The minimum abs() value of the variable's violation of "
                  "its bound.\n"
                  "+ varord\n"
                  "  The variable order.\n"
                  "+ max\n"
                  "  The maximum violation the bound.\n");
  EXPECT_EQ(refusal([] { stringToSatSolverMode("help"); }),
            prefix
                + "\n  CDCL(T) SAT solver backend.\n"
                  "Available modes for --sat-solver are:\n");
  EXPECT_EQ(refusal([] { stringToParsingMode("help"); }).find("(default)"),
            std::string::npos);
}

TEST(ModeHelp, MarkedValueAndTags)
{
  std::string mu = refusal([] { stringToModelUninterpPrintMode("help"); });
  EXPECT_NE(mu.find("+ none (default)\n  (default) do not print declarations "
                    "of uninterpreted elements in models.\n"),
            std::string::npos);
  std::string tags = refusal([] { stringToOutputTag("help"); });
  EXPECT_NE(tags.find("\n  Output tags.\nAvailable tags for --output are:\n"
                      "+ inst\n"),
            std::string::npos);
  EXPECT_EQ(tags.find("+ none"), std::string::npos);
  size_t entries = 0;
  for (size_t pos = tags.find("\n+ "); pos != std::string::npos;
       pos = tags.find("\n+ ", pos + 1))
  {
    ++entries;
  }
  EXPECT_EQ(entries, 27u);
}

TEST(ModePrinting, NamesRoundTrip)
{
  EXPECT_EQ(printed(QcfMode::PropEq), "prop-eq");
  EXPECT_EQ(printed(ErrorSelectionRule::Sum), "sum");
  EXPECT_EQ(printed(OutputTag::UnsatCoreLemmasBenchmark),
            "unsat-core-lemmas-benchmark");
  EXPECT_EQ(stringToOutputTag(printed(OutputTag::DoroDbExpert)),
            OutputTag::DoroDbExpert);
}

TEST(ModePrintingDeathTest, ValueOutsideTheEnumerationIsFatal)
{
  EXPECT_DEATH(printed(static_cast<QcfMode>(2)), "Unreachable code reached");
  EXPECT_DEATH(printed(static_cast<OutputTag>(28)), "Unreachable code reached");
}

}  // namespace
}  // namespace tovra::internal::options
