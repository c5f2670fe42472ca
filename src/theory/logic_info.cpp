#include "theory/logic_info.h"

#include <cstring>
#include <ostream>
#include <sstream>

#include "util/exception.h"
#include "util/fatal_stream.h"

// Error messages name the operation by its signature.
#define LOGIC_INFO_OP(ret, rest) ret " tovra::internal::LogicInfo::" rest

namespace tovra::internal {

using namespace theory;

LogicInfo::LogicInfo()
    : d_logicString(),
      d_theories(),
      d_sharingTheories(0),
      d_integers(true),
      d_reals(true),
      d_transcendentals(true),
      d_linear(false),
      d_differenceLogic(false),
      d_cardinalityConstraints(false),
      d_higherOrder(false),
      d_locked(false)
{
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    enableTheory(id);
  }
}

LogicInfo::LogicInfo(std::string logicString)
    : d_logicString(),
      d_theories(),
      d_sharingTheories(0),
      d_integers(false),
      d_reals(false),
      d_transcendentals(false),
      d_linear(false),
      d_differenceLogic(false),
      d_cardinalityConstraints(false),
      d_higherOrder(false),
      d_locked(false)
{
  setLogicString(logicString);
  lock();
}

LogicInfo::LogicInfo(const char* logicString)
    : LogicInfo(std::string(logicString))
{
}

LogicInfo LogicInfo::getUnlockedCopy() const
{
  LogicInfo copy = *this;
  copy.d_locked = false;
  return copy;
}

bool LogicInfo::isSharingTheory(TheoryId theory)
{
  return theory != THEORY_BUILTIN && theory != THEORY_BOOL
         && theory != THEORY_QUANTIFIERS;
}

void LogicInfo::checkLocked(const char* function) const
{
  if (!d_locked)
  {
    throw IllegalArgumentException(
        "d_locked",
        "*this",
        function,
        "This LogicInfo isn't locked yet, and cannot be queried");
  }
}

void LogicInfo::checkUnlocked(const char* function) const
{
  if (d_locked)
  {
    throw IllegalArgumentException(
        "!d_locked",
        "*this",
        function,
        "This LogicInfo is locked, and cannot be modified");
  }
}

void LogicInfo::checkArithmetic(const char* function,
                                const char* question) const
{
  checkLocked(function);
  if (!d_theories[THEORY_ARITH])
  {
    throw IllegalArgumentException(
        "isTheoryEnabled(theory::THEORY_ARITH)",
        "*this",
        function,
        std::string("Arithmetic not used in this LogicInfo; cannot ask ")
            + question);
  }
}

void LogicInfo::checkBothLocked(const char* function,
                                const LogicInfo& other) const
{
  if (!isLocked() || !other.isLocked())
  {
    throw IllegalArgumentException(
        "isLocked() && other.isLocked()",
        "*this",
        function,
        "This LogicInfo isn't locked yet, and cannot be queried");
  }
}

void LogicInfo::checkTheory(const char* function, TheoryId theory)
{
  if (theory >= THEORY_SAT_SOLVER)
  {
    throw IllegalArgumentException(
        "theory < theory::THEORY_SAT_SOLVER",
        "theory",
        function,
        "not a theory: " + std::to_string(static_cast<uint32_t>(theory)));
  }
}

