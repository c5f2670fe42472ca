#include "theory/theory_id.h"

#include <ostream>

#include "util/exception.h"

namespace tovra::internal::theory {

namespace {
const char* const s_names[] = {
    "THEORY_BUILTIN",
    "THEORY_BOOL",
    "THEORY_UF",
    "THEORY_ARITH",
    "THEORY_BV",
    "THEORY_FF",
    "THEORY_FP",
    "THEORY_ARRAYS",
    "THEORY_DATATYPES",
    "THEORY_SEP",
    "THEORY_SETS",
    "THEORY_BAGS",
    "THEORY_STRINGS",
    "THEORY_QUANTIFIERS",
    "THEORY_SAT_SOLVER",
};

const char* const s_statsPrefixes[] = {
    "theory::builtin::",
    "theory::bool::",
    "theory::uf::",
    "theory::arith::",
    "theory::bv::",
    "theory::ff::",
    "theory::fp::",
    "theory::arrays::",
    "theory::datatypes::",
    "theory::sep::",
    "theory::sets::",
    "theory::bags::",
    "theory::strings::",
    "theory::quantifiers::",
};

/** The names of the theories in messages to the user. */
const char* const s_userNames[] = {
    "builtin symbols",
    "Booleans",
    "uninterpreted functions",
    "arithmetic",
    "bit-vectors",
    "finite fields",
    "floating-point arithmetic",
    "arrays",
    "datatypes",
    "separation logic",
    "sets",
    "bags",
    "strings",
    "quantifiers",
};
}  // namespace

const char* toString(TheoryId id)
{
  return id <= THEORY_SAT_SOLVER ? s_names[id] : "UNKNOWN_THEORY";
}

std::ostream& operator<<(std::ostream& out, TheoryId id)
{
  return out << toString(id);
}

std::string getStatsPrefix(TheoryId id)
{
  return id < THEORY_SAT_SOLVER ? s_statsPrefixes[id] : "unknown::";
}

void throwTheoryNotYetSupported(TheoryId id)
{
  const char* name = id < THEORY_SAT_SOLVER ? s_userNames[id] : toString(id);
  throw TheoryNotYetSupportedException(std::string("the theory of ") + name
                                       + " is not yet supported");
}

TheoryId typeConstantToTheoryId(TypeConstant tc)
{
  switch (tc)
  {
    case BUILTIN_OPERATOR_TYPE:
    case SEXPR_TYPE: return THEORY_BUILTIN;
    case BOOLEAN_TYPE: return THEORY_BOOL;
    case REAL_TYPE:
    case INTEGER_TYPE: return THEORY_ARITH;
    case ROUNDINGMODE_TYPE: return THEORY_FP;
    case STRING_TYPE:
    case REGEXP_TYPE: return THEORY_STRINGS;
    case BOUND_VAR_LIST_TYPE:
    case INST_PATTERN_TYPE:
    case INST_PATTERN_LIST_TYPE: return THEORY_QUANTIFIERS;
    default: break;
  }
  throw IllegalArgumentException("",
                                 "k",
                                 "TheoryId tovra::internal::theory::"
                                 "typeConstantToTheoryId(tovra::internal::"
                                 "TypeConstant)",
                                 "bad type constant");
}

TheoryId TheoryIdSetUtil::setPop(TheoryIdSet& set)
{
  int i = __builtin_ffs(static_cast<int>(set));
  if (i == 0)
  {
    return THEORY_SAT_SOLVER;
  }
  set &= ~(1u << (i - 1));
  return static_cast<TheoryId>(i - 1);
}

uint64_t TheoryIdSetUtil::setSize(TheoryIdSet set)
{
  return __builtin_popcount(set & AllTheories);
}

uint64_t TheoryIdSetUtil::setIndex(TheoryId theory, TheoryIdSet set)
{
  // Counting the members below the theory needs no pop loop, so a theory
  // outside the set cannot make it run forever.
  TheoryIdSet below = theory < THEORY_SAT_SOLVER ? (1u << theory) - 1 : AllTheories;
  return __builtin_popcount(set & below);
}

std::string TheoryIdSetUtil::setToString(TheoryIdSet set)
{
  std::string s = "[";
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    if (setContains(id, set))
    {
      s += toString(id);
      s += ' ';
    }
  }
  s += "]";
  return s;
}

}  // namespace tovra::internal::theory
