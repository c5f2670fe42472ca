// A fixture for the equality engine tests: an environment, terms over an
// uninterpreted sort, and a listener that records every notification.
#ifndef TOVRA__TEST__UNIT__THEORY__EQUALITY_ENGINE_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__EQUALITY_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "smt/env.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "util/integer.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace tovra::internal::theory::eq {

/** Records notifications as text; refuses them when told to. */
class RecordingNotify : public EqualityEngineNotify
{
 public:
  bool eqNotifyTriggerPredicate(TNode predicate, bool value) override
  {
    d_events.push_back(predicateEvent(predicate, value));
    return d_accept;
  }
  bool eqNotifyTriggerTermEquality(TheoryId tag,
                                   TNode t1,
                                   TNode t2,
                                   bool value) override
  {
    d_events.push_back(termEvent(tag, t1, t2, value));
    return d_accept;
  }
  void eqNotifyConstantTermMerge(TNode t1, TNode t2) override
  {
    d_events.push_back("constants " + t1.toString() + " " + t2.toString());
  }
  void eqNotifyNewClass(TNode t) override
  {
    d_events.push_back("new " + t.toString());
    if (d_onNewClass)
    {
      d_onNewClass(t);
    }
  }
  void eqNotifyMerge(TNode t1, TNode t2) override
  {
    d_events.push_back(mergeEvent(t1, t2));
  }
  void eqNotifyDisequal(TNode t1, TNode t2, TNode reason) override
  {
    d_events.push_back("disequal " + t1.toString() + " " + t2.toString() + " "
                       + reason.toString());
  }

  static std::string predicateEvent(TNode p, bool value)
  {
    return "predicate " + p.toString() + (value ? " true" : " false");
  }
  static std::string termEvent(TheoryId tag, TNode t1, TNode t2, bool value)
  {
    return "terms " + std::to_string(tag) + " " + t1.toString() + " "
           + t2.toString() + (value ? " true" : " false");
  }
  static std::string mergeEvent(TNode t1, TNode t2)
  {
    return "merge " + t1.toString() + " " + t2.toString();
  }

  /** Takes the events recorded so far. */
  std::vector<std::string> take()
  {
    std::vector<std::string> events;
    events.swap(d_events);
    return events;
  }

  std::vector<std::string> d_events;
  bool d_accept = true;
  /** Called back on each new class, after recording it. */
  std::function<void(TNode)> d_onNewClass;
};

class EqualityEngineTest : public ::testing::Test
{
 protected:
  using Events = std::vector<std::string>;

  EqualityEngineTest()
      : d_env(std::make_unique<Env>(&d_nm, nullptr)),
        d_u(d_nm.mkSort("U")),
        d_true(d_nm.mkConst(true)),
        d_false(d_nm.mkConst(false)),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_u)),
        d_d(d_nm.mkVar("d", d_u)),
        d_e(d_nm.mkVar("e", d_u)),
        d_f(d_nm.mkVar("f", d_nm.mkFunctionType({d_u}, d_u))),
        d_g(d_nm.mkVar("g", d_nm.mkFunctionType({d_u, d_u}, d_u))),
        d_p(d_nm.mkVar("p", d_nm.mkFunctionType({d_u}, d_nm.booleanType()))),
        d_c1(value(1)),
        d_c2(value(2))
  {
  }

  /** A fresh engine "ee" with APPLY_UF as a function kind. */
  void makeEngine(bool constantsAreTriggers = true,
                  bool anyTermsAreTriggers = true)
  {
    d_ee.reset();
    d_ee = std::make_unique<EqualityEngine>(*d_env,
                                            context(),
                                            d_notify,
                                            "ee",
                                            constantsAreTriggers,
                                            anyTermsAreTriggers);
    d_ee->addFunctionKind(kind::APPLY_UF);
  }

  context::Context* context() { return d_env->getContext(); }

  Node value(int i)
  {
    return d_nm.mkConst(UninterpretedSortValue(d_u, Integer(i)));
  }
  Node f(TNode x) { return d_nm.mkNode(kind::APPLY_UF, {d_f, x}); }
  Node g(TNode x, TNode y) { return d_nm.mkNode(kind::APPLY_UF, {d_g, x, y}); }
  Node p(TNode x) { return d_nm.mkNode(kind::APPLY_UF, {d_p, x}); }
  static Node eq(TNode x, TNode y) { return x.eqNode(y); }

  /** Asserts x = y with that equality as its reason (kept alive here). */
  bool assertEq(TNode x, TNode y)
  {
    Node e = keep(eq(x, y));
    return d_ee->assertEquality(e, true, e);
  }
  /** Asserts x != y with (not (= x y)) as its reason. */
  bool assertDiseq(TNode x, TNode y)
  {
    Node e = eq(x, y);
    return d_ee->assertEquality(e, false, keep(e.notNode()));
  }
  bool assertPred(TNode atom,
                  bool polarity,
                  uint32_t pid = REASON_PURE_EQUALITY)
  {
    Node lit = keep(polarity ? Node(atom) : atom.notNode());
    return d_ee->assertPredicate(atom, polarity, lit, pid);
  }
  Node keep(Node n)
  {
    d_reasons.push_back(n);
    return n;
  }

  int64_t stat(const std::string& name)
  {
    const auto* s = dynamic_cast<const StatisticBackedValue<int64_t>*>(
        d_env->getStatisticsRegistry().get("ee::" + name));
    return s == nullptr ? -1 : s->d_value;
  }

  std::vector<Node> classes()
  {
    std::vector<Node> reps;
    for (EqClassesIterator it(d_ee.get()); !it.isFinished(); ++it)
    {
      reps.push_back(*it);
    }
    return reps;
  }

  std::vector<Node> members(TNode t)
  {
    std::vector<Node> result;
    for (EqClassIterator it(t, d_ee.get()); !it.isFinished(); ++it)
    {
      result.push_back(*it);
    }
    return result;
  }

  std::vector<TNode> explain(TNode x, TNode y, bool polarity = true)
  {
    std::vector<TNode> lits;
    d_ee->explainEquality(x, y, polarity, lits);
    return lits;
  }

  NodeManager d_nm;
  std::unique_ptr<Env> d_env;
  TypeNode d_u;
  Node d_true, d_false;
  Node d_a, d_b, d_c, d_d, d_e;
  Node d_f, d_g, d_p;
  Node d_c1, d_c2;
  std::vector<Node> d_reasons;
  RecordingNotify d_notify;
  std::unique_ptr<EqualityEngine> d_ee;
};

}  // namespace tovra::internal::theory::eq

#endif
