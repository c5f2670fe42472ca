// The solver's options, information and output, and the printed form of an
// option description.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

using SolverOptionsTest = SolverApiTest;

bool contains(const std::string& text, const std::string& part)
{
  return text.find(part) != std::string::npos;
}

TEST_F(SolverOptionsTest, SetAndGet)
{
  EXPECT_EQ(d_solver.getOption("produce-models"), "false");
  d_solver.setOption("produce-models", "true");
  EXPECT_EQ(d_solver.getOption("produce-models"), "true");

  expectThrow<TOVRAApiUnsupportedException>(
      [&] { d_solver.setOption("no-such-option", "1"); },
      "unrecognized option: no-such-option.");
  EXPECT_THROW(d_solver.setOption("produce-models", "maybe"),
               TOVRAApiOptionException);
  // Such a name passes the recognition and is refused by the option table.
  EXPECT_THROW(d_solver.setOption("command-verbosity", "x"),
               TOVRAApiOptionException);

  try
  {
    d_solver.getOption("no-such-option");
    FAIL();
  }
  catch (const TOVRAApiUnsupportedException& e)
  {
    EXPECT_TRUE(contains(e.what(),
                         "Unrecognized option key or setting: no-such-option"));
  }
  try
  {
    d_solver.getOptionInfo("no-such-option");
    FAIL();
  }
  catch (const TOVRAApiOptionException&)
  {
    FAIL() << "an unknown option is an API error, not an option error";
  }
  catch (const TOVRAApiException& e)
  {
    EXPECT_STREQ(e.what(), "Querying invalid or unknown option no-such-option");
  }

  std::vector<std::string> names = d_solver.getOptionNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "produce-models"),
            names.end());
}

TEST_F(SolverOptionsTest, AfterInitialization)
{
  d_solver.setLogic("QF_SAT");
  TOVRA_RUN_OR_SKIP(d_solver.checkSat());
  EXPECT_NO_THROW(d_solver.setOption("verbosity", "1"));
  EXPECT_NO_THROW(d_solver.setOption("print-success", "true"));
  expectThrow<TOVRAApiException>(
      [&] { d_solver.setOption("produce-models", "true"); },
      "invalid call to 'setOption' for option 'produce-models', solver is "
      "already fully initialized");
  expectThrow<TOVRAApiUnsupportedException>(
      [&] { d_solver.setOption("no-such-option", "1"); },
      "unrecognized option: no-such-option.");
}

TEST_F(SolverOptionsTest, OptionInfoOfSolver)
{
  d_solver.setOption("produce-models", "true");
  OptionInfo info = d_solver.getOptionInfo("produce-models");
  EXPECT_EQ(info.name, "produce-models");
  EXPECT_TRUE(info.setByUser);
  EXPECT_EQ(info.valueInfo.index(), 1u);
  EXPECT_TRUE(info.boolValue());
  expectThrow<TOVRAApiRecoverableException>(
      [&] { info.intValue(); }, "produce-models is not an int option");
  expectThrow<TOVRAApiRecoverableException>(
      [&] { info.stringValue(); }, "produce-models is not a string option");
  EXPECT_TRUE(contains(info.toString(), " | set by user"));
  EXPECT_TRUE(contains(info.toString(), " | bool | true | default false }"));

  OptionInfo seed = d_solver.getOptionInfo("seed");
  EXPECT_EQ(seed.valueInfo.index(), 4u);
  EXPECT_EQ(seed.uintValue(), 0u);
  expectThrow<TOVRAApiRecoverableException>([&] { seed.boolValue(); },
                                            "seed is not a bool option");
}

