#include "prop/minisat/core/core_options.h"

#include <cstdint>
#include <limits>
#include <string>

#include "options/option_exception.h"

namespace tovra::internal::Minisat {

namespace {

const char* const s_core = "CORE";
constexpr double s_infinity = std::numeric_limits<double>::infinity();

}  // namespace

const DoubleOption opt_var_decay(s_core,
                                 "var-decay",
                                 "The variable activity decay factor",
                                 0.95,
                                 0,
                                 1,
                                 false,
                                 false);
const DoubleOption opt_clause_decay(s_core,
                                    "cla-decay",
                                    "The clause activity decay factor",
                                    0.999,
                                    0,
                                    1,
                                    false,
                                    false);
const DoubleOption opt_random_var_freq(
    s_core,
    "rnd-freq",
    "The frequency with which the decision heuristic tries to choose a "
    "random variable",
    0,
    0,
    1,
    true,
    true);
const DoubleOption opt_random_seed(s_core,
                                   "rnd-seed",
                                   "Used by the random variable selection",
                                   91648253,
                                   0,
                                   s_infinity,
                                   false,
                                   false);
const IntOption opt_ccmin_mode(
    s_core,
    "ccmin-mode",
    "Controls conflict clause minimization (0=none, 1=basic, 2=deep)",
    2,
    0,
    2);
const IntOption opt_phase_saving(
    s_core,
    "phase-saving",
    "Controls the level of phase saving (0=none, 1=limited, 2=full)",
    2,
    0,
    2);
const BoolOption opt_rnd_init_act(s_core,
                                  "rnd-init",
                                  "Randomize the initial activity",
                                  false);
const BoolOption opt_luby_restart(s_core,
                                  "luby",
                                  "Use the Luby restart sequence",
                                  true);
const IntOption opt_restart_first(s_core,
                                  "rfirst",
                                  "The base restart interval",
                                  25,
                                  1,
                                  std::numeric_limits<int32_t>::max());
const DoubleOption opt_restart_inc(s_core,
                                   "rinc",
                                   "Restart interval increase factor",
                                   3.0,
                                   1,
                                   s_infinity,
                                   false,
                                   false);
const DoubleOption opt_garbage_frac(
    s_core,
    "gc-frac",
    "The fraction of wasted memory allowed before a garbage collection is "
    "triggered",
    0.2,
    0,
    s_infinity,
    false,
    false);

int32_t checkedCcminMode(int32_t mode)
{
  if (mode == 1)
  {
    throw OptionException(
        "ccmin-mode = 1 is not a legal setting, basic conflict clause "
        "minimization is not supported.");
  }
  if (mode < opt_ccmin_mode.min_value || mode > opt_ccmin_mode.max_value)
  {
    throw OptionException("ccmin-mode = " + std::to_string(mode)
                          + " is not a legal setting, value should be "
                            "between 0 and 2.");
  }
  return mode;
}

}  // namespace tovra::internal::Minisat