const std::string& LogicInfo::getLogicString() const
{
  checkLocked(LOGIC_INFO_OP("const std::string &", "getLogicString() const"));
  if (!d_logicString.empty())
  {
    return d_logicString;
  }
  LogicInfo qfAll;
  qfAll.disableTheory(THEORY_QUANTIFIERS);
  qfAll.lock();

  std::stringstream ss;
  if (d_higherOrder)
  {
    ss << "HO_";
  }
  if (!d_theories[THEORY_QUANTIFIERS])
  {
    ss << "QF_";
  }
  if (*this == qfAll || hasEverything())
  {
    ss << "ALL";
  }
  else
  {
    uint64_t seen = 0;
    if (d_theories[THEORY_SEP])
    {
      ss << "SEP_";
      ++seen;
    }
    if (d_theories[THEORY_ARRAYS])
    {
      ss << (d_sharingTheories == 1 ? "AX" : "A");
      ++seen;
    }
    if (d_theories[THEORY_UF])
    {
      ss << "UF";
      ++seen;
    }
    if (d_cardinalityConstraints)
    {
      ss << "C";
    }
    static const std::pair<TheoryId, const char*> middle[] = {
        {THEORY_BV, "BV"},
        {THEORY_FF, "FF"},
        {THEORY_FP, "FP"},
        {THEORY_DATATYPES, "DT"},
        {THEORY_STRINGS, "S"},
    };
    for (const auto& [id, name] : middle)
    {
      if (d_theories[id])
      {
        ss << name;
        ++seen;
      }
    }
    if (d_theories[THEORY_ARITH])
    {
      if (d_differenceLogic)
      {
        ss << (d_integers ? "I" : "") << (d_reals ? "R" : "") << "DL";
      }
      else
      {
        ss << (d_linear ? "L" : "N") << (d_integers ? "I" : "")
           << (d_reals ? "R" : "") << "A" << (d_transcendentals ? "T" : "");
      }
      ++seen;
    }
    if (d_theories[THEORY_SETS])
    {
      ss << "FS";
      ++seen;
    }
    if (d_theories[THEORY_BAGS])
    {
      ss << "FB";
      ++seen;
    }
    if (seen != d_sharingTheories)
    {
      Unhandled() << "can't extract a logic string from LogicInfo; at least "
                     "one active theory is unknown to "
                     "LogicInfo::getLogicString() !";
    }
    if (seen == 0)
    {
      ss << "SAT";
    }
  }
  d_logicString = ss.str();
  return d_logicString;
}

void LogicInfo::setLogicString(std::string logicString)
{
  checkUnlocked(LOGIC_INFO_OP("void", "setLogicString(std::string)"));
  // The name is read as a C string: nothing after a NUL counts.
  const std::string name = logicString.c_str();
  d_theories.reset();
  d_sharingTheories = 0;
  enableTheory(THEORY_BUILTIN);
  enableTheory(THEORY_BOOL);

  const char* p = name.c_str();
  auto accept = [&p](const char* prefix) {
    size_t n = std::strlen(prefix);
    if (std::strncmp(p, prefix, n) != 0)
    {
      return false;
    }
    p += n;
    return true;
  };

  if (accept("HO_"))
  {
    enableHigherOrder();
  }
  if (!std::strcmp(p, "") || !std::strcmp(p, "QF_SAT"))
  {
    p += std::strlen(p);
  }
  else if (!std::strcmp(p, "SAT"))
  {
    enableTheory(THEORY_QUANTIFIERS);
    p += std::strlen(p);
  }
  else if (!std::strcmp(p, "QF_ALL"))
  {
    enableEverything(d_higherOrder);
    disableTheory(THEORY_QUANTIFIERS);
    arithNonLinear();
    p += std::strlen(p);
  }
  else if (!std::strcmp(p, "ALL") || !std::strcmp(p, "HORN"))
  {
    enableEverything(d_higherOrder);
    enableTheory(THEORY_QUANTIFIERS);
    arithNonLinear();
    p += std::strlen(p);
  }
  else
  {
    if (accept("QF_"))
    {
      disableTheory(THEORY_QUANTIFIERS);
    }
    else
    {
      enableTheory(THEORY_QUANTIFIERS);
    }
    if (accept("SEP_"))
    {
      enableSeparationLogic();
    }
    if (accept("AX"))
    {
      enableTheory(THEORY_ARRAYS);
    }
    else
    {
      // A theory named once; its token prints in the duplicate message.
      auto theoryToken = [this](TheoryId id, const char* token) {
        if (d_theories[id])
        {
          throw Exception(std::string("duplicate theory: ") + token);
        }
        enableTheory(id);
      };
      // The arithmetic fragment named so far, for the message on a second.
      const char* arith = nullptr;
      auto arithToken = [&arith](const char* token) {
        if (arith != nullptr)
        {
          throw Exception(
              std::string("a logic name can only contain one arithmetic "
                          "theory but found two: ")
              + arith + " and " + token);
        }
        arith = token;
      };
      while (*p != '\0')
      {
        if (accept("A"))
        {
          theoryToken(THEORY_ARRAYS, "A");
        }
        else if (accept("UF"))
        {
          theoryToken(THEORY_UF, "UF");
        }
        else if (accept("BV"))
        {
          theoryToken(THEORY_BV, "BV");
        }
        else if (accept("FF"))
        {
          theoryToken(THEORY_FF, "FF");
        }
        else if (accept("FP"))
        {
          theoryToken(THEORY_FP, "FP");
        }
        else if (accept("DT"))
        {
          theoryToken(THEORY_DATATYPES, "DT");
        }
        else if (accept("S"))
        {
          theoryToken(THEORY_STRINGS, "S");
        }
        else if (accept("IDL"))
        {
          arithToken("IDL");
          enableIntegers();
          disableReals();
          arithOnlyDifference();
        }
        else if (accept("RDL"))
        {
          arithToken("RDL");
          disableIntegers();
          enableReals();
          arithOnlyDifference();
        }
        else if (accept("IRDL"))
        {
          arithToken("IRDL");
          enableIntegers();
          enableReals();
          arithOnlyDifference();
        }
        else if (accept("LIA"))
        {
          arithToken("LIA");
          enableIntegers();
          disableReals();
          arithOnlyLinear();
        }
        else if (accept("LRA"))
        {
          arithToken("LRA");
          disableIntegers();
          enableReals();
          arithOnlyLinear();
        }
        else if (accept("LIRA"))
        {
          arithToken("LIRA");
          enableIntegers();
          enableReals();
          arithOnlyLinear();
        }
        else if (accept("NIA"))
        {
          arithToken("NIA");
          enableIntegers();
          disableReals();
          arithNonLinear();
        }
        else if (accept("NRA"))
        {
          arithToken("NRA");
          disableIntegers();
          enableReals();
          arithNonLinear();
          if (accept("T"))
          {
            arithTranscendentals();
          }
        }
        else if (accept("NIRA"))
        {
          arithToken("NIRA");
          enableIntegers();
          enableReals();
          arithNonLinear();
          if (accept("T"))
          {
            arithTranscendentals();
          }
        }
        else if (accept("FS"))
        {
          theoryToken(THEORY_SETS, "FS");
        }
        else if (accept("C"))
        {
          if (d_cardinalityConstraints)
          {
            throw Exception("duplicate theory: C");
          }
          enableCardinalityConstraints();
        }
        else
        {
          break;
        }
      }
    }
  }
  if (d_theories[THEORY_FP])
  {
    enableTheory(THEORY_BV);
  }
  if (*p != '\0')
  {
    std::string msg = "unknown logic " + name;
    if (p != name.c_str())
    {
      msg += std::string(" (cannot read ") + p + " at its end)";
    }
    throw Exception(msg);
  }
  d_logicString = name;
}

