#include "options/options_public.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "options/option_exception.h"
#include "options/options.h"
#include "util/output.h"

namespace tovra::internal::options {
namespace {

/** The message of the OptionException that `f` throws, or "" and a failure. */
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

/** Setting options may move the process-wide channels; put them back. */
class OptionsByName : public ::testing::Test
{
 protected:
  void TearDown() override
  {
    WarningChannel.setStream(std::cerr);
    TraceChannel.setStream(std::cout);
  }

  Options d_opts;
};

TEST_F(OptionsByName, NamesAreSortedAndComplete)
{
  std::vector<std::string> names = getNames();
  ASSERT_EQ(names.size(), 529u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  EXPECT_EQ(names.front(), "abstract-values");
  EXPECT_EQ(names.back(), "write-partitions-to");
  auto check = std::find(names.begin(), names.end(), "check");
  ASSERT_NE(check, names.end());
  EXPECT_EQ(*(check - 1), "cegqi-round-up-lia");
  EXPECT_EQ(*(check + 1), "check-abducts");
  for (const char* n : {"output", "quiet", "rweight", "trace", "verbose",
                        "maxCutsInContext", "ff", "fp", "in"})
  {
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), n)) << n;
  }
}

TEST_F(OptionsByName, EveryOptionHasOneLineOfHelp)
{
  for (const std::string& name : getNames())
  {
    std::string help = getHelp(name);
    EXPECT_FALSE(help.empty()) << name;
    EXPECT_EQ(help.find('\n'), std::string::npos) << name;
    OptionInfo info = getInfo(d_opts, name);
    EXPECT_EQ(help, getHelp(info.name)) << "alias " << name;
  }
  EXPECT_STREQ(getHelp("produce-models"), "support model queries");
  EXPECT_THROW(getHelp("no-such-option"), OptionException);
}

TEST_F(OptionsByName, CatalogueShape)
{
  std::set<std::string> canonical;
  std::map<OptionInfo::Category, int> categories;
  std::map<size_t, int> kinds;
  int unsupported = 0;
  int bounded = 0;
  for (const std::string& name : getNames())
  {
    OptionInfo info = getInfo(d_opts, name);
    if (info.name != name)
    {
      // An alias: its record is that of the canonical name.
      EXPECT_NE(std::find(info.aliases.begin(), info.aliases.end(), name),
                info.aliases.end());
      continue;
    }
    canonical.insert(name);
    EXPECT_FALSE(info.setByUser) << name;
    ++categories[info.category];
    ++kinds[info.valueInfo.index()];
    unsupported += info.unsupportedFeatures.empty() ? 0 : 1;
    std::visit(
        [&](const auto& vi) {
          using T = std::decay_t<decltype(vi)>;
          if constexpr (std::is_same_v<T, OptionInfo::VoidInfo>)
          {
          }
          else if constexpr (std::is_same_v<T, OptionInfo::NumberInfo<double>>
                             || std::is_same_v<T, OptionInfo::NumberInfo<long long>>
                             || std::is_same_v<
                                 T,
                                 OptionInfo::NumberInfo<unsigned long long>>)
          {
            EXPECT_EQ(vi.defaultValue, vi.currentValue) << name;
            bounded += vi.minimum || vi.maximum ? 1 : 0;
          }
          else
          {
            EXPECT_EQ(vi.defaultValue, vi.currentValue) << name;
          }
        },
        info.valueInfo);
  }
  EXPECT_EQ(canonical.size(), 516u);
  EXPECT_EQ(categories[OptionInfo::Category::COMMON], 53);
  EXPECT_EQ(categories[OptionInfo::Category::REGULAR], 140);
  EXPECT_EQ(categories[OptionInfo::Category::EXPERT], 322);
  EXPECT_EQ(categories[OptionInfo::Category::UNDOCUMENTED], 1);
  EXPECT_EQ(kinds, (std::map<size_t, int>{
                       {0, 11}, {1, 340}, {2, 2}, {3, 27}, {4, 40}, {5, 6},
                       {6, 90}}));
  EXPECT_EQ(unsupported, 16);
  EXPECT_EQ(bounded, 12);
}

TEST_F(OptionsByName, EveryValueReadsBackAfterSettingIt)
{
  const std::set<std::string> ungettable = {
      "output", "quiet", "rweight", "trace", "verbose"};
  for (const std::string& name : getNames())
  {
    if (ungettable.count(name))
    {
      EXPECT_EQ(refusal([&] { get(d_opts, name); }),
                s_prefix + "Ungettable option key or setting: " + name);
      continue;
    }
    std::string text = get(d_opts, name);
    set(d_opts, name, text);
    EXPECT_EQ(get(d_opts, name), text) << name;
    EXPECT_TRUE(getInfo(d_opts, name).setByUser) << name;
  }
}

