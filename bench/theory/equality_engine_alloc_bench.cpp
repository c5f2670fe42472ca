// Allocations on the equality engine's hot paths. A round opens a context
// level, merges a chain a_0 = ... = a_n (so that f(a_0) = f(a_n) follows by
// congruence), asserts disequalities b_i != c_i, explains the congruence and
// every disequality, and pops the level, as the theory solvers do between
// two decisions. All terms and trigger predicates are registered
// beforehand, as preregistration does. After a first round has grown the
// engine's tables, a round should allocate nothing: the counters give the
// allocations per merge and per explanation, and a round that allocates is
// reported as an error.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/ee/equality_engine.h"

namespace {
/** Calls of the global allocation functions in this process. */
uint64_t s_allocations = 0;
}  // namespace

// The replacements pair malloc with free, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
  ++s_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size))
  {
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace tovra::internal::theory::eq {
namespace {

/** Accepts every notification, as a listener without conflicts does. */
class Listener : public EqualityEngineNotify
{
 public:
  bool eqNotifyTriggerPredicate(TNode, bool) override { return true; }
  bool eqNotifyTriggerTermEquality(TheoryId, TNode, TNode, bool) override
  {
    return true;
  }
  void eqNotifyConstantTermMerge(TNode, TNode) override {}
  void eqNotifyNewClass(TNode) override {}
  void eqNotifyMerge(TNode, TNode) override {}
  void eqNotifyDisequal(TNode, TNode, TNode) override {}
};

class Rounds
{
 public:
  explicit Rounds(size_t length)
      : d_env(&d_nm, nullptr),
        d_ee(d_env, d_env.getContext(), d_listener, "bench", true)
  {
    d_ee.addFunctionKind(kind::APPLY_UF);
    TypeNode u = d_nm.mkSort("U");
    Node f = d_nm.mkVar("f", d_nm.mkFunctionType({u}, u));
    std::vector<Node> a;
    for (size_t i = 0; i <= length; ++i)
    {
      a.push_back(d_nm.mkVar(u));
    }
    for (size_t i = 0; i < length; ++i)
    {
      d_equalities.push_back(a[i].eqNode(a[i + 1]));
      d_disequalities.push_back(d_nm.mkVar(u).eqNode(d_nm.mkVar(u)));
    }
    Node first = d_nm.mkNode(kind::APPLY_UF, {f, a.front()});
    Node last = d_nm.mkNode(kind::APPLY_UF, {f, a.back()});
    d_congruence = first.eqNode(last);
    for (const Node& eq : d_equalities)
    {
      d_ee.addTriggerPredicate(eq);
    }
    for (const Node& eq : d_disequalities)
    {
      d_ee.addTriggerPredicate(eq);
      d_negations.push_back(eq.notNode());
    }
    d_ee.addTriggerPredicate(d_congruence);
  }

  /** Allocations of one round by phase. */
  struct Allocations
  {
    uint64_t d_merge = 0;
    uint64_t d_explain = 0;
    uint64_t d_pop = 0;
  };

  /** One round; false when the congruence was not found. */
  bool run(Allocations& allocations)
  {
    uint64_t start = s_allocations;
    d_env.getContext()->push();
    for (const Node& eq : d_equalities)
    {
      d_ee.assertEquality(eq, true, eq);
    }
    for (const Node& eq : d_disequalities)
    {
      d_ee.assertEquality(eq, false, eq);
    }
    allocations.d_merge += s_allocations - start;
    start = s_allocations;
    bool found = d_ee.areEqual(d_congruence[0], d_congruence[1]);
    if (found)
    {
      d_literals.clear();
      d_ee.explainLit(d_congruence, d_literals);
      for (const Node& neg : d_negations)
      {
        d_literals.clear();
        d_ee.explainLit(neg, d_literals);
      }
    }
    allocations.d_explain += s_allocations - start;
    start = s_allocations;
    d_env.getContext()->pop();
    allocations.d_pop += s_allocations - start;
    return found;
  }

  size_t merges() const { return d_equalities.size() + d_disequalities.size(); }
  size_t explanations() const { return d_negations.size() + 1; }

 private:
  NodeManager d_nm;
  Env d_env;
  Listener d_listener;
  EqualityEngine d_ee;
  std::vector<Node> d_equalities;
  std::vector<Node> d_disequalities;
  std::vector<Node> d_negations;
  Node d_congruence;
  std::vector<TNode> d_literals;
};

void BM_RoundAllocations(benchmark::State& state)
{
  Rounds rounds(static_cast<size_t>(state.range(0)));
  // The first round grows the tables.
  Rounds::Allocations first;
  rounds.run(first);
  Rounds::Allocations allocations;
  double count = 0;
  for (auto _ : state)
  {
    if (!rounds.run(allocations))
    {
      state.SkipWithError("f(a_0) and f(a_n) are not equal");
      break;
    }
    ++count;
  }
  if (count == 0)
  {
    return;
  }
  double merges = count * rounds.merges();
  state.counters["allocs/merge"] = allocations.d_merge / merges;
  state.counters["allocs/explain"] =
      allocations.d_explain / (count * rounds.explanations());
  state.counters["allocs/pop"] = allocations.d_pop / count;
  state.counters["merges"] =
      benchmark::Counter(merges, benchmark::Counter::kIsRate);
  if (allocations.d_merge + allocations.d_explain + allocations.d_pop > 0)
  {
    state.SkipWithError("a round after the first allocated memory");
  }
}

BENCHMARK(BM_RoundAllocations)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovra::internal::theory::eq
