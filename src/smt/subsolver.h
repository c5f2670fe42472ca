// Sub-solvers: further solver engines on the node manager of an engine,
// for the private checks of its components.
#ifndef TOVRA__SMT__SUBSOLVER_H
#define TOVRA__SMT__SUBSOLVER_H

#include <memory>

namespace tovra::internal {

class Env;
class Options;
class SolverEngine;

namespace smt {

/**
 * A new engine on env's node manager with a copy of opts, marked as an
 * internal sub-solver, with env's logic and separation-logic heap.
 */
std::unique_ptr<SolverEngine> makeSubsolver(Env& env, const Options& opts);

}  // namespace smt
}  // namespace tovra::internal

#endif