bool LogicInfo::isSharingEnabled() const
{
  checkLocked(LOGIC_INFO_OP("bool", "isSharingEnabled() const"));
  return d_sharingTheories > 1;
}

bool LogicInfo::isTheoryEnabled(TheoryId theory) const
{
  checkLocked(LOGIC_INFO_OP("bool", "isTheoryEnabled(theory::TheoryId) const"));
  return theory < THEORY_SAT_SOLVER && d_theories[theory];
}

bool LogicInfo::isQuantified() const
{
  checkLocked(LOGIC_INFO_OP("bool", "isQuantified() const"));
  return d_theories[THEORY_QUANTIFIERS];
}

bool LogicInfo::hasEverything() const
{
  checkLocked(LOGIC_INFO_OP("bool", "hasEverything() const"));
  LogicInfo everything;
  everything.enableEverything(d_higherOrder);
  everything.lock();
  return *this == everything;
}

bool LogicInfo::hasNothing() const
{
  checkLocked(LOGIC_INFO_OP("bool", "hasNothing() const"));
  return *this == LogicInfo("");
}

bool LogicInfo::isPure(TheoryId theory) const
{
  checkLocked(LOGIC_INFO_OP("bool", "isPure(theory::TheoryId) const"));
  if (theory >= THEORY_SAT_SOLVER || !d_theories[theory] || isSharingEnabled())
  {
    return false;
  }
  return d_sharingTheories == (isSharingTheory(theory) ? 1 : 0);
}

bool LogicInfo::areIntegersUsed() const
{
  checkArithmetic(LOGIC_INFO_OP("bool", "areIntegersUsed() const"),
                  "whether integers are used");
  return d_integers;
}

bool LogicInfo::areRealsUsed() const
{
  checkArithmetic(LOGIC_INFO_OP("bool", "areRealsUsed() const"),
                  "whether reals are used");
  return d_reals;
}

bool LogicInfo::areTranscendentalsUsed() const
{
  checkArithmetic(LOGIC_INFO_OP("bool", "areTranscendentalsUsed() const"),
                  "whether transcendentals are used");
  return d_transcendentals;
}

