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

/** Random heap elements. */
const std::vector<uint32_t>& randomValues(uint32_t seed)
{
  static std::vector<uint32_t> values[2];
  std::vector<uint32_t>& v = values[seed % 2];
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

using StdMap = std::unordered_map<uint32_t, uint32_t>;

void BM_DenseMapSet(benchmark::State& state)
{
  for (auto _ : state)
  {
    DenseMap<uint32_t> map;
    for (uint32_t k : shuffledKeys())
    {
      map.set(k, k);
    }
    benchmark::DoNotOptimize(map.size());
  }
  perOp(state);
}
BENCHMARK(BM_DenseMapSet)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMapSet(benchmark::State& state)
{
  for (auto _ : state)
  {
    StdMap map;
    for (uint32_t k : shuffledKeys())
    {
      map[k] = k;
    }
    benchmark::DoNotOptimize(map.size());
  }
  perOp(state);
}
BENCHMARK(BM_StdUnorderedMapSet)->Unit(benchmark::kMillisecond);

/** Half of the keys present, every key looked up. */
void BM_DenseMapContains(benchmark::State& state)
{
  DenseMap<uint32_t> map;
  for (uint32_t k : shuffledKeys())
  {
    if (k % 2 == 0)
    {
      map.set(k, k);
    }
  }
  for (auto _ : state)
  {
    size_t found = 0;
    for (uint32_t k : shuffledKeys())
    {
      found += map.contains(k);
    }
    benchmark::DoNotOptimize(found);
  }
  perOp(state);
}
BENCHMARK(BM_DenseMapContains)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMapContains(benchmark::State& state)
{
  StdMap map;
  for (uint32_t k : shuffledKeys())
  {
    if (k % 2 == 0)
    {
      map[k] = k;
    }
  }
  for (auto _ : state)
  {
    size_t found = 0;
    for (uint32_t k : shuffledKeys())
    {
      found += map.count(k);
    }
    benchmark::DoNotOptimize(found);
  }
  perOp(state);
}
BENCHMARK(BM_StdUnorderedMapContains)->Unit(benchmark::kMillisecond);

void BM_DenseMapRemove(benchmark::State& state)
{
  DenseMap<uint32_t> map;
  for (auto _ : state)
  {
    state.PauseTiming();
    for (uint32_t k : shuffledKeys())
    {
      map.set(k, k);
    }
    state.ResumeTiming();
    for (uint32_t k : shuffledKeys())
    {
      map.remove(k);
    }
    benchmark::DoNotOptimize(map.size());
  }
  perOp(state);
}
BENCHMARK(BM_DenseMapRemove)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMapRemove(benchmark::State& state)
{
  StdMap map;
  for (auto _ : state)
  {
    state.PauseTiming();
    for (uint32_t k : shuffledKeys())
    {
      map[k] = k;
    }
    state.ResumeTiming();
    for (uint32_t k : shuffledKeys())
    {
      map.erase(k);
    }
    benchmark::DoNotOptimize(map.size());
  }
  perOp(state);
}
BENCHMARK(BM_StdUnorderedMapRemove)->Unit(benchmark::kMillisecond);

using Heap = BinaryHeap<uint32_t, std::less<uint32_t>>;
using StdHeap = std::priority_queue<uint32_t>;

void BM_BinaryHeapPush(benchmark::State& state)
{
  for (auto _ : state)
  {
    Heap heap;
    for (uint32_t x : randomValues(1))
    {
      heap.push(x);
    }
    benchmark::DoNotOptimize(heap.top());
    state.PauseTiming();
    heap.clear();
    state.ResumeTiming();
  }
  perOp(state);
}
BENCHMARK(BM_BinaryHeapPush)->Unit(benchmark::kMillisecond);

void BM_StdPriorityQueuePush(benchmark::State& state)
{
  for (auto _ : state)
  {
    StdHeap heap;
    for (uint32_t x : randomValues(1))
    {
      heap.push(x);
    }
    benchmark::DoNotOptimize(heap.top());
  }
  perOp(state);
}
BENCHMARK(BM_StdPriorityQueuePush)->Unit(benchmark::kMillisecond);

void BM_BinaryHeapPop(benchmark::State& state)
{
  Heap heap;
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
BENCHMARK(BM_BinaryHeapPop)->Unit(benchmark::kMillisecond);

void BM_StdPriorityQueuePop(benchmark::State& state)
{
  StdHeap heap;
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
BENCHMARK(BM_StdPriorityQueuePop)->Unit(benchmark::kMillisecond);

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

/** Every element gets a new random value. */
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

/** Every element erased, in random order. */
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
