// A harness for the UF theory solver: the theory over its own equality
// engine, with the fake theory and propositional engines recording what it
// sends, and the preregistration and fact assertion the theory engine
// would do.
#ifndef TOVRA__TEST__UNIT__THEORY__THEORY_UF_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__THEORY_UF_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "context/context.h"
#include "fake_engines.h"
#include "subterm_walk.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/output_channel.h"
#include "theory/engine/theory_engine.h"
#include "theory/ee/equality_engine.h"
#include "theory/uf/theory_uf.h"
#include "uf_test_fixture.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {

class TheoryUfTest : public UfTermsTest
{
 protected:
  TheoryUfTest() : d_env(std::make_unique<Env>(&d_nm, nullptr))
  {
    fakeEngines() = FakeEngines();
    // The environment's rewriter: UF's, and the others keep their terms.
    for (theory::TheoryId tid = theory::THEORY_BUILTIN;
         tid < theory::THEORY_SAT_SOLVER;
         ++tid)
    {
      d_env->getRewriter()->registerTheoryRewriter(
          tid, tid == theory::THEORY_UF
                   ? static_cast<theory::TheoryRewriter*>(&d_ufRewriter)
                   : d_others[0].get());
    }
  }
  ~TheoryUfTest() override { fakeEngines() = FakeEngines(); }

  Options& options() { return d_env->getOptions(); }

  /** The theory for the logic, set up as the engine would. */
  theory::uf::TheoryUF& makeTheory(const std::string& logic = "QF_UF")
  {
    d_env->getLogicInfo() = LogicInfo(logic);
    if (!d_envReady)
    {
      d_env->finishInit(nullptr);
      d_envReady = true;
    }
    d_uf.reset();
    d_out.reset();
    d_engine = std::make_unique<TheoryEngine>(*d_env);
    d_propEngine = std::make_unique<prop::PropEngine>(*d_env, d_engine.get());
    d_engine->setPropEngine(d_propEngine.get());
    d_out = std::make_unique<theory::OutputChannel>(
        d_env->getStatisticsRegistry(), d_engine.get(), theory::THEORY_UF);
    d_uf = std::make_unique<theory::uf::TheoryUF>(
        *d_env, *d_out, theory::Valuation(d_engine.get()));
    d_uf->finishInitStandalone();
    return *d_uf;
  }
  theory::eq::EqualityEngine& ee() { return *d_uf->getEqualityEngine(); }
  context::Context* sat() { return d_env->getContext(); }

  /** Preregisters the UF subterms of n, children first. */
  void preRegister(const Node& n)
  {
    d_keep.push_back(n);
    forSubtermsChildrenFirst(n, d_preregistered, [this](TNode t) {
      if (d_env->theoryOf(t) == theory::THEORY_UF)
      {
        d_uf->preRegisterTerm(t);
      }
    });
  }
  /** Preregisters the atom of lit and asserts lit. */
  void assertFact(const Node& lit)
  {
    preRegister(lit.getKind() == kind::NOT ? lit[0] : lit);
    d_keep.push_back(lit);
    d_uf->assertFact(lit, true);
  }
  void check(theory::Theory::Effort e = theory::Theory::EFFORT_FULL)
  {
    d_uf->check(e);
  }
  /** What the theory sent. */
  static std::vector<FakeEngines::Sent>& conflicts()
  {
    return fakeEngines().d_conflicts;
  }
  static std::vector<FakeEngines::Sent>& lemmas()
  {
    return fakeEngines().d_lemmas;
  }
  /** The propagated literals. */
  static std::set<Node> propagations()
  {
    std::set<Node> lits;
    for (const auto& p : fakeEngines().d_propagations)
    {
      lits.insert(p.first);
    }
    return lits;
  }
  /** The literals of a conflict or explanation, in any order. */
  static std::set<Node> literals(const Node& n)
  {
    if (n.getKind() == kind::AND)
    {
      return std::set<Node>(n.begin(), n.end());
    }
    return {n};
  }

  std::unique_ptr<Env> d_env;
  bool d_envReady = false;
  std::unique_ptr<TheoryEngine> d_engine;
  std::unique_ptr<prop::PropEngine> d_propEngine;
  std::unique_ptr<theory::OutputChannel> d_out;
  std::unique_ptr<theory::uf::TheoryUF> d_uf;
  /** Keeps asserted and preregistered terms alive, as the engine does. */
  std::vector<Node> d_keep;
  std::set<Node> d_preregistered;
};

}  // namespace tovra::internal::test

#endif
