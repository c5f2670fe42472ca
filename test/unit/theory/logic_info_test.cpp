#include "theory/logic_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "util/exception.h"

namespace tovra::internal {
namespace {

using namespace theory;

/** The canonical name of a logic, computed rather than the cached one. */
std::string canonical(const LogicInfo& logic)
{
  LogicInfo copy = logic.getUnlockedCopy();
  bool card = logic.hasCardinalityConstraints();
  // Every modifier drops the cached name.
  copy.enableCardinalityConstraints();
  if (!card)
  {
    copy.disableCardinalityConstraints();
  }
  copy.lock();
  return copy.getLogicString();
}

TheoryIdSet enabledTheories(const LogicInfo& logic)
{
  TheoryIdSet set = 0;
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    if (logic.isTheoryEnabled(id))
    {
      set = TheoryIdSetUtil::setInsert(id, set);
    }
  }
  return set;
}

/** The arithmetic flags as letters: Integers, Reals, Transcendentals,
 * Linear, Difference logic; "-" without arithmetic. */
std::string arithFlags(const LogicInfo& logic)
{
  if (!logic.isTheoryEnabled(THEORY_ARITH))
  {
    return "-";
  }
  std::string s;
  s += logic.areIntegersUsed() ? "I" : "";
  s += logic.areRealsUsed() ? "R" : "";
  s += logic.areTranscendentalsUsed() ? "T" : "";
  s += logic.isLinear() ? "L" : "";
  s += logic.isDifferenceLogic() ? "D" : "";
  return s;
}

TheoryIdSet setOf(std::initializer_list<TheoryId> ids)
{
  TheoryIdSet set = TheoryIdSetUtil::setInsert(
      THEORY_BOOL, TheoryIdSetUtil::setInsert(THEORY_BUILTIN, 0));
  for (TheoryId id : ids)
  {
    set = TheoryIdSetUtil::setInsert(id, set);
  }
  return set;
}

TEST(LogicInfoTest, ParsesNames)
{
  struct Case
  {
    const char* name;
    const char* canonical;
    TheoryIdSet theories;
    const char* arith;
    bool cardinality;
    bool higherOrder;
  };
  const TheoryIdSet all = TheoryIdSetUtil::setComplement(0);
  const TheoryIdSet allQf = TheoryIdSetUtil::setRemove(THEORY_QUANTIFIERS, all);
  const Case cases[] = {
      {"", "QF_SAT", setOf({}), "-", false, false},
      {"QF_SAT", "QF_SAT", setOf({}), "-", false, false},
      {"QF_", "QF_SAT", setOf({}), "-", false, false},
      {"SAT", "SAT", setOf({THEORY_QUANTIFIERS}), "-", false, false},
      {"UF", "UF", setOf({THEORY_QUANTIFIERS, THEORY_UF}), "-", false, false},
      {"QF_UF", "QF_UF", setOf({THEORY_UF}), "-", false, false},
      {"QF_UFC", "QF_UFC", setOf({THEORY_UF}), "-", true, false},
      {"QF_UFLIA", "QF_UFLIA", setOf({THEORY_UF, THEORY_ARITH}), "IL", false, false},
      {"QF_AUFBVLIA",
       "QF_AUFBVLIA",
       setOf({THEORY_ARRAYS, THEORY_UF, THEORY_BV, THEORY_ARITH}),
       "IL",
       false,
       false},
      {"QF_AX", "QF_AX", setOf({THEORY_ARRAYS}), "-", false, false},
      {"QF_ABV", "QF_ABV", setOf({THEORY_ARRAYS, THEORY_BV}), "-", false, false},
      {"QF_FP", "QF_BVFP", setOf({THEORY_FP, THEORY_BV}), "-", false, false},
      {"QF_FPBV", "QF_BVFP", setOf({THEORY_FP, THEORY_BV}), "-", false, false},
      {"QF_FF", "QF_FF", setOf({THEORY_FF}), "-", false, false},
      {"QF_DT", "QF_DT", setOf({THEORY_DATATYPES}), "-", false, false},
      {"QF_SLIA", "QF_SLIA", setOf({THEORY_STRINGS, THEORY_ARITH}), "IL", false, false},
      {"QF_UFFS", "QF_UFFS", setOf({THEORY_UF, THEORY_SETS}), "-", false, false},
      {"QF_IDL", "QF_IDL", setOf({THEORY_ARITH}), "ILD", false, false},
      {"QF_RDL", "QF_RDL", setOf({THEORY_ARITH}), "RLD", false, false},
      {"QF_IRDL", "QF_IRDL", setOf({THEORY_ARITH}), "IRLD", false, false},
      {"QF_LRA", "QF_LRA", setOf({THEORY_ARITH}), "RL", false, false},
      {"QF_LIRA", "QF_LIRA", setOf({THEORY_ARITH}), "IRL", false, false},
      {"QF_NIA", "QF_NIA", setOf({THEORY_ARITH}), "I", false, false},
      {"QF_NRA", "QF_NRA", setOf({THEORY_ARITH}), "R", false, false},
      {"QF_NRAT", "QF_NRAT", setOf({THEORY_ARITH}), "RT", false, false},
      {"QF_NIRAT", "QF_NIRAT", setOf({THEORY_ARITH}), "IRT", false, false},
      {"LIA", "LIA", setOf({THEORY_QUANTIFIERS, THEORY_ARITH}), "IL", false, false},
      {"QF_SEP_LIA",
       "QF_SEP_UFLIAFS",
       setOf({THEORY_SEP, THEORY_UF, THEORY_SETS, THEORY_ARITH}),
       "IL",
       false,
       false},
      {"HO_QF_UF", "HO_QF_UF", setOf({THEORY_UF}), "-", false, true},
      {"HO_", "HO_QF_SAT", setOf({}), "-", false, true},
      {"ALL", "ALL", all, "IRT", false, false},
      {"HORN", "ALL", all, "IRT", false, false},
      {"QF_ALL", "QF_ALL", allQf, "IRT", false, false},
      {"HO_ALL", "HO_ALL", all, "IRT", false, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LogicInfo logic(c.name);
    EXPECT_TRUE(logic.isLocked());
    // The name is kept; an empty one means "compute it".
    EXPECT_EQ(logic.getLogicString(), *c.name ? c.name : c.canonical);
    EXPECT_EQ(canonical(logic), c.canonical);
    EXPECT_EQ(enabledTheories(logic), c.theories);
    EXPECT_EQ(logic.isQuantified(),
              TheoryIdSetUtil::setContains(THEORY_QUANTIFIERS, c.theories));
    EXPECT_EQ(arithFlags(logic), c.arith);
    EXPECT_EQ(logic.hasCardinalityConstraints(), c.cardinality);
    EXPECT_EQ(logic.isHigherOrder(), c.higherOrder);
    // The canonical name reads back as the same logic, except where it
    // names separation logic.
    if (!logic.isTheoryEnabled(THEORY_SEP))
    {
      EXPECT_TRUE(LogicInfo(c.canonical) == logic);
    }
  }
}

TEST(LogicInfoTest, ParseErrors)
{
  const std::pair<const char*, const char*> cases[] = {
      {"qf_lia", "unknown logic qf_lia"},
      {"QF_LIAX", "unknown logic QF_LIAX (cannot read X at its end)"},
      {"QF_AXUF", "unknown logic QF_AXUF (cannot read UF at its end)"},
      {"QF_UFFB", "unknown logic QF_UFFB (cannot read FB at its end)"},
      {"ALL_SUPPORTED",
       "unknown logic ALL_SUPPORTED (cannot read LL_SUPPORTED at its end)"},
      {"QF_LIALRA",
       "a logic name can only contain one arithmetic theory but found two: "
       "LIA and LRA"},
      {"QF_NRATNIA",
       "a logic name can only contain one arithmetic theory but found two: "
       "NRA and NIA"},
      {"QF_SEP_UFLIA", "duplicate theory: UF"},
      {"QF_AUFA", "duplicate theory: A"},
      {"QF_BVBV", "duplicate theory: BV"},
      {"QF_FSFS", "duplicate theory: FS"},
      {"QF_UFCC", "duplicate theory: C"},
  };
  for (const auto& [name, message] : cases)
  {
    try
    {
      LogicInfo logic(name);
      ADD_FAILURE() << "no exception for " << name;
    }
    catch (const Exception& e)
    {
      EXPECT_EQ(e.getMessage(), message);
    }
  }
  // A name with separation logic prints UF and FS, so it does not read back.
  LogicInfo sep("QF_SEP_LIA");
  EXPECT_THROW(LogicInfo(canonical(sep)), Exception);
}

TEST(LogicInfoTest, DefaultIsEverythingAndUnlocked)
{
  LogicInfo logic;
  EXPECT_FALSE(logic.isLocked());
  LogicInfo locked = logic;
  locked.lock();
  EXPECT_EQ(locked.getLogicString(), "ALL");
  EXPECT_TRUE(locked.hasEverything());
  EXPECT_FALSE(locked.hasNothing());
  EXPECT_EQ(arithFlags(locked), "IRT");
  logic.disableTheory(THEORY_QUANTIFIERS);
  logic.lock();
  EXPECT_EQ(logic.getLogicString(), "QF_ALL");
  EXPECT_FALSE(logic.hasEverything());
}

TEST(LogicInfoTest, CachedNameStaysUntilAChange)
{
  LogicInfo fp("QF_FP");
  EXPECT_EQ(fp.getLogicString(), "QF_FP");
  LogicInfo copy = fp.getUnlockedCopy();
  // Enabling a theory that is already on changes nothing.
  copy.enableTheory(THEORY_BV);
  copy.lock();
  EXPECT_EQ(copy.getLogicString(), "QF_FP");
  LogicInfo changed = fp.getUnlockedCopy();
  changed.enableTheory(THEORY_UF);
  changed.lock();
  EXPECT_EQ(changed.getLogicString(), "QF_UFBVFP");

  LogicInfo ho("HO_ALL");
  LogicInfo hoChanged = ho.getUnlockedCopy();
  hoChanged.disableTheory(THEORY_BAGS);
  hoChanged.lock();
  EXPECT_EQ(hoChanged.getLogicString(), "HO_SEP_AUFBVFFFPDTSNIRATFS");
}

TEST(LogicInfoTest, Modifiers)
{
  LogicInfo logic("");
  LogicInfo l = logic.getUnlockedCopy();
  l.enableSygus();
  l.lock();
  EXPECT_EQ(l.getLogicString(), "UFDTNIA");

  l = logic.getUnlockedCopy();
  l.enableReals();
  l.arithOnlyLinear();
  l.arithTranscendentals();
  l.lock();
  EXPECT_EQ(l.getLogicString(), "QF_NRAT");

  l = logic.getUnlockedCopy();
  l.enableIntegers();
  l.enableReals();
  l.disableIntegers();
  l.lock();
  EXPECT_EQ(arithFlags(l), "R");
  l = l.getUnlockedCopy();
  l.disableReals();
  l.lock();
  EXPECT_FALSE(l.isTheoryEnabled(THEORY_ARITH));

  // The builtin and Boolean theories cannot be switched off.
  l = logic.getUnlockedCopy();
  l.disableTheory(THEORY_BUILTIN);
  l.disableTheory(THEORY_BOOL);
  l.lock();
  EXPECT_TRUE(l.isTheoryEnabled(THEORY_BUILTIN));
  EXPECT_TRUE(l.isTheoryEnabled(THEORY_BOOL));
  EXPECT_TRUE(l.hasNothing());

  l = logic.getUnlockedCopy();
  l.enableEverything(true);
  EXPECT_FALSE(l.isLocked());
  l.lock();
  EXPECT_EQ(l.getLogicString(), "HO_ALL");
  EXPECT_TRUE(l.hasEverything());

  l = LogicInfo();
  l.disableEverything();
  EXPECT_TRUE(l.isLocked());
  EXPECT_TRUE(l.hasNothing());
  EXPECT_EQ(l.getLogicString(), "QF_SAT");
}

TEST(LogicInfoTest, LockingErrors)
{
  LogicInfo logic("QF_UF");
  try
  {
    logic.enableTheory(THEORY_ARITH);
    ADD_FAILURE() << "modified a locked logic";
  }
  catch (const IllegalArgumentException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Illegal argument detected\n"
              "void tovra::internal::LogicInfo::enableTheory(theory::TheoryId)"
              "\n\n  `*this' is a bad argument; expected !d_locked to hold\n"
              "This LogicInfo is locked, and cannot be modified");
  }
  EXPECT_EQ(logic, LogicInfo("QF_UF"));
  EXPECT_THROW(logic.setLogicString("QF_LIA"), IllegalArgumentException);
  EXPECT_THROW(logic.enableIntegers(), IllegalArgumentException);
  EXPECT_THROW(logic.enableSeparationLogic(), IllegalArgumentException);
  EXPECT_THROW(logic.disableEverything(), IllegalArgumentException);

  LogicInfo open;
  try
  {
    open.isSharingEnabled();
    ADD_FAILURE() << "queried an unlocked logic";
  }
  catch (const IllegalArgumentException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Illegal argument detected\n"
              "bool tovra::internal::LogicInfo::isSharingEnabled() const"
              "\n\n  `*this' is a bad argument; expected d_locked to hold\n"
              "This LogicInfo isn't locked yet, and cannot be queried");
  }
  EXPECT_THROW(open.getLogicString(), IllegalArgumentException);
  try
  {
    (void)(open == logic);
    ADD_FAILURE() << "compared an unlocked logic";
  }
  catch (const IllegalArgumentException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Illegal argument detected\n"
              "bool tovra::internal::LogicInfo::operator==(const LogicInfo &) "
              "const\n\n  `*this' is a bad argument; expected isLocked() && "
              "other.isLocked() to hold\n"
              "This LogicInfo isn't locked yet, and cannot be queried");
  }

  LogicInfo disabled("QF_UF");
  disabled = disabled.getUnlockedCopy();
  disabled.disableEverything();
  EXPECT_THROW(disabled.enableTheory(THEORY_UF), IllegalArgumentException);
}

