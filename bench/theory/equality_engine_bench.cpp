// The equality engine's hot path: a chain a_0 = a_1, ..., a_{n-1} = a_n of
// uninterpreted constants, after which f(a_0) = f(a_n) holds by
// congruence, asserted in a context level and popped again, over and over.
// Merges per second and the cost of the pop are measured apart. Also the
// explanation of an equality between two spokes of a large star, whose cost
// should be that of the two-step path and not of the hub's neighbourhood.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/ee/equality_engine.h"

namespace tovra::internal::theory::eq {
namespace {

class Chain
{
 public:
  /** With registered, the chain's terms are added at level 0 once. */
  Chain(size_t length, bool registered)
      : d_env(&d_nm, nullptr), d_ee(d_env, d_env.getContext(), "bench", true)
  {
    d_ee.addFunctionKind(kind::APPLY_UF);
    TypeNode u = d_nm.mkSort("U");
    Node f = d_nm.mkVar("f", d_nm.mkFunctionType({u}, u));
    for (size_t i = 0; i <= length; ++i)
    {
      d_constants.push_back(d_nm.mkVar(u));
    }
    for (size_t i = 0; i < length; ++i)
    {
      d_equalities.push_back(d_constants[i].eqNode(d_constants[i + 1]));
    }
    d_first = d_nm.mkNode(kind::APPLY_UF, {f, d_constants.front()});
    d_last = d_nm.mkNode(kind::APPLY_UF, {f, d_constants.back()});
    if (registered)
    {
      for (const Node& c : d_constants)
      {
        d_ee.addTerm(c);
      }
      d_ee.addTerm(d_first);
      d_ee.addTerm(d_last);
    }
  }

  /** Opens a level and asserts the chain; false when congruence failed. */
  bool assertChain()
  {
    d_env.getContext()->push();
    d_ee.addTerm(d_first);
    d_ee.addTerm(d_last);
    for (const Node& eq : d_equalities)
    {
      d_ee.assertEquality(eq, true, eq);
    }
    return d_ee.areEqual(d_first, d_last);
  }

  void pop() { d_env.getContext()->pop(); }

 private:
  NodeManager d_nm;
  Env d_env;
  EqualityEngine d_ee;
  std::vector<Node> d_constants;
  std::vector<Node> d_equalities;
  Node d_first;
  Node d_last;
};

constexpr size_t s_length = 1000000;

void setCounters(benchmark::State& state)
{
  state.counters["merges"] =
      benchmark::Counter(static_cast<double>(s_length),
                         benchmark::Counter::kIsIterationInvariantRate);
}

/** Asserting the chain, terms registered beforehand; the pop untimed. */
void BM_ChainAssert(benchmark::State& state)
{
  Chain chain(s_length, state.range(0) != 0);
  for (auto _ : state)
  {
    if (!chain.assertChain())
    {
      state.SkipWithError("f(a_0) and f(a_n) are not equal");
      break;
    }
    state.PauseTiming();
    chain.pop();
    state.ResumeTiming();
  }
  setCounters(state);
}

/** Popping the level of the chain; the assertion untimed. */
void BM_ChainPop(benchmark::State& state)
{
  Chain chain(s_length, state.range(0) != 0);
  for (auto _ : state)
  {
    state.PauseTiming();
    chain.assertChain();
    state.ResumeTiming();
    chain.pop();
  }
  setCounters(state);
}

/** A hub equal to many spokes, each equality asserted on its own. */
class Star
{
 public:
  explicit Star(size_t spokes)
      : d_env(&d_nm, nullptr), d_ee(d_env, d_env.getContext(), "bench", true)
  {
    TypeNode u = d_nm.mkSort("U");
    Node hub = d_nm.mkVar(u);
    for (size_t i = 0; i < spokes; ++i)
    {
      d_spokes.push_back(d_nm.mkVar(u));
      d_equalities.push_back(hub.eqNode(d_spokes.back()));
      d_ee.assertEquality(d_equalities.back(), true, d_equalities.back());
    }
  }

  /** Explains the equality of spokes i and j; the number of literals. */
  size_t explain(size_t i, size_t j)
  {
    d_literals.clear();
    d_ee.explainEquality(d_spokes[i], d_spokes[j], true, d_literals);
    return d_literals.size();
  }

  size_t size() const { return d_spokes.size(); }

 private:
  NodeManager d_nm;
  Env d_env;
  EqualityEngine d_ee;
  std::vector<Node> d_spokes;
  std::vector<Node> d_equalities;
  std::vector<TNode> d_literals;
};

/** Explanations between spokes spread over a star of 100,000 spokes. */
void BM_StarExplain(benchmark::State& state)
{
  constexpr size_t explanations = 1000;
  Star star(100000);
  size_t step = star.size() / explanations;
  for (auto _ : state)
  {
    for (size_t k = 0; k + 1 < explanations; ++k)
    {
      if (star.explain(k * step, (k + 1) * step) != 2)
      {
        state.SkipWithError("an explanation is not the two spokes");
        return;
      }
    }
  }
  state.counters["explanations"] =
      benchmark::Counter(static_cast<double>(explanations - 1),
                         benchmark::Counter::kIsIterationInvariantRate);
}

// Argument 1: terms registered at level 0; 0: registered in the level too,
// so that the pop also removes them.
BENCHMARK(BM_ChainAssert)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainPop)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarExplain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovra::internal::theory::eq
