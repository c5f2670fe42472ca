// A fixture for the tests of the theory interface: an environment over
// fake theory and propositional engines, a small theory over its own
// equality engine that records what its hooks see, and terms over an
// uninterpreted sort.
#ifndef TOVRA__TEST__UNIT__THEORY__THEORY_INTERFACE_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__THEORY_INTERFACE_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "fake_engines.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/output_channel.h"
#include "theory/rewriter.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"
#include "theory/theory_eq_notify.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_rewriter.h"
#include "theory/theory_state.h"
#include "theory/ee/equality_engine.h"
#include "util/integer.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace tovra::internal::test {

/**
 * Theory UF as far as the default check goes: its hooks record what they
 * see and can be told to take over facts or the whole check. IM is the
 * class of its inference manager.
 */
template <class IM>
class RecordingTheoryWith : public theory::Theory
{
 public:
  RecordingTheoryWith(Env& env,
                      theory::OutputChannel& out,
                      theory::Valuation valuation,
                      bool cacheLemmas = true)
      : Theory(theory::THEORY_UF, env, out, valuation),
        d_state(env, valuation),
        d_im(env, *this, d_state, "theory::uf::", cacheLemmas),
        d_notify(d_im)
  {
    d_theoryState = &d_state;
    d_inferManager = &d_im;
  }

  theory::TheoryRewriter* getTheoryRewriter() override { return nullptr; }
  ProofRuleChecker* getProofChecker() override { return nullptr; }
  std::string identify() const override { return "RecordingTheory"; }
  bool needsEqualityEngine(theory::EeSetupInfo& esi) override
  {
    esi.d_notify = &d_notify;
    esi.d_name = "theory::uf::ee";
    return true;
  }
  void finishInit() override
  {
    d_equalityEngine->addFunctionKind(kind::APPLY_UF);
  }

  bool preCheck(Effort level) override
  {
    d_events.push_back("preCheck");
    return d_takeCheck;
  }
  void postCheck(Effort level) override { d_events.push_back("postCheck"); }
  bool preNotifyFact(TNode atom,
                     bool pol,
                     TNode fact,
                     bool isPrereg,
                     bool isInternal) override
  {
    d_events.push_back(factEvent("pre", atom, pol, fact, isInternal));
    return d_takeFacts;
  }
  void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal) override
  {
    d_events.push_back(factEvent("notify", atom, pol, fact, isInternal));
  }
  void computeCareGraph() override
  {
    if (d_careGraphStep)
    {
      d_careGraphStep();
    }
    else
    {
      Theory::computeCareGraph();
    }
  }

  static std::string factEvent(
      const char* hook, TNode atom, bool pol, TNode fact, bool isInternal)
  {
    return std::string(hook) + " " + atom.toString() + (pol ? " + " : " - ")
           + fact.toString() + (isInternal ? " internal" : "");
  }

  std::vector<std::string> takeEvents()
  {
    std::vector<std::string> events;
    events.swap(d_events);
    return events;
  }

  using Theory::addCarePair;
  using Theory::addCarePairArgs;
  using Theory::areCareDisequal;
  using Theory::processCarePairArgs;

  theory::TheoryState d_state;
  IM d_im;
  theory::TheoryEqNotifyClass d_notify;
  std::vector<std::string> d_events;
  bool d_takeCheck = false;
  bool d_takeFacts = false;
  /** Replaces the default care graph computation when set. */
  std::function<void()> d_careGraphStep;
};

using RecordingTheory = RecordingTheoryWith<theory::TheoryInferenceManager>;

/**
 * Rewrites a disjunction to true when it has true or a literal and its
 * negation among its children, else sorts its children; every other
 * boolean term stays as it is.
 */
class DisjunctionRewriter : public theory::TheoryRewriter
{
 public:
  explicit DisjunctionRewriter(NodeManager* nm) : TheoryRewriter(nm) {}

  theory::RewriteResponse preRewrite(TNode n) override
  {
    return theory::RewriteResponse(theory::RewriteStatus::DONE, n);
  }
  theory::RewriteResponse postRewrite(TNode n) override
  {
    if (n.getKind() != kind::OR)
    {
      return theory::RewriteResponse(theory::RewriteStatus::DONE, n);
    }
    std::vector<Node> children(n.begin(), n.end());
    for (const Node& c : children)
    {
      if ((c.isConst() && c.getConst<bool>())
          || std::find(children.begin(), children.end(), c.notNode())
                 != children.end())
      {
        return theory::RewriteResponse(theory::RewriteStatus::DONE,
                                       d_nodeManager->mkConst(true));
      }
    }
    std::sort(children.begin(), children.end());
    return theory::RewriteResponse(theory::RewriteStatus::DONE,
                                   d_nodeManager->mkNode(kind::OR, children));
  }
};