TEST(LogicInfoTest, ArithmeticQuestionsNeedArithmetic)
{
  LogicInfo logic("QF_UF");
  const std::pair<bool (LogicInfo::*)() const, const char*> cases[] = {
      {&LogicInfo::areIntegersUsed,
       "bool tovra::internal::LogicInfo::areIntegersUsed() const\n\n  `*this' "
       "is a bad argument; expected isTheoryEnabled(theory::THEORY_ARITH) to "
       "hold\nArithmetic not used in this LogicInfo; cannot ask whether "
       "integers are used"},
      {&LogicInfo::areRealsUsed, "cannot ask whether reals are used"},
      {&LogicInfo::areTranscendentalsUsed,
       "cannot ask whether transcendentals are used"},
      {&LogicInfo::isDifferenceLogic,
       "cannot ask whether it's difference logic"},
      {&LogicInfo::isLinear, "cannot ask whether it's linear"},
  };
  for (const auto& [question, text] : cases)
  {
    try
    {
      (logic.*question)();
      ADD_FAILURE() << "no exception for " << text;
    }
    catch (const IllegalArgumentException& e)
    {
      EXPECT_NE(e.getMessage().find(text), std::string::npos)
          << e.getMessage();
    }
  }
}

TEST(LogicInfoTest, Purity)
{
  EXPECT_TRUE(LogicInfo("QF_UF").isPure(THEORY_UF));
  EXPECT_FALSE(LogicInfo("QF_UFLIA").isPure(THEORY_UF));
  EXPECT_FALSE(LogicInfo("QF_UF").isPure(THEORY_ARITH));
  EXPECT_TRUE(LogicInfo("QF_SAT").isPure(THEORY_BOOL));
  EXPECT_TRUE(LogicInfo("SAT").isPure(THEORY_QUANTIFIERS));
  EXPECT_FALSE(LogicInfo("QF_UF").isPure(THEORY_BOOL));
  EXPECT_FALSE(LogicInfo("QF_UF").isSharingEnabled());
  EXPECT_TRUE(LogicInfo("QF_UFLIA").isSharingEnabled());
}

