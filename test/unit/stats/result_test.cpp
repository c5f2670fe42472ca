#include "util/result.h"

#include <gtest/gtest.h>

#include <sstream>

#include "options/io_utils.h"
#include "tovra/tovra_exception.h"
#include "util/exception.h"
#include "util/synth_result.h"

namespace tovra::internal {
namespace {

using tovra::UnknownExplanation;

std::string defaultForm(const Result& r)
{
  std::stringstream ss;
  r.toStreamDefault(ss);
  return ss.str();
}

std::string smt2Form(const Result& r)
{
  std::stringstream ss;
  r.toStreamSmt2(ss);
  return ss.str();
}

TEST(ResultTest, Printing)
{
  const std::tuple<Result, const char*, const char*> cases[] = {
      {Result(), "none", "none"},
      {Result(Result::SAT), "sat", "sat"},
      {Result(Result::UNSAT, "in.smt2"), "unsat", "unsat"},
      {Result(Result::UNKNOWN), "unknown", "unknown"},
      {Result(Result::UNKNOWN, UnknownExplanation::TIMEOUT),
       "unknown (TIMEOUT)",
       "unknown"},
      {Result(Result::UNKNOWN, UnknownExplanation::REQUIRES_CHECK_AGAIN),
       "unknown (REQUIRES_CHECK_AGAIN)",
       "unknown"},
      {Result(static_cast<Result::Status>(9)), "???", "???"},
  };
  for (const auto& [r, def, smt2] : cases)
  {
    EXPECT_EQ(defaultForm(r), def);
    EXPECT_EQ(smt2Form(r), smt2);
  }
}

TEST(ResultTest, TheOutputLanguagePicksTheForm)
{
  Result r(Result::UNKNOWN, UnknownExplanation::TIMEOUT);
  EXPECT_EQ(r.toString(), "unknown (TIMEOUT)");
  std::stringstream smt;
  options::ioutils::applyOutputLanguage(smt, Language::LANG_SYGUS_V2);
  smt << r;
  EXPECT_EQ(smt.str(), "unknown");

  options::ioutils::setDefaultOutputLanguage(Language::LANG_SMTLIB_V2_6);
  EXPECT_EQ(r.toString(), "unknown");
  std::stringstream ast;
  options::ioutils::applyOutputLanguage(ast, Language::LANG_AST);
  ast << r;
  EXPECT_EQ(ast.str(), "unknown (TIMEOUT)");
  options::ioutils::setDefaultOutputLanguage(Language::LANG_AUTO);
}

TEST(ResultTest, Equality)
{
  EXPECT_NE(Result(Result::UNKNOWN, UnknownExplanation::TIMEOUT),
            Result(Result::UNKNOWN, UnknownExplanation::MEMOUT));
  EXPECT_EQ(Result(Result::UNKNOWN, UnknownExplanation::TIMEOUT, "a"),
            Result(Result::UNKNOWN, UnknownExplanation::TIMEOUT, "b"));
  EXPECT_EQ(Result(Result::SAT, UnknownExplanation::TIMEOUT, "a"),
            Result(Result::SAT, UnknownExplanation::MEMOUT, "b"));
  EXPECT_NE(Result(Result::SAT), Result(Result::UNSAT));
  EXPECT_EQ(Result(), Result(Result::NONE));
}

TEST(ResultTest, FromText)
{
  const std::tuple<const char*, Result::Status, UnknownExplanation> cases[] = {
      {"sat", Result::SAT, UnknownExplanation::UNKNOWN_REASON},
      {"SAT", Result::SAT, UnknownExplanation::UNKNOWN_REASON},
      {"Sat", Result::SAT, UnknownExplanation::UNKNOWN_REASON},
      {"SatisFiable", Result::SAT, UnknownExplanation::UNKNOWN_REASON},
      {"unsat", Result::UNSAT, UnknownExplanation::UNKNOWN_REASON},
      {"UNSATISFIABLE", Result::UNSAT, UnknownExplanation::UNKNOWN_REASON},
      {"timeout", Result::UNKNOWN, UnknownExplanation::TIMEOUT},
      {"Incomplete", Result::UNKNOWN, UnknownExplanation::INCOMPLETE},
      {"resourceout", Result::UNKNOWN, UnknownExplanation::RESOURCEOUT},
      {"memout", Result::UNKNOWN, UnknownExplanation::MEMOUT},
      {"interrupted", Result::UNKNOWN, UnknownExplanation::INTERRUPTED},
      {"unknown", Result::UNKNOWN, UnknownExplanation::UNKNOWN_REASON},
      {"UNKNOWN (timeout)", Result::UNKNOWN, UnknownExplanation::UNKNOWN_REASON},
  };
  for (const auto& [text, status, why] : cases)
  {
    Result r(text, "x.smt2");
    EXPECT_EQ(r.getStatus(), status) << text;
    EXPECT_EQ(r.getUnknownExplanation(), why) << text;
  }
  for (const char* bad : {"Unsat ", "unknow", "", "satisfiable!"})
  {
    std::string lower = bad;
    for (char& c : lower)
    {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    try
    {
      Result r(bad);
      ADD_FAILURE() << "no exception for '" << bad << "'";
    }
    catch (const IllegalArgumentException& e)
    {
      EXPECT_EQ(e.getMessage(),
                "Illegal argument detected\n"
                "tovra::internal::Result::Result(const std::string &, "
                "std::string)\n\n  `s' is a bad argument\n"
                "expected satisfiability/entailment result, instead got `"
                    + lower + "'");
    }
  }
}

TEST(ResultTest, StatusNames)
{
  std::stringstream ss;
  ss << Result::NONE << " " << Result::UNSAT << " " << Result::SAT << " "
     << Result::UNKNOWN;
  EXPECT_EQ(ss.str(), "NONE UNSAT SAT UNKNOWN");
  std::stringstream synth;
  synth << SynthResult::NONE << " " << SynthResult::SOLUTION << " "
        << SynthResult::NO_SOLUTION << " " << SynthResult::UNKNOWN;
  EXPECT_EQ(synth.str(), "NONE SOLUTION NO_SOLUTION UNKNOWN");
}

TEST(ResultDeathTest, BadStatusIsFatal)
{
  std::stringstream ss;
  EXPECT_DEATH(ss << static_cast<Result::Status>(7),
               "Unhandled case encountered");
  EXPECT_DEATH(ss << static_cast<SynthResult::Status>(-1),
               "Unhandled case encountered");
}

TEST(SynthResultTest, PrintingAndEquality)
{
  EXPECT_EQ(SynthResult().toString(), "(NONE)");
  EXPECT_EQ(SynthResult(SynthResult::SOLUTION).toString(), "(SOLUTION)");
  EXPECT_EQ(SynthResult(SynthResult::UNKNOWN, UnknownExplanation::INCOMPLETE)
                .toString(),
            "(UNKNOWN :unknown-explanation INCOMPLETE)");
  // The explanation prints whatever the status.
  std::stringstream ss;
  ss << SynthResult(SynthResult::NO_SOLUTION, UnknownExplanation::OTHER);
  EXPECT_EQ(ss.str(), "(NO_SOLUTION :unknown-explanation OTHER)");

  EXPECT_EQ(SynthResult(SynthResult::SOLUTION, UnknownExplanation::OTHER),
            SynthResult(SynthResult::SOLUTION));
  EXPECT_NE(SynthResult(SynthResult::UNKNOWN, UnknownExplanation::OTHER),
            SynthResult(SynthResult::UNKNOWN));
}

TEST(UnknownExplanationTest, Names)
{
  std::stringstream ss;
  for (int32_t i = 0; i <= 9; ++i)
  {
    ss << static_cast<UnknownExplanation>(i) << " ";
  }
  EXPECT_EQ(ss.str(),
            "REQUIRES_FULL_CHECK INCOMPLETE TIMEOUT RESOURCEOUT MEMOUT "
            "INTERRUPTED UNSUPPORTED OTHER REQUIRES_CHECK_AGAIN "
            "UNKNOWN_REASON ");
  std::stringstream bad;
  try
  {
    bad << static_cast<UnknownExplanation>(10);
    ADD_FAILURE() << "no exception";
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_STREQ(e.what(), "unhandled enum value '10' encountered");
  }
  EXPECT_EQ(bad.str(), "");
}

}  // namespace
}  // namespace tovra::internal
