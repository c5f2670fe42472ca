// The resource and time budgets of one solver. Components charge abstract
// units by resource kind or by inference identifier; the manager counts
// them per call and over its lifetime, compares the counts and the wall
// clock with the limit options after every charge, and tells its listeners
// while a budget is spent. It never stops anything itself.
#ifndef TOVRA__UTIL__RESOURCE_MANAGER_H
#define TOVRA__UTIL__RESOURCE_MANAGER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "theory/inference_id_enum.h"

namespace tovra::internal {

class Options;
class StatisticsRegistry;

/**
 * A deadline on the system wall clock, in microseconds. A deadline of 0
 * means the timer is off.
 */
class WallClockTimer
{
 public:
  /** 0 turns the timer off; otherwise the deadline is now plus millis. */
  void set(uint64_t millis);
  bool on() const { return d_limit != 0; }
  /** Whole milliseconds since set; 0 when off. */
  uint64_t elapsed() const;
  /** Whether the deadline has been reached; false when off. */
  bool expired() const;

 private:
  int64_t d_start = 0;
  int64_t d_limit = 0;
};

/** The kinds of resources that components charge. */
enum class Resource : uint32_t
{
  ArithPivotStep,
  ArithNlCoveringStep,
  ArithNlLemmaStep,
  BitblastStep,
  BvSatStep,
  CnfStep,
  DecisionStep,
  LemmaStep,
  NewSkolemStep,
  ParseStep,
  PreprocessStep,
  QuantifierStep,
  RestartStep,
  RewriteStep,
  SatConflictStep,
  SygusCheckStep,
  TheoryCheckStep,
  TheoryFullCheckStep,
  FindSynthStep,
};

/** The enumerator name; "?Resource?" for any other value. */
const char* toString(Resource r);
std::ostream& operator<<(std::ostream& out, Resource r);

/** Told, on every charge, while a budget is spent. */
class Listener
{
 public:
  virtual ~Listener() {}
  virtual void notify() = 0;
};

class ResourceManager
{
 public:
  /**
   * Reads the resource weights of options (entries "name=weight" of the
   * option rweight); the limits are read from options at every check, so
   * options must outlive the manager, and so must the registry.
   * Throws OptionException for a weight entry with an unknown name or a
   * weight beyond 64 bits, std::invalid_argument for a weight that is no
   * number.
   */
  ResourceManager(StatisticsRegistry& statistics, const Options& options);
  ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  /** Whether any of rlimit, rlimit-per, tlimit and tlimit-per is set. */
  bool limitOn() const;
  /**
   * While disabled, no limit is reached and listeners are not told;
   * charges are still counted. Enabled at construction.
   */
  void setEnabled(bool enabled) { d_enabled = enabled; }
  bool isEnabled() const { return d_enabled; }
  /** Whether the per-call or the cumulative resource limit is reached. */
  bool outOfResources() const;
  /**
   * Whether the deadline of the current call has passed, or the time since
   * the manager was made has reached tlimit.
   */
  bool outOfTime() const;

  /** Units charged since the manager was made. */
  uint64_t getResourceUsage() const { return d_cumulativeResourceUsed; }
  /** Milliseconds used by the finished calls. */
  uint64_t getTimeUsage() const { return d_cumulativeTimeUsed; }
  /** What is left of rlimit; 0 when exhausted or when rlimit is unset. */
  uint64_t getResourceRemaining() const;
  /** What is left of tlimit-per in this call; 0 once it has passed. */
  uint64_t getRemainingTime() const;

  /** Charges amount units. */
  void spendResource(uint64_t amount);
  /** Counts one use of r and charges its weight. */
  void spendResource(Resource r);
  /** Counts one use of the inference and charges its weight. */
  void spendResource(theory::InferenceId iid);

  /** How many times r was charged. */
  uint64_t getResource(Resource r) const;

  /**
   * Starts a budgeted call: closes any pending one as refresh does, takes
   * up weights added to the options since the last look, and starts the
   * per-call budget. Throws OptionException for a new weight entry that
   * names no resource or inference (the entry is then passed over).
   */
  void beginCall();
  /** Ends a call: adds its time to the time usage and stops its budget. */
  void refresh();
  /**
   * Whether a call is running and its budget, or the cumulative one, is
   * spent: the work done for the call stops at its next safe point.
   */
  bool isCallOutOfBudget() const
  {
    return d_inCall && (outOfResources() || outOfTime());
  }

  /** Listeners are told in order of registration; they are not owned. */
  void registerListener(Listener* listener);

 private:
  static constexpr size_t s_numResources =
      static_cast<size_t>(Resource::FindSynthStep) + 1;
  static constexpr size_t s_numInferences =
      static_cast<size_t>(theory::InferenceId::UNKNOWN) + 1;

  /**
   * Applies the weight entries of the options not yet seen. Each entry is
   * passed over once it has been looked at, also when it is refused.
   */
  void readWeights();
  /** Applies one "name=weight" entry; malformed entries are ignored. */
  void applyWeight(const std::string& entry);
  /** Whether the wall clock says the cumulative time limit has passed. */
  bool outOfCumulativeTime(uint64_t limit) const;

  struct Statistics;

  const Options& d_options;
  WallClockTimer d_perCallTimer;
  /** When the manager was made, in microseconds of the wall clock. */
  int64_t d_createdAt;
  uint64_t d_cumulativeTimeUsed;
  uint64_t d_cumulativeResourceUsed;
  uint64_t d_thisCallResourceUsed;
  std::vector<Listener*> d_listeners;
  std::array<uint64_t, s_numInferences> d_infidWeights;
  std::array<uint64_t, s_numResources> d_resourceWeights;
  /** How many weight entries of the options have been looked at. */
  size_t d_weightsRead;
  bool d_enabled = true;
  /** Between beginCall and refresh. */
  bool d_inCall = false;
  /** Last, so that it goes first and keeps the final count. */
  std::unique_ptr<Statistics> d_statistics;
};

}  // namespace tovra::internal

#endif
