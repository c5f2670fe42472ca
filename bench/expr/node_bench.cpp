// Node creation and hash-consing: the cost of making a new binary node, of
// finding an existing one, and the memory taken per node.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <unordered_set>
#include <vector>

#include "expr/node_manager.h"

namespace tovra::internal {
namespace {

constexpr size_t s_numVars = 4096;

std::vector<Node> makeVars(NodeManager& nm)
{
  std::vector<Node> vars;
  TypeNode b = nm.booleanType();
  for (size_t i = 0; i < s_numVars; ++i)
  {
    vars.push_back(nm.mkVar(b));
  }
  return vars;
}

/** The i-th AND node over distinct pairs of variables. */
Node mkPair(NodeManager& nm, const std::vector<Node>& vars, size_t i)
{
  return nm.mkNode(
      kind::AND, vars[i % s_numVars], vars[(i / s_numVars) % s_numVars]);
}

/** Heap bytes in use, mapped blocks included. */
size_t heapBytes()
{
  struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

/** Makes range(0) AND nodes over pairs never used before; all stay alive. */
void BM_MkNodeNew(benchmark::State& state)
{
  const size_t n = state.range(0);
  for (auto _ : state)
  {
    state.PauseTiming();
    auto nm = std::make_unique<NodeManager>();
    {
      std::vector<Node> vars = makeVars(*nm);
      std::vector<Node> made;
      made.reserve(n);
      state.ResumeTiming();
      for (size_t i = 0; i < n; ++i)
      {
        made.push_back(mkPair(*nm, vars, i));
      }
      state.PauseTiming();
    }
    nm.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_node"] = benchmark::Counter(
      static_cast<double>(state.iterations() * n),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MkNodeNew)
    ->Arg(1 << 12)
    ->Arg(1 << 16)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

/**
 * Makes again nodes that exist, among range(0) live ones: in creation order
 * (recently made nodes, the common case) and in a scattered order.
 */
void BM_MkNodeExisting(benchmark::State& state)
{
  const size_t n = state.range(0);
  const bool scattered = state.range(1);
  NodeManager nm;
  std::vector<Node> vars = makeVars(nm);
  std::vector<Node> made;
  made.reserve(n);
  for (size_t i = 0; i < n; ++i)
  {
    made.push_back(mkPair(nm, vars, i));
  }
  size_t i = 0;
  for (auto _ : state)
  {
    size_t k = scattered ? (i * 7919) % n : i % n;
    Node m = mkPair(nm, vars, k);
    benchmark::DoNotOptimize(m.getNodeValue());
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MkNodeExisting)
    ->Args({1 << 12, 0})
    ->Args({1 << 12, 1})
    ->Args({1 << 16, 0})
    ->Args({1 << 16, 1})
    ->Args({10000000, 0})
    ->Args({10000000, 1});

/**
 * For scale: a lookup of a present key in a standard hash set of the same
 * size, in the same two orders. Both are bound by the latency of the memory
 * that a lookup touches.
 */
void BM_UnorderedSetBaseline(benchmark::State& state)
{
  const size_t n = state.range(0);
  const bool scattered = state.range(1);
  std::unordered_set<uint64_t> set;
  for (size_t i = 0; i < n; ++i)
  {
    set.insert(i * 0x9E3779B97F4A7C15ull);
  }
  size_t i = 0;
  for (auto _ : state)
  {
    size_t k = scattered ? (i * 7919) % n : i % n;
    benchmark::DoNotOptimize(set.find(k * 0x9E3779B97F4A7C15ull));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedSetBaseline)
    ->Args({1 << 12, 0})
    ->Args({1 << 12, 1})
    ->Args({1 << 16, 0})
    ->Args({1 << 16, 1})
    ->Args({10000000, 0})
    ->Args({10000000, 1});

/** Heap bytes per binary node over 10 million nodes, pool included. */
void BM_BytesPerNode(benchmark::State& state)
{
  const size_t n = 10000000;
  for (auto _ : state)
  {
    NodeManager nm;
    std::vector<Node> vars = makeVars(nm);
    std::vector<Node> made;
    made.reserve(n);
    size_t before = heapBytes();
    for (size_t i = 0; i < n; ++i)
    {
      made.push_back(mkPair(nm, vars, i));
    }
    // The handles were reserved before the first reading.
    state.counters["bytes_per_node"] =
        static_cast<double>(heapBytes() - before) / static_cast<double>(n);
  }
}
BENCHMARK(BM_BytesPerNode)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovra::internal