TEST_F(OptionsByName, EveryModeOfEveryModeOption)
{
  // Values this build cannot serve.
  const std::set<std::pair<std::string, std::string>> refused = {
      {"bv-sat-solver", "cryptominisat"},
      {"bv-sat-solver", "kissat"},
      {"sat-solver", "cadical"}};
  int options = 0;
  for (const std::string& name : getNames())
  {
    OptionInfo info = getInfo(d_opts, name);
    if (info.name != name
        || !std::holds_alternative<OptionInfo::ModeInfo>(info.valueInfo))
    {
      continue;
    }
    ++options;
    const auto& mi = std::get<OptionInfo::ModeInfo>(info.valueInfo);
    EXPECT_TRUE(std::is_sorted(mi.modes.begin(), mi.modes.end()));
    EXPECT_NE(std::find(mi.modes.begin(), mi.modes.end(), mi.defaultValue),
              mi.modes.end());
    for (const std::string& mode : mi.modes)
    {
      if (refused.count({name, mode}))
      {
        EXPECT_THROW(set(d_opts, name, mode), OptionException);
        continue;
      }
      set(d_opts, name, mode);
      EXPECT_EQ(get(d_opts, name), mode);
      EXPECT_EQ(std::get<OptionInfo::ModeInfo>(getInfo(d_opts, name).valueInfo)
                    .currentValue,
                mode);
    }
    EXPECT_EQ(refusal([&] { set(d_opts, name, "no-such-mode"); }),
              s_prefix + "unknown option for --" + name
                  + ": `no-such-mode'.  Try --" + name + "=help.");
    // Help is an answer, not an exit.
    EXPECT_NE(refusal([&] { set(d_opts, name, "help"); })
                  .find("for --" + name + " are:\n"),
              std::string::npos);
  }
  EXPECT_EQ(options, 90);
}

TEST_F(OptionsByName, AliasesBehaveLikeTheirNames)
{
  const std::map<std::string, std::string> aliases = {
      {"decision-mode", "decision"},
      {"diagnostic-output-channel", "err"},
      {"input-language", "lang"},
      {"regular-output-channel", "out"},
      {"output-language", "output-lang"},
      {"check", "partition-check"},
      {"partition", "partition-strategy"},
      {"interactive-mode", "produce-assertions"},
      {"random-frequency", "random-freq"},
      {"reproducible-resource-limit", "rlimit-per"},
      {"random-seed", "seed"},
      {"simplification-mode", "simplification"},
      {"partitions-out", "write-partitions-to"}};
  for (const auto& [alias, name] : aliases)
  {
    OptionInfo info = getInfo(d_opts, alias);
    EXPECT_EQ(info.name, name);
    EXPECT_EQ(info.aliases, std::vector<std::string>{alias});
    EXPECT_EQ(get(d_opts, alias), get(d_opts, name));
  }
  set(d_opts, "random-seed", "42");
  EXPECT_EQ(get(d_opts, "seed"), "42");
  EXPECT_TRUE(d_opts.driver.seedSetByUser);
}

TEST_F(OptionsByName, UnknownNames)
{
  for (const std::string& name :
       {std::string(""), std::string("--random-freq"),
        std::string("Random-freq"), std::string(" random-freq"),
        std::string("random-freq "), std::string("maxcutsincontext"),
        std::string("no-arith-brab")})
  {
    std::string msg = s_prefix + "Unrecognized option key or setting: " + name;
    EXPECT_EQ(refusal([&] { set(d_opts, name, "true"); }), msg);
    EXPECT_EQ(refusal([&] { get(d_opts, name); }), msg);
    EXPECT_EQ(refusal([&] { getInfo(d_opts, name); }), msg);
  }
}

TEST_F(OptionsByName, ValueTexts)
{
  EXPECT_EQ(get(d_opts, "verbosity"), "0");
  EXPECT_EQ(get(d_opts, "expr-depth"), "-1");
  EXPECT_EQ(get(d_opts, "sygus-enum-random-p"), "0.500000");
  EXPECT_EQ(get(d_opts, "random-freq"), "0.000000");
  EXPECT_EQ(get(d_opts, "maxCutsInContext"), "65535");
  EXPECT_EQ(get(d_opts, "err"), "stderr");
  EXPECT_EQ(get(d_opts, "in"), "stdin");
  EXPECT_EQ(get(d_opts, "lang"), "LANG_AUTO");
  EXPECT_EQ(get(d_opts, "filename"), "");
  EXPECT_EQ(get(d_opts, "force-logic"), "");
  EXPECT_EQ(get(d_opts, "bv-sat-solver"), "cadical");
  set(d_opts, "output-lang", "ast");
  EXPECT_EQ(get(d_opts, "output-lang"), "undefined_language");
  set(d_opts, "force-logic", " QF_LIA ");
  EXPECT_EQ(get(d_opts, "force-logic"), " QF_LIA ");
  set(d_opts, "random-freq", "0.25");
  EXPECT_TRUE(d_opts.prop.randomFreqSetByUser);
}