TEST(OptionInfoTest, PrintedForms)
{
  OptionInfo alpha;
  alpha.name = "alpha";
  alpha.aliases = {"a"};
  alpha.setByUser = true;
  alpha.valueInfo = OptionInfo::NumberInfo<int64_t>{0, 5, 0, 10};
  EXPECT_EQ(alpha.toString(),
            "OptionInfo{ alpha | set by user, a | int64_t | 5 | default 0 | 0 "
            "<= x <= 10 }");
  std::get<OptionInfo::NumberInfo<int64_t>>(alpha.valueInfo).minimum.reset();
  EXPECT_EQ(alpha.toString(),
            "OptionInfo{ alpha | set by user, a | int64_t | 5 | default 0 | x "
            "<= 10 }");
  alpha.valueInfo = OptionInfo::NumberInfo<int64_t>{0, 5, 1, std::nullopt};
  EXPECT_EQ(alpha.toString(),
            "OptionInfo{ alpha | set by user, a | int64_t | 5 | default 0 | 1 "
            "<= x }");

  OptionInfo flag;
  flag.name = "flag";
  flag.setByUser = false;
  flag.unsupportedFeatures = {"proofs", "unsat-cores"};
  flag.valueInfo = OptionInfo::ValueInfo<bool>{false, true};
  EXPECT_EQ(flag.toString(),
            "OptionInfo{ flag, proofs, unsat-cores | bool | true | default "
            "false }");
  std::stringstream ss;
  ss << flag;
  EXPECT_EQ(ss.str(), flag.toString());

  OptionInfo other;
  other.name = "o";
  other.setByUser = false;
  other.valueInfo = OptionInfo::VoidInfo();
  EXPECT_EQ(other.toString(), "OptionInfo{ o | void }");
  other.valueInfo = OptionInfo::ValueInfo<std::string>{"d", "c"};
  EXPECT_EQ(other.toString(),
            "OptionInfo{ o | string | \"c\" | default \"d\" }");
  EXPECT_EQ(other.stringValue(), "c");
  other.valueInfo = OptionInfo::NumberInfo<double>{0.5, 1.5, {}, {}};
  EXPECT_EQ(other.toString(), "OptionInfo{ o | double | 1.5 | default 0.5 }");
  EXPECT_EQ(other.doubleValue(), 1.5);
  other.valueInfo = OptionInfo::ModeInfo{"x", "y", {"x", "y", "z"}};
  EXPECT_EQ(other.toString(),
            "OptionInfo{ o | mode | y | default x | modes: x, y, z }");

  // Moving takes the strings and the value over.
  OptionInfo moved;
  moved = std::move(flag);
  EXPECT_EQ(moved.name, "flag");
  EXPECT_TRUE(moved.boolValue());
  EXPECT_EQ(moved.unsupportedFeatures.size(), 2u);
}

TEST_F(SolverOptionsTest, SetInfo)
{
  const std::string keywords =
      ", expected 'source', 'category', 'difficulty', 'filename', 'license', "
      "'name', 'notes', 'smt-lib-version' or 'status'";
  for (const char* kw :
       {"source", "category", "difficulty", "license", "name", "notes"})
  {
    EXPECT_NO_THROW(d_solver.setInfo(kw, "anything")) << kw;
  }
  EXPECT_NO_THROW(d_solver.setInfo("smt-lib-version", "2"));
  EXPECT_NO_THROW(d_solver.setInfo("smt-lib-version", "2.6"));
  EXPECT_NO_THROW(d_solver.setInfo("status", "unsat"));
  EXPECT_NO_THROW(d_solver.setInfo("filename", "input.smt2"));
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.setInfo("smt-lib-version", "2.1"); },
      "invalid argument '2.1' for 'value', expected '2.0', '2.5', '2.6', "
      "'2.7'");
  expectThrow<TOVRAApiException>(
      [&] { d_solver.setInfo("status", "SAT"); },
      "invalid argument 'SAT' for 'value', expected 'sat', 'unsat' or "
      "'unknown'");
  expectThrow<TOVRAApiUnsupportedException>(
      [&] { d_solver.setInfo(":status", "sat"); },
      "unrecognized keyword: :status" + keywords);
  EXPECT_EQ(d_solver.getInfo("filename"), "input.smt2");
}

TEST_F(SolverOptionsTest, GetInfo)
{
  EXPECT_FALSE(d_solver.getInfo("version").empty());
  EXPECT_EQ(d_solver.getInfo("error-behavior"), "immediate-exit");
  EXPECT_EQ(d_solver.getVersion().empty(), false);
  expectThrow<TOVRAApiUnsupportedException>(
      [&] { d_solver.getInfo("no-such-flag"); },
      "unrecognized flag: no-such-flag.");
  expectThrow<TOVRAApiRecoverableException>(
      [&] { d_solver.getInfo("reason-unknown"); },
      "Can't get-info :reason-unknown when the last result wasn't unknown!");
}

TEST_F(SolverOptionsTest, Output)
{
  EXPECT_FALSE(d_solver.isOutputOn("lemmas"));
  std::ostream& off = d_solver.getOutput("lemmas");
  off << "dropped";
  EXPECT_TRUE(off.good());
  expectThrow<TOVRAApiException>([&] { d_solver.isOutputOn("no-such-tag"); },
                                 "invalid output tag no-such-tag");
  expectThrow<TOVRAApiException>([&] { d_solver.getOutput("no-such-tag"); },
                                 "invalid output tag no-such-tag");
  DriverOptions dopts = d_solver.getDriverOptions();
  EXPECT_EQ(&dopts.out(), &std::cout);
  EXPECT_EQ(&dopts.err(), &std::cerr);
  EXPECT_EQ(&dopts.in(), &std::cin);
}

TEST_F(SolverOptionsTest, Statistics)
{
  d_solver.setInfo("filename", "f.smt2");
  Statistics stats = d_solver.getStatistics();
  EXPECT_EQ(stats.get("driver::filename").getString(), "f.smt2");
}

}  // namespace

}  // namespace tovra::test
