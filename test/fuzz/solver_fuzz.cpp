// Runs arbitrary bytes as an SMT-LIB script against a solver with bounded
// resources: every input must end in answers or errors, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script_runner.h"
#include "tovra/tovra_solver.h"
#include "tovra/tovra_term_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size > tovra::fuzz::kMaxScriptSize)
  {
    return 0;
  }
  tovra::TermManager tm;
  tovra::Solver solver(tm);
  tovra::fuzz::configureSolver(solver);
  tovra::fuzz::runScript(
      solver, std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