TEST_F(OptionsByName, ParseErrors)
{
  struct Case
  {
    const char* name;
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"arith-brab", "true ",
       "Argument 'true ' for option arith-brab is not true or false"},
      {"arith-brab", "1",
       "Argument '1' for option arith-brab is not true or false"},
      {"arith-brab", "TRUE",
       "Argument 'TRUE' for option arith-brab is not true or false"},
      {"dio-turns", "12 ",
       "Argument '12 ' for option dio-turns is not an integer: ' ' follows "
       "the number"},
      {"dio-turns", "1e3",
       "Argument '1e3' for option dio-turns is not an integer: 'e3' follows "
       "the number"},
      {"dio-turns", "abc",
       "Argument 'abc' for option dio-turns is not an integer"},
      {"dio-turns", "99999999999999999999",
       "Argument '99999999999999999999' for option dio-turns is out of "
       "range"},
      {"rlimit", "-0", "Argument '-0' for option rlimit is negative"},
      {"rlimit", " -1", "Argument ' -1' for option rlimit is negative"},
      {"rlimit", "5-",
       "Argument '5-' for option rlimit is not a non-negative integer: '-' "
       "follows the number"},
      {"rlimit", "18446744073709551616",
       "Argument '18446744073709551616' for option rlimit is out of range"},
      {"reproducible-resource-limit", "x",
       "Argument 'x' for option reproducible-resource-limit is not a "
       "non-negative integer"},
      {"random-freq", "0.5x",
       "Argument '0.5x' for option random-freq is not a number: 'x' follows "
       "the number"},
      {"random-freq", "",
       "Argument '' for option random-freq is not a number"},
      // Not a number is refused as every value outside the bounds is.
      {"random-freq", "nan",
       "random-freq = nan is not a legal setting, value should be at least "
       "0."},
      {"random-freq", "-nan",
       "random-freq = -nan is not a legal setting, value should be at least "
       "0."},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(refusal([&] { set(d_opts, c.name, c.value); }),
              s_prefix + c.message)
        << c.name << "=" << c.value;
  }
  set(d_opts, "dio-turns", " 12");
  EXPECT_EQ(get(d_opts, "dio-turns"), "12");
  set(d_opts, "rlimit", "+7");
  EXPECT_EQ(get(d_opts, "rlimit"), "7");
}

TEST_F(OptionsByName, Bounds)
{
  struct Case
  {
    const char* name;
    const char* value;
    const char* message;  // null: accepted
  };
  const Case cases[] = {
      {"solve-int-as-bv", "4294967295", nullptr},
      {"solve-int-as-bv", "4294967296",
       "solve-int-as-bv = 4294967296 is not a legal setting, value should be "
       "at most 4294967295."},
      {"strings-alpha-card", "196608", nullptr},
      {"strings-alpha-card", "196609",
       "strings-alpha-card = 196609 is not a legal setting, value should be "
       "at most 196608."},
      {"strings-model-max-len", "2147483648",
       "strings-model-max-len = 2147483648 is not a legal setting, value "
       "should be at most 2147483647."},
      {"proof-pedantic", "101",
       "proof-pedantic = 101 is not a legal setting, value should be at most "
       "100."},
      {"dag-thresh", "0", nullptr},
      {"dag-thresh", "-1",
       "dag-thresh = -1 is not a legal setting, value should be at least 0."},
      {"expr-depth", "-1", nullptr},
      {"expr-depth", "-2",
       "expr-depth = -2 is not a legal setting, value should be at least -1."},
      {"bvand-integer-granularity", "0",
       "bvand-integer-granularity = 0 is not a legal setting, value should be "
       "at least 1."},
      {"bvand-integer-granularity", "9",
       "bvand-integer-granularity = 9 is not a legal setting, value should be "
       "at most 8."},
      {"random-freq", "1.5",
       "random-freq = 1.5 is not a legal setting, value should be at most 1."},
      {"random-frequency", "1.5",
       "random-frequency = 1.5 is not a legal setting, value should be at "
       "most 1."},
      {"restart-int-inc", "-0.5",
       "restart-int-inc = -0.5 is not a legal setting, value should be at "
       "least 0."},
      {"deep-restart-factor", "1000.5",
       "deep-restart-factor = 1000.5 is not a legal setting, value should be "
       "at most 1000."},
      {"sygus-si-rcons-p", "1", nullptr},
      {"sygus-enum-random-p", "2",
       "sygus-enum-random-p = 2 is not a legal setting, value should be at "
       "most 1."},
  };
  for (const Case& c : cases)
  {
    if (c.message == nullptr)
    {
      set(d_opts, c.name, c.value);
      EXPECT_TRUE(getInfo(d_opts, c.name).setByUser);
    }
    else
    {
      EXPECT_EQ(refusal([&] { set(d_opts, c.name, c.value); }),
                s_prefix + c.message);
    }
  }
}

