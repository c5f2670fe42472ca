// Option defaulting: once per solver engine, when it finishes its
// initialisation, the options left unset are given their defaults for the
// logic, the logic is finalised, and combinations that cannot work are
// refused. Every change to an option is announced; a set-by-user flag is
// never changed.
#ifndef TOVRA__SMT__SET_DEFAULTS_H
#define TOVRA__SMT__SET_DEFAULTS_H

#include <functional>
#include <iosfwd>
#include <sstream>
#include <string>

#include "smt/env_obj.h"

namespace tovra::internal {

class LogicInfo;
class Options;

namespace smt {

class SetDefaults : protected EnvObj
{
 public:
  /** isInternalSubsolver: the engine is a subsolver the system made. */
  SetDefaults(Env& env, bool isInternalSubsolver);

  /**
   * Resolves the options and finalises (and locks) the logic. Throws
   * FatalOptionException or OptionException for combinations that cannot
   * work, LogicException for features not built yet; the changes made
   * before the throw stay.
   */
  void setDefaults(LogicInfo& logic, Options& opts);

  // The incompatibility tests. Each writes at most one reason into the
  // given stream and answers whether the combination cannot work; some
  // switch off options the user did not set instead of refusing.

  bool incompatibleWithProofs(Options& opts, std::ostream& reason) const;
  bool incompatibleWithQuantifiers(const Options& opts,
                                   std::ostream& reason) const;
  /** Never refuses; switches off what separation logic cannot use. */
  bool incompatibleWithSeparationLogic(Options& opts,
                                       std::ostream& reason) const;
  /** logic must be locked. */
  bool incompatibleWithIncremental(const LogicInfo& logic,
                                   Options& opts,
                                   std::ostream& reason,
                                   std::ostream& suggest) const;
  bool incompatibleWithUnsatCores(Options& opts, std::ostream& reason) const;
  bool incompatibleWithModels(const Options& opts, std::ostream& reason) const;
  bool incompatibleWithSygus(const Options& opts, std::ostream& reason) const;
  /** Whether unsat cores come from assumptions rather than proofs. */
  bool safeUnsatCores(const Options& opts) const;
  /** Whether the input is translated between bit-vectors and arithmetic. */
  bool usesInputConversion(const Options& opts, std::ostream& reason) const;
  /**
   * Switches off every checking option, without announcement: for the
   * option record of an internal subsolver.
   */
  static void disableChecking(Options& opts);

  /** Whether the solver is going to run the synthesis engine. */
  bool isSygus(const Options& opts) const;
  /** isSygus, or instantiation by synthesis. */
  bool usesSygus(const Options& opts) const;

 private:
  /** The rules that do not depend on the logic. */
  void setDefaultsPre(Options& opts);
  /** The rules that change the logic; locks it. */
  void finalizeLogic(LogicInfo& logic, Options& opts) const;
  /** Enables the theories that the enabled ones and some options need. */
  void widenLogic(LogicInfo& logic, const Options& opts) const;
  /** The rules that depend on the final logic. */
  void setDefaultsPost(const LogicInfo& logic, Options& opts) const;
  /** The decision heuristic for the logic, unless the user chose one. */
  void setDefaultDecisionMode(const LogicInfo& logic, Options& opts) const;
  /**
   * The quantifier and synthesis option defaults. Not built yet: does
   * nothing when they cannot matter, throws LogicException otherwise.
   */
  void setDefaultsQuantifiers(const LogicInfo& logic, Options& opts) const;
  /**
   * The features not built yet: switches off the optimisations among them
   * that the user did not ask for, refuses the rest when they are on.
   */
  void disableUnbuiltFeatures(Options& opts) const;
  /**
   * The options that only select instantiation modules not built yet, in
   * a quantified logic (no module exists in the others).
   */
  void disableUnbuiltQuantifierModules(Options& opts) const;
  /**
   * One entry of disableUnbuiltFeatures: field is on when it differs from
   * off. An optimisation the user did not set is switched off (announced
   * with offText); otherwise an option that is on throws LogicException.
   */
  template <typename T>
  void disableUnbuiltFeature(T& field,
                             bool setByUser,
                             const T& off,
                             const std::string& option,
                             const std::string& offText,
                             const std::string& feature,
                             bool isOptimisation) const;

  /** setOption unless the user set the option. */
  template <typename T>
  void defaultOption(T& field,
                     bool setByUser,
                     const T& value,
                     const std::string& option,
                     const std::string& valueText,
                     const std::string& reason) const;
  /** Announces that option is about to become value. */
  void notifyModifyOption(const std::string& option,
                          const std::string& value,
                          const std::string& reason) const;
  /**
   * Announces and stores newValue in field unless it holds it already.
   * Returns whether it changed.
   */
  template <typename T>
  bool setOption(T& field,
                 const T& newValue,
                 const std::string& option,
                 const std::string& valueText,
                 const std::string& reason) const
  {
    if (field == newValue)
    {
      return false;
    }
    notifyModifyOption(option, valueText, reason);
    field = newValue;
    return true;
  }
  /**
   * For an option that is on (field differs from off): writes refusal into
   * reason and answers true when the user set it; otherwise switches it to
   * off with the announcement (offText, offReason) and answers false.
   */
  template <typename T>
  bool refuseOrSwitchOff(T& field,
                         bool setByUser,
                         const T& off,
                         const std::string& option,
                         const std::string& offText,
                         const std::string& offReason,
                         const std::string& refusal,
                         std::ostream& reason) const
  {
    if (field == off)
    {
      return false;
    }
    if (setByUser)
    {
      reason << refusal;
      return true;
    }
    setOption(field, off, option, offText, offReason);
    return false;
  }
  /** The value as a plain output stream prints it (booleans as 1 and 0). */
  template <typename T>
  static std::string printed(const T& value)
  {
    std::ostringstream ss;
    ss << value;
    return ss.str();
  }
  /**
   * Replaces logic by an unlocked copy, lets change modify it and locks it
   * again.
   */
  static void changeLogic(LogicInfo& logic,
                          const std::function<void(LogicInfo&)>& change);

  bool d_isInternalSubsolver;
};

}  // namespace smt
}  // namespace tovra::internal

#endif
