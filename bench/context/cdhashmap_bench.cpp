// CDHashMap against std::unordered_map on 1M int keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"

namespace tovra::context {
namespace {

constexpr int64_t kKeys = 1000000;

std::vector<int> shuffle(std::vector<int> keys, uint32_t seed)
{
  std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
  return keys;
}

/** Distinct keys spread over the int range, in random order. */
const std::vector<int>& shuffledKeys()
{
  static const std::vector<int> keys = [] {
    std::vector<int> k(kKeys);
    for (int64_t i = 0; i < kKeys; ++i)
    {
      k[i] = static_cast<int>(i * 2654435761u % 2147483647u);
    }
    return shuffle(k, 1);
  }();
  return keys;
}

void BM_StdUnorderedMapInsert(benchmark::State& state)
{
  const std::vector<int>& keys = shuffledKeys();
  for (auto _ : state)
  {
    std::unordered_map<int, int> map;
    for (int k : keys)
    {
      map.insert({k, k});
    }
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_StdUnorderedMapInsert)->Unit(benchmark::kMillisecond);

void BM_CDHashMapInsert(benchmark::State& state)
{
  const std::vector<int>& keys = shuffledKeys();
  Context ctx;
  for (auto _ : state)
  {
    CDHashMap<int, int> map(&ctx);
    for (int k : keys)
    {
      map.insert(k, k);
    }
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_CDHashMapInsert)->Unit(benchmark::kMillisecond);

/** Inserts at level 1, so that every entry is saved and removed by the pop. */
void BM_CDHashMapInsertAtLevelAndPop(benchmark::State& state)
{
  const std::vector<int>& keys = shuffledKeys();
  Context ctx;
  CDHashMap<int, int> map(&ctx);
  for (auto _ : state)
  {
    ctx.push();
    for (int k : keys)
    {
      map.insert(k, k);
    }
    ctx.pop();
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_CDHashMapInsertAtLevelAndPop)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMapLookup(benchmark::State& state)
{
  const std::vector<int>& keys = shuffledKeys();
  std::unordered_map<int, int> map;
  for (int k : keys)
  {
    map.insert({k, k});
  }
  std::vector<int> order = shuffle(keys, 2);
  for (auto _ : state)
  {
    int64_t sum = 0;
    for (int k : order)
    {
      sum += map.find(k)->second;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_StdUnorderedMapLookup)->Unit(benchmark::kMillisecond);

void BM_CDHashMapLookup(benchmark::State& state)
{
  const std::vector<int>& keys = shuffledKeys();
  Context ctx;
  CDHashMap<int, int> map(&ctx);
  for (int k : keys)
  {
    map.insert(k, k);
  }
  std::vector<int> order = shuffle(keys, 2);
  for (auto _ : state)
  {
    int64_t sum = 0;
    for (int k : order)
    {
      sum += map.find(k)->second;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_CDHashMapLookup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovra::context
