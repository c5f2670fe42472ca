// Fixed facts about how the library was built.
#ifndef TOVRA__UTIL__CONFIGURATION_H
#define TOVRA__UTIL__CONFIGURATION_H

#include <string>
#include <vector>

namespace tovra::internal {

class Configuration
{
 public:
  Configuration() = delete;

  static std::string getName();
  static std::string getPackageName();

  static bool isSafeBuild();
  static bool isStableBuild();
  static bool isDebugBuild();
  static bool isTracingBuild();
  static bool isMuzzledBuild();
  static bool isAssertionBuild();
  static bool isCoverageBuild();
  static bool isProfilingBuild();
  static bool isAsanBuild();
  static bool isUbsanBuild();
  static bool isTsanBuild();
  static bool isCompetitionBuild();
  static bool isStaticBuild();
  static bool licenseIsGpl();

  static bool isBuiltWithCryptominisat();
  static bool isBuiltWithKissat();
  static bool isBuiltWithEditline();
  static bool isBuiltWithGmp();
  static bool isBuiltWithPoly();
  static bool isBuiltWithCln();
  static bool isBuiltWithGlpk();
  static bool isBuiltWithCoCoA();
  static bool isBuiltWithPortfolio();
  static bool isGitBuild();

  /** The version with branch and commit. */
  static std::string getVersionString();
  static std::string getGitInfo();
  /** The compiler family, " version " and the compiler's version text. */
  static std::string getCompiler();
  /** Date and time of the build, e.g. "Dec 17 2026 11:30:00". */
  static std::string getCompiledDateTime();
  /** Product, version, compiler, build time, then the legal notice. */
  static std::string about();
  static std::string copyright();

  /** The trace tags of the build (none in this configuration). */
  static const std::vector<std::string>& getTraceTags();
  static bool isTraceTag(const std::string& tag);

  static const bool GIT_BUILD;
  static const bool TOVRA_IS_RELEASE;
  static const char* const TOVRA_VERSION;
  static const char* const TOVRA_FULL_VERSION;
  static const char* const TOVRA_GIT_INFO;
};

}  // namespace tovra::internal

#endif
