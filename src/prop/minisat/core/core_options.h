// The "CORE" parameters of the MiniSat-derived solver.
#ifndef TOVRA__PROP__MINISAT__CORE__CORE_OPTIONS_H
#define TOVRA__PROP__MINISAT__CORE__CORE_OPTIONS_H

#include <cstdint>

#include "prop/minisat/option.h"

namespace tovra::internal::Minisat {

extern const DoubleOption opt_var_decay;
extern const DoubleOption opt_clause_decay;
extern const DoubleOption opt_random_var_freq;
extern const DoubleOption opt_random_seed;
extern const IntOption opt_ccmin_mode;
extern const IntOption opt_phase_saving;
extern const BoolOption opt_rnd_init_act;
extern const BoolOption opt_luby_restart;
extern const IntOption opt_restart_first;
extern const DoubleOption opt_restart_inc;
extern const DoubleOption opt_garbage_frac;

/**
 * mode when it is a supported conflict-clause minimisation: 0 (none) or 2
 * (deep). Throws OptionException for 1 (basic, not supported) and for
 * values outside the parameter's range.
 */
int32_t checkedCcminMode(int32_t mode);

}  // namespace tovra::internal::Minisat

#endif
