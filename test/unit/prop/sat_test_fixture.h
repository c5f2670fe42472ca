// The environment that the SAT back-end tests build their solvers in.
#ifndef TOVRA__TEST__UNIT__PROP__SAT_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__PROP__SAT_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {

class SatTestFixture : public ::testing::Test
{
 protected:
  /** Makes the environment over d_opts; options go before this call. */
  Env& env()
  {
    if (d_env == nullptr) d_env = std::make_unique<Env>(&d_nm, &d_opts);
    return *d_env;
  }

  /** The registry's printout with every statistic shown. */
  /** The printed statistics without the global ones, whose clock runs. */
  std::string printedStats()
  {
    std::stringstream ss;
    ss << env().getStatisticsRegistry();
    std::string line;
    std::string out;
    while (std::getline(ss, line))
    {
      if (line.rfind("global::", 0) != 0)
      {
        out += line + "\n";
      }
    }
    return out;
  }

  NodeManager d_nm;
  Options d_opts;
  std::unique_ptr<Env> d_env;
};

}  // namespace tovra::internal::test

#endif
