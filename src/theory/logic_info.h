// The logic of a problem: which theories are on, whether quantifiers,
// higher-order terms and cardinality constraints are allowed, and the
// arithmetic fragment. Modifiable until locked, queryable only once locked.
#ifndef TOVRA__THEORY__LOGIC_INFO_H
#define TOVRA__THEORY__LOGIC_INFO_H

#include <bitset>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "theory/theory_id.h"

namespace tovra::internal {

class LogicInfo
{
 public:
  /** Every theory with nonlinear integer and real arithmetic; unlocked. */
  LogicInfo();
  /**
   * The logic of an SMT-LIB style name such as "QF_UFLIA" or "ALL"; locked.
   * Throws Exception when the name cannot be parsed.
   */
  LogicInfo(std::string logicString);
  LogicInfo(const char* logicString);

  /** A copy that can be modified. */
  LogicInfo getUnlockedCopy() const;

  // Queries; each requires the object to be locked.

  /** The cached name, or the canonical name computed (and cached) now. */
  const std::string& getLogicString() const;
  bool isSharingEnabled() const;
  bool isTheoryEnabled(theory::TheoryId theory) const;
  bool isQuantified() const;
  /** Whether every theory is on (quantifiers too), up to higher order. */
  bool hasEverything() const;
  /** Whether only the builtin and Boolean theories are on. */
  bool hasNothing() const;
  /** Whether the theory is on and, among the term-sharing theories, alone. */
  bool isPure(theory::TheoryId theory) const;
  bool areIntegersUsed() const;
  bool areRealsUsed() const;
  bool areTranscendentalsUsed() const;
  /** Linear or difference logic. */
  bool isLinear() const;
  bool isDifferenceLogic() const;
  bool hasCardinalityConstraints() const;
  bool isHigherOrder() const;

  // Modifiers; each requires the object to be unlocked.

  /** Replaces the theories by those of the name; see the constructor. */
  void setLogicString(std::string logicString);
  void enableEverything(bool enableHigherOrder = false);
  /** Leaves only the builtin and Boolean theories, and locks. */
  void disableEverything();
  void enableTheory(theory::TheoryId theory);
  /** The builtin and Boolean theories cannot be disabled. */
  void disableTheory(theory::TheoryId theory);
  /** Separation logic with the UF and sets theories it needs. */
  void enableSeparationLogic();
  /** Quantifiers, UF, datatypes and integers, which synthesis needs. */
  void enableSygus();
  void enableIntegers();
  void disableIntegers();
  void enableReals();
  void disableReals();
  void arithOnlyLinear();
  void arithOnlyDifference();
  void arithNonLinear();
  /** Transcendental functions: brings reals and nonlinear arithmetic. */
  void arithTranscendentals();
  void enableCardinalityConstraints();
  void disableCardinalityConstraints();
  void enableHigherOrder();
  void disableHigherOrder();

  void lock() { d_locked = true; }
  bool isLocked() const { return d_locked; }

  // Comparisons; both operands must be locked.

  bool operator==(const LogicInfo& other) const;
  /** Whether everything this logic allows, the other allows too. */
  bool operator<=(const LogicInfo& other) const;
  /** Whether everything the other logic allows, this one allows too. */
  bool operator>=(const LogicInfo& other) const;

 private:
  /** Every theory but builtin, Boolean and quantifiers shares terms. */
  static bool isSharingTheory(theory::TheoryId theory);
  void checkLocked(const char* function) const;
  void checkUnlocked(const char* function) const;
  void checkArithmetic(const char* function, const char* question) const;
  void checkBothLocked(const char* function, const LogicInfo& other) const;
  /** Rejects identifiers that are not one of the fourteen theories. */
  static void checkTheory(const char* function, theory::TheoryId theory);

  mutable std::string d_logicString;
  std::bitset<theory::THEORY_SAT_SOLVER> d_theories;
  /** The number of enabled term-sharing theories. */
  uint64_t d_sharingTheories;
  bool d_integers;
  bool d_reals;
  bool d_transcendentals;
  /** Linear arithmetic; also set with difference logic. */
  bool d_linear;
  bool d_differenceLogic;
  bool d_cardinalityConstraints;
  bool d_higherOrder;
  bool d_locked;
};

std::ostream& operator<<(std::ostream& out, const LogicInfo& logic);

}  // namespace tovra::internal

#endif