bool LogicInfo::isLinear() const
{
  checkArithmetic(LOGIC_INFO_OP("bool", "isLinear() const"),
                  "whether it's linear");
  return d_linear || d_differenceLogic;
}

bool LogicInfo::isDifferenceLogic() const
{
  checkArithmetic(LOGIC_INFO_OP("bool", "isDifferenceLogic() const"),
                  "whether it's difference logic");
  return d_differenceLogic;
}

bool LogicInfo::hasCardinalityConstraints() const
{
  checkLocked(LOGIC_INFO_OP("bool", "hasCardinalityConstraints() const"));
  return d_cardinalityConstraints;
}

bool LogicInfo::isHigherOrder() const
{
  checkLocked(LOGIC_INFO_OP("bool", "isHigherOrder() const"));
  return d_higherOrder;
}

void LogicInfo::enableEverything(bool enableHigherOrder)
{
  checkUnlocked(LOGIC_INFO_OP("void", "enableEverything(bool)"));
  *this = LogicInfo();
  d_higherOrder = enableHigherOrder;
}

void LogicInfo::disableEverything()
{
  checkUnlocked(LOGIC_INFO_OP("void", "disableEverything()"));
  *this = LogicInfo("");
}

void LogicInfo::enableTheory(TheoryId theory)
{
  const char* op = LOGIC_INFO_OP("void", "enableTheory(theory::TheoryId)");
  checkUnlocked(op);
  checkTheory(op, theory);
  if (!d_theories[theory])
  {
    if (isSharingTheory(theory))
    {
      ++d_sharingTheories;
    }
    d_logicString = "";
    d_theories[theory] = true;
  }
}

void LogicInfo::disableTheory(TheoryId theory)
{
  const char* op = LOGIC_INFO_OP("void", "disableTheory(theory::TheoryId)");
  checkUnlocked(op);
  checkTheory(op, theory);
  if (!d_theories[theory])
  {
    return;
  }
  if (isSharingTheory(theory))
  {
    --d_sharingTheories;
  }
  if (theory == THEORY_BUILTIN || theory == THEORY_BOOL)
  {
    return;
  }
  d_logicString = "";
  d_theories[theory] = false;
}

void LogicInfo::enableSeparationLogic()
{
  enableTheory(THEORY_SEP);
  enableTheory(THEORY_UF);
  enableTheory(THEORY_SETS);
}

void LogicInfo::enableSygus()
{
  enableTheory(THEORY_QUANTIFIERS);
  enableTheory(THEORY_UF);
  enableTheory(THEORY_DATATYPES);
  enableIntegers();
}

void LogicInfo::enableIntegers()
{
  checkUnlocked(LOGIC_INFO_OP("void", "enableIntegers()"));
  d_logicString = "";
  enableTheory(THEORY_ARITH);
  d_integers = true;
}

void LogicInfo::disableIntegers()
{
  checkUnlocked(LOGIC_INFO_OP("void", "disableIntegers()"));
  d_logicString = "";
  d_integers = false;
  if (!d_reals)
  {
    disableTheory(THEORY_ARITH);
  }
}

void LogicInfo::enableReals()
{
  checkUnlocked(LOGIC_INFO_OP("void", "enableReals()"));
  d_logicString = "";
  enableTheory(THEORY_ARITH);
  d_reals = true;
}

void LogicInfo::disableReals()
{
  checkUnlocked(LOGIC_INFO_OP("void", "disableReals()"));
  d_logicString = "";
  d_reals = false;
  if (!d_integers)
  {
    disableTheory(THEORY_ARITH);
  }
}

void LogicInfo::arithOnlyLinear()
{
  checkUnlocked(LOGIC_INFO_OP("void", "arithOnlyLinear()"));
  d_logicString = "";
  d_linear = true;
  d_differenceLogic = false;
  d_transcendentals = false;
}

void LogicInfo::arithOnlyDifference()
{
  checkUnlocked(LOGIC_INFO_OP("void", "arithOnlyDifference()"));
  d_logicString = "";
  d_linear = true;
  d_differenceLogic = true;
  d_transcendentals = false;
}

void LogicInfo::arithNonLinear()
{
  checkUnlocked(LOGIC_INFO_OP("void", "arithNonLinear()"));
  d_logicString = "";
  d_linear = false;
  d_differenceLogic = false;
}

