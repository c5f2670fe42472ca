// The dynamic order of the assertion list: every formula backtracked once
// in a check, each put at the front, then the whole list read. The cost
// per formula must not grow with the number of formulas.
#include <benchmark/benchmark.h>

#include <vector>

#include "context/context.h"
#include "decision/assertion_list.h"
#include "expr/node_manager.h"

namespace tovra::internal::decision {
namespace {

void BM_BacktrackEveryFormula(benchmark::State& state)
{
  NodeManager nm;
  TypeNode b = nm.booleanType();
  std::vector<Node> formulas;
  for (int64_t i = 0; i < state.range(0); ++i)
  {
    formulas.push_back(nm.mkVar(b));
  }
  context::Context user;
  context::Context sat;
  AssertionList al(&user, &sat, true);
  for (const Node& f : formulas)
  {
    al.addAssertion(f);
  }
  for (auto _ : state)
  {
    al.presolve();
    for (const Node& f : formulas)
    {
      al.notifyStatus(f, DecisionStatus::BACKTRACK);
    }
    size_t read = 0;
    while (!al.getNextAssertion().isNull())
    {
      ++read;
    }
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BacktrackEveryFormula)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 1 << 19);

}  // namespace
}  // namespace tovra::internal::decision
