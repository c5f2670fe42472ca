// The engine mode: what the last successful command was, and so which
// follow-up requests are allowed.
#ifndef TOVRA__SMT__SMT_MODE_H
#define TOVRA__SMT__SMT_MODE_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal {

enum class SmtMode : uint32_t
{
  /** Nothing beyond declarations and assertions. */
  INITIAL,
  /** As INITIAL; entered by declarations, checks, pushes and pops. */
  ASSERTING,
  /** Values, models, model blocking, learned literals, difficulty. */
  SAT,
  /** Values and the current model. */
  UNKNOWN,
  /** Cores, unsat assumptions, proofs, learned literals, difficulty. */
  UNSAT,
  ABDUCT,
  INTERPOLANT,
  SYNTH,
  FIND_SYNTH
};

std::ostream& operator<<(std::ostream& out, SmtMode m);

}  // namespace tovra::internal

#endif
