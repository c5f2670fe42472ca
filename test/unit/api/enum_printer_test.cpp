// The printed names of the public enumerations, and what each printer
// does with a value that is none of them.
#include <gtest/gtest.h>

#include <sstream>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

template <class E>
std::string printed(E v)
{
  std::stringstream ss;
  ss << v;
  return ss.str();
}

/** Each value from 0 prints its name; the value past the last prints "?". */
template <class E>
void expectNames(const std::vector<std::string>& names)
{
  for (size_t i = 0; i < names.size(); ++i)
  {
    EXPECT_EQ(printed(static_cast<E>(i)), names[i]);
    EXPECT_EQ(std::to_string(static_cast<E>(i)), names[i]);
  }
  EXPECT_EQ(printed(static_cast<E>(names.size())), "?");
}

/** A value that is none throws and writes nothing. */
template <class E>
void expectUnhandled(int32_t value)
{
  std::stringstream ss;
  expectThrow<TOVRAApiException>(
      [&] { ss << static_cast<E>(value); },
      "unhandled enum value '" + std::to_string(value) + "' encountered");
  EXPECT_TRUE(ss.str().empty());
}

TEST(EnumPrinterTest, RoundingModes)
{
  const char* names[] = {"RNE", "RTP", "RTN", "RTZ", "RNA"};
  for (int32_t i = 0; i < 5; ++i)
  {
    EXPECT_EQ(printed(static_cast<RoundingMode>(i)), names[i]);
    EXPECT_EQ(std::to_string(static_cast<RoundingMode>(i)), names[i]);
  }
  EXPECT_EQ(printed(RoundingMode::ROUND_TOWARD_ZERO), "RTZ");
  expectUnhandled<RoundingMode>(-1);
  expectUnhandled<RoundingMode>(5);
}

TEST(EnumPrinterTest, UnknownExplanations)
{
  const char* names[] = {"REQUIRES_FULL_CHECK", "INCOMPLETE", "TIMEOUT",
                         "RESOURCEOUT", "MEMOUT", "INTERRUPTED", "UNSUPPORTED",
                         "OTHER", "REQUIRES_CHECK_AGAIN", "UNKNOWN_REASON"};
  for (int32_t i = 0; i < 10; ++i)
  {
    EXPECT_EQ(printed(static_cast<UnknownExplanation>(i)), names[i]);
    EXPECT_EQ(std::to_string(static_cast<UnknownExplanation>(i)), names[i]);
  }
  expectUnhandled<UnknownExplanation>(10);
  expectUnhandled<UnknownExplanation>(-5);
}

TEST(EnumPrinterTest, Modes)
{
  expectNames<modes::BlockModelsMode>({"literals", "values"});
  expectNames<modes::LearnedLitType>({"preprocess_solved", "preprocess",
                                      "input", "solvable", "constant_prop",
                                      "internal", "unknown"});
  expectNames<modes::ProofComponent>(
      {"raw_preprocess", "preprocess", "sat", "theory_lemmas", "full"});
  expectNames<modes::ProofFormat>(
      {"none", "dot", "lfsc", "alethe", "cpc", "default"});
  expectNames<modes::FindSynthTarget>(
      {"enum", "rewrite", "rewrite_unsound", "rewrite_input", "query"});
  expectNames<modes::OptionCategory>(
      {"regular", "expert", "common", "undocumented"});
  expectNames<modes::InputLanguage>({"smt_lib_2_6", "sygus_2_1", "unknown"});
  EXPECT_EQ(printed(static_cast<modes::ProofFormat>(-1)), "?");
}

TEST(EnumPrinterTest, ProofRules)
{
  EXPECT_EQ(printed(ProofRule::ASSUME), "ASSUME");
  EXPECT_EQ(std::string(toString(ProofRule::DSL_REWRITE)), "DSL_REWRITE");
  EXPECT_EQ(printed(static_cast<ProofRule>(155)), "UNKNOWN");
  EXPECT_EQ(printed(static_cast<ProofRule>(156)), "?");
  EXPECT_EQ(std::to_string(ProofRule::ALETHE_RULE), "ALETHE_RULE");
  EXPECT_EQ(printed(ProofRewriteRule::NONE), "NONE");
  EXPECT_EQ(printed(static_cast<ProofRewriteRule>(1)), "distinct-elim");
  EXPECT_EQ(printed(static_cast<ProofRewriteRule>(94)),
            "arith-div-total-zero-real");
  EXPECT_EQ(std::string(toString(static_cast<ProofRewriteRule>(532))),
            "sets-card-emp");
  EXPECT_EQ(printed(static_cast<ProofRewriteRule>(533)), "?");
  EXPECT_EQ(std::to_string(static_cast<ProofRewriteRule>(16)), "beta-reduce");
}

TEST(EnumPrinterTest, SkolemIds)
{
  EXPECT_EQ(printed(SkolemId::INTERNAL), "internal");
  EXPECT_EQ(printed(SkolemId::ARRAY_DEQ_DIFF), "array_deq_diff");
  EXPECT_EQ(printed(SkolemId::BAGS_MAP_INDEX), "bags_map_index");
  EXPECT_EQ(printed(SkolemId::NONE), "none");
  EXPECT_EQ(static_cast<uint32_t>(SkolemId::NONE), 60u);
  EXPECT_EQ(printed(static_cast<SkolemId>(61)), "?");
  EXPECT_EQ(std::to_string(SkolemId::BV_TO_INT_UF), "bv_to_int_uf");
}

}  // namespace
}  // namespace tovra::test