void LogicInfo::arithTranscendentals()
{
  checkUnlocked(LOGIC_INFO_OP("void", "arithTranscendentals()"));
  d_logicString = "";
  d_transcendentals = true;
  if (!d_reals)
  {
    enableReals();
  }
  if (d_linear)
  {
    arithNonLinear();
  }
}

void LogicInfo::enableCardinalityConstraints()
{
  checkUnlocked(LOGIC_INFO_OP("void", "enableCardinalityConstraints()"));
  d_logicString = "";
  d_cardinalityConstraints = true;
}

void LogicInfo::disableCardinalityConstraints()
{
  checkUnlocked(LOGIC_INFO_OP("void", "disableCardinalityConstraints()"));
  d_logicString = "";
  d_cardinalityConstraints = false;
}

void LogicInfo::enableHigherOrder()
{
  checkUnlocked(LOGIC_INFO_OP("void", "enableHigherOrder()"));
  d_logicString = "";
  d_higherOrder = true;
}

void LogicInfo::disableHigherOrder()
{
  checkUnlocked(LOGIC_INFO_OP("void", "disableHigherOrder()"));
  d_logicString = "";
  d_higherOrder = false;
}

bool LogicInfo::operator==(const LogicInfo& other) const
{
  const char* op = LOGIC_INFO_OP("bool", "operator==(const LogicInfo &) const");
  checkBothLocked(op, other);
  if (d_theories != other.d_theories)
  {
    return false;
  }
  if (d_sharingTheories != other.d_sharingTheories)
  {
    throw IllegalArgumentException("d_sharingTheories == "
                                   "other.d_sharingTheories",
                                   "*this",
                                   op,
                                   "LogicInfo internal inconsistency");
  }
  if (d_cardinalityConstraints != other.d_cardinalityConstraints
      || d_higherOrder != other.d_higherOrder)
  {
    return false;
  }
  if (!d_theories[THEORY_ARITH])
  {
    return true;
  }
  return d_integers == other.d_integers && d_reals == other.d_reals
         && d_transcendentals == other.d_transcendentals
         && d_linear == other.d_linear
         && d_differenceLogic == other.d_differenceLogic;
}

bool LogicInfo::operator<=(const LogicInfo& other) const
{
  const char* op = LOGIC_INFO_OP("bool", "operator<=(const LogicInfo &) const");
  checkBothLocked(op, other);
  if ((d_theories & ~other.d_theories).any())
  {
    return false;
  }
  if (d_sharingTheories > other.d_sharingTheories)
  {
    throw IllegalArgumentException("d_sharingTheories <= "
                                   "other.d_sharingTheories",
                                   "*this",
                                   op,
                                   "LogicInfo internal inconsistency");
  }
  bool res = (!d_cardinalityConstraints || other.d_cardinalityConstraints)
             && (!d_higherOrder || other.d_higherOrder);
  if (d_theories[THEORY_ARITH] && other.d_theories[THEORY_ARITH])
  {
    return (!d_integers || other.d_integers) && (!d_reals || other.d_reals)
           && (!d_transcendentals || other.d_transcendentals)
           && (d_linear || !other.d_linear)
           && (d_differenceLogic || !other.d_differenceLogic) && res;
  }
  return res;
}

bool LogicInfo::operator>=(const LogicInfo& other) const
{
  const char* op = LOGIC_INFO_OP("bool", "operator>=(const LogicInfo &) const");
  checkBothLocked(op, other);
  if ((other.d_theories & ~d_theories).any())
  {
    return false;
  }
  if (d_sharingTheories < other.d_sharingTheories)
  {
    throw IllegalArgumentException("d_sharingTheories >= "
                                   "other.d_sharingTheories",
                                   "*this",
                                   op,
                                   "LogicInfo internal inconsistency");
  }
  bool res = (!other.d_cardinalityConstraints || d_cardinalityConstraints)
             && (!other.d_higherOrder || d_higherOrder);
  if (d_theories[THEORY_ARITH] && other.d_theories[THEORY_ARITH])
  {
    return (!other.d_integers || d_integers) && (!other.d_reals || d_reals)
           && (!other.d_transcendentals || d_transcendentals)
           && (other.d_linear || !d_linear)
           && (other.d_differenceLogic || !d_differenceLogic) && res;
  }
  return res;
}

std::ostream& operator<<(std::ostream& out, const LogicInfo& logic)
{
  return out << logic.getLogicString();
}

}  // namespace tovra::internal
