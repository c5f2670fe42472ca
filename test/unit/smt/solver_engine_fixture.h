// Solver engines over one node manager, with the sorts and symbols that
// the engine tests share.
#ifndef TOVRA__TEST__UNIT__SMT__SOLVER_ENGINE_FIXTURE_H
#define TOVRA__TEST__UNIT__SMT__SOLVER_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "stream_capture.h"
#include "uf_symbols_fixture.h"
#include "smt/solver_engine.h"

namespace tovra::internal::test {

class SolverEngineFixture : public UfSymbolsFixture
{
 protected:
  /** An engine with the options set as by the user, then the logic. */
  std::unique_ptr<SolverEngine> makeEngine(
      const std::string& logic, const std::vector<Setting>& settings = {})
  {
    auto slv = std::make_unique<SolverEngine>(&d_nm);
    for (const auto& [key, value] : settings)
    {
      slv->setOption(key, value, true);
    }
    slv->setLogic(logic);
    return slv;
  }

  Node mkAnd(const Node& x, const Node& y)
  {
    return d_nm.mkNode(kind::AND, {x, y});
  }
  Node mkOr(const Node& x, const Node& y)
  {
    return d_nm.mkNode(kind::OR, {x, y});
  }
};

}  // namespace tovra::internal::test

#endif
