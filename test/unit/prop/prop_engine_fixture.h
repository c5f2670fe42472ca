// A solver's engines as the SMT solver builds them: the environment, the
// theory engine with every theory, and the real propositional engine over
// MiniSat, with terms over an uninterpreted sort and Boolean variables.
#ifndef TOVRA__TEST__UNIT__PROP__PROP_ENGINE_FIXTURE_H
#define TOVRA__TEST__UNIT__PROP__PROP_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "smt/plugin.h"
#include "theory/logic_info.h"
#include "theory/theory_constructor.h"
#include "theory/engine/theory_engine.h"
#include "util/result.h"

namespace tovra::internal::test {

class PropEngineTest : public ::testing::Test
{
 protected:
  PropEngineTest()
      : d_u(d_nm.mkSort("U")),
        d_bool(d_nm.booleanType()),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_u)),
        d_f(d_nm.mkVar("f", d_nm.mkFunctionType({d_u}, d_u))),
        d_p(d_nm.mkVar("p", d_nm.mkFunctionType({d_u}, d_bool)))
  {
    for (int i = 0; i < 8; ++i)
    {
      d_vars.push_back(d_nm.mkVar("x" + std::to_string(i), d_bool));
    }
  }
  ~PropEngineTest() override
  {
    if (d_env != nullptr)
    {
      d_env->getContext()->popto(0);
      d_env->getUserContext()->popto(0);
    }
    d_engine.reset();
    d_propEngine.reset();
    d_env.reset();
  }

  /** Options of the environment made by the next makeEngines. */
  Options& opts() { return d_opts; }

  /** The engines for logic, built in the SMT solver's order. */
  prop::PropEngine& makeEngines(const std::string& logic = "QF_UF")
  {
    // Not yet built; the solver's defaults switch it off likewise.
    d_opts.write_uf().symmetryBreaker = false;
    d_env = std::make_unique<Env>(&d_nm, &d_opts);
    d_env->getLogicInfo() = LogicInfo(logic);
    for (const std::shared_ptr<Plugin>& plugin : d_plugins)
    {
      d_env->addPlugin(plugin);
    }
    d_env->finishInit(nullptr);
    // As the solver does: the base levels of both contexts are 1, so that
    // decision level 0 of the SAT solver is SAT context level 1.
    d_env->getUserContext()->push();
    d_env->getContext()->push();
    d_engine = std::make_unique<TheoryEngine>(*d_env);
    for (theory::TheoryId id = theory::THEORY_BUILTIN;
         id < theory::THEORY_SAT_SOLVER;
         ++id)
    {
      theory::TheoryConstructor::addTheory(d_engine.get(), id);
    }
    d_propEngine = std::make_unique<prop::PropEngine>(*d_env, d_engine.get());
    d_engine->setPropEngine(d_propEngine.get());
    d_engine->finishInit();
    d_propEngine->finishInit();
    return *d_propEngine;
  }

  /** Asserts the formulas as the input of the next check. */
  void assertFormulas(const std::vector<Node>& formulas)
  {
    std::unordered_map<size_t, Node> skolemMap;
    d_propEngine->assertInputFormulas(formulas, skolemMap);
  }

  /** Checks and brings the SAT solver back to decision level 0. */
  Result check()
  {
    Result r = d_propEngine->checkSat();
    d_propEngine->resetTrail();
    return r;
  }

  Node mkNot(Node n) { return d_nm.mkNode(Kind::NOT, n); }
  Node mkAnd(Node a, Node b) { return d_nm.mkNode(Kind::AND, a, b); }
  Node mkOr(Node a, Node b) { return d_nm.mkNode(Kind::OR, a, b); }
  Node mkEq(Node a, Node b) { return d_nm.mkNode(Kind::EQUAL, a, b); }
  Node mkApp(Node f, Node a) { return d_nm.mkNode(Kind::APPLY_UF, f, a); }

  NodeManager d_nm;
  Options d_opts;
  TypeNode d_u;
  TypeNode d_bool;
  Node d_a;
  Node d_b;
  Node d_c;
  Node d_f;
  Node d_p;
  std::vector<Node> d_vars;
  /** Added to the environment made by the next makeEngines. */
  std::vector<std::shared_ptr<Plugin>> d_plugins;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<TheoryEngine> d_engine;
  std::unique_ptr<prop::PropEngine> d_propEngine;
};

}  // namespace tovra::internal::test

#endif
