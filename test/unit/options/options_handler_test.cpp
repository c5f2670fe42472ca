#include "options/options_handler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "options/io_utils.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "options/options_public.h"
#include "util/output.h"
#include "../temp_path.h"

namespace tovra::internal::options {
namespace {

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

const std::string s_prefix = "Error in option parsing: ";

std::string contents(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/**
 * Handlers move process-wide and per-thread state; each test starts from
 * and leaves the state of a fresh process.
 */
class Handlers : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_path = tovra::internal::test::uniqueTempPath("handlers");
    std::remove(d_path.c_str());
  }
  void TearDown() override
  {
    WarningChannel.setStream(std::cerr);
    TraceChannel.setStream(std::cout);
    ioutils::setDefaultOutputLanguage(Language::LANG_AUTO);
    ioutils::setDefaultDagThresh(1);
    ioutils::setDefaultNodeDepth(-1);
    std::remove(d_path.c_str());
  }

  std::string d_path;
  Options d_opts;
};

TEST_F(Handlers, VerboseAndQuietMoveTheVerbosity)
{
  set(d_opts, "verbose", "false");
  set(d_opts, "verbose", "true");
  EXPECT_EQ(d_opts.base.verbosity, 2);
  EXPECT_FALSE(d_opts.base.verbositySetByUser);
  set(d_opts, "quiet", "true");
  set(d_opts, "quiet", "false");
  set(d_opts, "quiet", "true");
  EXPECT_EQ(d_opts.base.verbosity, -1);
  EXPECT_FALSE(WarningChannel.isOn());
  EXPECT_FALSE(d_opts.base.verbositySetByUser);
  EXPECT_THROW(set(d_opts, "quiet", "yes"), OptionException);
}

TEST_F(Handlers, VerbosityMutesWarningsForEveryone)
{
  set(d_opts, "err", d_path);
  EXPECT_EQ(&WarningChannel.getStream(), &static_cast<std::ostream&>(d_opts.base.err));
  set(d_opts, "verbosity", "-1");
  EXPECT_FALSE(WarningChannel.isOn());
  EXPECT_EQ(d_opts.base.verbosity, -1);
  EXPECT_TRUE(d_opts.base.verbositySetByUser);
  // Muted warnings stay muted; the trace channel still moves.
  Options other;
  set(other, "err", "stdout");
  EXPECT_FALSE(WarningChannel.isOn());
  EXPECT_EQ(&TraceChannel.getStream(), &std::cout);
  // Zero or more always means standard error.
  set(other, "verbosity", "0");
  EXPECT_EQ(&WarningChannel.getStream(), &std::cerr);
}

TEST_F(Handlers, ChannelsOutliveTheRecordThatOpenedTheirStream)
{
  {
    Options solver;
    set(solver, "err", d_path);
  }
  // The record and its stream value are gone; the channels still hold it.
  WarningChannel.getStream() << "late warning" << std::endl;
  TraceChannel.getStream() << " and trace" << std::flush;
  EXPECT_EQ(contents(d_path), "late warning\n and trace");
  WarningChannel.setStream(std::cerr);
  TraceChannel.setStream(std::cout);
  // Released by both channels: the file is closed.
  EXPECT_EQ(contents(d_path), "late warning\n and trace");
}

TEST_F(Handlers, Statistics)
{
  set(d_opts, "stats-all", "true");
  EXPECT_TRUE(d_opts.base.stats);
  EXPECT_FALSE(d_opts.base.statsSetByUser);
  set(d_opts, "stats-internal", "true");
  set(d_opts, "stats-every-query", "false");
  EXPECT_TRUE(d_opts.base.statsInternal);
  set(d_opts, "stats", "false");
  EXPECT_FALSE(d_opts.base.statsAll);
  EXPECT_FALSE(d_opts.base.statsInternal);
  EXPECT_FALSE(d_opts.base.statsEveryQuery);
  EXPECT_TRUE(d_opts.base.statsAllSetByUser);
  set(d_opts, "stats", "true");
  EXPECT_FALSE(d_opts.base.statsAll);
}

TEST_F(Handlers, Languages)
{
  set(d_opts, "out", d_path);
  EXPECT_EQ(refusal([&] { set(d_opts, "lang", "help"); }),
            s_prefix + "help is not a valid language");
  static_cast<std::ostream&>(d_opts.base.out) << std::flush;
  EXPECT_EQ(
      contents(d_path),
      "\n"
      "Languages currently supported as arguments to the -L / --lang option:\n"
      "  auto                           attempt to automatically determine "
      "language\n"
      "  smt | smtlib | smt2 |\n"
      "  smt2.6 | smtlib2.6             SMT-LIB format 2.6 with support for "
      "the strings standard\n"
      "  sygus | sygus2                 SyGuS version 2.0\n"
      "\n"
      "Languages currently supported as arguments to the --output-lang "
      "option:\n"
      "  auto                           match output language to input "
      "language\n"
      "  smt | smtlib | smt2 |\n"
      "  smt2.6 | smtlib2.6             SMT-LIB format 2.6 with support for "
      "the strings standard\n"
      "  ast                            internal format (simple syntax "
      "trees)\n"
      "\n");
  EXPECT_EQ(refusal([&] { set(d_opts, "input-language", "xyz"); }),
            s_prefix
                + "unknown language `xyz' for input-language. Try "
                  "--input-language=help.");
  EXPECT_EQ(refusal([&] { set(d_opts, "lang", "ast"); }),
            s_prefix + "Language LANG_AST is not allowed for lang");
  EXPECT_FALSE(d_opts.base.langSetByUser);

  set(d_opts, "lang", "sygus2");
  EXPECT_EQ(d_opts.base.lang, Language::LANG_SYGUS_V2);
  EXPECT_EQ(d_opts.printer.outputLang, Language::LANG_SYGUS_V2);
  EXPECT_FALSE(d_opts.printer.outputLangSetByUser);
  std::stringstream fresh;
  EXPECT_EQ(ioutils::getOutputLanguage(fresh), Language::LANG_SYGUS_V2);

  set(d_opts, "output-lang", "ast");
  set(d_opts, "lang", "smt2");
  EXPECT_EQ(d_opts.printer.outputLang, Language::LANG_AST);
  EXPECT_EQ(ioutils::getOutputLanguage(fresh), Language::LANG_AST);
}

TEST_F(Handlers, PrintDefaults)
{
  set(d_opts, "dag-thresh", "5");
  set(d_opts, "expr-depth", "3");
  std::stringstream fresh;
  EXPECT_EQ(ioutils::getDagThresh(fresh), 5);
  EXPECT_EQ(ioutils::getNodeDepth(fresh), 3);
  EXPECT_THROW(set(d_opts, "dag-thresh", "-1"), OptionException);
  EXPECT_EQ(ioutils::getDagThresh(fresh), 5);
}

TEST_F(Handlers, StrictParsing)
{
  set(d_opts, "strict-parsing", "true");
  EXPECT_EQ(d_opts.parser.parsingMode, ParsingMode::Strict);
  EXPECT_FALSE(d_opts.parser.parsingModeSetByUser);
  set(d_opts, "strict-parsing", "false");
  EXPECT_EQ(d_opts.parser.parsingMode, ParsingMode::Default);
  set(d_opts, "parsing-mode", "lenient");
  set(d_opts, "strict-parsing", "false");
  EXPECT_EQ(d_opts.parser.parsingMode, ParsingMode::Lenient);
}

TEST_F(Handlers, BitVectorSatSolver)
{
  EXPECT_EQ(refusal([&] { set(d_opts, "bv-sat-solver", "kissat"); }),
            s_prefix
                + "option `bv-sat-solver' requires a Kissat build of tovra; "
                  "this binary was not built with Kissat support");
  EXPECT_EQ(refusal([&] { set(d_opts, "bv-sat-solver", "cryptominisat"); }),
            s_prefix
                + "option `bv-sat-solver' requires a CryptoMiniSat build of "
                  "tovra; this binary was not built with CryptoMiniSat "
                  "support");
  set(d_opts, "bv-sat-solver", "cadical");
  EXPECT_FALSE(d_opts.bv.bvToBool);

  set(d_opts, "bv-solver", "bitblast-internal");
  set(d_opts, "bv-sat-solver", "cadical");
  EXPECT_TRUE(d_opts.bv.bvToBool);
  EXPECT_FALSE(d_opts.bv.bvToBoolSetByUser);

  Options user;
  set(user, "bv-solver", "bitblast-internal");
  set(user, "bv-to-bool", "false");
  set(user, "bv-sat-solver", "cadical");
  EXPECT_FALSE(user.bv.bvToBool);
  set(user, "bitblast", "lazy");
  EXPECT_EQ(refusal([&] { set(user, "bv-sat-solver", "cadical"); }),
            s_prefix
                + "CaDiCaL does not support lazy bit-blasting.\n"
                  "Set the option bv-sat-solver to minisat");
  set(user, "bv-sat-solver", "minisat");
}

TEST_F(Handlers, CdclTOverCadicalIsRefused)
{
  std::string msg = refusal([&] { set(d_opts, "sat-solver", "cadical"); });
  EXPECT_NE(msg.find("CDCL(T) mode over CaDiCaL is not available in this "
                     "configuration"),
            std::string::npos);
  EXPECT_FALSE(d_opts.prop.satSolverSetByUser);
  set(d_opts, "sat-solver", "minisat");
  EXPECT_TRUE(d_opts.prop.satSolverSetByUser);
}

TEST_F(Handlers, TraceTagsNeedATracingBuild)
{
  for (const char* tag : {"help", "arith", "*", ""})
  {
    EXPECT_EQ(refusal([&] { set(d_opts, "trace", tag); }),
              s_prefix + "trace tags not available in non-tracing builds");
  }
  EXPECT_EQ(refusal([&] { set(d_opts, "show-trace-tags", "true"); }),
            s_prefix + "trace tags not available in non-tracing build");
  EXPECT_FALSE(d_opts.driver.showTraceTagsSetByUser);
  set(d_opts, "show-trace-tags", "false");
  EXPECT_TRUE(d_opts.driver.showTraceTagsSetByUser);
}

TEST_F(Handlers, OutputTags)
{
  set(d_opts, "output", "inst");
  set(d_opts, "output", "none");
  set(d_opts, "output", "normalize");
  EXPECT_EQ(d_opts.base.outputTags.to_ulong(), (1ul << 0) | (1ul << 1) | (1ul << 27));
  EXPECT_FALSE(getInfo(d_opts, "output").setByUser);
  EXPECT_EQ(refusal([&] { set(d_opts, "output", "Inst"); }),
            s_prefix + "unknown option for --output: `Inst'.  Try "
                       "--output=help.");
}

TEST_F(Handlers, ResourceWeights)
{
  set(d_opts, "rweight", "RewriteStep=3");
  set(d_opts, "rweight", "no equals sign");
  set(d_opts, "rweight", "RewriteStep=abc");
  set(d_opts, "rweight", "RewriteStep=18446744073709551615");
  EXPECT_EQ(d_opts.base.resourceWeights,
            (std::vector<std::string>{"RewriteStep=3", "no equals sign",
                                      "RewriteStep=abc",
                                      "RewriteStep=18446744073709551615"}));
  EXPECT_EQ(refusal([&] {
              set(d_opts, "rweight", "RewriteStep=18446744073709551616");
            }),
            s_prefix
                + "Argument 'RewriteStep=18446744073709551616' for option "
                  "rweight: the weight does not fit in 64 bits");
  EXPECT_EQ(d_opts.base.resourceWeights.size(), 4u);
}

TEST_F(Handlers, FileSystemAccess)
{
  set(d_opts, "filesystem-access", "false");
  for (const char* name : {"out", "regular-output-channel", "err",
                           "write-partitions-to", "partitions-out"})
  {
    set(d_opts, name, "stdout");
    set(d_opts, name, "stderr");
    set(d_opts, name, "--");
    EXPECT_EQ(refusal([&] { set(d_opts, name, d_path); }),
              s_prefix + "Cannot open file `" + d_path + "' for option "
                  + name
                  + ": file system access is disabled by the option "
                    "filesystem-access");
  }
  // For an output stream "stdin" would be a file.
  EXPECT_THROW(set(d_opts, "out", "stdin"), OptionException);
  set(d_opts, "in", "stdin");
  EXPECT_THROW(set(d_opts, "in", d_path), OptionException);
  EXPECT_EQ(get(d_opts, "out"), "stdout");
  EXPECT_EQ(get(d_opts, "err"), "stderr");
  std::ifstream probe(d_path);
  EXPECT_FALSE(probe.good());

  set(d_opts, "filesystem-access", "true");
  set(d_opts, "out", d_path);
  EXPECT_EQ(get(d_opts, "out"), d_path);
  EXPECT_TRUE(std::ifstream(d_path).good());
}

TEST_F(Handlers, BuildReports)
{
  ::testing::internal::CaptureStdout();
  set(d_opts, "show-config", "true");
  std::string report = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(d_opts.driver.showConfig);
  EXPECT_NE(report.find("\nversion       : "), std::string::npos);
  EXPECT_NE(report.find("\nstatistics    : yes\n"), std::string::npos);
  EXPECT_NE(report.find("\ntracing       : no\n"), std::string::npos);
  EXPECT_NE(report.find("\ncryptominisat : no\n"), std::string::npos);
  EXPECT_NE(report.find("\npoly          : yes\n"), std::string::npos);
  EXPECT_NE(report.find("\ngmp           : yes\n"), std::string::npos);
  EXPECT_EQ(report.substr(report.size() - 20), "\neditline      : no\n");

  ::testing::internal::CaptureStdout();
  set(d_opts, "copyright", "true");
  set(d_opts, "copyright", "false");
  std::string copyright = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(copyright.find("CaDiCaL"), std::string::npos);

  set(d_opts, "out", d_path);
  set(d_opts, "version", "true");
  static_cast<std::ostream&>(d_opts.base.out) << std::flush;
  EXPECT_EQ(contents(d_path).rfind("This is tovra version ", 0), 0u);
}

TEST(OptionsHandlerHelpers, PrintConfigPadsNames)
{
  ::testing::internal::CaptureStdout();
  print_config("gmp", "yes");
  print_config("cryptominisat", "no");
  print_config("fourteen-chars", "x");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "gmp           : yes\n"
            "cryptominisat : no\n"
            "fourteen-chars: x\n");
}

TEST(OptionsHandlerHelpers, SuggestTags)
{
  EXPECT_EQ(suggestTags({"arith", "bv"}, "arth", {}),
            "\n\nDid you mean this?\n        arith");
  EXPECT_EQ(suggestTags({}, "arith", {}), "");
}

}  // namespace
}  // namespace tovra::internal::options
