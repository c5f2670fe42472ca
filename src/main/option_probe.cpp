#include "main/option_probe.h"

#include <memory>

#include "options/option_exception.h"
#include "options/options.h"
#include "tovra/tovra_exception.h"
#include "tovra/tovra_solver.h"
#include "tovra/tovra_term_manager.h"

namespace tovra::main {

namespace {

/** The refusal of a solver with the options and the logic, if any. */
std::optional<std::string> refusal(TermManager& tm,
                                   const internal::Options& opts,
                                   const std::string& logic)
{
  auto copy = std::make_unique<internal::Options>();
  copy->copyValues(opts);
  // The trial start must not be seen.
  copy->write_base().verbosity = -1;
  copy->write_base().outputTags.reset();
  Solver probe(tm, std::move(copy));
  try
  {
    probe.setLogic(logic);
    // The first assertion finishes the solver's start.
    probe.assertFormula(tm.mkTrue());
  }
  catch (const TOVRAApiException& e)
  {
    std::string message = e.what();
    const std::string& prefix = internal::FatalOptionException::s_errPrefix;
    if (message.compare(0, prefix.size(), prefix) == 0)
    {
      message.erase(0, prefix.size());
    }
    return message;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> refusedOptions(TermManager& tm,
                                          const internal::Options& opts)
{
  std::optional<std::string> smallest = refusal(tm, opts, "QF_SAT");
  if (smallest && refusal(tm, opts, "ALL"))
  {
    return smallest;
  }
  return std::nullopt;
}

}  // namespace tovra::main
