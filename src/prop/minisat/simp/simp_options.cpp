#include "prop/minisat/simp/simp_options.h"

#include <cstdint>
#include <limits>

namespace tovra::internal::Minisat {

namespace {

const char* const s_simp = "SIMP";
constexpr int32_t s_intMax = std::numeric_limits<int32_t>::max();

}  // namespace

const BoolOption opt_use_asymm(s_simp,
                               "asymm",
                               "Shrink clauses by asymmetric branching.",
                               false);
const BoolOption opt_use_rcheck(
    s_simp, "rcheck", "Check if a clause is already implied. (costly)", false);
const IntOption opt_grow(
    s_simp,
    "grow",
    "Allow a variable elimination step to grow by a number of clauses.",
    0,
    std::numeric_limits<int32_t>::min(),
    s_intMax);
const IntOption opt_clause_lim(
    s_simp,
    "cl-lim",
    "Variables are not eliminated if it produces a resolvent with a length "
    "above this limit. -1 means no limit",
    20,
    -1,
    s_intMax);
const IntOption opt_subsumption_lim(
    s_simp,
    "sub-lim",
    "Do not check if subsumption against a clause larger than this. -1 "
    "means no limit.",
    1000,
    -1,
    s_intMax);
const DoubleOption opt_simp_garbage_frac(
    s_simp,
    "simp-gc-frac",
    "The fraction of wasted memory allowed before a garbage collection is "
    "triggered during simplification.",
    0.5,
    0,
    std::numeric_limits<double>::infinity(),
    false,
    false);

}  // namespace tovra::internal::Minisat
