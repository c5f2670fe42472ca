// Checks, before the script is read, that the solver accepts the options
// of the command line together.
#ifndef TOVRA__MAIN__OPTION_PROBE_H
#define TOVRA__MAIN__OPTION_PROBE_H

#include <optional>
#include <string>

#include "tovra/tovra_fwd.h"

namespace tovra::internal {
class Options;
}

namespace tovra::main {

/**
 * The solver's refusal of the options, or nothing when it accepts them.
 * Options are resolved together only once the logic is known; a refusal
 * counts when a solver with these options refuses to start both in the
 * smallest logic and in the logic of everything, so that no combination a
 * script's logic would accept is refused here. Nothing is printed.
 */
std::optional<std::string> refusedOptions(TermManager& tm,
                                          const internal::Options& opts);

}  // namespace tovra::main

#endif
