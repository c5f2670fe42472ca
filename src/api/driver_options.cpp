// The streams of a solver's options, read from its engine at every call.
#include "options/options.h"
#include "smt/solver_engine.h"
#include "tovra/tovra_solver.h"

namespace tovra {

DriverOptions::DriverOptions(const Solver& solver) : d_solver(solver) {}

std::istream& DriverOptions::in() const
{
  return d_solver.d_slv->getOptions().base.in;
}

std::ostream& DriverOptions::err() const
{
  return d_solver.d_slv->getOptions().base.err;
}

std::ostream& DriverOptions::out() const
{
  return d_solver.d_slv->getOptions().base.out;
}

}  // namespace tovra
