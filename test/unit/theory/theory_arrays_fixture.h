// A harness for the arrays theory solver: the solver over its own equality
// engine with the fake theory and propositional engines recording what it
// sends, and the preregistration and fact assertion the theory engine
// would do.
#ifndef TOVRA__TEST__UNIT__THEORY__THEORY_ARRAYS_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__THEORY_ARRAYS_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "arrays_test_fixture.h"
#include "fake_engines.h"
#include "subterm_walk.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/arrays/theory_arrays.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/decision_manager.h"
#include "theory/logic_info.h"
#include "theory/output_channel.h"
#include "theory/engine/theory_engine.h"
#include "theory/ee/equality_engine.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {

class TheoryArraysTest : public ArraysTermsTest
{
 protected:
  TheoryArraysTest() : d_env(std::make_unique<Env>(&d_nm, nullptr))
  {
    fakeEngines() = FakeEngines();
  }
  ~TheoryArraysTest() override
  {
    d_arrays.reset();
    fakeEngines() = FakeEngines();
  }

  Options& options() { return d_env->getOptions(); }

  /** The solver for the logic, set up as the engine would. */
  theory::arrays::TheoryArrays& makeTheory(const std::string& logic = "QF_AX")
  {
    d_env->getLogicInfo() = LogicInfo(logic);
    if (!d_envReady)
    {
      d_env->finishInit(nullptr);
      d_envReady = true;
    }
    d_arrays.reset();
    d_out.reset();
    d_engine = std::make_unique<TheoryEngine>(*d_env);
    d_propEngine = std::make_unique<prop::PropEngine>(*d_env, d_engine.get());
    d_engine->setPropEngine(d_propEngine.get());
    d_out = std::make_unique<theory::OutputChannel>(
        d_env->getStatisticsRegistry(), d_engine.get(), theory::THEORY_ARRAYS);
    d_arrays = std::make_unique<theory::arrays::TheoryArrays>(
        *d_env, *d_out, theory::Valuation(d_engine.get()));
    theory::Rewriter* rw = d_env->getRewriter();
    rw->registerTheoryRewriter(theory::THEORY_ARRAYS,
                               d_arrays->getTheoryRewriter());
    rw->registerTheoryRewriter(theory::THEORY_UF, &d_ufRewriter);
    rw->registerTheoryRewriter(theory::THEORY_BOOL, &d_boolRewriter);
    rw->registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtinRewriter);
    d_decisions =
        std::make_unique<theory::DecisionManager>(d_env->getUserContext());
    d_arrays->setDecisionManager(d_decisions.get());
    d_arrays->finishInitStandalone();
    d_preregistered.clear();
    return *d_arrays;
  }
  theory::eq::EqualityEngine& ee() { return *d_arrays->getEqualityEngine(); }
  context::Context* sat() { return d_env->getContext(); }
  context::Context* user() { return d_env->getUserContext(); }

  /** Preregisters n and its subterms, children first, as the engine does. */
  void preRegister(const Node& n)
  {
    d_keep.push_back(n);
    forSubtermsChildrenFirst(n, d_preregistered, [this](TNode t) {
      Kind k = t.getKind();
      if (k != kind::NOT && k != kind::AND && k != kind::CONST_BOOLEAN)
      {
        d_arrays->preRegisterTerm(t);
      }
    });
  }
  /** Preregisters the atom of lit and asserts lit. */
  void assertFact(const Node& lit)
  {
    preRegister(lit.getKind() == kind::NOT ? lit[0] : lit);
    d_keep.push_back(lit);
    d_arrays->assertFact(lit, true);
  }
  void check(theory::Theory::Effort e = theory::Theory::EFFORT_FULL)
  {
    d_arrays->check(e);
  }
  static std::vector<FakeEngines::Sent>& lemmas()
  {
    return fakeEngines().d_lemmas;
  }
  static std::vector<FakeEngines::Sent>& conflicts()
  {
    return fakeEngines().d_conflicts;
  }
  /** The lemma nodes sent with identifier id. */
  static std::vector<Node> lemmasOf(theory::InferenceId id)
  {
    std::vector<Node> found;
    for (const FakeEngines::Sent& s : lemmas())
    {
      if (s.d_id == id)
      {
        found.push_back(s.d_node.getNode());
      }
    }
    return found;
  }
  /** The printed value of the statistic "theory::arrays::" + name. */
  std::string stat(const std::string& name)
  {
    std::stringstream ss;
    ss << *d_env->getStatisticsRegistry().get("theory::arrays::" + name);
    return ss.str();
  }
  bool equal(const Node& a, const Node& b)
  {
    return ee().hasTerm(a) && ee().hasTerm(b) && ee().areEqual(a, b);
  }

  theory::builtin::TheoryBuiltinRewriter d_builtinRewriter{&d_nm};
  std::unique_ptr<Env> d_env;
  bool d_envReady = false;
  std::unique_ptr<TheoryEngine> d_engine;
  std::unique_ptr<prop::PropEngine> d_propEngine;
  std::unique_ptr<theory::OutputChannel> d_out;
  std::unique_ptr<theory::DecisionManager> d_decisions;
  std::unique_ptr<theory::arrays::TheoryArrays> d_arrays;
  /** Keeps asserted and preregistered terms alive, as the engine does. */
  std::vector<Node> d_keep;
  std::set<Node> d_preregistered;
};

}  // namespace tovra::internal::test

#endif
