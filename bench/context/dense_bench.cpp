// DenseMap against std::unordered_map and BinaryHeap against
// std::priority_queue, on 10^6 keys; "per_op" is the time per operation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

#include "context/binary_heap.h"
#include "context/dense_map.h"

namespace tovra::internal {
namespace {

constexpr int64_t kKeys = 1000000;

/** The dense keys 0 .. kKeys-1 in random order. */
const std::vector<uint32_t>& shuffledKeys()
{
  static const std::vector<uint32_t> keys = [] {
    std::vector<uint32_t> k(kKeys);
    for (int64_t i = 0; i < kKeys; ++i)
    {
      k[i] = static_cast<uint32_t>(i);
    }
    std::shuffle(k.begin(), k.end(), std::mt19937(1));
    return k;
  }();
  return keys;
}

/** kKeys random heap elements; a seed below 4. */
const std::vector<uint32_t>& randomValues(uint32_t seed)
{
  static std::vector<uint32_t> values[4];
  std::vector<uint32_t>& v = values[seed];
  if (v.empty())
  {
    std::mt19937 rng(seed);
    v.resize(kKeys);
    for (uint32_t& x : v)
    {
      x = rng();
    }
  }
  return v;
}

void perOp(benchmark::State& state)
{
  state.counters["per_op"] = benchmark::Counter(
      static_cast<double>(kKeys),
      benchmark::Counter::kIsIterationInvariantRate
          | benchmark::Counter::kInvert);
}

/* The three map operations, under one name for both maps. */

using StdMap = std::unordered_map<uint32_t, uint32_t>;

void put(DenseMap<uint32_t>& m, uint32_t k) { m.set(k, k); }
void put(StdMap& m, uint32_t k) { m[k] = k; }
bool has(const DenseMap<uint32_t>& m, uint32_t k) { return m.contains(k); }
bool has(const StdMap& m, uint32_t k) { return m.count(k) != 0; }
void drop(DenseMap<uint32_t>& m, uint32_t k) { m.remove(k); }
void drop(StdMap& m, uint32_t k) { m.erase(k); }

template <class Map>
void BM_MapSet(benchmark::State& state)
{
  for (auto _ : state)
  {
    Map map;
    for (uint32_t k : shuffledKeys())
    {
      put(map, k);
    }
    benchmark::DoNotOptimize(map.size());
  }
  perOp(state);
}
BENCHMARK_TEMPLATE(BM_MapSet, DenseMap<uint32_t>)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MapSet, StdMap)->Unit(benchmark::kMillisecond);

/** Half of the keys present, every key looked up. */
template <class Map>
void BM_MapContains(benchmark::State& state)
{
  Map map;
  for (uint32_t k : shuffledKeys())
  {
    if (k % 2 == 0)
    {
      put(map, k);
    }
  }
  for (auto _ : state)
  {
    size_t found = 0;
    for (uint32_t k : shuffledKeys())
    {
      found += has(map, k);
    }
    benchmark::DoNotOptimize(found);
  }
  perOp(state);
}
BENCHMARK_TEMPLATE(BM_MapContains, DenseMap<uint32_t>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MapContains, StdMap)->Unit(benchmark::kMillisecond);

template <class Map>
void BM_MapRemove(benchmark::State& state)
{
  Map map;
  for (auto _ : state)
  {
    state.PauseTiming();
    for (uint32_t k : shuffledKeys())
    {
      put(map, k);
    }
    state.ResumeTiming();
    for (uint32_t k : shuffledKeys())
    {
      drop(map, k);
    }
    benchmark::DoNotOptimize(map.size());
  }
  perOp(state);
}
BENCHMARK_TEMPLATE(BM_MapRemove, DenseMap<uint32_t>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MapRemove, StdMap)->Unit(benchmark::kMillisecond);

using Heap = BinaryHeap<uint32_t, std::less<uint32_t>>;
using StdHeap = std::priority_queue<uint32_t>;

void clear(Heap& h) { h.clear(); }
void clear(StdHeap& h) { h = StdHeap(); }

template <class H>
void BM_HeapPush(benchmark::State& state)
{
  for (auto _ : state)
  {
    H heap;
    for (uint32_t x : randomValues(1))
    {
      heap.push(x);
    }
    benchmark::DoNotOptimize(heap.top());
    // Freeing the entries is not pushing.
    state.PauseTiming();
    clear(heap);
    state.ResumeTiming();
  }
  perOp(state);
}
BENCHMARK_TEMPLATE(BM_HeapPush, Heap)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_HeapPush, StdHeap)->Unit(benchmark::kMillisecond);

template <class H>
void BM_HeapPop(benchmark::State& state)
{
  H heap;
  for (auto _ : state)
  {
    state.PauseTiming();
    for (uint32_t x : randomValues(1))
    {
      heap.push(x);
    }
    state.ResumeTiming();
    while (!heap.empty())
    {
      heap.pop();
    }
  }
  perOp(state);
}
BENCHMARK_TEMPLATE(BM_HeapPop, Heap)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_HeapPop, StdHeap)->Unit(benchmark::kMillisecond);

/** Fills a heap and lists its handles in random order. */
std::vector<Heap::handle> fill(Heap& heap)
{
  std::vector<Heap::handle> handles;
  handles.reserve(kKeys);
  for (uint32_t x : randomValues(1))
  {
    handles.push_back(heap.push(x));
  }
  std::shuffle(handles.begin(), handles.end(), std::mt19937(2));
  return handles;
}

/** Every element gets a new random value (no standard counterpart). */
void BM_BinaryHeapUpdate(benchmark::State& state)
{
  Heap heap;
  std::vector<Heap::handle> handles = fill(heap);
  const std::vector<uint32_t>& values = randomValues(2);
  for (auto _ : state)
  {
    for (int64_t i = 0; i < kKeys; ++i)
    {
      heap.update(handles[i], values[i]);
    }
    benchmark::DoNotOptimize(heap.top());
  }
  perOp(state);
}
BENCHMARK(BM_BinaryHeapUpdate)->Unit(benchmark::kMillisecond);

/** Every element erased, in random order (no standard counterpart). */
void BM_BinaryHeapErase(benchmark::State& state)
{
  Heap heap;
  for (auto _ : state)
  {
    state.PauseTiming();
    std::vector<Heap::handle> handles = fill(heap);
    state.ResumeTiming();
    for (Heap::handle h : handles)
    {
      heap.erase(h);
    }
    benchmark::DoNotOptimize(heap.size());
  }
  perOp(state);
}
BENCHMARK(BM_BinaryHeapErase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovra::internal
