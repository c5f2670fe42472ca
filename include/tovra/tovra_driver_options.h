// The streams that a solver's options name, for a driver that reads input
// and writes results and diagnostics on its behalf.
#ifndef TOVRA__TOVRA_DRIVER_OPTIONS_H
#define TOVRA__TOVRA_DRIVER_OPTIONS_H

#include <iosfwd>

#include "tovra/tovra_fwd.h"

namespace tovra {

class DriverOptions
{
  friend class Solver;

 public:
  /** The input stream of the option "in". */
  std::istream& in() const;
  /** The diagnostic stream of the option "err". */
  std::ostream& err() const;
  /** The regular output stream of the option "out". */
  std::ostream& out() const;

 private:
  /** Reads the solver's options at every call; must not outlive it. */
  DriverOptions(const Solver& solver);

  const Solver& d_solver;
};

}  // namespace tovra

#endif
