#include "util/configuration.h"

#include <algorithm>

#include "util/configuration_build.h"

namespace tovra::internal {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool s_asan = true;
#else
constexpr bool s_asan = false;
#endif
#if defined(__SANITIZE_THREAD__)
constexpr bool s_tsan = true;
#else
constexpr bool s_tsan = false;
#endif
#if defined(TOVRA_UBSAN_BUILD)
constexpr bool s_ubsan = true;
#else
constexpr bool s_ubsan = false;
#endif

#if defined(__GNUC__)
constexpr const char* s_compiler = "GCC";
#else
constexpr const char* s_compiler = "unknown compiler";
#endif
#if defined(__VERSION__)
constexpr const char* s_compilerVersion = __VERSION__;
#else
constexpr const char* s_compilerVersion = "unknown";
#endif

// Built empty at load; nothing adds to it in this configuration.
const std::vector<std::string> s_traceTags;

}  // namespace

const bool Configuration::GIT_BUILD = true;
const bool Configuration::TOVRA_IS_RELEASE = false;
const char* const Configuration::TOVRA_VERSION = TOVRA_BUILD_VERSION;
const char* const Configuration::TOVRA_FULL_VERSION =
    TOVRA_BUILD_VERSION " [" TOVRA_BUILD_GIT_INFO "]";
const char* const Configuration::TOVRA_GIT_INFO = TOVRA_BUILD_GIT_INFO;

std::string Configuration::getName() { return "tovra"; }
std::string Configuration::getPackageName() { return "tovra"; }

bool Configuration::isSafeBuild() { return false; }
bool Configuration::isStableBuild() { return false; }
bool Configuration::isDebugBuild() { return false; }
bool Configuration::isTracingBuild() { return false; }
bool Configuration::isMuzzledBuild() { return false; }
bool Configuration::isAssertionBuild() { return false; }
bool Configuration::isCoverageBuild() { return false; }
bool Configuration::isProfilingBuild() { return false; }
bool Configuration::isAsanBuild() { return s_asan; }
bool Configuration::isUbsanBuild() { return s_ubsan; }
bool Configuration::isTsanBuild() { return s_tsan; }
bool Configuration::isCompetitionBuild() { return false; }
bool Configuration::isStaticBuild() { return true; }
bool Configuration::licenseIsGpl() { return false; }

bool Configuration::isBuiltWithCryptominisat() { return false; }
bool Configuration::isBuiltWithKissat() { return false; }
bool Configuration::isBuiltWithEditline() { return false; }
bool Configuration::isBuiltWithGmp() { return true; }
// The polynomial layer is our own and always built in.
bool Configuration::isBuiltWithPoly() { return true; }
bool Configuration::isBuiltWithCln() { return false; }
bool Configuration::isBuiltWithGlpk() { return false; }
bool Configuration::isBuiltWithCoCoA() { return false; }
bool Configuration::isBuiltWithPortfolio() { return false; }
bool Configuration::isGitBuild() { return GIT_BUILD; }

std::string Configuration::getVersionString() { return TOVRA_FULL_VERSION; }
std::string Configuration::getGitInfo() { return TOVRA_GIT_INFO; }

std::string Configuration::getCompiler()
{
  return std::string(s_compiler) + " version " + s_compilerVersion;
}

std::string Configuration::getCompiledDateTime()
{
  return __DATE__ " " __TIME__;
}

std::string Configuration::about()
{
  return "This is " + getName() + " version " + getVersionString()
         + "\ncompiled with " + getCompiler() + "\non "
         + getCompiledDateTime() + "\n\n" + copyright();
}

std::string Configuration::copyright()
{
  return "Copyright (c) the authors of " + getName()
         + ".\n"
           "This program comes with ABSOLUTELY NO WARRANTY, to the extent "
           "permitted by\napplicable law.\n\n"
           "This build links the following libraries:\n"
           "  GMP, the GNU Multiple Precision Arithmetic Library (LGPL v3+)\n"
           "  FLINT, Arb and Calcium, under our own polynomial layer "
           "(LGPL v2.1+)\n"
           "  CaDiCaL, a SAT solver (MIT licence)\n"
           "  SymFPU, a symbolic floating-point unit (BSD 3-clause)\n";
}

const std::vector<std::string>& Configuration::getTraceTags()
{
  return s_traceTags;
}

bool Configuration::isTraceTag(const std::string& tag)
{
  return std::find(s_traceTags.begin(), s_traceTags.end(), tag)
         != s_traceTags.end();
}

}  // namespace tovra::internal
