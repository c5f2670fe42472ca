// Union, intersection and difference of two set constants of n elements
// each (the evens and the odds below 2n, half shared for the
// intersection): one merge of two sorted sequences, rebuilt once.
#include <benchmark/benchmark.h>

#include <set>

#include "expr/node_manager.h"
#include "theory/sets/normal_form.h"
#include "theory/sets/theory_sets_rewriter.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

using theory::sets::NormalForm;
using theory::sets::TheorySetsRewriter;

Node constantOf(NodeManager& nm, int64_t first, int64_t step, int64_t n)
{
  std::set<Node> elements;
  for (int64_t i = 0; i < n; ++i)
  {
    elements.insert(nm.mkConstInt(Rational(first + step * i)));
  }
  return NormalForm::elementsToSet(
      elements, nm.mkTypeNode(kind::SET_TYPE, nm.integerType()));
}

void evaluate(benchmark::State& state, Kind k, int64_t secondStep)
{
  NodeManager nm;
  TheorySetsRewriter rw(&nm, true, true);
  int64_t n = state.range(0);
  Node a = constantOf(nm, 0, 2, n);
  Node b = constantOf(nm, 1, secondStep, n);
  for (auto _ : state)
  {
    // A fresh term each round: the node manager hash-conses results.
    Node t = nm.mkNode(k, a, b);
    benchmark::DoNotOptimize(rw.postRewrite(t).d_node);
  }
  state.SetComplexityN(n);
}

void BM_Union(benchmark::State& state) { evaluate(state, kind::SET_UNION, 2); }
void BM_Inter(benchmark::State& state) { evaluate(state, kind::SET_INTER, 1); }
void BM_Minus(benchmark::State& state) { evaluate(state, kind::SET_MINUS, 1); }

BENCHMARK(BM_Union)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inter)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minus)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovra::internal
