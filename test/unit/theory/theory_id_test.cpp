#include "theory/theory_id.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "util/exception.h"

namespace tovra::internal::theory {
namespace {

TEST(TheoryIdTest, NamesAndStatsPrefixes)
{
  struct Case
  {
    uint32_t id;
    const char* name;
    const char* prefix;
  };
  const Case cases[] = {
      {0, "THEORY_BUILTIN", "theory::builtin::"},
      {1, "THEORY_BOOL", "theory::bool::"},
      {2, "THEORY_UF", "theory::uf::"},
      {3, "THEORY_ARITH", "theory::arith::"},
      {4, "THEORY_BV", "theory::bv::"},
      {5, "THEORY_FF", "theory::ff::"},
      {6, "THEORY_FP", "theory::fp::"},
      {7, "THEORY_ARRAYS", "theory::arrays::"},
      {8, "THEORY_DATATYPES", "theory::datatypes::"},
      {9, "THEORY_SEP", "theory::sep::"},
      {10, "THEORY_SETS", "theory::sets::"},
      {11, "THEORY_BAGS", "theory::bags::"},
      {12, "THEORY_STRINGS", "theory::strings::"},
      {13, "THEORY_QUANTIFIERS", "theory::quantifiers::"},
      {14, "THEORY_SAT_SOLVER", "unknown::"},
      {15, "UNKNOWN_THEORY", "unknown::"},
      {1000, "UNKNOWN_THEORY", "unknown::"},
  };
  for (const Case& c : cases)
  {
    TheoryId id = static_cast<TheoryId>(c.id);
    EXPECT_STREQ(toString(id), c.name);
    EXPECT_EQ(getStatsPrefix(id), c.prefix);
    std::stringstream ss;
    ss << id;
    EXPECT_EQ(ss.str(), c.name);
  }
}

TEST(TheoryIdTest, IncrementWalksTheTheoriesInOrder)
{
  std::vector<TheoryId> seen;
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    seen.push_back(id);
  }
  ASSERT_EQ(seen.size(), 14u);
  EXPECT_EQ(seen.front(), THEORY_BUILTIN);
  EXPECT_EQ(seen.back(), THEORY_QUANTIFIERS);
  TheoryId id = THEORY_QUANTIFIERS;
  EXPECT_EQ(++id, THEORY_SAT_SOLVER);
  EXPECT_EQ(id, THEORY_SAT_SOLVER);
}

TEST(TheoryIdSetTest, PopSizeIndex)
{
  TheoryIdSet empty = 0;
  EXPECT_EQ(TheoryIdSetUtil::setPop(empty), THEORY_SAT_SOLVER);
  EXPECT_EQ(empty, 0u);

  TheoryIdSet s = TheoryIdSetUtil::setInsert(
      THEORY_ARITH, TheoryIdSetUtil::setInsert(THEORY_UF, 0));
  EXPECT_EQ(TheoryIdSetUtil::setPop(s), THEORY_UF);
  EXPECT_EQ(s, TheoryIdSetUtil::setInsert(THEORY_ARITH, 0));

  TheoryIdSet t = 0;
  for (TheoryId id : {THEORY_BOOL, THEORY_ARITH, THEORY_STRINGS})
  {
    t = TheoryIdSetUtil::setInsert(id, t);
  }
  EXPECT_EQ(TheoryIdSetUtil::setSize(t), 3u);
  EXPECT_EQ(TheoryIdSetUtil::setIndex(THEORY_BOOL, t), 0u);
  EXPECT_EQ(TheoryIdSetUtil::setIndex(THEORY_ARITH, t), 1u);
  EXPECT_EQ(TheoryIdSetUtil::setIndex(THEORY_STRINGS, t), 2u);
  EXPECT_EQ(TheoryIdSetUtil::setSize(0), 0u);
  EXPECT_EQ(TheoryIdSetUtil::setSize(TheoryIdSetUtil::setComplement(0)), 14u);
}

TEST(TheoryIdSetTest, IndexOfANonMemberEnds)
{
  TheoryIdSet t = TheoryIdSetUtil::setInsert(
      THEORY_STRINGS, TheoryIdSetUtil::setInsert(THEORY_BOOL, 0));
  // The members below the theory, as for a member.
  EXPECT_EQ(TheoryIdSetUtil::setIndex(THEORY_BUILTIN, t), 0u);
  EXPECT_EQ(TheoryIdSetUtil::setIndex(THEORY_ARITH, t), 1u);
  EXPECT_EQ(TheoryIdSetUtil::setIndex(THEORY_QUANTIFIERS, t), 2u);
  EXPECT_EQ(TheoryIdSetUtil::setIndex(THEORY_SAT_SOLVER, t), 2u);
  EXPECT_EQ(TheoryIdSetUtil::setIndex(THEORY_UF, 0), 0u);
}

TEST(TheoryIdSetTest, AlgebraAndPrinting)
{
  TheoryIdSet a = TheoryIdSetUtil::setInsert(
      THEORY_ARITH, TheoryIdSetUtil::setInsert(THEORY_UF, 0));
  TheoryIdSet b = TheoryIdSetUtil::setInsert(
      THEORY_BV, TheoryIdSetUtil::setInsert(THEORY_ARITH, 0));
  EXPECT_TRUE(TheoryIdSetUtil::setContains(THEORY_UF, a));
  EXPECT_FALSE(TheoryIdSetUtil::setContains(THEORY_BV, a));
  EXPECT_EQ(TheoryIdSetUtil::setRemove(THEORY_UF, a),
            TheoryIdSetUtil::setInsert(THEORY_ARITH, 0));
  EXPECT_EQ(TheoryIdSetUtil::setRemove(THEORY_BV, a), a);
  EXPECT_EQ(TheoryIdSetUtil::setUnion(a, b), 0x1cu);
  EXPECT_EQ(TheoryIdSetUtil::setIntersection(a, b), 0x8u);
  EXPECT_EQ(TheoryIdSetUtil::setDifference(a, b), 0x4u);
  EXPECT_EQ(TheoryIdSetUtil::setComplement(0), 0x3fffu);
  EXPECT_EQ(TheoryIdSetUtil::setComplement(0x3fff), 0u);
  EXPECT_EQ(TheoryIdSetUtil::setToString(0), "[]");
  EXPECT_EQ(TheoryIdSetUtil::setToString(a), "[THEORY_UF THEORY_ARITH ]");
}

TEST(KindToTheoryIdTest, OwnersOfKinds)
{
  const std::pair<Kind, TheoryId> cases[] = {
      {kind::SORT_TYPE, THEORY_BUILTIN},
      {kind::EQUAL, THEORY_BUILTIN},
      {kind::WITNESS, THEORY_BUILTIN},
      {kind::TYPE_OF, THEORY_BUILTIN},
      {kind::CONST_BOOLEAN, THEORY_BOOL},
      {kind::ITE, THEORY_BOOL},
      {kind::APPLY_UF, THEORY_UF},
      {kind::LAMBDA, THEORY_UF},
      {kind::BITVECTOR_UBV_TO_INT, THEORY_UF},
      {kind::DISTINCT, THEORY_UF},
      {kind::ADD, THEORY_ARITH},
      {kind::PIAND, THEORY_ARITH},
      {kind::BITVECTOR_TYPE, THEORY_BV},
      {kind::BITVECTOR_ZERO_EXTEND, THEORY_BV},
      {kind::FINITE_FIELD_TYPE, THEORY_FF},
      {kind::FINITE_FIELD_BITSUM, THEORY_FF},
      {kind::CONST_FLOATINGPOINT, THEORY_FP},
      {kind::ROUNDINGMODE_BITBLAST, THEORY_FP},
      {kind::ARRAY_TYPE, THEORY_ARRAYS},
      {kind::ARRAY_LAMBDA, THEORY_ARRAYS},
      {kind::CONSTRUCTOR_TYPE, THEORY_DATATYPES},
      {kind::NULLABLE_LIFT, THEORY_DATATYPES},
      {kind::SEP_NIL, THEORY_SEP},
      {kind::SEP_LABEL, THEORY_SEP},
      {kind::SET_EMPTY, THEORY_SETS},
      {kind::RELATION_JOIN, THEORY_SETS},
      {kind::SET_EMPTY_OF_TYPE, THEORY_SETS},
      {kind::BAG_EMPTY, THEORY_BAGS},
      {kind::TABLE_GROUP, THEORY_BAGS},
      {kind::STRING_CONCAT, THEORY_STRINGS},
      {kind::REGEXP_STAR, THEORY_STRINGS},
      {kind::SEQ_EMPTY_OF_TYPE, THEORY_STRINGS},
      {kind::FORALL, THEORY_QUANTIFIERS},
      {kind::INST_PATTERN_LIST, THEORY_QUANTIFIERS},
  };
  for (const auto& [k, owner] : cases)
  {
    EXPECT_EQ(kindToTheoryId(k), owner) << kind::toString(k);
  }
}

TEST(KindToTheoryIdTest, NoKindIsAnError)
{
  const std::string msg =
      "Illegal argument detected\n"
      "TheoryId tovra::internal::theory::kindToTheoryId(tovra::internal::Kind)"
      "\n\n  `k' is a bad argument\nbad kind";
  for (Kind k : {kind::NULL_KIND,
                 kind::UNDEFINED_KIND,
                 kind::LAST_KIND,
                 static_cast<Kind>(-7),
                 static_cast<Kind>(5000)})
  {
    try
    {
      kindToTheoryId(k);
      ADD_FAILURE() << "no exception for kind " << static_cast<int>(k);
    }
    catch (const IllegalArgumentException& e)
    {
      EXPECT_EQ(e.getMessage(), msg);
    }
  }
}

TEST(TypeConstantToTheoryIdTest, Owners)
{
  const TheoryId owners[] = {THEORY_BUILTIN,
                             THEORY_BUILTIN,
                             THEORY_BOOL,
                             THEORY_ARITH,
                             THEORY_ARITH,
                             THEORY_FP,
                             THEORY_STRINGS,
                             THEORY_STRINGS,
                             THEORY_QUANTIFIERS,
                             THEORY_QUANTIFIERS,
                             THEORY_QUANTIFIERS};
  for (uint32_t i = 0; i < LAST_TYPE; ++i)
  {
    EXPECT_EQ(typeConstantToTheoryId(static_cast<TypeConstant>(i)), owners[i])
        << i;
  }
  try
  {
    typeConstantToTheoryId(LAST_TYPE);
    ADD_FAILURE() << "no exception";
  }
  catch (const IllegalArgumentException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Illegal argument detected\n"
              "TheoryId tovra::internal::theory::typeConstantToTheoryId("
              "tovra::internal::TypeConstant)\n\n  `k' is a bad argument\n"
              "bad type constant");
  }
}

}  // namespace
}  // namespace tovra::internal::theory
