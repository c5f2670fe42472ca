// The side effects and checks of setting options, one handler per record.
#ifndef TOVRA__OPTIONS__OPTIONS_HANDLER_H
#define TOVRA__OPTIONS__OPTIONS_HANDLER_H

#include <cstdint>
#include <string>
#include <vector>

#include "options/bv_sat_solver_mode.h"
#include "options/language.h"
#include "options/managed_streams.h"
#include "options/output_tag.h"
#include "options/sat_solver_mode.h"

namespace tovra::internal {

class Options;

namespace options {

/**
 * Called by options::set with the option name as the caller gave it and
 * the parsed value, before the value is stored. Refusals are
 * OptionException. Some operations change process-wide state: the warning
 * and trace channels, and the calling thread's print defaults.
 */
class OptionsHandler
{
 public:
  explicit OptionsHandler(Options* options) : d_options(options) {}

  void checkMinimum(const std::string& flag,
                    uint64_t value,
                    uint64_t minimum) const;
  void checkMinimum(const std::string& flag,
                    int64_t value,
                    int64_t minimum) const;
  void checkMinimum(const std::string& flag,
                    double value,
                    double minimum) const;
  void checkMaximum(const std::string& flag,
                    uint64_t value,
                    uint64_t maximum) const;
  void checkMaximum(const std::string& flag,
                    double value,
                    double maximum) const;

  /**
   * Refuses a text that would open a file while the option
   * filesystem-access is false; the standard streams stay available.
   */
  template <typename Stream>
  void checkFileAccess(const std::string& flag,
                       const std::string& optionarg) const;

  /** Points the warning (unless muted) and trace channels at the stream. */
  void setErrStream(const std::string& flag, const ManagedErr& stream);
  Language stringToLanguage(const std::string& flag,
                            const std::string& optionarg);
  void setInputLanguage(const std::string& flag, Language lang);
  void setVerbosity(const std::string& flag, int32_t value);
  void increaseVerbosity(const std::string& flag, bool value);
  void decreaseVerbosity(const std::string& flag, bool value);
  void setStats(const std::string& flag, bool value);
  void setStatsDetail(const std::string& flag, bool value);
  void enableTraceTag(const std::string& flag, const std::string& optionarg);
  void showTraceTags(const std::string& flag, bool value);
  void enableOutputTag(const std::string& flag, OutputTag tag);
  void setResourceWeight(const std::string& flag,
                         const std::string& optionarg);
  void checkBvSatSolver(const std::string& flag, BvSatSolverMode mode);
  void checkSatSolver(const std::string& flag, SatSolverMode mode);
  void showConfiguration(const std::string& flag, bool value);
  void showCopyright(const std::string& flag, bool value);
  void showVersion(const std::string& flag, bool value);
  void strictParsing(const std::string& flag, bool value);
  /**
   * Proofs, and the unsat cores and assumptions that are built on them, do
   * not exist yet: switching them on is refused at once, so that the
   * solver keeps working without them.
   */
  void refuseProofs(const std::string& flag, bool value);

 private:
  /** Applies the verbosity to the warning and trace channels. */
  void applyVerbosity(int32_t value);

  Options* d_options;
};

/** Writes one line of the configuration report to standard output. */
void print_config(const char* name, const std::string& value);

/** The suggestion text for a trace tag that matches no valid tag. */
std::string suggestTags(const std::vector<std::string>& validTags,
                        std::string inputTag,
                        const std::vector<std::string>& additionalTags);

}  // namespace options
}  // namespace tovra::internal

#endif
