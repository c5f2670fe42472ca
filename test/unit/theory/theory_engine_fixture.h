// A theory engine set up as the SMT solver sets it up, over the fake
// propositional engine, with terms over an uninterpreted sort. With
// withIntTheory, the arithmetic slot holds a test theory of equality over
// integer terms, so that UF shares terms with a second theory.
#ifndef TOVRA__TEST__UNIT__THEORY__THEORY_ENGINE_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__THEORY_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "fake_engines.h"
#include "int_equality_theory.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "smt/plugin.h"
#include "theory/logic_info.h"
#include "theory/theory_constructor.h"
#include "theory/engine/theory_engine.h"
#include "theory_search_driver.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace tovra::internal::test {

class TheoryEngineTest : public ::testing::Test
{
 protected:
  TheoryEngineTest()
      : d_u(d_nm.mkSort("U")),
        d_int(d_nm.integerType()),
        d_bool(d_nm.booleanType()),
        d_true(d_nm.mkConst(true)),
        d_false(d_nm.mkConst(false)),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_u)),
        d_d(d_nm.mkVar("d", d_u)),
        d_f(d_nm.mkVar("f", d_nm.mkFunctionType({d_u}, d_u))),
        d_g(d_nm.mkVar("g", d_nm.mkFunctionType({d_int}, d_u))),
        d_p(d_nm.mkVar("p", d_nm.mkFunctionType({d_u}, d_bool))),
        d_x(d_nm.mkVar("x", d_int)),
        d_y(d_nm.mkVar("y", d_int)),
        d_z(d_nm.mkVar("z", d_int))
  {
    fakeEngines() = FakeEngines();
  }
  ~TheoryEngineTest() override { destroyEngine(); }

  /**
   * Destroys everything makeEngine built, in the solver's order: the engine
   * goes before the environment whose statistics and output it uses.
   */
  void destroyEngine()
  {
    d_driver.reset();
    if (d_env != nullptr)
    {
      d_env->getContext()->popto(0);
      d_env->getUserContext()->popto(0);
    }
    d_engine.reset();
    d_propEngine.reset();
    fakeEngines() = FakeEngines();
    d_env.reset();
  }

  /** The options of the environment made by the next makeEngine. */
  Options& opts() { return d_opts; }

  /** The engine for logic, built in the SMT solver's order. */
  TheoryEngine& makeEngine(const std::string& logic = "QF_UF",
                           bool withIntTheory = false)
  {
    d_opts.write_smt().produceModels = true;
    // Not yet built; the solver's defaults switch it off likewise.
    d_opts.write_uf().symmetryBreaker = false;
    d_env = std::make_unique<Env>(&d_nm, &d_opts);
    d_env->getLogicInfo() = LogicInfo(logic);
    d_env->finishInit(nullptr);
    d_engine = std::make_unique<TheoryEngine>(*d_env);
    for (theory::TheoryId id = theory::THEORY_BUILTIN;
         id < theory::THEORY_SAT_SOLVER;
         ++id)
    {
      if (withIntTheory && id == theory::THEORY_ARITH)
      {
        d_engine->addTheory<IntEqualityTheory>(id);
      }
      else
      {
        theory::TheoryConstructor::addTheory(d_engine.get(), id);
      }
    }
    for (const std::shared_ptr<Plugin>& plugin : d_plugins)
    {
      d_env->addPlugin(plugin);
    }
    d_propEngine = std::make_unique<prop::PropEngine>(*d_env, d_engine.get());
    d_engine->setPropEngine(d_propEngine.get());
    d_engine->finishInit();
    return *d_engine;
  }
  /** A search driver over the engine. */
  TheorySearchDriver& driver()
  {
    if (d_driver == nullptr)
    {
      d_driver = std::make_unique<TheorySearchDriver>(*d_env, *d_engine);
    }
    return *d_driver;
  }
  /** Decides the conjunction of formulas from scratch. */
  TheorySearchDriver::Answer decide(const std::vector<Node>& formulas)
  {
    for (const Node& f : formulas)
    {
      driver().assertFormula(f);
    }
    return driver().solve();
  }

  context::Context* sat() { return d_env->getContext(); }
  /** The atom gets a SAT literal, with a value when given one. */
  void satLiteral(const Node& atom)
  {
    fakeEngines().d_satLiterals.insert(atom);
  }
  void satValue(const Node& atom, bool value)
  {
    satLiteral(atom);
    fakeEngines().d_satValues[atom] = value;
  }
  /** An integer statistic, or -1 when none has the name. */
  int64_t intStat(const std::string& name)
  {
    const auto* s = dynamic_cast<const StatisticBackedValue<int64_t>*>(
        d_env->getStatisticsRegistry().get(name));
    return s == nullptr ? -1 : s->d_value;
  }
  /** The literals of a conjunction, or the formula itself. */
  static std::set<Node> literals(const Node& n)
  {
    if (n.getKind() == kind::AND)
    {
      return std::set<Node>(n.begin(), n.end());
    }
    return {n};
  }
  static std::vector<FakeEngines::Sent>& assertedLemmas()
  {
    return fakeEngines().d_assertedLemmas;
  }

  Node f(TNode t) { return d_nm.mkNode(kind::APPLY_UF, {d_f, t}); }
  Node g(TNode t) { return d_nm.mkNode(kind::APPLY_UF, {d_g, t}); }
  Node p(TNode t) { return d_nm.mkNode(kind::APPLY_UF, {d_p, t}); }
  static Node eq(TNode s, TNode t) { return s.eqNode(t); }
  static Node neq(TNode s, TNode t) { return s.eqNode(t).notNode(); }
  Node mkOr(const std::vector<Node>& c) { return d_nm.mkNode(kind::OR, c); }
  Node mkAnd(const std::vector<Node>& c) { return d_nm.mkNode(kind::AND, c); }

  NodeManager d_nm;
  Options d_opts;
  /** Registered with the environment by makeEngine. */
  std::vector<std::shared_ptr<Plugin>> d_plugins;
  TypeNode d_u, d_int, d_bool;
  Node d_true, d_false;
  Node d_a, d_b, d_c, d_d, d_f, d_g, d_p, d_x, d_y, d_z;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<TheoryEngine> d_engine;
  std::unique_ptr<prop::PropEngine> d_propEngine;
  std::unique_ptr<TheorySearchDriver> d_driver;
};

}  // namespace tovra::internal::test

#endif
