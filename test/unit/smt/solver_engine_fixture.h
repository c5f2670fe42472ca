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
#include "expr/node_manager.h"
#include "smt/solver_engine.h"

namespace tovra::internal::test {

class SolverEngineFixture : public ::testing::Test
{
 protected:
  using Setting = std::pair<std::string, std::string>;

  SolverEngineFixture()
      : d_bool(d_nm.booleanType()),
        d_u(d_nm.mkSort("U")),
        d_p(d_nm.mkVar("p", d_bool)),
        d_q(d_nm.mkVar("q", d_bool)),
        d_r(d_nm.mkVar("r", d_bool)),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_u)),
        d_f(d_nm.mkVar("f", d_nm.mkFunctionType(d_u, d_u))),
        d_true(d_nm.mkConst(true)),
        d_false(d_nm.mkConst(false))
  {
  }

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

  Node apply(const Node& fun, const Node& arg)
  {
    return d_nm.mkNode(kind::APPLY_UF, {fun, arg});
  }
  Node mkAnd(const Node& x, const Node& y)
  {
    return d_nm.mkNode(kind::AND, {x, y});
  }
  Node mkOr(const Node& x, const Node& y)
  {
    return d_nm.mkNode(kind::OR, {x, y});
  }

  NodeManager d_nm;
  TypeNode d_bool;
  TypeNode d_u;
  Node d_p;
  Node d_q;
  Node d_r;
  Node d_a;
  Node d_b;
  Node d_c;
  Node d_f;
  Node d_true;
  Node d_false;
};

}  // namespace tovra::internal::test

#endif
