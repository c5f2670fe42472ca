#include "api/api_checks.h"
#include "tovra/tovra_driver_options.h"

namespace tovra {

DriverOptions::DriverOptions(const Solver& solver) : d_solver(solver) {}

// The streams are those of the solver engine's options; the engine behind
// the public solver is not built yet.

std::istream& DriverOptions::in() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::throwNotYetSupported("the input stream of a solver's options");
  TOVRA_API_TRY_CATCH_END;
}

std::ostream& DriverOptions::err() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::throwNotYetSupported("the diagnostic stream of a solver's options");
  TOVRA_API_TRY_CATCH_END;
}

std::ostream& DriverOptions::out() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::throwNotYetSupported("the output stream of a solver's options");
  TOVRA_API_TRY_CATCH_END;
}

}  // namespace tovra