class TheoryInterfaceTest : public ::testing::Test
{
 protected:
  TheoryInterfaceTest()
      : d_env(std::make_unique<Env>(&d_nm, nullptr)),
        d_engine(std::make_unique<TheoryEngine>(*d_env)),
        d_propEngine(
            std::make_unique<prop::PropEngine>(*d_env, d_engine.get())),
        d_out(std::make_unique<theory::OutputChannel>(
            d_env->getStatisticsRegistry(), d_engine.get(), theory::THEORY_UF)),
        d_rewriter(&d_nm),
        d_u(d_nm.mkSort("U")),
        d_true(d_nm.mkConst(true)),
        d_false(d_nm.mkConst(false)),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_u)),
        d_f(d_nm.mkVar("f", d_nm.mkFunctionType({d_u}, d_u))),
        d_p(d_nm.mkVar("p", d_nm.mkFunctionType({d_u}, d_nm.booleanType()))),
        d_x(d_nm.mkVar("x", d_nm.booleanType())),
        d_y(d_nm.mkVar("y", d_nm.booleanType())),
        d_z(d_nm.mkVar("z", d_nm.booleanType())),
        d_c1(value(1)),
        d_c2(value(2))
  {
    fakeEngines() = FakeEngines();
    d_engine->setPropEngine(d_propEngine.get());
    // Lemmas here are made of variables (builtin as far as rewriting
    // goes), connectives and equalities over an uninterpreted sort.
    d_env->getRewriter()->registerTheoryRewriter(theory::THEORY_BUILTIN,
                                                 &d_rewriter);
    d_env->getRewriter()->registerTheoryRewriter(theory::THEORY_BOOL,
                                                 &d_rewriter);
    d_env->getRewriter()->registerTheoryRewriter(theory::THEORY_UF,
                                                 &d_rewriter);
  }
  /** The fakes' records hold terms of this test's node manager. */
  ~TheoryInterfaceTest() override { fakeEngines() = FakeEngines(); }

  /** The recording theory, initialised as without a theory engine. */
  void makeTheory(bool cacheLemmas = true)
  {
    d_theory = std::make_unique<RecordingTheory>(
        *d_env, *d_out, theory::Valuation(d_engine.get()), cacheLemmas);
    d_theory->finishInitStandalone();
    d_ee = d_theory->getEqualityEngine();
  }

  context::Context* satContext() { return d_env->getContext(); }
  context::Context* userContext() { return d_env->getUserContext(); }

  Node value(int i)
  {
    return d_nm.mkConst(UninterpretedSortValue(d_u, Integer(i)));
  }
  Node f(TNode t) { return d_nm.mkNode(kind::APPLY_UF, {d_f, t}); }
  Node p(TNode t) { return d_nm.mkNode(kind::APPLY_UF, {d_p, t}); }
  static Node eq(TNode s, TNode t) { return s.eqNode(t); }
  Node mkOr(std::vector<Node> children)
  {
    return d_nm.mkNode(kind::OR, children);
  }

  /** An integer statistic, or -1 when none has the name. */
  int64_t intStat(const std::string& name)
  {
    const auto* s = dynamic_cast<const StatisticBackedValue<int64_t>*>(
        d_env->getStatisticsRegistry().get(name));
    return s == nullptr ? -1 : s->d_value;
  }
  /** The counts of a histogram by printed value; empty when none. */
  std::map<std::string, uint64_t> histogram(const std::string& name)
  {
    const StatisticBaseValue* s = d_env->getStatisticsRegistry().get(name);
    if (s == nullptr)
    {
      return {};
    }
    return std::get<std::map<std::string, uint64_t>>(s->getViewer());
  }
  uint64_t charged(Resource r)
  {
    return d_env->getResourceManager()->getResource(r);
  }

  NodeManager d_nm;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<TheoryEngine> d_engine;
  std::unique_ptr<prop::PropEngine> d_propEngine;
  std::unique_ptr<theory::OutputChannel> d_out;
  DisjunctionRewriter d_rewriter;
  TypeNode d_u;
  Node d_true, d_false;
  Node d_a, d_b, d_c, d_f, d_p;
  Node d_x, d_y, d_z;
  Node d_c1, d_c2;
  std::unique_ptr<RecordingTheory> d_theory;
  theory::eq::EqualityEngine* d_ee = nullptr;
};

}  // namespace tovra::internal::test

#endif
