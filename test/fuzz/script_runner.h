// Runs a fuzz input as an SMT-LIB script against a solver whose resources
// are bounded, so that no input runs long, and whose output is discarded.
#ifndef TOVRA__TEST__FUZZ__SCRIPT_RUNNER_H
#define TOVRA__TEST__FUZZ__SCRIPT_RUNNER_H

#include <cstddef>
#include <string>

#include "tovra/tovra_solver.h"

namespace tovra::fuzz {

/** Longer inputs are skipped: they only slow the fuzzer down. */
constexpr size_t kMaxScriptSize = 4096;

/**
 * Silences warnings, bounds the work of every check and forbids opening
 * files; the script cannot lift the bounds, its set-option commands for them
 * are skipped.
 */
void configureSolver(Solver& solver);

/**
 * Runs the commands of text until its end, a parse error or (exit). Errors
 * the solver reports through the API are part of normal behaviour; any other
 * exception escapes, so that the fuzzer reports it.
 */
void runScript(Solver& solver, const std::string& text);

}  // namespace tovra::fuzz

#endif
