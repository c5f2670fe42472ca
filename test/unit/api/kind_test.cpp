// The public kinds and sort kinds: names, fallbacks, hashes and the
// classification of sorts through the kind tables.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

TEST(KindTest, Names)
{
  EXPECT_EQ(kindToString(Kind::ADD), "ADD");
  EXPECT_EQ(kindToString(Kind::UNDEFINED_KIND), "UNDEFINED_KIND");
  EXPECT_EQ(kindToString(static_cast<Kind>(500)), "Kind::UNDEFINED_KIND");
  EXPECT_EQ(std::to_string(static_cast<Kind>(500)), "UNDEFINED_KIND");
  EXPECT_EQ(std::to_string(static_cast<Kind>(-3)), "UNDEFINED_KIND");
  EXPECT_EQ(std::to_string(Kind::SEQ_EXTRACT), "SEQ_EXTRACT");
  std::stringstream ss;
  ss << Kind::LAST_KIND << " " << Kind::INTERNAL_KIND << " "
     << static_cast<Kind>(295);
  EXPECT_EQ(ss.str(), "LAST_KIND INTERNAL_KIND UNDEFINED_KIND");
}

TEST(KindTest, EveryKindHasItsOwnName)
{
  std::set<std::string> names;
  for (int32_t k = -2; k <= 294; ++k)
  {
    std::string name = kindToString(static_cast<Kind>(k));
    EXPECT_EQ(name, std::to_string(static_cast<Kind>(k)));
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  EXPECT_EQ(names.size(), 297u);
}

TEST(KindTest, SortKindNames)
{
  EXPECT_EQ(sortKindToString(SortKind::BOOLEAN_SORT), "BOOLEAN_SORT");
  EXPECT_EQ(sortKindToString(static_cast<SortKind>(30)),
            "Kind::UNDEFINED_SORT_KIND");
  EXPECT_EQ(std::to_string(static_cast<SortKind>(30)), "UNDEFINED_SORT_KIND");
  std::stringstream ss;
  ss << SortKind::UNINTERPRETED_SORT << " " << SortKind::LAST_SORT_KIND;
  EXPECT_EQ(ss.str(), "UNINTERPRETED_SORT LAST_SORT_KIND");
  std::set<std::string> names;
  for (int32_t k = -2; k <= 20; ++k)
  {
    names.insert(sortKindToString(static_cast<SortKind>(k)));
  }
  EXPECT_EQ(names.size(), 23u);
}

TEST(KindTest, Hashes)
{
  EXPECT_EQ(std::hash<Kind>()(Kind::INTERNAL_KIND),
            static_cast<size_t>(int64_t{-2}));
  EXPECT_EQ(std::hash<Kind>()(Kind::ADD), 20u);
  EXPECT_EQ(std::hash<SortKind>()(SortKind::UNDEFINED_SORT_KIND),
            static_cast<size_t>(int64_t{-1}));
}

TEST(KindTest, FixedValues)
{
  EXPECT_EQ(static_cast<int32_t>(Kind::NULL_TERM), 0);
  EXPECT_EQ(static_cast<int32_t>(Kind::APPLY_UF), 17);
  EXPECT_EQ(static_cast<int32_t>(Kind::PI), 60);
  EXPECT_EQ(static_cast<int32_t>(Kind::APPLY_CONSTRUCTOR), 160);
  EXPECT_EQ(static_cast<int32_t>(Kind::SEP_EMP), 170);
  EXPECT_EQ(static_cast<int32_t>(Kind::REGEXP_DIFF), 258);
  EXPECT_EQ(static_cast<int32_t>(Kind::INST_PATTERN_LIST), 293);
  EXPECT_EQ(static_cast<int32_t>(Kind::LAST_KIND), 294);
  EXPECT_EQ(static_cast<int32_t>(SortKind::UNINTERPRETED_SORT), 19);
  EXPECT_EQ(static_cast<int32_t>(SortKind::LAST_SORT_KIND), 20);
}

class KindTableTest : public ApiTest
{
};

TEST_F(KindTableTest, TermKindsThroughTheTables)
{
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  Term v = d_tm.mkVar(b, "v");
  EXPECT_EQ(x.getKind(), Kind::CONSTANT);
  EXPECT_EQ(v.getKind(), Kind::VARIABLE);
  Term bvl = d_tm.mkTerm(Kind::VARIABLE_LIST, {v});
  EXPECT_EQ(bvl.getKind(), Kind::VARIABLE_LIST);
  Term lambda = d_tm.mkTerm(Kind::LAMBDA, {bvl, v});
  EXPECT_EQ(lambda.getKind(), Kind::LAMBDA);
  EXPECT_EQ(lambda.toString(), "(lambda ((v Bool)) v)");
  EXPECT_EQ(d_tm.mkTrue().getKind(), Kind::CONST_BOOLEAN);
  EXPECT_EQ(d_tm.mkString("a").getKind(), Kind::CONST_STRING);
  EXPECT_EQ(d_tm.mkEmptySequence(b).getKind(), Kind::CONST_SEQUENCE);
}

TEST_F(KindTableTest, SortKindsThroughTheTables)
{
  Sort u = d_tm.mkUninterpretedSort("U");
  EXPECT_EQ(u.getKind(), SortKind::UNINTERPRETED_SORT);
  EXPECT_EQ(d_tm.mkRecordSort({}).getKind(), SortKind::DATATYPE_SORT);
  EXPECT_EQ(d_tm.mkAbstractSort(SortKind::FUNCTION_SORT).getAbstractedKind(),
            SortKind::FUNCTION_SORT);
  Sort selector = d_tm.mkNullableSort(u)
                      .getDatatype()[1][0]
                      .getTerm()
                      .getSort();
  EXPECT_EQ(selector.getKind(), SortKind::INTERNAL_SORT_KIND);
}

}  // namespace
}  // namespace tovra::test