TEST(LogicInfoTest, Comparisons)
{
  // Arithmetic flags count only where arithmetic is on; names never count.
  LogicInfo uf("QF_UF");
  LogicInfo ufOther = uf.getUnlockedCopy();
  ufOther.enableIntegers();
  ufOther.disableIntegers();
  ufOther.arithOnlyDifference();
  ufOther.lock();
  EXPECT_TRUE(uf == ufOther);
  EXPECT_TRUE(LogicInfo("QF_FP") == LogicInfo("QF_BVFP"));
  EXPECT_FALSE(LogicInfo("QF_LIA") == LogicInfo("QF_NIA"));
  EXPECT_FALSE(LogicInfo("QF_UF") == LogicInfo("HO_QF_UF"));

  const std::pair<const char*, const char*> below[] = {
      {"QF_UF", "QF_UFLIA"},
      {"QF_LIA", "QF_NIA"},
      {"QF_IDL", "QF_LIA"},
      {"QF_LRA", "QF_NRAT"},
      {"QF_UF", "UF"},
      {"QF_UF", "HO_QF_UF"},
      {"QF_UF", "QF_UFC"},
      {"QF_AUFBVLIA", "ALL"},
  };
  for (const auto& [small, large] : below)
  {
    SCOPED_TRACE(std::string(small) + " <= " + large);
    LogicInfo s(small);
    LogicInfo l(large);
    EXPECT_TRUE(s <= l);
    EXPECT_TRUE(l >= s);
    EXPECT_FALSE(l <= s);
    EXPECT_FALSE(s >= l);
    EXPECT_TRUE(s <= s);
    EXPECT_TRUE(s >= s);
  }
  // Incomparable logics.
  LogicInfo lra("QF_LRA");
  LogicInfo lia("QF_LIA");
  EXPECT_FALSE(lra <= lia);
  EXPECT_FALSE(lra >= lia);
}

TEST(LogicInfoTest, StreamsTheName)
{
  std::stringstream ss;
  ss << LogicInfo("QF_UFLIA");
  EXPECT_EQ(ss.str(), "QF_UFLIA");
}

TEST(LogicInfoTest, TheoriesThatAreNoneAreRefused)
{
  LogicInfo logic;
  EXPECT_THROW(logic.enableTheory(THEORY_SAT_SOLVER), IllegalArgumentException);
  EXPECT_THROW(logic.disableTheory(static_cast<TheoryId>(99)),
               IllegalArgumentException);
  logic.lock();
  EXPECT_FALSE(logic.isTheoryEnabled(THEORY_SAT_SOLVER));
  EXPECT_FALSE(logic.isPure(static_cast<TheoryId>(99)));
}

}  // namespace
}  // namespace tovra::internal
