// The "SIMP" parameters of the MiniSat simplifier.
#ifndef TOVRA__PROP__MINISAT__SIMP__SIMP_OPTIONS_H
#define TOVRA__PROP__MINISAT__SIMP__SIMP_OPTIONS_H

#include "prop/minisat/option.h"

namespace tovra::internal::Minisat {

extern const BoolOption opt_use_asymm;
extern const BoolOption opt_use_rcheck;
extern const IntOption opt_grow;
extern const IntOption opt_clause_lim;
extern const IntOption opt_subsumption_lim;
extern const DoubleOption opt_simp_garbage_frac;

}  // namespace tovra::internal::Minisat

#endif
