// Push and pop must cost in proportion to the objects changed at the level,
// not to the objects living on the context.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "context/cdo.h"

namespace tovra::context {
namespace {

constexpr int kChangesPerLevel = 8;

void BM_PushChangePop(benchmark::State& state)
{
  Context ctx;
  std::deque<CDO<int64_t>> cells;
  const int64_t count = state.range(0);
  for (int64_t i = 0; i < count; ++i)
  {
    cells.emplace_back(&ctx, i);
  }
  // The same few cells, spread over all of them, change at every level.
  std::vector<CDO<int64_t>*> changed;
  for (int i = 0; i < kChangesPerLevel; ++i)
  {
    changed.push_back(&cells[static_cast<size_t>(i * (count / kChangesPerLevel))]);
  }
  for (auto _ : state)
  {
    ctx.push();
    for (CDO<int64_t>* cell : changed)
    {
      cell->set(cell->get() + 1);
    }
    ctx.pop();
  }
  state.SetLabel("8 changes per level");
}
BENCHMARK(BM_PushChangePop)->Arg(1000)->Arg(100000)->Arg(1000000);

}  // namespace
}  // namespace tovra::context