TEST_F(OptionsByName, RefusedValueKeepsValueAndFlag)
{
  EXPECT_THROW(set(d_opts, "rlimit", "-1"), OptionException);
  EXPECT_FALSE(d_opts.base.rlimitSetByUser);
  set(d_opts, "rlimit", "5");
  EXPECT_THROW(set(d_opts, "rlimit", "x"), OptionException);
  EXPECT_EQ(get(d_opts, "rlimit"), "5");
  EXPECT_TRUE(d_opts.base.rlimitSetByUser);
  EXPECT_THROW(set(d_opts, "proof-pedantic", "101"), OptionException);
  EXPECT_EQ(d_opts.proof.proofPedantic, 0u);
  EXPECT_FALSE(d_opts.proof.proofPedanticSetByUser);
}

TEST_F(OptionsByName, InformationRecords)
{
  auto uinfo = [&](const char* n) {
    return std::get<OptionInfo::NumberInfo<unsigned long long>>(
        getInfo(d_opts, n).valueInfo);
  };
  auto bvand = uinfo("bvand-integer-granularity");
  EXPECT_EQ(bvand.defaultValue, 1u);
  EXPECT_EQ(bvand.minimum, 1u);
  EXPECT_EQ(bvand.maximum, 8u);
  auto sib = uinfo("solve-int-as-bv");
  EXPECT_FALSE(sib.minimum);
  EXPECT_EQ(sib.maximum, 4294967295u);
  auto alpha = uinfo("strings-alpha-card");
  EXPECT_EQ(alpha.defaultValue, 196608u);
  EXPECT_EQ(alpha.maximum, 196608u);

  auto depth = std::get<OptionInfo::NumberInfo<long long>>(
      getInfo(d_opts, "expr-depth").valueInfo);
  EXPECT_EQ(depth.defaultValue, -1);
  EXPECT_EQ(depth.minimum, -1);
  EXPECT_FALSE(depth.maximum);

  OptionInfo rf = getInfo(d_opts, "random-frequency");
  EXPECT_EQ(rf.name, "random-freq");
  auto rfv = std::get<OptionInfo::NumberInfo<double>>(rf.valueInfo);
  EXPECT_EQ(rfv.minimum, 0.0);
  EXPECT_EQ(rfv.maximum, 1.0);
  auto drf = std::get<OptionInfo::NumberInfo<double>>(
      getInfo(d_opts, "deep-restart-factor").valueInfo);
  EXPECT_EQ(drf.defaultValue, 3.0);
  EXPECT_EQ(drf.maximum, 1000.0);

  OptionInfo fn = getInfo(d_opts, "filename");
  EXPECT_EQ(fn.category, OptionInfo::Category::UNDOCUMENTED);
  EXPECT_EQ(std::get<OptionInfo::ValueInfo<std::string>>(fn.valueInfo)
                .defaultValue,
            "");

  auto prop = std::get<OptionInfo::ModeInfo>(
      getInfo(d_opts, "arith-prop").valueInfo);
  EXPECT_EQ(prop.defaultValue, "both");
  EXPECT_EQ(prop.currentValue, "both");
  EXPECT_EQ(prop.modes,
            (std::vector<std::string>{"bi", "both", "none", "unate"}));
  EXPECT_EQ(std::get<OptionInfo::ModeInfo>(getInfo(d_opts, "tc-mode").valueInfo)
                .modes,
            std::vector<std::string>{"care-graph"});

  EXPECT_EQ(getInfo(d_opts, "learned-rewrite").unsupportedFeatures,
            (std::vector<std::string>{"proofs", "unsat-cores"}));
  EXPECT_EQ(getInfo(d_opts, "bv-solver").unsupportedFeatures,
            std::vector<std::string>{"proofs"});
  EXPECT_TRUE(getInfo(d_opts, "arith-brab").unsupportedFeatures.empty());

  set(d_opts, "verbose", "true");
  OptionInfo verbose = getInfo(d_opts, "verbose");
  EXPECT_FALSE(verbose.setByUser);
  EXPECT_TRUE(std::holds_alternative<OptionInfo::VoidInfo>(verbose.valueInfo));
  set(d_opts, "err", "stderr");
  OptionInfo err = getInfo(d_opts, "err");
  EXPECT_TRUE(err.setByUser);
  EXPECT_TRUE(std::holds_alternative<OptionInfo::VoidInfo>(err.valueInfo));
}

}  // namespace
}  // namespace tovra::internal::options
