// The identifiers of the theories, sets of them, and which theory owns a
// kind or a built-in type.
#ifndef TOVRA__THEORY__THEORY_ID_H
#define TOVRA__THEORY__THEORY_ID_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "expr/kind.h"

namespace tovra::internal::theory {

/**
 * The theories in the order in which the engine creates, checks and walks
 * them. THEORY_SAT_SOLVER is the propositional engine as a sender of facts
 * and at the same time the end marker of the theories.
 */
enum TheoryId : uint32_t
{
  THEORY_BUILTIN = 0,
  THEORY_BOOL = 1,
  THEORY_UF = 2,
  THEORY_ARITH = 3,
  THEORY_BV = 4,
  THEORY_FF = 5,
  THEORY_FP = 6,
  THEORY_ARRAYS = 7,
  THEORY_DATATYPES = 8,
  THEORY_SEP = 9,
  THEORY_SETS = 10,
  THEORY_BAGS = 11,
  THEORY_STRINGS = 12,
  THEORY_QUANTIFIERS = 13,
  THEORY_SAT_SOLVER = 14,
};

/** Steps to the next identifier; callers stop at THEORY_SAT_SOLVER. */
inline TheoryId& operator++(TheoryId& id)
{
  return id = static_cast<TheoryId>(static_cast<uint32_t>(id) + 1);
}

/** The enumerator name; "UNKNOWN_THEORY" past THEORY_SAT_SOLVER. */
const char* toString(TheoryId id);
std::ostream& operator<<(std::ostream& out, TheoryId id);

/** The prefix of the theory's statistic names, e.g. "theory::uf::". */
std::string getStatsPrefix(TheoryId id);

/**
 * Refuses a term of a theory that this build does not decide yet, with
 * TheoryNotYetSupportedException "the theory of strings is not yet
 * supported". Every refusal of a missing theory comes from here: the type
 * checker's for the kinds of theories without type rules, and the
 * placeholder theory's for the terms that reach it.
 */
[[noreturn]] void throwTheoryNotYetSupported(TheoryId id);

/**
 * The theory that owns terms of kind k. Throws IllegalArgumentException
 * for NULL_KIND and values that are no kind.
 */
TheoryId kindToTheoryId(Kind k);

/** The theory that owns a built-in type; throws for a value that is none. */
TheoryId typeConstantToTheoryId(TypeConstant tc);

/** A set of theories: bit i stands for TheoryId i; only bits 0 to 13 are used. */
using TheoryIdSet = uint32_t;

class TheoryIdSetUtil
{
 public:
  /** The set of all fourteen theories. */
  static constexpr TheoryIdSet AllTheories = (1u << THEORY_SAT_SOLVER) - 1;

  static TheoryIdSet setInsert(TheoryId theory, TheoryIdSet set)
  {
    return set | (1u << theory);
  }
  static TheoryIdSet setRemove(TheoryId theory, TheoryIdSet set)
  {
    return set & ~(1u << theory);
  }
  static bool setContains(TheoryId theory, TheoryIdSet set)
  {
    return (set & (1u << theory)) != 0;
  }
  /**
   * Removes the smallest member from the set and returns it;
   * THEORY_SAT_SOLVER, with the set unchanged, when the set is empty.
   */
  static TheoryId setPop(TheoryIdSet& set);
  /** The number of members. */
  static uint64_t setSize(TheoryIdSet set);
  /**
   * The number of members smaller than the theory: its position among the
   * members when it is one, and where it would go when it is not.
   */
  static uint64_t setIndex(TheoryId theory, TheoryIdSet set);
  static TheoryIdSet setUnion(TheoryIdSet a, TheoryIdSet b) { return a | b; }
  static TheoryIdSet setIntersection(TheoryIdSet a, TheoryIdSet b)
  {
    return a & b;
  }
  /** The members of a that are not in b. */
  static TheoryIdSet setDifference(TheoryIdSet a, TheoryIdSet b)
  {
    return a & ~b;
  }
  /** The theories that are not members. */
  static TheoryIdSet setComplement(TheoryIdSet a) { return ~a & AllTheories; }
  /** "[", each member's name followed by a blank, "]". */
  static std::string setToString(TheoryIdSet set);
};

}  // namespace tovra::internal::theory

#endif
