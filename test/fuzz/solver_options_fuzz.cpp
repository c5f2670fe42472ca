// Like solver_fuzz, but the first bytes of the input each set one solver
// option from a table first; an option the solver refuses is skipped.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "script_runner.h"
#include "tovra/tovra_exception.h"
#include "tovra/tovra_solver.h"
#include "tovra/tovra_term_manager.h"

namespace {

constexpr size_t kOptionBytes = 3;

/** Options that change how quantifier-free UF and boolean input is solved. */
constexpr std::array<std::pair<const char*, const char*>, 41> s_options = {{
    {"produce-models", "true"},
    {"incremental", "false"},
    {"produce-assignments", "true"},
    {"produce-assertions", "false"},
    {"check-models", "true"},
    {"model-cores", "simple"},
    {"model-cores", "non-implied"},
    {"simplification", "none"},
    {"repeat-simp", "true"},
    {"simp-with-care", "true"},
    {"unconstrained-simp", "true"},
    {"sort-inference", "true"},
    {"static-learning", "false"},
    {"early-ite-removal", "true"},
    {"ackermann", "true"},
    {"deep-restart", "input"},
    {"decision", "internal"},
    {"decision", "stoponly"},
    {"jh-rlv-order", "true"},
    {"ee-mode", "central"},
    {"tc-mode", "care-graph"},
    {"theoryof-mode", "term"},
    {"lemma-inprocess", "light"},
    {"lemma-inprocess", "full"},
    {"uf-ss", "full"},
    {"uf-ss", "no-minimal"},
    {"symmetry-breaker", "false"},
    {"uf-lazy-ll", "true"},
    {"minisat-simplification", "none"},
    {"minisat-simplification", "clause-elim"},
    {"sat-random-seed", "7"},
    {"random-freq", "0.5"},
    {"restart-int-base", "1"},
    {"restart-int-base", "0"},
    {"preregister-mode", "lazy"},
    {"global-declarations", "true"},
    {"fresh-declarations", "false"},
    {"dag-thresh", "0"},
    {"model-u-print", "decl-fun"},
    {"safe-mode", "safe"},
    {"print-success", "true"},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < kOptionBytes || size > tovra::fuzz::kMaxScriptSize)
  {
    return 0;
  }
  tovra::TermManager tm;
  tovra::Solver solver(tm);
  // First: safe mode, which the table may set, refuses expert options.
  tovra::fuzz::configureSolver(solver);
  for (size_t i = 0; i < kOptionBytes; ++i)
  {
    const auto& [name, value] = s_options[data[i] % s_options.size()];
    try
    {
      solver.setOption(name, value);
    }
    catch (const tovra::TOVRAApiException&)
    {
    }
  }
  tovra::fuzz::runScript(
      solver,
      std::string(reinterpret_cast<const char*>(data) + kOptionBytes,
                  size - kOptionBytes));
  return 0;
}
